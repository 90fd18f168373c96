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
// BM_KeyringsHeapGrowth: the keyring of a document (`kind` 0) or of a
// folder (1) of `keys` keys opened as the program opens it (the keyring
// listing sent down the bus of the program's application object as the
// browser sends it, answered by the stand-in server on loopback, and the
// reply's manager making, filling, linking and showing the window), drawn
// and closed; the same counter and target.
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
#include <map>
#include <memory>
#include <string>
#include <utility>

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
#include <QTreeWidget>
#include <QWindow>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "filechooser.h"
#include "receivedpane.h"
#include "residentmemory.h"
#include "richtextresources.h"
#include "abstractapplication.h"
#include "applicationcomponent.h"
#include "buscodes.h"
#include "documenteditorview.h"
#include "keyringview.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "benchworld.h"
#include "executiveconnector.h"
#include "keytables.h"
#include "recordtables.h"
#include "standinserver.h"
#include "useraccount.h"
#include "registry.h"

namespace {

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

// A server whose owner has a document and a folder, each with `keys` keys
// held by as many users, and the owner's session entered, for the keyrings'
// rows; made once per size.
class KeyringWorld
{
public:
    explicit KeyringWorld(int keys)
    {
        m_server.start();
        standin::UserAccount owner;
        owner.name = "owner";
        owner.password = "owner";
        owner.firstName = "Key";
        owner.lastName = "Owner";
        const int ownerId = m_server.addUser(owner);
        standin::RecordTables tables(m_server.store());
        m_folderId = tables.insertFolder(ownerId, standin::UserAccount::NullId, "Research");
        m_documentId = tables.insertDocument(ownerId, m_folderId, "Quarterly report");
        benchworld::InsertUsers(m_server, tables.insertGroup("Holders"), keys);
        standin::KeyTables keyTables(m_server.store());
        for (const auto& row : m_server.query("SELECT user_id FROM users WHERE user_last_name LIKE 'Member%'")) {
            const int holderId = std::stoi(row.front());
            kvis::data::DocumentKey documentKey;
            documentKey.mutable_document_key_document()->set_document_id(m_documentId);
            documentKey.mutable_document_key_user()->set_user_id(holderId);
            Conditions(*documentKey.mutable_document_key_security_descriptor());
            keyTables.insertDocumentKey(documentKey, ownerId);
            kvis::data::FolderKey folderKey;
            folderKey.mutable_folder_key_folder()->set_folder_id(m_folderId);
            folderKey.mutable_folder_key_user()->set_user_id(holderId);
            Conditions(*folderKey.mutable_folder_key_security_descriptor());
            keyTables.insertFolderKey(folderKey, ownerId);
        }
        m_session = benchworld::InstallSession(
            m_server, ownerId, std::string("\x6b\x65\x79\x72\x69\x6e\x67\x2d\x6d\x65\x6d\x6f\x72\x79\x21\x21", 16));
    }

    void enter() const { m_session.enter(); }
    // The stand-in keeps the requests it read for tests to look at: in this
    // process, that would count as the client's.
    void forgetRequests() { m_server.clearReceivedRequests(); }

    // The keyring listing the browser sends for the document (`folder` false)
    // or the folder.
    std::string listing(bool folder) const
    {
        if (folder) {
            kvis::data::SelectFolderKeyRequest request;
            request.set_folder_key_folder_id(m_folderId);
            request.set_folder_key_folder_name("Research");
            return request.SerializeAsString();
        }
        kvis::data::SelectDocumentKeyRequest request;
        request.set_document_key_document_id(m_documentId);
        request.set_document_key_document_name("Quarterly report");
        return request.SerializeAsString();
    }

private:
    static void Conditions(kvis::data::SecurityDescriptor& descriptor)
    {
        descriptor.set_active((1 << 20) - 1);
        descriptor.set_permissions(0x803);
        descriptor.set_active_from("08:00:00");
        descriptor.set_active_to("17:30:00");
        descriptor.set_active_region("Europe/Paris");
        descriptor.set_session_duration(5400);
        descriptor.set_expiration_date("9999-12-31 00:00:00");
    }

    standin::StandinServer m_server;
    benchworld::Session m_session;
    int m_folderId = 0;
    int m_documentId = 0;
};

// The keyring the listing opened, or null.
KeyringView* OpenKeyring()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* keyring = qobject_cast<KeyringView*>(window); keyring != nullptr && keyring->isVisible())
            return keyring;
    }
    return nullptr;
}

void BM_KeyringsHeapGrowth(benchmark::State& state)
{
    bench::EnsureApplication();
    UseStyle(true);
    const bool folder = state.range(0) != 0;
    const int keys = static_cast<int>(state.range(3));
    static std::map<int, std::unique_ptr<KeyringWorld>> worlds;
    std::unique_ptr<KeyringWorld>& world = worlds[keys];
    if (world == nullptr)
        world = std::make_unique<KeyringWorld>(keys);
    world->enter();
    // The program's bus, its managers and its console, as main() makes them.
    ApplicationComponent program;
    auto* executive = program.findChild<ExecutiveConnector*>();
    if (executive == nullptr) {
        state.SkipWithError("the application object has no executive connector");
        return;
    }
    const std::string request = world->listing(folder);
    const common::Opcode major = folder ? common::op::SELECT_FOLDER_KEY : common::op::SELECT_DOCUMENT_KEY;
    const common::Opcode minor = folder ? common::tag::FOLDER_KEYRING : common::tag::DOCUMENT_KEYRING;
    const auto loop = [&]() {
        // As the browser's Keyring action sends it.
        executive->receiveRequest(major, minor, request);
        world->forgetRequests();
        QPointer<KeyringView> keyring = OpenKeyring();
        if (keyring.isNull())
            return false;
        auto* pane = keyring->findChild<QTreeWidget*>();
        const bool filled = pane != nullptr && pane->topLevelItemCount() == keys;
        keyring->resize(1000, 760);
        QCoreApplication::processEvents();
        // Drawn as on a screen, so that the toolkit keeps what it draws.
        keyring->grab();
        keyring->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return filled && keyring.isNull();
    };
    double perLoop = 0;
    bool opened = true;
    for (auto _ : state)
        opened = HeapGrowthPerLoop(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), loop, perLoop);
    if (!opened) {
        state.SkipWithError("the keyring did not open with its keys, or did not go once closed");
        return;
    }
    state.counters["bytes_per_loop"] = perLoop;
}
BENCHMARK(BM_KeyringsHeapGrowth)
    ->ArgNames({"kind", "warm", "loops", "keys"})
    ->Args({0, 100, 300, 3})
    // More keys than the window shows: its tree scrolls.
    ->Args({0, 100, 300, 60})
    ->Args({1, 100, 300, 60})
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
        const double before = bench::ResidentKib();
        bench::ResetPeakResident();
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
        peakMiB = (bench::PeakResidentKib() - before) / 1024;
        afterMiB = (bench::ResidentKib() - before) / 1024;
    }
    QDir::setSearchPaths(QStringLiteral("pictures"), searched);
    state.counters["peak_mib"] = peakMiB;
    state.counters["held_mib"] = heldMiB;
    state.counters["after_close_mib"] = afterMiB;
    state.counters["budget_ratio"] = peakMiB * 1024 * 1024 / static_cast<double>(RichTextResources::MAX_HELD_BYTES);
}
BENCHMARK(BM_FortyJpegsPeakHeap)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
