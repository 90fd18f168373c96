// Tries one received body for the client, out of its window's way: reads it
// and lays it out as a reading pane (or an editor) does, on the offscreen
// platform, and says what that cost. The client runs this program under a
// CPU-time and a memory limit and kills it when it does not answer in time.
//
// Standard input: the request (TriedRequest).
// Standard output: once warm, before it reads the request,
//   ready 1
// once the request is read,
//   request-read 1
// and once the body is laid out:
//   laid-out 1
//   cpu-ms <CPU milliseconds the read and the layout took>
//   peak-growth-kib <growth of the peak resident memory since the program
//                    began: the client's machine pays all of it while the
//                    try runs, the toolkit's own included>
//   yardstick-ms <CPU milliseconds of a bare read of a mebibyte of plain
//                 paragraphs as the program warmed>
// Exit code 0 when the body is within the ratio, 3 when it is not, 2 when
// the request cannot be read, 4 when the program ran out of its memory.
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QScrollBar>
#include <QString>
#include <QTextDocument>

#include "bodytryroad.h"
#include "inplacebodytryroad.h"
#include "privateprocess.h"
#include "processbodytry.h"
#include "triedpane.h"
#include "triedrequest.h"

namespace {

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

// Reads `html` into a pane of `width` and lays it out whole, painted at its
// top and at its end, as a pane that is read is.
void LayOut(const QByteArray& utf8, bool editing, int width)
{
    TriedPane pane;
    pane.resize(std::max(width, 1) + 2 * pane.frameWidth(), 768);
    pane.show();
    pane.showBody(QString::fromUtf8(utf8), editing);
    pane.document()->documentLayout()->documentSize();
    QImage canvas(pane.size(), QImage::Format_ARGB32_Premultiplied);
    pane.render(&canvas);
    pane.verticalScrollBar()->setValue(pane.verticalScrollBar()->maximum());
    pane.render(&canvas);
}

// CPU milliseconds of a bare read of a mebibyte of ordinary paragraphs,
// what a body's cost is set against on this machine, now.
long long YardstickMs()
{
    const QString paragraph = QStringLiteral("<p>The travel budget is under review this quarter.</p>");
    const QString html = paragraph.repeated(1024 * 1024 / paragraph.size() + 1);
    const Usage before = Now();
    {
        QTextDocument document;
        document.setHtml(html);
    }
    return Now().cpuMs - before.cpuMs;
}

// Past its memory limit the toolkit cannot start the threads it paints
// with, and then waits for them for ever: without memory the try has failed,
// and says so at once.
void EndWithoutThreads(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("Thread creation error")))
        std::_Exit(4);
    if (type == QtFatalMsg)
        std::abort();
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    // The body it reads may be view-only: no core file, no other process
    // of the user reading it. The exec made this process dumpable again,
    // whatever the client is; without that, no body is read (exit code 6).
    if (!privateprocess::MakePrivate()) {
        std::fputs("quillon-bodytry: cannot keep its memory from other processes\n", stderr);
        return 6;
    }
    const Usage start = Now();
    qInstallMessageHandler(EndWithoutThreads);
    // The client keeps the memory it frees for its next allocations
    // (startup::KeepFreedMemory), so that a pane's backing store and the
    // blocks of a body come from memory it already holds: so does the try,
    // or each try would pay the faults of fresh pages the window does not.
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    QApplication application(argc, argv);
    // The pane here is the try: it lays the body out where it stands.
    const InPlaceBodyTryRoad inPlace;
    BodyTryRoad::setCurrent(&inPlace);
    // A first layout loads the fonts and fills the toolkit's caches, which
    // the client's window has long done: the body's own cost is measured
    // warm, as the window will pay it. The client may start this program
    // ahead, before it has a body to send. At a wide window's width, so that
    // a pane as wide as the client's finds its memory ready.
    LayOut("<p>Quarterly <b>figures</b> <i>are</i> in<ul><li>one<li>two</ul><table><tr><td>x</table>", false, 1920);
    LayOut("<p>Quarterly <b>figures</b>", true, 1920);
    // What the body is set against, measured warm too and before the
    // request comes, so that a click pays the body alone.
    const long long yardstickMs = YardstickMs();
    std::printf("ready 1\n");
    std::fflush(stdout);

    std::optional<TriedRequest> request = TriedRequest::read(stdin);
    if (!request)
        return 2;
    // What ends the process before this line is no verdict on the body.
    std::printf("request-read 1\n");
    std::fflush(stdout);
    const Usage before = Now();
    LayOut(request->html, request->editing, request->width);
    const Usage after = Now();

    const long long cpuMs = after.cpuMs - before.cpuMs;
    std::printf("laid-out 1\ncpu-ms %lld\npeak-growth-kib %lld\nyardstick-ms %lld\n", cpuMs,
                after.peakKiB - start.peakKiB, yardstickMs);
    const bool within = ProcessBodyTry::withinCpu(cpuMs, request->budgetRatio, yardstickMs);
    std::fflush(stdout);
    // The client waits for the exit to judge the try: nothing is left to
    // tear down that outlives the process, and the toolkit's teardown would
    // only add to what the click waits for.
    std::_Exit(within ? 0 : 3);
}
