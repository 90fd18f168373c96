// Tries one received body for the client, out of its window's way: reads it
// and lays it out as a reading pane (or an editor) does, on the offscreen
// platform, and says what that cost. The client runs this program under a
// CPU-time and a memory limit and kills it when it does not answer in time.
//
// Standard input:
//   quillon-bodytry 1
//   width <pixels>
//   editing <0|1>
//   budget-ms <CPU milliseconds the read and the layout may take>
//   size <bytes>
//   <the body, UTF-8, of that many bytes>
// Standard output, once the body is laid out:
//   laid-out 1
//   cpu-ms <CPU milliseconds the read and the layout took>
//   peak-growth-kib <growth of the peak resident memory meanwhile>
// Exit code 0 when the body is within the budget, 3 when it is not, 2 when
// the request cannot be read.
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QScrollBar>
#include <QString>

#include "bodytryroad.h"
#include "inplacebodytryroad.h"
#include "textreader.h"
#include "trieddocument.h"

namespace {

// More than any body or chain a pane is given.
constexpr long long MaxRequestBytes = 64LL * 1024 * 1024;

struct Request
{
    int width = 0;
    bool editing = false;
    long long budgetMs = 0;
    QByteArray html;
};

bool ReadLine(std::string& line)
{
    line.clear();
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c == '\n')
            return true;
        if (line.size() > 64)
            return false;
        line += static_cast<char>(c);
    }
    return false;
}

// The number after `key` in the next line.
bool ReadValue(const char* key, long long& value)
{
    std::string line;
    if (!ReadLine(line))
        return false;
    const std::size_t length = std::strlen(key);
    if (line.compare(0, length, key) != 0 || line.size() <= length + 1 || line[length] != ' ')
        return false;
    char* end = nullptr;
    value = std::strtoll(line.c_str() + length + 1, &end, 10);
    return end != nullptr && *end == '\0' && value >= 0;
}

bool ReadRequest(Request& request)
{
    std::string line;
    long long width = 0;
    long long editing = 0;
    long long size = 0;
    if (!ReadLine(line) || line != "quillon-bodytry 1" || !ReadValue("width", width) || width > 100000
        || !ReadValue("editing", editing) || editing > 1 || !ReadValue("budget-ms", request.budgetMs)
        || !ReadValue("size", size) || size > MaxRequestBytes)
        return false;
    request.width = static_cast<int>(width);
    request.editing = editing == 1;
    request.html.resize(static_cast<qsizetype>(size));
    return std::fread(request.html.data(), 1, static_cast<std::size_t>(size), stdin) == static_cast<std::size_t>(size);
}

struct Usage
{
    long long cpuMs;
    long long peakKiB;
};

Usage Now()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long long micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
    return {micros / 1000, usage.ru_maxrss};
}

} // namespace

int main(int argc, char** argv)
{
    Request request;
    if (!ReadRequest(request))
        return 2;
    QApplication application(argc, argv);
    // The pane here is the try: it lays the body out where it stands.
    const InPlaceBodyTryRoad inPlace;
    BodyTryRoad::setCurrent(&inPlace);
    TextReader reader;
    auto* document = new TriedDocument(&reader);
    reader.setDocument(document);
    reader.setReadOnly(!request.editing);
    reader.resize(std::max(request.width, 1) + 2 * reader.frameWidth(), 768);
    reader.show();
    const QString html = QString::fromUtf8(request.html);
    request.html = QByteArray();

    const Usage before = Now();
    if (request.editing)
        reader.setEditableHtml(html);
    else
        reader.setReceivedHtml(html);
    // Laid out whole, and painted at its top and at its end, as a pane that
    // is read is.
    document->documentLayout()->documentSize();
    QImage canvas(reader.size(), QImage::Format_ARGB32_Premultiplied);
    reader.render(&canvas);
    reader.verticalScrollBar()->setValue(reader.verticalScrollBar()->maximum());
    reader.render(&canvas);
    const Usage after = Now();

    const long long cpuMs = after.cpuMs - before.cpuMs;
    std::printf("laid-out 1\ncpu-ms %lld\npeak-growth-kib %lld\n", cpuMs, after.peakKiB - before.peakKiB);
    std::fflush(stdout);
    return cpuMs <= request.budgetMs ? 0 : 3;
}
