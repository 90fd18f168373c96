// What exports and received pictures leave in memory, each set against a
// yardstick measured in the same run.
//
// BM_ExportsResidentGrowth: a one-page message shown again in one reading
// pane and exported to PDF through the pane's own export, over and over
// (as a user exports from one reader window); the counter
// "kib_per_loop" is the resident memory each loop adds over the second half
// of the loops, once the first half warmed up (and filled what the toolkit
// keeps up to a bound), and "ratio" that over the same loop without the
// export (exports:0), which is the yardstick: a ratio near 1 is flat growth.
// The name is asked for by a chooser that answers at once (dialog:0) or by
// the real file dialog (dialog:1), which is shown, waited for until it lists
// its folder, drawn, and answered through its own Save button, as a user
// does; `shared` is the client's style, whose standard icons every dialog
// shares (shared:0: the toolkit's own style, which makes new ones for each
// dialog, for the figures before). What a dialog draws from its icons stays
// in the toolkit's pixmap cache up to that cache's limit, 10 MiB unless
// `cache_kib` sets a smaller one that a run fills early.
//
// BM_FortyJpegsPeakHeap: forty 4096×4096 JPEG pictures (from a picture
// directory) in one received body, shown and painted, then the pane closed;
// "peak_mib" is the resident memory's peak above where it started,
// "held_mib" what the pictures hold while shown, "after_close_mib" what is
// left once the pane went, and "budget_ratio" the peak over the picture
// budget (RichTextResources::MAX_HELD_BYTES), the yardstick.
//
//   build/bench/quillon-bench --benchmark_filter='ExportsResidentGrowth|FortyJpegsPeakHeap'
//
// On the offscreen platform by default; the file dialog as the client shows
// it needs a display:
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/quillon-bench --benchmark_filter='ExportsResidentGrowth'
//
// A benchmark whose export fails, or whose pane does not show the body,
// stops with an error.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include <QApplication>
#include <QColor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QPixmapCache>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "filechooser.h"
#include "receivedpane.h"
#include "richtextresources.h"
#include "sharediconstyle.h"

namespace {

// Resident memory in KiB, and its peak since the last ResetPeak.
double ProcStatusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

double ResidentKib()
{
    return ProcStatusKib("VmRSS:");
}

double PeakResidentKib()
{
    return ProcStatusKib("VmHWM:");
}

void ResetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QString OnePageMessage()
{
    return QStringLiteral("<p>") + bench::ReceivedStart() + QStringLiteral("</p>")
        + QStringLiteral("<p>The travel budget is under review this quarter; <b>please</b> send your figures.</p>")
              .repeated(20);
}

// A user at the file dialog: once it shows and lists its folder, it is
// drawn whole and answered through its Save button, with the name it
// proposes. Polls on each turn of the dialog's event loop until then.
class DialogUser : public QObject
{
public:
    void answerNext()
    {
        m_answered = false;
        m_turns = 0;
        QTimer::singleShot(0, this, [this] { poll(); });
    }
    bool answered() const { return m_answered; }

private:
    void poll()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        const auto* files = dialog != nullptr ? dialog->findChild<QFileSystemModel*>() : nullptr;
        const bool exposed = dialog != nullptr && dialog->windowHandle() != nullptr
            && dialog->windowHandle()->isExposed();
        // Its folder holds one earlier export; a generous bound of turns in
        // case the dialog or its listing never comes.
        const bool listed = files != nullptr && files->rowCount(files->index(dialog->directory().absolutePath())) > 0;
        if ((dialog == nullptr || !exposed || !listed) && ++m_turns < 100000) {
            QTimer::singleShot(0, this, [this] { poll(); });
            return;
        }
        if (dialog == nullptr)
            return;
        dialog->repaint();
        const auto* box = dialog->findChild<QDialogButtonBox*>();
        QAbstractButton* save = box != nullptr ? box->button(QDialogButtonBox::Save) : nullptr;
        if (save == nullptr && box != nullptr)
            save = box->buttons().value(0);
        if (save == nullptr) {
            dialog->reject();
            return;
        }
        m_answered = true;
        save->click();
    }

    bool m_answered = false;
    int m_turns = 0;
};

// The style of the run's rows: the client's (standard icons shared) or the
// toolkit's own.
void UseStyle(bool shared)
{
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(shared ? new SharedIconStyle(fusion) : fusion);
}

// Loops 0 to `loops` of showing the message (and exporting it when
// `exports`); the growth is taken over the second half, after the first
// loops warmed the caches up.
void BM_ExportsResidentGrowth(benchmark::State& state)
{
    bench::EnsureApplication();
    const bool exports = state.range(0) != 0;
    const int loops = static_cast<int>(state.range(1));
    // With the file dialog the user answers, or with a chooser that answers
    // at once.
    const bool dialog = state.range(2) != 0;
    UseStyle(state.range(3) != 0);
    // A pixmap cache smaller than the toolkit's 10 MiB, so that a run fills
    // it early and shows whether the growth stops at its bound.
    const int cacheLimit = QPixmapCache::cacheLimit();
    if (state.range(4) > 0)
        QPixmapCache::setCacheLimit(static_cast<int>(state.range(4)));
    const auto restore = [cacheLimit] {
        FileChooser::setCurrent(nullptr);
        UseStyle(true);
        QPixmapCache::setCacheLimit(cacheLimit);
    };
    bench::ExportChooser chooser;
    if (!dialog)
        FileChooser::setCurrent(&chooser);
    // The dialog lists an earlier export beside the one it writes.
    QFile earlier(chooser.folder.filePath(QStringLiteral("earlier.pdf")));
    if (!earlier.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the folder could not be written");
        restore();
        return;
    }
    earlier.close();
    const QString proposed = QFileInfo(chooser.file()).absoluteDir().filePath(QFileInfo(chooser.file()).completeBaseName());
    const QString body = OnePageMessage();
    bench::ReceivedPane pane;
    DialogUser user;
    bool exported = false;
    QObject::connect(&pane.reader, &AbstractTextReader::exportBytesToPdfFile, [&exported](uint) { exported = true; });
    const auto loop = [&]() {
        pane.show(body);
        if (!exports)
            return pane.showsStart();
        exported = false;
        QFile::remove(chooser.file());
        if (dialog)
            user.answerNext();
        pane.reader.exportToPdfFile(proposed);
        QCoreApplication::processEvents();
        return exported && QFileInfo(chooser.file()).size() > 0 && (!dialog || user.answered());
    };
    double growthKib = 0;
    for (auto _ : state) {
        for (int i = 0; i < loops / 2; ++i) {
            if (!loop()) {
                state.SkipWithError("the export failed");
                restore();
                return;
            }
        }
        const double before = ResidentKib();
        for (int i = loops / 2; i < loops; ++i)
            loop();
        growthKib = ResidentKib() - before;
    }
    restore();
    const double perLoop = growthKib / (loops - loops / 2);
    state.counters["kib_per_loop"] = perLoop;
    static double withoutExports = 0;
    if (!exports)
        withoutExports = perLoop;
    // A page (4 KiB) over the half of the loops stands for no growth.
    const double floorKib = 4.0 / (loops - loops / 2);
    state.counters["ratio"] = std::max(perLoop, floorKib) / std::max(withoutExports, floorKib);
}
BENCHMARK(BM_ExportsResidentGrowth)
    ->ArgNames({"exports", "loops", "dialog", "shared", "cache_kib"})
    ->Args({0, 312, 0, 1, 0})
    ->Args({1, 312, 0, 1, 0})
    ->Args({1, 312, 1, 1, 0})
    ->Args({1, 312, 1, 0, 0})
    // Long runs: with the toolkit's 10 MiB pixmap cache, and with a cache of
    // 1 MiB that the first tenth of the loops fills.
    ->Args({1, 2400, 1, 0, 0})
    ->Args({1, 2400, 1, 1, 0})
    ->Args({1, 1200, 1, 0, 1024})
    ->Args({1, 1200, 1, 1, 1024})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

// Forty distinct 4096×4096 JPEG files of one colour each (a few tens of KiB).
QString FortyJpegs(const QTemporaryDir& folder)
{
    QImage picture(4096, 4096, QImage::Format_RGB32);
    QString body = QStringLiteral("<p>") + bench::ReceivedStart() + QStringLiteral("</p>");
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("large-%1.jpg").arg(i);
        if (i == 0) {
            picture.fill(QColor(40, 90, 160));
            if (!picture.save(folder.filePath(name), "JPEG", 50))
                return QString();
        } else if (!QFile::copy(folder.filePath(QStringLiteral("large-0.jpg")), folder.filePath(name))) {
            return QString();
        }
        body += QStringLiteral("<p><img src=\"pictures:%1\" width=\"64\" height=\"64\"></p>").arg(name);
    }
    return body;
}

void BM_FortyJpegsPeakHeap(benchmark::State& state)
{
    bench::EnsureApplication();
    const QTemporaryDir folder;
    const QString body = FortyJpegs(folder);
    if (body.isEmpty()) {
        state.SkipWithError("the pictures could not be written");
        return;
    }
    const QStringList searched = QDir::searchPaths(QStringLiteral("pictures"));
    QDir::setSearchPaths(QStringLiteral("pictures"), {folder.path()});
    double peakMiB = 0;
    double heldMiB = 0;
    double afterMiB = 0;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        const double before = ResidentKib();
        ResetPeak();
        {
            auto pane = std::make_unique<bench::ReceivedPane>();
            pane->show(body);
            heldMiB = static_cast<double>(RichTextResources::heldBytes()) / (1024 * 1024);
            if (!pane->showsStart()) {
                state.SkipWithError("the pane does not show the body");
                break;
            }
        }
        // The trim the closing asked for runs on the next turn of events.
        QCoreApplication::processEvents();
        peakMiB = (PeakResidentKib() - before) / 1024;
        afterMiB = (ResidentKib() - before) / 1024;
    }
    QDir::setSearchPaths(QStringLiteral("pictures"), searched);
    state.counters["peak_mib"] = peakMiB;
    state.counters["held_mib"] = heldMiB;
    state.counters["after_close_mib"] = afterMiB;
    state.counters["budget_ratio"] = peakMiB * 1024 * 1024 / static_cast<double>(RichTextResources::MAX_HELD_BYTES);
}
BENCHMARK(BM_FortyJpegsPeakHeap)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
