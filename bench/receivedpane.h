#ifndef QUILLON_BENCH_RECEIVEDPANE_H
#define QUILLON_BENCH_RECEIVEDPANE_H

// What the benchmarks of received bodies share: the reading pane as the
// message windows set it up, the window thread's CPU clock, the heap, and
// the yardstick every received body is set against, a bare
// QTextDocument::setHtml of a mebibyte of ordinary paragraphs, measured once
// per run.
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "filechooser.h"
#include "textdocument.h"
#include "textreader.h"

namespace bench {

// What every received body starts with: the pane must show it.
inline const QString& ReceivedStart()
{
    static const QString start = QStringLiteral("Quarterly figures");
    return start;
}

inline QString OrdinaryParagraphs(qsizetype size)
{
    const QString paragraph = QStringLiteral("<p>The travel budget is under review this quarter.</p>");
    return paragraph.repeated(size / paragraph.size() + 1);
}

inline double ThreadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// What the allocator holds for the program, its own bookkeeping left out.
inline double HeapMiB()
{
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

struct Times
{
    double wallMs;
    double threadMs;
};

inline Times BareSetHtml(const QString& html)
{
    const auto start = std::chrono::steady_clock::now();
    const double threadStart = ThreadCpuMs();
    QTextDocument document;
    document.setHtml(html);
    benchmark::DoNotOptimize(document.characterCount());
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpuMs() - threadStart};
}

// The yardstick, once per run: the medians of five bare loads.
inline const Times& Yardstick()
{
    static const Times times = [] {
        const QString html = OrdinaryParagraphs(1024 * 1024);
        std::vector<double> wall;
        std::vector<double> thread;
        for (int i = 0; i < 5; ++i) {
            const Times once = BareSetHtml(html);
            wall.push_back(once.wallMs);
            thread.push_back(once.threadMs);
        }
        std::sort(wall.begin(), wall.end());
        std::sort(thread.begin(), thread.end());
        return Times{wall[wall.size() / 2], thread[thread.size() / 2]};
    }();
    return times;
}

// Answers an export's save dialog with a file in a folder of its own.
class ExportChooser : public FileChooser
{
public:
    QTemporaryDir folder;
    QString file() const { return folder.filePath(QStringLiteral("export.pdf")); }
    QString chooseSaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) const override
    {
        return file();
    }
    QString chooseOpenFileName(QWidget*, const QString&, const QString&, const QString&) const override
    {
        return QString();
    }
};

// The reading pane as the message windows set it up, at a window's size.
struct ReceivedPane
{
    TextReader reader;
    TextDocument* document;

    ReceivedPane() : document(new TextDocument(&reader))
    {
        reader.setDocument(document);
        reader.setReadOnly(true);
        reader.setTextInteractionFlags(Qt::NoTextInteraction);
        reader.resize(1024, 768);
        reader.show();
    }

    // Loads the body as received, lays it out whole and paints the pane at
    // its top and at its end.
    void show(const QString& body)
    {
        reader.setReceivedHtml(body);
        benchmark::DoNotOptimize(document->documentLayout()->documentSize());
        QImage canvas(reader.size(), QImage::Format_ARGB32_Premultiplied);
        reader.render(&canvas);
        reader.verticalScrollBar()->setValue(reader.verticalScrollBar()->maximum());
        reader.render(&canvas);
    }

    bool showsStart() const
    {
        return document->toPlainText().contains(ReceivedStart())
            && document->documentLayout()->documentSize().height() > 0;
    }
};

} // namespace bench

#endif
