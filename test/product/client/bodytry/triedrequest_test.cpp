#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "processbodytry.h"
#include "triedrequest.h"

namespace {

// Feeds bytes to TriedRequest::read through a real temporary FILE, since the parser reads a stream
// rather than a buffer. A failed tmpfile or short write also yields nullopt.
std::optional<TriedRequest> Read(const QByteArray& bytes)
{
    std::FILE* in = std::tmpfile();
    if (in == nullptr
        || std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), in)
            != static_cast<std::size_t>(bytes.size()))
        return std::nullopt;
    // The write left the position at the end; without rewinding, read would see an empty stream.
    std::rewind(in);
    std::optional<TriedRequest> request = TriedRequest::read(in);
    // Closing a tmpfile stream also deletes the file.
    std::fclose(in);
    return request;
}

// Builds a header whose lines come in the order the reader expects: version, width, editing,
// budget-ratio, size, each ended by a newline. Tests pass single bad values through it and keep
// the other lines valid.
QByteArray Head(const char* width, const char* editing, const char* ratio, const char* size)
{
    return QByteArray("quillon-bodytry 1\nwidth ") + width + "\nediting " + editing + "\nbudget-ratio " + ratio
        + "\nsize " + size + "\n";
}

// What the client sends is what the program reads, body bytes and all.
TEST(TriedRequestTest, ReadsWhatTheClientSends)
{
    // Each case round-trips through ProbeBodyTry::requestBytes and back, so the writer and the
    // reader are checked against each other.
    struct
    {
        const char* name;
        BodyTryRoad::Request request;
        // Sent alongside the request rather than inside it, so requestBytes takes it separately.
        int budgetRatio;
    } cases[] = {
        {"a body of lines and marks",
         {QStringLiteral("<p>size 3\nwidth 1\n\xC3\xA9\xCC\x81\r\n</p>") + QString(QChar(0)) + "x", true, 640}, 20},
        {"an empty body", {QString(), false, 0}, 0},
        {"the widest pane", {QStringLiteral("<b>x</b>"), false, 100000}, 2147483647},
    };
    for (const auto& each : cases) {
        // The first case's body holds text that looks like header lines, a CR LF, a combining mark
        // and a NUL; it reads back intact only if the body is taken by its byte count from the
        // size line, not parsed as lines.
        const std::optional<TriedRequest> read = Read(ProcessBodyTry::requestBytes(each.request, each.budgetRatio));
        ASSERT_TRUE(read.has_value()) << each.name;
        EXPECT_EQ(read->width, each.request.width) << each.name;
        EXPECT_EQ(read->editing, each.request.editing) << each.name;
        EXPECT_EQ(read->budgetRatio, each.budgetRatio) << each.name;
        // The body comes back as UTF-8 bytes, so it is compared with the UTF-8 form of the sent
        // QString.
        EXPECT_EQ(read->html, each.request.html.toUtf8()) << each.name;
    }
}

TEST(TriedRequestTest, RefusesWhatIsNotARequest)
{
    // A 100-digit ratio, used to make one header line longer than the reader accepts.
    const std::string overlong(100, '1');
    struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"nothing", QByteArray()},
        {"another version", QByteArray("quillon-bodytry 2\nwidth 1\nediting 0\nbudget-ratio 0\nsize 0\n")},
        {"lines out of their order", QByteArray("quillon-bodytry 1\nediting 0\nwidth 1\nbudget-ratio 0\nsize 0\n")},
        {"a line missing", QByteArray("quillon-bodytry 1\nwidth 1\nbudget-ratio 0\nsize 0\n")},
        {"a line of another version", QByteArray("quillon-bodytry 1\nwidth 1\nediting 0\nbudget-ms 1\nbudget-ratio 0\nsize 0\n")},
        {"a width past the widest", Head("100001", "0", "1", "0")},
        {"a negative width", Head("-1", "0", "1", "0")},
        {"a signed width", Head("+1", "0", "1", "0")},
        {"a width after blanks", Head(" 1", "0", "1", "0")},
        {"a width followed by more", Head("1 ", "0", "1", "0")},
        {"no width", Head("", "0", "1", "0")},
        {"editing neither 0 nor 1", Head("1", "2", "1", "0")},
        {"a ratio past any number", Head("1", "0", "99999999999999999999", "0")},
        {"a negative ratio", Head("1", "0", "-1", "0")},
        {"no ratio line", QByteArray("quillon-bodytry 1\nwidth 1\nediting 0\nsize 0\n")},
        {"a size past the largest body", Head("1", "0", "1", "67108865")},
        {"a body shorter than its size", Head("1", "0", "1", "4") + "abc"},
        {"a line past its length", Head("1", "0", overlong.c_str(), "0")},
        {"the size line unended", QByteArray("quillon-bodytry 1\nwidth 1\nediting 0\nbudget-ratio 0\nsize 0")},
    };
    // Every case must be refused as a whole. The 100000 width and INT_MAX ratio accepted in the
    // reading test bound the values refused here: 100001, a ratio too large for any integer, and a
    // size of 67108865.
    for (const auto& each : cases)
        EXPECT_FALSE(Read(each.bytes).has_value()) << each.name;
}

} // namespace
