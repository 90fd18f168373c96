// The growth check of the work the window thread does over received markup
// before the toolkit reads any of it, in time: the pre-scan
// (HtmlPrescan::isOrdinary), the parser's rebuild (HtmlBounds::rebuild) and
// the plain text of a body whose try failed (ReceivedPlainText::forPane). Each
// construct of the growth table (GrowthConstructs, which the test command's
// growth test counts in instructions at smaller sizes) is repeated n/4, n/2
// and n times, up to the byte bound (HtmlBounds::MAX_BYTES), and each step is
// measured in instructions where the processor counts them
// (perf_event_open), else as the least CPU time in user space of several
// runs, each in a child process of its own from the same heap. A
// step fails when a doubling of its construct costs more than 2.5 times as
// much (doublings from under MIN_JUDGED_MS are too small to judge):
// the program then ends with status 1 and names each failure. Times depend
// on the machine's load; the counted test does not.
//
//   build/bench/quillon-bench-growth [REGEX]     (REGEX picks constructs)
//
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

#include "growthconstructs.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "receivedplaintext.h"
#include "startup.h"

namespace {

constexpr double MAX_GROWTH = 2.5;
constexpr double MIN_JUDGED_MS = 20;

using Construct = GrowthConstructs::Construct;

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
        {"plain text", [](const QString& html) { bool whole = true; ReceivedPlainText::forPane(html, whole); }},
    };
    std::printf("Counted in %s; a step fails above %.1f× a doubling (of one from %.0f ms on).\n\n",
                instructions.available() ? "instructions" : "the least user CPU time of the thread in 5 runs, each in a process of its own", MAX_GROWTH,
                MIN_JUDGED_MS);
    std::printf("| construct | step | KiB at the bound | ms at n/4 | ms at n/2 | ms at n | largest growth a doubling |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|\n");
    std::vector<std::string> failures;
    for (const Construct& construct : GrowthConstructs::all()) {
        if (!std::regex_search(construct.name, pick))
            continue;
        const int atBound = construct.countWithin(HtmlBounds::MAX_BYTES);
        const QString bodies[] = {construct.body(atBound / 4), construct.body(atBound / 2), construct.body(atBound)};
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
            std::printf("| %s | %s | %.0f | %.1f | %.1f | %.1f | %s%s |\n", construct.name.c_str(), step.name,
                        static_cast<double>(bodies[2].toUtf8().size()) / 1024, costs[0].ms, costs[1].ms, costs[2].ms,
                        largest > 0 ? (std::to_string(largest).substr(0, 4) + "×").c_str() : "too small to judge",
                        failed ? " FAILS" : "");
            std::fflush(stdout);
            if (failed)
                failures.push_back(construct.name + ", " + step.name);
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
