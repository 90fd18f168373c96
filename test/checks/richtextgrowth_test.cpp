// The work of each step the window thread does over received or pasted
// markup grows with the markup and no faster: the pre-scan, the parser's
// rebuild, the plain text of a body whose try failed, the chain of a
// message as a pane is given it, a paste into an editor and a body given to
// an editor, each of the last two as the editor does it, the toolkit's own
// reading and insert included (its layout is the shaping's budget). Each
// step runs over every construct of the growth table at n and 2n and its
// instructions are counted by callgrind (the same count for the same
// program and input, however busy the machine); a step fails when a
// doubling costs more than MaxGrowth times as much and goes on doing so a
// doubling or two further, or when it costs more a byte at a larger size
// than at 2n by more than MaxGrowthPerByte: a small part that grows with
// the square of the input hides in a doubling at a small size, in every
// step alike.
//
// The program runs under valgrind --tool=callgrind --instr-atstart=no, with
// QUILLON_GROWTH_DUMPS naming callgrind's output file; alone, it skips.
#include <gtest/gtest.h>

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "answeringexchange.h"
#include "bodytry.h"
#include "bodytryroad.h"
#include "buscodes.h"
#include "growthconstructs.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "message3.pb.h"
#include "messagechain.h"
#include "receivedbodyloader.h"
#include "receivedbodypane.h"
#include "receivedplaintext.h"
#include "savedhtmlsize.h"
#include "selectmessagereply3.pb.h"
#include "textclusters.h"
#include "textdocument.h"

namespace {

constexpr double MaxGrowth = 2.5;
// A doubling past this is counted on, a doubling or two further: growth
// faster than the input's shows more the larger the input.
constexpr double LookedFurther = 2.2;
// The size of a construct's body at 2n: large enough that a doubling is
// far past what a step costs whatever its input, small enough that every
// construct is counted in minutes under callgrind. QUILLON_GROWTH_BYTES
// counts larger bodies, by hand (up to the byte bound, for instance).
long long BytesAtTwice()
{
    bool given = false;
    const long long bytes = qEnvironmentVariableIntValue("QUILLON_GROWTH_BYTES", &given);
    return given && bytes > 0 ? bytes : 16 * 1024;
}

// The larger size a step's cost a byte is judged at, in multiples of 2n,
// and how much more a byte may cost there: a part of the work that grows
// with the square of the input, at a thirtieth of the linear work at 2n (a
// doubling there costs 2.06 times as much), costs 1.45 times as much a
// byte at eight times 2n, and five times at the byte bound. Where a body
// passes a budget on the way and takes another road, the cost a byte jumps
// once and then stays: it is counted on a doubling further, where a part
// that grows with the square still grows by more than PerByteFurther.
int Larger()
{
    bool given = false;
    const int larger = qEnvironmentVariableIntValue("QUILLON_GROWTH_LARGER", &given);
    return given && larger > 0 ? larger : 8;
}
constexpr double MaxGrowthPerByte = 1.2;
constexpr double PerByteFurther = 1.15;

// A step that does less than this at 2n does next to nothing with the
// construct (a pre-scan that stops at its first tag): too little to judge.
constexpr long long LeastJudged = 200000;
constexpr int View = 1;

// Reads what each dump of callgrind counted.
class Instructions
{
public:
    static bool counted() { return RUNNING_ON_VALGRIND != 0 && !qEnvironmentVariableIsEmpty("QUILLON_GROWTH_DUMPS"); }

    // The instructions `work` executes; -1 when its dump cannot be read.
    static long long of(const std::function<void()>& work)
    {
        CALLGRIND_ZERO_STATS;
        work();
        CALLGRIND_DUMP_STATS_AT("step");
        return readDump();
    }

private:
    static long long readDump()
    {
        static int dumps = 0;
        const QString path = qEnvironmentVariable("QUILLON_GROWTH_DUMPS") + QStringLiteral(".") + QString::number(++dumps);
        std::ifstream dump(path.toStdString());
        long long total = -1;
        for (std::string line; std::getline(dump, line);) {
            if (line.rfind("totals:", 0) == 0 || (total < 0 && line.rfind("summary:", 0) == 0))
                total = std::stoll(line.substr(line.find(':') + 1));
        }
        dump.close();
        QFile::remove(path);
        return total;
    }
};

// A message of another user whose body is `html`, that a pane may show.
kvis::data::Message Received(const QString& html, int id)
{
    kvis::data::Message message;
    message.set_message_id(id);
    message.set_message_parent_id(id - 1);
    message.set_message_subject("Budget");
    message.set_message_creation_date("2026-03-04 05:06:07");
    message.mutable_message_sender()->set_user_last_name("Lovelace");
    message.set_message_body(html.toStdString());
    message.mutable_message_security_descriptor()->set_permissions(View);
    return message;
}

// Answers every read of the chain's look-ups, the ancestors of a message
// with `ancestors`.
class ChainServer
{
public:
    kvis::data::SelectMessageReply ancestors;

private:
    testing_support::AnsweringExchange m_exchange{[this](int major, int, const std::string&, std::string& reply) {
        reply = major == common::op::SELECT_MESSAGE ? ancestors.SerializeAsString() : std::string();
        return true;
    }};
};

// The window thread's work when a pane is given the chain: the chain built,
// then what the pane reads of it before the toolkit or a try does.
void ShowChain(const kvis::data::Message& own)
{
    const QString chain = messagechain::GetMessageChain(own, false, false, false, false).first;
    const QString header = messagechain::HeaderLines(chain);
    if (!messagechain::HoldsUntriedBody(chain))
        HtmlPrescan::isOrdinary(chain);
    (void)header;
}

// A pane of an editor as its loader sees it: its document read as the
// pane reads it, and never laid out (no page): its layout is the shaping's
// budget, not the markup's.
class EditorPane : public ReceivedBodyPane
{
public:
    QTextDocument* bodyDocument() const override { return &m_document; }
    void readBodyHtml(const QString& html) override { m_document.setHtml(html); }
    void readBodyPlainText(const QString& text) override { m_document.setPlainText(text); }
    void setBodyWrapMode(QTextOption::WrapMode) override {}
    Qt::ScrollBarPolicy bodyScrollBarPolicy() const override { return m_policy; }
    void setBodyScrollBarPolicy(Qt::ScrollBarPolicy policy) override { m_policy = policy; }
    int bodyWidth() const override { return 800; }

private:
    mutable TextDocument m_document;
    Qt::ScrollBarPolicy m_policy = Qt::ScrollBarAsNeeded;
};

// Every try passes at once: the try runs aside, not on the window thread,
// and what the window does with a body that passed is counted.
class PassingRoad : public BodyTryRoad
{
public:
    std::unique_ptr<BodyTry> start(const Request&, const Done& done) const override
    {
        done(true);
        return nullptr;
    }
};

// A fragment into the pane's document as AbstractTextReader's
// insertWithinSaveLimit puts it there: first into a document of its own,
// with the pane's font, whose save is bounded; as its text when a block
// holds more runs than an editor lays out at each keystroke; then at the
// cursor, the whole document's save judged when the bounds do not suffice.
void InsertWithinSaveLimit(QTextDocument& pane, const QTextDocumentFragment& fragment, const QString& text)
{
    QTextDocument alone;
    alone.setDefaultFont(pane.defaultFont());
    QTextCursor(&alone).insertFragment(fragment);
    if (ReceivedBodyLoader::holdsTooManyRunsToEdit(alone)) {
        const QString plain = alone.toPlainText();
        InsertWithinSaveLimit(pane, QTextDocumentFragment::fromPlainText(plain), plain);
        return;
    }
    if (SavedHtmlSize::least(pane) + SavedHtmlSize::least(alone) > HtmlBounds::MAX_BYTES)
        return;
    const bool surely = SavedHtmlSize::most(pane) + SavedHtmlSize::most(alone) <= HtmlBounds::MAX_BYTES;
    ReceivedBodyLoader::holdsLongRun(text.isEmpty() ? alone.toPlainText() : text);
    QTextCursor(&pane).insertFragment(fragment);
    if (!surely)
        SavedHtmlSize::exact(pane);
    // The size the paste reports, HTML offered alone.
    (void)alone.toPlainText().length();
}

// What a paste of HTML another program offers alone (no text of its own)
// costs the window, as the editor does it (AbstractTextReader::insertPasted)
// once its try, if it needed one, has passed: the pre-scan, the bounds for
// an editor, the toolkit's own reading of the fragment and its inserts; or,
// when the bounds do not keep it as written, its text.
void Paste(const QString& html)
{
    TextDocument pane(nullptr);
    HtmlPrescan::isOrdinary(html);
    bool whole = true;
    const QString bounded = HtmlBounds::applyForEditing(html, whole);
    if (whole) {
        InsertWithinSaveLimit(pane, QTextDocumentFragment::fromHtml(bounded, &pane), QString());
        return;
    }
    whole = true;
    const QString plain = ReceivedPlainText::of(html, whole);
    if (whole && !plain.isEmpty())
        InsertWithinSaveLimit(pane, QTextDocumentFragment::fromPlainText(TextClusters::bounded(plain)), plain);
}

// What an editor does with a body it is given (setEditableHtml): its
// loader, as the program's, reads it bounded into the pane's document and
// decides whether it can be edited, reading it again for reading when not.
long long CountEdit(const QString& html)
{
    static const PassingRoad passing;
    BodyTryRoad::setCurrent(&passing);
    QObject owner;
    EditorPane pane;
    ReceivedBodyLoader loader(pane, &owner);
    const long long count = Instructions::of([&] { loader.show(html, true); });
    BodyTryRoad::setCurrent(nullptr);
    return count;
}

struct Step
{
    const char* name;
    // The instructions counted for the step over `html`.
    std::function<long long(const QString& html)> count;
};

const Step Steps[] = {
    {"pre-scan", [](const QString& html) { return Instructions::of([&html] { HtmlPrescan::isOrdinary(html); }); }},
    {"rebuild",
     [](const QString& html) {
         return Instructions::of([&html] {
             bool whole = true;
             HtmlBounds::rebuild(html, whole);
         });
     }},
    {"plain text",
     [](const QString& html) {
         return Instructions::of([&html] {
             bool whole = true;
             ReceivedPlainText::forPane(html, whole);
         });
     }},
    {"chain",
     [](const QString& html) {
         ChainServer server;
         const kvis::data::Message own = Received(html, 1000);
         return Instructions::of([&own] { ShowChain(own); });
     }},
    {"paste", [](const QString& html) { return Instructions::of([&html] { Paste(html); }); }},
    {"editor", CountEdit},
};

// Counts a step at n, 2n and, where a doubling grows past LookedFurther, at
// 4n and 8n: a body that passes a budget on the way (a paragraph the pre-scan no
// longer vouches for, a list long enough to be split) takes another road at
// once, at a cost that jumps there once; a step whose cost grows faster than
// its input goes on growing past MaxGrowth a doubling. Then counts it at the
// larger size and judges its cost a byte there. Prints the counts as a row
// of the growth table; fails naming the construct, the step and its counts.
void Judge(const std::string& construct, const char* step, const std::function<QString(int times)>& body,
           const std::function<long long(const QString&)>& count)
{
    constexpr int MostDoublings = 5;
    std::vector<long long> bytes;
    std::vector<long long> counts;
    const auto measure = [&](int times) {
        const QString html = body(times);
        bytes.push_back(html.toUtf8().size());
        counts.push_back(count(html));
    };
    const auto measured = [&] {
        std::string all;
        for (std::size_t i = 0; i < counts.size(); ++i)
            all += (i > 0 ? ", " : "") + std::to_string(counts[i]) + " instructions at " + std::to_string(bytes[i]) + " bytes";
        return all;
    };
    const auto times = [](double ratio) { return std::to_string(ratio).substr(0, 4) + "×"; };
    measure(1);
    measure(2);
    double growth = 0;
    for (int doubling = 1;; ++doubling) {
        const long long before = counts[counts.size() - 2];
        const long long after = counts.back();
        ASSERT_GE(before, 0) << "no dump of callgrind was read for " << construct << ", " << step;
        ASSERT_GE(after, 0) << "no dump of callgrind was read for " << construct << ", " << step;
        growth = static_cast<double>(after) / static_cast<double>(std::max(before, 1LL));
        if (after < LeastJudged || growth <= LookedFurther || doubling == MostDoublings)
            break;
        measure(1 << doubling << 1);
    }
    const bool judged = counts.back() >= LeastJudged;
    std::string row = "| " + construct + " | " + step + " | " + std::to_string(bytes[1] / 1024) + " | "
        + std::to_string(counts[0]) + " | " + std::to_string(counts[1]) + " | "
        + (judged ? times(growth) : std::string("too little to judge"));
    if (counts.size() > 2)
        row += " (at " + std::to_string(1 << (counts.size() - 1)) + "n: " + std::to_string(counts.back()) + ")";
    const auto print = [&row](const std::string& larger) { std::printf("%s | %s |\n", row.c_str(), larger.c_str()); };
    if (!judged) {
        print(" | ");
        return;
    }
    EXPECT_LE(growth, MaxGrowth) << construct << ", " << step << ": " << measured();
    if (growth > MaxGrowth) {
        print(" | ");
        return;
    }
    // The cost a byte at the larger size, against that at the last size
    // the doublings reached (past a budget, where they went further).
    const auto perByte = [&](std::size_t i) {
        return static_cast<double>(counts[i]) / static_cast<double>(std::max(bytes[i], 1LL));
    };
    const std::size_t small = counts.size() - 1;
    measure(std::max(2 * Larger(), 2 << small));
    ASSERT_GE(counts.back(), 0) << "no dump of callgrind was read for " << construct << ", " << step;
    double ratio = perByte(small + 1) / perByte(small);
    std::string larger = std::to_string(bytes.back() / 1024) + " | " + times(ratio);
    if (ratio > MaxGrowthPerByte) {
        measure(2 * std::max(2 * Larger(), 2 << small));
        ASSERT_GE(counts.back(), 0) << "no dump of callgrind was read for " << construct << ", " << step;
        const double further = perByte(small + 2) / perByte(small + 1);
        larger += " (a doubling further: " + times(further) + ")";
        if (further <= PerByteFurther)
            ratio = 0;
    }
    print(larger);
    EXPECT_LE(ratio, MaxGrowthPerByte) << construct << ", " << step << ", a byte at a larger size: " << measured();
}

class Growth : public testing::TestWithParam<std::size_t>
{
protected:
    void SetUp() override
    {
        if (!Instructions::counted())
            GTEST_SKIP() << "counts instructions under callgrind: run through CTest";
    }
};

TEST_P(Growth, EachStepOfTheWindowThreadIsLinear)
{
    const GrowthConstructs::Construct& construct = GrowthConstructs::all()[GetParam()];
    const int n = construct.countWithin(BytesAtTwice() / 2);
    const QString warm = construct.body(2);
    for (const Step& step : Steps) {
        // What a step does once whatever its input (tables built on first
        // use) is done before it is counted.
        step.count(warm);
        Judge(construct.name, step.name, [&construct, n](int times) { return construct.body(n * times); }, step.count);
    }
}

std::string CaseName(const testing::TestParamInfo<std::size_t>& info)
{
    std::string name = std::to_string(info.param) + "_";
    for (const char c : GrowthConstructs::all()[info.param].name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Constructs, Growth, testing::Range<std::size_t>(0, GrowthConstructs::all().size()), CaseName);

// A chain of many messages costs what its messages do.
TEST(ChainGrowth, MessagesInOneChain)
{
    if (!Instructions::counted())
        GTEST_SKIP() << "counts instructions under callgrind: run through CTest";
    const QString body = QStringLiteral("<p>The travel budget is <b>under</b> review.</p>");
    const int n = static_cast<int>(BytesAtTwice() / 2 / 300);
    // A chain of as many messages as `bodies` holds bodies.
    const auto count = [&body](const QString& bodies) {
        ChainServer server;
        const int messages = static_cast<int>(bodies.size() / body.size());
        for (int i = 0; i < messages; ++i)
            *server.ancestors.add_message() = Received(body, 999 - i);
        const kvis::data::Message own = Received(body, 1000);
        return Instructions::of([&own] { ShowChain(own); });
    };
    count(body.repeated(2));
    Judge("messages in one chain", "chain", [&body, n](int times) { return body.repeated(n * times); }, count);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // Start-up is not counted: instruments from here on.
    if (Instructions::counted())
        CALLGRIND_START_INSTRUMENTATION;
    return RUN_ALL_TESTS();
}
