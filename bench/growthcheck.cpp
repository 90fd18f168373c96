// The growth check of the work the window thread does over received markup
// before the toolkit reads any of it: the pre-scan (HtmlPrescan::isOrdinary),
// the parser's rebuild (HtmlBounds::rebuild) and the plain text of a body
// whose try failed (ReceivedPlainText::of). Each construct is repeated n and
// 2n times, up to the byte bound (HtmlBounds::MAX_BYTES), and each step is
// measured in instructions where the processor counts them
// (perf_event_open), else as the least CPU time in user space of several
// runs, each in a child process of its own from the same heap. A
// step fails when a doubling of its construct costs more than 2.5 times as
// much (doublings from under MIN_JUDGED_MS are too small to judge):
// the program then ends with status 1 and names each failure.
//
//   build/bench/quillon-bench-growth [REGEX]     (REGEX picks constructs)
//
// Its output is the table of docs/performance.md.
#include <linux/perf_event.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QString>

#include "htmlbounds.h"
#include "htmlprescan.h"
#include "receivedplaintext.h"
#include "startup.h"

namespace {

constexpr double MAX_GROWTH = 2.5;
constexpr double MIN_JUDGED_MS = 20;

struct Construct
{
    const char* name;
    QString prefix;
    std::function<QString(int)> unit;
    QString suffix;
};

std::function<QString(int)> Same(const QString& unit)
{
    return [unit](int) { return unit; };
}

QString N(int i)
{
    return QString::number(i);
}

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

std::vector<Construct> Constructs()
{
    const QString p = QStringLiteral("<p>");
    const QString endP = QStringLiteral("</p>");
    std::vector<Construct> all = {
        // Markup.
        {"<a href> runs", p, [](int i) { return QStringLiteral("<a href=\"https://mail.example/") + N(i) + QStringLiteral("\">budget</a> "); }, endP},
        {"<a href> runs left open", p, [](int i) { return QStringLiteral("<a href=\"#b") + N(i) + QStringLiteral("\">budget "); }, endP},
        {"<style> elements apart", {}, Same(QStringLiteral("<style>p{color:#123456}</style><p>budget</p>")), {}},
        {"entities", p, Same(QStringLiteral("&amp;&lt;&gt;&quot;&nbsp;&#233;&#x263A; ")), endP},
        {"comments", p, Same(QStringLiteral("<!-- budget --> ")), endP},
        {"comments left open", p, Same(QStringLiteral("<!-- budget ")), endP},
        {"face lists", p, [](int i) { return QStringLiteral("<font face=\"Family") + N(i) + QStringLiteral(", Serif\">b</font>"); }, endP},
        {"x<br>", p, Same(QStringLiteral("x<br>")), endP},
        {"<li> items of one list", QStringLiteral("<ol>"), Same(QStringLiteral("<li>budget</li>")), QStringLiteral("</ol>")},
        {"spans in one paragraph", p, Same(QStringLiteral("<span style=\"color:#123456\">b</span>")), endP},
        {"spans left open", p, Same(QStringLiteral("<span>b")), endP},
        {"cells in one row", QStringLiteral("<table><tr>"), Same(QStringLiteral("<td>b</td>")), QStringLiteral("</tr></table>")},
        {"tables", {}, Same(QStringLiteral("<table><tr><td>b</td></tr></table>")), {}},
        {"pictures in one paragraph", p, Same(QStringLiteral("<img src=\"pictures:a.png\">")), endP},
        {"paragraphs", {}, Same(QStringLiteral("<p>The travel budget is under review this quarter.</p>")), {}},
        // Lists inside one attribute value.
        {"families in one face", QStringLiteral("<p><font face=\""), [](int i) { return QStringLiteral("Family") + N(i) + QStringLiteral(","); }, QStringLiteral("\">b</font></p>")},
        {"families in one font-family", QStringLiteral("<p style=\"font-family:"), [](int i) { return QStringLiteral("Family") + N(i) + QStringLiteral(","); }, QStringLiteral("\">b</p>")},
        {"one family again in one font-family", QStringLiteral("<p style=\"font-family:"), Same(QStringLiteral("Serif,")), QStringLiteral("\">b</p>")},
        {"declarations in one style", QStringLiteral("<p style=\""), Same(QStringLiteral("color:#123456;")), QStringLiteral("\">b</p>")},
        {"classes in one class", QStringLiteral("<style>.c1{color:#123456}</style><p class=\""), [](int i) { return QStringLiteral("c") + N(i) + QStringLiteral(" "); }, QStringLiteral("\">b</p>")},
        {"selectors in one rule", QStringLiteral("<style>"), [](int i) { return QStringLiteral(".c") + N(i) + QStringLiteral(","); }, QStringLiteral("p{color:#123456}</style><p class=\"c1\">b</p>")},
        {"rules in one sheet", QStringLiteral("<style>"), [](int i) { return QStringLiteral(".c") + N(i) + QStringLiteral("{color:#123456}"); }, QStringLiteral("</style><p class=\"c1\">b</p>")},
        {"attributes on one element", QStringLiteral("<p"), [](int i) { return QStringLiteral(" title=\"b") + N(i) + QStringLiteral("\""); }, QStringLiteral(">b</p>")},
        // Text.
        {"text Latin", p, Same(QStringLiteral("budget ")), endP},
        {"text Arabic", p, Same(U("ميزانية ")), endP},
        {"text Chinese", p, Same(U("预算")), endP},
        {"marks on one letter", QStringLiteral("<p>b"), Same(U("\u0301")), endP},
        {"marks on one letter, paragraphs of 4 000", {}, Same(QStringLiteral("<p>b") + U("\u0301").repeated(3999) + endP), {}},
        {"Arabic marks on one letter, paragraphs of 4 000", {}, Same(QStringLiteral("<p>") + U("\u0628") + U("\u064E").repeated(3999) + endP), {}},
        {"marks on letters", p, Same(U("b\u0301\u0302\u0303 ")), endP},
        {"embeddings left open", p, Same(U("\u202Bb")), endP},
        {"isolates left open", p, Same(U("\u2067b")), endP},
        {"joined emoji", QStringLiteral("<p>") + U("\U0001F600"), Same(U("\u200D\U0001F600")), endP},
        {"emoji with skin tones", p, Same(U("\U0001F44D\U0001F3FD ")), endP},
        {"no-break spaces", p, Same(U("b\u00A0")), endP},
        {"private use", p, Same(U("\uE000")), endP},
        {"<b>x</b>y, paragraphs of 400", {}, Same(p + QStringLiteral("<b>x</b>yyyyy").repeated(64) + endP), {}},
    };
    return all;
}

QString Body(const Construct& construct, int count)
{
    QString body = construct.prefix;
    for (int i = 0; i < count; ++i)
        body += construct.unit(i);
    return body + construct.suffix;
}

int CountAtBound(const Construct& construct)
{
    int count = 1;
    while (Body(construct, count * 2).toUtf8().size() <= HtmlBounds::MAX_BYTES)
        count *= 2;
    // Then up to the bound, in steps of an eighth.
    for (int step = count / 8; step > 0 && Body(construct, count + step).toUtf8().size() <= HtmlBounds::MAX_BYTES;)
        count += step;
    return count;
}

// Instructions of this thread, when the processor counts them for us.
class Instructions
{
public:
    Instructions()
    {
        perf_event_attr attributes;
        std::memset(&attributes, 0, sizeof(attributes));
        attributes.type = PERF_TYPE_HARDWARE;
        attributes.size = sizeof(attributes);
        attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
        attributes.exclude_kernel = 1;
        attributes.exclude_hv = 1;
        m_fd = static_cast<int>(::syscall(__NR_perf_event_open, &attributes, 0, -1, -1, 0));
    }
    ~Instructions()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool available() const { return m_fd >= 0; }
    double read() const
    {
        long long count = 0;
        return ::read(m_fd, &count, sizeof(count)) == sizeof(count) ? static_cast<double>(count) : 0;
    }

private:
    int m_fd = -1;
};

// The thread's CPU time in user space: the kernel's time, most of it the
// first touch of each new page of the heap, is left out.
double ThreadUserMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) * 1e3 + static_cast<double>(usage.ru_utime.tv_usec) / 1e3;
}

struct Step
{
    const char* name;
    std::function<void(const QString&)> run;
};

struct Cost
{
    double value = 0; // instructions, or ms
    double ms = 0;
};

// One run of the step in a child process, from the heap as it stands here:
// freed nodes of earlier runs would otherwise make the allocator's work, not
// the step's, grow with the runs before.
Cost RunAlone(const Step& step, const QString& body)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const Instructions instructions;
        const double counted = instructions.available() ? instructions.read() : 0;
        const double start = ThreadUserMs();
        step.run(body);
        Cost cost;
        cost.ms = ThreadUserMs() - start;
        cost.value = instructions.available() ? instructions.read() - counted : cost.ms;
        const bool written = ::write(pipe[1], &cost, sizeof(cost)) == sizeof(cost);
        ::_exit(written ? 0 : 1);
    }
    ::close(pipe[1]);
    Cost cost;
    if (child < 0 || ::read(pipe[0], &cost, sizeof(cost)) != sizeof(cost))
        cost = {};
    ::close(pipe[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return cost;
}

Cost Measure(const Instructions& instructions, const Step& step, const QString& body)
{
    Cost least;
    const int runs = instructions.available() ? 1 : 5;
    for (int i = 0; i < runs; ++i) {
        const Cost cost = RunAlone(step, body);
        if (i == 0 || cost.value < least.value)
            least = cost;
    }
    return least;
}

} // namespace

int main(int argc, char** argv)
{
    // The heap as the client keeps it.
    startup::KeepFreedMemory();
    QCoreApplication application(argc, argv);
    const std::regex pick(argc > 1 ? argv[1] : ".*");
    const Instructions instructions;
    const std::vector<Step> steps = {
        {"pre-scan", [](const QString& html) { HtmlPrescan::isOrdinary(html); }},
        {"rebuild", [](const QString& html) { bool whole = true; HtmlBounds::rebuild(html, whole); }},
        {"plain text", [](const QString& html) { bool whole = true; ReceivedPlainText::of(html, whole); }},
    };
    std::printf("Counted in %s; a step fails above %.1f× a doubling (of one from %.0f ms on).\n\n",
                instructions.available() ? "instructions" : "the least user CPU time of the thread in 5 runs, each in a process of its own", MAX_GROWTH,
                MIN_JUDGED_MS);
    std::printf("| construct | step | KiB at the bound | ms at n/4 | ms at n/2 | ms at n | largest growth a doubling |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|\n");
    std::vector<std::string> failures;
    for (const Construct& construct : Constructs()) {
        if (!std::regex_search(construct.name, pick))
            continue;
        const int atBound = CountAtBound(construct);
        const QString bodies[] = {Body(construct, atBound / 4), Body(construct, atBound / 2), Body(construct, atBound)};
        for (const Step& step : steps) {
            Cost costs[3];
            for (int i = 0; i < 3; ++i)
                costs[i] = Measure(instructions, step, bodies[i]);
            const auto growth = [&costs] {
                double largest = 0;
                for (int i = 1; i < 3; ++i) {
                    if (costs[i - 1].ms >= MIN_JUDGED_MS && costs[i - 1].value > 0)
                        largest = std::max(largest, costs[i].value / costs[i - 1].value);
                }
                return largest;
            };
            // A machine busy with other work slows some runs: a growth past
            // the limit is measured again, twice, each size keeping its least,
            // before it counts. A step that grows faster stays past it.
            for (int again = 0; again < 2 && growth() > MAX_GROWTH; ++again) {
                for (int i = 0; i < 3; ++i) {
                    const Cost cost = Measure(instructions, step, bodies[i]);
                    if (cost.value < costs[i].value)
                        costs[i] = cost;
                }
            }
            const double largest = growth();
            const bool failed = largest > MAX_GROWTH;
            std::printf("| %s | %s | %.0f | %.1f | %.1f | %.1f | %s%s |\n", construct.name, step.name,
                        static_cast<double>(bodies[2].toUtf8().size()) / 1024, costs[0].ms, costs[1].ms, costs[2].ms,
                        largest > 0 ? (std::to_string(largest).substr(0, 4) + "×").c_str() : "too small to judge",
                        failed ? " FAILS" : "");
            std::fflush(stdout);
            if (failed)
                failures.push_back(std::string(construct.name) + ", " + step.name);
        }
    }
    if (!failures.empty()) {
        std::printf("\nGrowing faster than %.1f× a doubling:\n", MAX_GROWTH);
        for (const std::string& failure : failures)
            std::printf("  %s\n", failure.c_str());
        return 1;
    }
    std::printf("\nEvery step within %.1f× a doubling.\n", MAX_GROWTH);
    return 0;
}
