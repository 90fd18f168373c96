// What exports, editor windows and received pictures leave in memory.
//
// BM_ExportsHeapGrowth: a one-page message shown again in one reading pane
// and exported to PDF or to text through the pane's own export, over and
// over (as a user exports from one reader window); the counter
// "bytes_per_loop" is what each loop adds to the heap in use (the C
// library's blocks handed out and not freed, mallinfo2: the resident size
// hides it, as the client keeps the memory it frees) over `loops` loops
// after `warm` loops that filled what the toolkit makes once. The
// target is at most 1 KiB a loop. `kind` 0 shows the message without
// exporting it (what showing alone leaves), 1 exports to PDF, 2 to text.
// The name is asked for by a chooser that answers at once (dialog:0) or by
// the real file dialog (dialog:1), which is shown, waited for until it lists
// its folder, drawn, and answered through its own Save button, as a user
// does; `shared` is the style the client installs, whose standard icons
// every dialog shares (shared:0: the toolkit's own style, which makes new
// ones for each dialog, for the figures before). What a dialog draws from
// its icons stays in the toolkit's pixmap cache up to that cache's limit,
// 10 MiB unless `cache_kib` sets a smaller one.
//
// BM_EditorsHeapGrowth: a document editor window opened, drawn and closed,
// over and over; "bytes_per_loop" as above, target at most 1 KiB a loop.
//
// BM_FortyJpegsPeakHeap: forty 4096×4096 JPEG pictures (from a picture
// directory) in one received body, shown and painted, then the pane closed;
// "peak_mib" is the resident memory's peak above where it started,
// "held_mib" what the pictures hold while shown, "after_close_mib" what is
// left once the pane went, and "budget_ratio" the peak over the picture
// budget (RichTextResources::MAX_HELD_BYTES), the yardstick.
//
//   build/bench/quillon-bench --benchmark_filter='HeapGrowth|FortyJpegsPeakHeap'
//
// On the offscreen platform by default; the file dialog as the client shows
// it needs a display:
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/bench/quillon-bench --benchmark_filter='HeapGrowth'
//
// A benchmark whose export fails, whose editor does not show its document,
// or whose pane does not show the body, stops with an error.
#include <malloc.h>
#include <unistd.h>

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
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "filechooser.h"
#include "receivedpane.h"
#include "richtextresources.h"
#include "abstractapplication.h"
#include "documenteditorview.h"
#include "registry.h"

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

// The heap in use, in bytes: every block the C library handed out and not
// freed, in all its arenas, the blocks it mapped on their own included.
double HeapInUse()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// The style of the run's rows: the one the client installs (standard icons
// shared) or the toolkit's own.
void UseStyle(bool shared)
{
    if (shared)
        AbstractApplication::installStyle();
    else
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// `warm` loops, then the heap's growth over `loops` more, a loop's share.
template <class Loop>
bool HeapGrowthPerLoop(int warm, int loops, const Loop& loop, double& perLoop)
{
    for (int i = 0; i < warm; ++i) {
        if (!loop())
            return false;
    }
    const double before = HeapInUse();
    for (int i = 0; i < loops; ++i) {
        if (!loop())
            return false;
    }
    perLoop = (HeapInUse() - before) / loops;
    return true;
}

void BM_ExportsHeapGrowth(benchmark::State& state)
{
    bench::EnsureApplication();
    const int kind = static_cast<int>(state.range(0));
    const int warm = static_cast<int>(state.range(1));
    const int loops = static_cast<int>(state.range(2));
    // With the file dialog the user answers, or with a chooser that answers
    // at once.
    const bool dialog = state.range(3) != 0;
    UseStyle(state.range(4) != 0);
    // A pixmap cache smaller than the toolkit's 10 MiB, so that a run fills
    // it early and shows whether the growth stops at its bound.
    const int cacheLimit = QPixmapCache::cacheLimit();
    if (state.range(5) > 0)
        QPixmapCache::setCacheLimit(static_cast<int>(state.range(5)));
    const auto restore = [cacheLimit] {
        FileChooser::setCurrent(nullptr);
        UseStyle(true);
        QPixmapCache::setCacheLimit(cacheLimit);
    };
    bench::ExportChooser chooser;
    if (!dialog)
        FileChooser::setCurrent(&chooser);
    // The dialog lists an earlier export beside the one it writes (it shows
    // only the files of the export's kind).
    QFile earlier(chooser.folder.filePath(kind == 2 ? QStringLiteral("earlier.txt") : QStringLiteral("earlier.pdf")));
    if (!earlier.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the folder could not be written");
        restore();
        return;
    }
    earlier.close();
    const QString proposed = QFileInfo(chooser.file()).absoluteDir().filePath(QFileInfo(chooser.file()).completeBaseName());
    // The file the export writes: the dialog adds the export's own suffix to
    // the name it proposes.
    const QString written = dialog ? proposed + (kind == 2 ? QStringLiteral(".txt") : QStringLiteral(".pdf"))
                                   : chooser.file();
    const QString body = OnePageMessage();
    bench::ReceivedPane pane;
    DialogUser user;
    bool exported = false;
    const auto done = [&exported](uint) { exported = true; };
    QObject::connect(&pane.reader, &AbstractTextReader::exportBytesToPdfFile, done);
    QObject::connect(&pane.reader, &AbstractTextReader::exportBytesToTextFile, done);
    const auto loop = [&]() {
        pane.show(body);
        if (kind == 0)
            return pane.showsStart();
        exported = false;
        QFile::remove(written);
        if (dialog)
            user.answerNext();
        if (kind == 2)
            pane.reader.exportToTextFile(proposed);
        else
            pane.reader.exportToPdfFile(proposed);
        QCoreApplication::processEvents();
        return exported && QFileInfo(written).size() > 0 && (!dialog || user.answered());
    };
    double perLoop = 0;
    for (auto _ : state) {
        if (!HeapGrowthPerLoop(warm, loops, loop, perLoop)) {
            state.SkipWithError("the export failed");
            restore();
            return;
        }
    }
    restore();
    state.counters["bytes_per_loop"] = perLoop;
}
BENCHMARK(BM_ExportsHeapGrowth)
    ->ArgNames({"kind", "warm", "loops", "dialog", "shared", "cache_kib"})
    ->Args({0, 100, 300, 0, 1, 0})
    ->Args({1, 100, 300, 0, 1, 0})
    ->Args({1, 100, 300, 1, 1, 0})
    ->Args({2, 100, 300, 1, 1, 0})
    ->Args({1, 100, 300, 1, 0, 0})
    // A long run, with a cache of 1 MiB that the first loops fill.
    ->Args({1, 300, 1200, 1, 1, 1024})
    ->Iterations(1)->Unit(benchmark::kMillisecond);

// A document editor window as a key opens it: a short document, every
// permission.
void BM_EditorsHeapGrowth(benchmark::State& state)
{
    bench::EnsureApplication();
    UseStyle(true);
    kvis::data::User owner;
    owner.set_user_id(7);
    owner.set_user_folder_id(3);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(owner);
    kvis::data::Document document;
    document.set_document_id(1);
    document.set_document_user_id(owner.user_id());
    document.set_document_name("Engine notes");
    document.set_document_body("<html><body><p>The analytical engine weaves algebraic patterns.</p></body></html>");
    document.mutable_document_security_descriptor()->set_permissions(0xFFF);
    const auto loop = [&document]() {
        // A view window deletes itself once closed.
        QPointer<DocumentEditorView> editor = new DocumentEditorView(document);
        editor->resize(1024, 768);
        editor->show();
        QCoreApplication::processEvents();
        // Drawn as on a screen, so that the toolkit keeps what it draws.
        editor->grab();
        const bool shown = editor->editor()->toPlainText().startsWith(QStringLiteral("The analytical engine"));
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return shown && editor.isNull();
    };
    // With `cache_kib`, a pixmap cache the warm loops fill: what grows then
    // is not the cache's.
    const int cacheLimit = QPixmapCache::cacheLimit();
    if (state.range(2) > 0)
        QPixmapCache::setCacheLimit(static_cast<int>(state.range(2)));
    double perLoop = 0;
    bool shown = true;
    for (auto _ : state)
        shown = HeapGrowthPerLoop(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), loop, perLoop);
    QPixmapCache::setCacheLimit(cacheLimit);
    if (!shown) {
        state.SkipWithError("the editor did not show its document, or did not go once closed");
        return;
    }
    state.counters["bytes_per_loop"] = perLoop;
}
BENCHMARK(BM_EditorsHeapGrowth)
    ->ArgNames({"warm", "loops", "cache_kib"})
    ->Args({100, 300, 0})
    ->Args({100, 300, 64})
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
