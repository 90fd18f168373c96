// The work of each step the window thread does over received or pasted
// markup grows with the markup and no faster: the pre-scan, the parser's
// rebuild, the plain text of a body whose try failed, the chain of a
// message as a pane is given it, and what a paste is bounded by before the
// toolkit inserts it. Each step runs over every construct of the growth
// table at n and 2n and its instructions are counted by callgrind (the
// same count for the same program and input, however busy the machine);
// a step fails when a doubling costs more than MaxGrowth times as much and
// goes on doing so a doubling or two further.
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
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include "answeringexchange.h"
#include "buscodes.h"
#include "growthconstructs.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "message3.pb.h"
#include "messagechain.h"
#include "receivedplaintext.h"
#include "savedhtmlsize.h"
#include "selectmessagereply3.pb.h"
#include "utf8length.h"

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
    {"paste",
     [](const QString& html) {
         // Before the toolkit reads the HTML: the pre-scan, and the bounds
         // of what it vouches for (a body it does not vouch for is tried
         // aside first).
         bool ordinary = false;
         QString bounded;
         long long counted = Instructions::of([&html, &ordinary, &bounded] {
             ordinary = HtmlPrescan::isOrdinary(html);
             if (ordinary) {
                 bool whole = true;
                 bounded = HtmlBounds::applyForEditing(html, whole);
             }
         });
         // The toolkit's reading, not counted here: the fragment to insert.
         if (!ordinary) {
             bool whole = true;
             bounded = HtmlBounds::rebuild(html, whole);
         }
         QTextDocument fragment;
         fragment.setUndoRedoEnabled(false);
         fragment.setHtml(bounded);
         const QString text = fragment.toPlainText();
         // What a save of it would write, bounded without an export.
         const long long sized = Instructions::of([&fragment, &text] {
             utf8length::Of(text);
             SavedHtmlSize::least(fragment);
             SavedHtmlSize::most(fragment);
         });
         return counted < 0 || sized < 0 ? -1 : counted + sized;
     }},
};

// Counts a step at n, 2n and, where a doubling grows past LookedFurther, at
// 4n and 8n: a body that passes a budget on the way (a paragraph the pre-scan no
// longer vouches for, a list long enough to be split) takes another road at
// once, at a cost that jumps there once; a step whose cost grows faster than
// its input goes on growing past MaxGrowth a doubling. Prints the counts as
// a row of the growth table; fails naming the construct, the step and its
// counts.
void Judge(const std::string& construct, const char* step, const std::function<QString(int times)>& body,
           const std::function<long long(const QString&)>& count)
{
    constexpr int MostDoublings = 3;
    std::vector<long long> bytes;
    std::vector<long long> counts;
    const auto measure = [&](int times) {
        const QString html = body(times);
        bytes.push_back(html.toUtf8().size());
        counts.push_back(count(html));
    };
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
        + (judged ? std::to_string(growth).substr(0, 4) + "×" : std::string("too little to judge"));
    if (counts.size() > 2)
        row += " (at " + std::to_string(1 << (counts.size() - 1)) + "n: " + std::to_string(counts.back()) + ")";
    std::printf("%s |\n", row.c_str());
    if (!judged)
        return;
    std::string measured;
    for (std::size_t i = 0; i < counts.size(); ++i)
        measured += (i > 0 ? ", " : "") + std::to_string(counts[i]) + " instructions at " + std::to_string(bytes[i]) + " bytes";
    EXPECT_LE(growth, MaxGrowth) << construct << ", " << step << ": " << measured;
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
