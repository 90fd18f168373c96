// Pictures of the main windows without a picture program of their own, of
// every dialog and of every wizard page, in one process, checked by the
// picture check: each dialog at its minimum size (where texts are cut
// first), each wizard page at the size the wizard opens with; all
// logged on to the seeded stand-in as the demo user, with English texts,
// pinned clock and time zone.
//
//   dialogpictures_screenshot <folder>     (under an X server)
// writes <folder>/<name>.png for each window and checks it; the exit status
// counts the windows that failed.
#include <cstdio>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QString>
#include <QTemporaryFile>
#include <QTest>
#include <QTextEdit>
#include <QWizard>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "addurldialog.h"
#include "createdocumentdialog.h"
#include "createdocumentkeywizard.h"
#include "createfolderdialog.h"
#include "createfolderkeywizard.h"
#include "creategroupdialog.h"
#include "createmessagedialog.h"
#include "documenteditoroptionsdialog.h"
#include "documentbrowserview.h"
#include "documentkeyringview.h"
#include "documentkeysview.h"
#include "documentrevisiondialog.h"
#include "folderdocumentsearchdialog.h"
#include "folderkeydocumentsearchdialog.h"
#include "folderkeyringview.h"
#include "folderkeysview.h"
#include "editgroupdialog.h"
#include "finddialog.h"
#include "inserttabledialog.h"
#include "logondialog.h"
#include "messagebrowseroptionsdialog.h"
#include "messagesearchdialog.h"
#include "networksettingsdialog.h"
#include "passcodedialog.h"
#include "picturecheck.h"
#include "picturedirectoriesdialog.h"
#include "registry.h"
#include "replacedialog.h"
#include "resetpasswordwizard.h"
#include "restoredocumentwizard.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "screenshotmain.h"
#include "screenshotprogram.h"
#include "selectdocumentsdialog.h"
#include "selectactivehourswizardpage.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectusersdialog.h"
#include "sidepanelistwidget.h"
#include "setactivehourswizard.h"
#include "setexpirationdatewizard.h"
#include "setpasscodewizard.h"
#include "setrevisionwizard.h"
#include "setsessiondurationwizard.h"
#include "spellcheckerdialog.h"
#include "textdialog.h"
#include "usergroupbrowserview.h"
#include "timezonedatabase.h"
#include "utils.h"
#include "offbusexchange.h"
#include "readjudge.h"

namespace {

using Make = std::function<std::unique_ptr<QWidget>()>;

// One window to picture: a name and a factory that builds it anew each time it is called.
struct Window
{
    // The stem of the picture's file name; TakePictures reads it as Latin-1 and adds ".png".
    const char* name;
    // The caller owns what this returns, so each widget is destroyed at the end of its loop
    // iteration in TakePictures.
    Make make;
};

// The text the editors' find, replace, search and spelling dialogs work on.
QTextEdit& EditedText()
{
    // A function-local static is built on the first call, and a QWidget can only be made once a
    // QApplication exists; the same edit then serves the find, replace and spelling dialogs for
    // the rest of the process.
    static QTextEdit edit;
    // Filled only while empty, so a later dialog sees whatever an earlier one left in it, unless
    // that dialog emptied it.
    if (edit.toPlainText().isEmpty())
        edit.setPlainText(QStringLiteral("The quarterly figures are attached; the tables were revised."));
    return edit;
}

// Makes a factory that constructs T from copies of the given arguments, so one list entry can
// build the dialog several times.
template <typename T, typename... Args>
Make Dialog(Args... args)
{
    // The arguments are captured by value, so QString and pointer arguments stay valid after
    // Dialogs() has returned.
    return [args...]() -> std::unique_ptr<QWidget> { return std::make_unique<T>(args...); };
}

// The list order is the order in which the dialogs are pictured.
std::vector<Window> Dialogs()
{
    // Static because CreateMessageDialog is handed a pointer to it, and it must outlive every
    // dialog built from this list.
    static kvis::data::Message message;
    return {
        {"logon-dialog", Dialog<LogonDialog>(nullptr)},
        {"network-settings-dialog", Dialog<NetworkSettingsDialog>(nullptr)},
        {"picture-directories-dialog", Dialog<PictureDirectoriesDialog>(nullptr)},
        {"about-box", Dialog<TextDialog>(nullptr, QStringLiteral("About Quillon..."),
                                         QStringLiteral("Quillon Client"),
                                         QStringLiteral("A client for documents and messages under keys."))},
        {"document-revision-dialog",
         Dialog<DocumentRevisionDialog>(QStringLiteral("Quarterly report"), QStringLiteral("2026-12-01 09:30:00"),
                                        QStringLiteral("<h2>Quarterly report</h2><p>The first figures.</p>"),
                                        nullptr)},
        {"find-dialog", [] { return std::make_unique<FindDialog>(EditedText(), nullptr); }},
        {"replace-dialog", [] { return std::make_unique<ReplaceDialog>(EditedText(), nullptr); }},
        {"spell-checker-dialog", [] { return std::make_unique<SpellCheckerDialog>(EditedText(), nullptr); }},
        {"insert-table-dialog", Dialog<InsertTableDialog>(nullptr)},
        {"create-group-dialog", Dialog<CreateGroupDialog>(nullptr)},
        {"edit-group-dialog", Dialog<EditGroupDialog>(nullptr)},
        {"select-users-dialog",
         [] {
             auto dialog = std::make_unique<SelectUsersDialog>(nullptr);
             // Dialog<> only constructs, so init is called here so that the picture shows what
             // init sets up.
             dialog->init();
             return dialog;
         }},
        {"select-documents-dialog",
         [] {
             auto dialog = std::make_unique<SelectDocumentsDialog>(nullptr);
             // Same as for the user selection: init runs before the dialog is shown and sized.
             dialog->init();
             return dialog;
         }},
        {"passcode-dialog", Dialog<PasscodeDialog>(nullptr)},
        {"add-url-dialog", Dialog<AddUrlDialog>(nullptr)},
        {"create-document-dialog", Dialog<CreateDocumentDialog>(nullptr)},
        {"create-folder-dialog", Dialog<CreateFolderDialog>(nullptr)},
        {"create-message-dialog", [] { return std::make_unique<CreateMessageDialog>(&message, nullptr); }},
        {"document-editor-options-dialog", Dialog<DocumentEditorOptionsDialog>(nullptr)},
        {"message-browser-options-dialog", Dialog<MessageBrowserOptionsDialog>(nullptr)},
        {"folder-document-search-dialog",
         [] {
             kvis::data::Folder home;
             // Reads the logged-on user from the Registry, so this factory only works after
             // session.logOn() has succeeded, which TakePictures checks before it calls Dialogs().
             home.set_folder_id(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_folder_id());
             home.set_folder_name("Demo");
             return std::make_unique<FolderDocumentSearchDialog>(home, nullptr);
         }},
        {"folder-key-document-search-dialog",
         [] {
             kvis::data::FolderKey key;
             key.mutable_folder_key_folder()->set_folder_id(1);
             key.mutable_folder_key_folder()->set_folder_name("Reports");
             return std::make_unique<FolderKeyDocumentSearchDialog>(key, nullptr);
         }},
        {"message-search-dialog", Dialog<MessageSearchDialog>(0, 0, nullptr)},
    };
}

std::vector<Window> Wizards()
{
    // Shared by every wizard that takes a document name and a user name, so their pages show the
    // same texts.
    const QString document = QStringLiteral("Quarterly report");
    const QString user = QStringLiteral("Lovelace, Ada");
    return {
        {"create-document-key-wizard", Dialog<CreateDocumentKeyWizard>(1, document, nullptr)},
        {"create-folder-key-wizard", Dialog<CreateFolderKeyWizard>(1, QStringLiteral("Reports"), nullptr)},
        {"reset-password-wizard", Dialog<ResetPasswordWizard>(nullptr)},
        {"restore-document-wizard", Dialog<RestoreDocumentWizard>(nullptr)},
        {"set-active-hours-wizard", Dialog<SetActiveHoursWizard>(document, user, nullptr)},
        {"set-expiration-date-wizard", Dialog<SetExpirationDateWizard>(document, user, nullptr)},
        {"set-passcode-wizard", Dialog<SetPasscodeWizard>(document, user, nullptr)},
        {"set-revision-wizard", Dialog<SetRevisionWizard>(document, user, nullptr, 1)},
        {"set-session-duration-wizard", Dialog<SetSessionDurationWizard>(document, user, nullptr)},
    };
}

// The main windows that open from the console and the browsers, each on
// the bus and filled from the demo world.
struct MainWindow
{
    // The stem of the picture's file name, as for Window.
    const char* name;
    // Builds the window; the caller owns it and joins it to the session before it is shown.
    std::function<std::unique_ptr<AbstractMainWindow>()> make;
    // Runs after the window is shown and joined, to put content into it; it may do nothing.
    std::function<void(AbstractMainWindow*)> fill;
};

// The id of the demo user's record of that name (0 when there is none).
int DemoId(standin::StandinServer& server, const std::string& sql)
{
    // Only the first column of the first row is used; an empty result or an empty first row gives
    // 0, and std::stoi throws on text that is not a number.
    const auto rows = server.store().query(sql);
    return rows.empty() || rows.at(0).empty() ? 0 : std::stoi(rows.at(0).at(0));
}

// Both ids are looked up before any window is made and captured by value, so every factory and
// fill uses the same ids.
std::vector<MainWindow> MainWindows(standin::StandinServer& server)
{
    // Chen holds keys to both in the demo world.
    const int readMe = DemoId(server, "SELECT document_id FROM documents WHERE document_name = 'Read me'");
    const int letters = DemoId(server, "SELECT folder_id FROM folders WHERE folder_name = 'Letters'");
    return {
        // Filled as the keyrings' managers fill them, from the listing the browser asks for.
        {"document-keyring",
         [readMe] { return std::make_unique<DocumentKeyringView>(readMe, QStringLiteral("Read me"), nullptr); },
         [readMe](AbstractMainWindow* window) {
             kvis::data::SelectDocumentKeyRequest select;
             select.set_document_key_document_id(readMe);
             select.set_document_key_document_name("Read me");
             kvis::data::SelectDocumentKeyReply reply;
             // The keys are emitted only when the read succeeds; otherwise the keyring is pictured
             // empty.
             if (reads::ReadOffBus(36, -34, select, reply) == reads::Outcome::Read) {
                 for (const kvis::data::DocumentKey& key : reply.document_key())
                     emit static_cast<DocumentKeyringView*>(window)->addDocumentKey(key);
             }
         }},
        {"folder-keyring",
         [letters] { return std::make_unique<FolderKeyringView>(letters, QStringLiteral("Letters"), nullptr); },
         [letters](AbstractMainWindow* window) {
             kvis::data::SelectFolderKeyRequest select;
             select.set_folder_key_folder_id(letters);
             select.set_folder_key_folder_name("Letters");
             kvis::data::SelectFolderKeyReply reply;
             if (reads::ReadOffBus(39, -37, select, reply) == reads::Outcome::Read) {
                 for (const kvis::data::FolderKey& key : reply.folder_key())
                     emit static_cast<FolderKeyringView*>(window)->addFolderKey(key);
             }
         }},
        {"document-browser", [] { return std::make_unique<DocumentBrowserView>(); },
         [](AbstractMainWindow* window) {
             auto* browser = static_cast<DocumentBrowserView*>(window);
             // Row 0 is made current before it is opened, as a click would do, so the side pane's
             // selection matches what is opened.
             browser->sidePane()->setCurrentRow(0);
             browser->sidePane()->open(browser->sidePane()->item(0));
         }},
        {"user-group-browser", [] { return std::make_unique<UserGroupBrowserView>(nullptr); },
         [](AbstractMainWindow*) {}},
        {"document-keys", [] { return std::make_unique<DocumentKeysView>(); },
         [](AbstractMainWindow* window) { static_cast<KeysView*>(window)->refresh(); }},
        {"folder-keys", [] { return std::make_unique<FolderKeysView>(); },
         [](AbstractMainWindow* window) { static_cast<KeysView*>(window)->refresh(); }},
    };
}

// Shown, and settled on the X server.
void Show(QWidget* window)
{
    window->show();
    // A window that is not exposed before the wait times out is only reported; its picture is
    // still taken and checked.
    if (!QTest::qWaitForWindowExposed(window))
        std::fprintf(stderr, "%s is not exposed\n", window->metaObject()->className());
    // Runs the events queued by showing, so layout and painting are done before the picture.
    QCoreApplication::processEvents();
}

// Shown at the smallest size its layout allows.
void ShowSmallest(QWidget* window)
{
    // minimumSizeHint is invalid or empty for a widget without a layout; sizeHint is then used
    // instead.
    QSize smallest = window->minimumSizeHint();
    if (!smallest.isValid() || smallest.isEmpty())
        smallest = window->sizeHint();
    // Sized before it is mapped: the X server's answer to the first mapping
    // would otherwise race with a later resize.
    window->resize(smallest.expandedTo(window->minimumSize()));
    Show(window);
}

// The create-key wizard's hours page as a user fills it: restricted hours,
// the zone table filtered to Europe.
int CreateKeyWizardHours(const QString& fileName)
{
    // Built directly rather than through Wizards(), because this picture needs the page filled in
    // before it is taken.
    CreateDocumentKeyWizard wizard(1, QStringLiteral("Quarterly report"), nullptr);
    for (const int id : wizard.pageIds()) {
        // If more than one page is an hours page, the last one found becomes the start page.
        if (qobject_cast<SelectActiveHoursWizardPage*>(wizard.page(id)))
            wizard.setStartId(id);
    }
    // restart() is needed to move the wizard to the new start id; setStartId alone does not change
    // the page shown.
    wizard.restart();
    wizard.resize(1000, 760);
    Show(&wizard);
    auto* page = qobject_cast<SelectActiveHoursWizardPage*>(wizard.currentPage());
    // Without an hours page the start id is unchanged, so the current page is some other page and
    // the cast gives null.
    if (page == nullptr) {
        std::fprintf(stderr, "the create-key wizard has no hours page\n");
        return 1;
    }
    // Picks controls by their order among the page's children: the second radio button, the first
    // group box and, below, the second combo box; at() asserts if there are too few.
    page->findChildren<QRadioButton*>().at(1)->setChecked(true);
    page->findChild<QGroupBox*>()->setChecked(true);
    auto* continents = page->findChildren<QComboBox*>().at(1);
    continents->setCurrentText(QStringLiteral("Europe"));
    // setCurrentText does not emit activated, which Qt sends only on user interaction, so it is
    // emitted here to run the page's filtering as a user's choice would.
    emit continents->activated(continents->currentIndex());
    // The result is added to the caller's failure count.
    return testing_support::CheckWindowPicture(&wizard, fileName);
}

int TakePictures(const QString& folder)
{
    // Both objects live until TakePictures returns, so every window below is pictured under the
    // same zone and clock.
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-12-09 12:00:00");
    screenshot::Session session;
    // A failed logon or an output folder that cannot be created ends the run at once with status
    // 1.
    if (!session.logOn() || !QDir().mkpath(folder))
        return 1;
    // The time-zone boxes list the program's own zone table.
    QTemporaryFile zoneTable;
    const QString zonePath =
        utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.tmz"), zoneTable);
    // An empty path means the resource could not be copied.
    if (zonePath.isEmpty())
        return 1;
    ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->loadFromFile(zonePath.toStdString());
    ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->setDefaultTimeZone("Europe/Paris");
    const QDir output(folder);
    // Each failed window adds to this count, which becomes the exit status.
    int failed = 0;
    for (const MainWindow& entry : MainWindows(session.server())) {
        std::unique_ptr<AbstractMainWindow> window = entry.make();
        // Joined before it is shown, so the requests the window sends while it opens and fills go
        // on the session's bus.
        session.join(*window);
        window->setGeometry(0, 0, 1000, 640);
        Show(window.get());
        entry.fill(window.get());
        // Lets the replies and signals that fill caused reach the window before the picture.
        QCoreApplication::processEvents();
        failed += testing_support::CheckWindowPicture(window.get(),
                                                      output.filePath(QString::fromLatin1(entry.name) + ".png"));
    }
    for (const Window& entry : Dialogs()) {
        // A new dialog for each entry; the unique_ptr destroys it before the next one is built.
        std::unique_ptr<QWidget> dialog = entry.make();
        ShowSmallest(dialog.get());
        failed += testing_support::CheckWindowPicture(dialog.get(),
                                                      output.filePath(QString::fromLatin1(entry.name) + ".png"));
    }
    for (const Window& entry : Wizards()) {
        std::unique_ptr<QWidget> made = entry.make();
        // qobject_cast gives null for a widget that is not a QWizard; such an entry counts as one
        // failure and is skipped.
        auto* wizard = qobject_cast<QWizard*>(made.get());
        if (!wizard) {
            std::fprintf(stderr, "%s is not a wizard\n", entry.name);
            ++failed;
            continue;
        }
        // Each page in turn, as the wizard shows it when it starts there.
        for (const int id : wizard->pageIds()) {
            wizard->setStartId(id);
            // Each page is pictured as the wizard shows it when it starts there; the wizard is
            // never resized, so it keeps the size it opened with.
            wizard->restart();
            Show(wizard);
            // For example, page 2 of "set-passcode-wizard" gives "set-passcode-wizard-page-2".
            const QString name = QStringLiteral("%1-page-%2").arg(QString::fromLatin1(entry.name)).arg(id);
            failed += testing_support::CheckWindowPicture(wizard, output.filePath(name + ".png"));
        }
    }
    failed += CreateKeyWizardHours(output.filePath(QStringLiteral("create-document-key-wizard-hours.png")));
    return failed;
}

} // namespace

int main(int argc, char** argv)
{
    // TakePictures runs inside ScreenshotMain; its failure count becomes the exit status.
    return testing_support::ScreenshotMain(argc, argv, TakePictures);
}
