// The program's own document browser and document editor against the
// stand-in server, as a new user works with them: log on from the console,
// open a browser, create a folder and a document (the same name twice is
// refused), open, edit, save, close and reopen the document, rename it, try
// to delete a non-empty folder, delete the document (its editor closes);
// redescribe, copy and paste a document; drag a document into the folder a
// second browser shows and onto a folder of the first; add, describe and
// remove web links; list the revisions and show an older one; and open a
// document through Ada's key behind a passcode, whose countdown closes the
// editor. The server's records are read back after each change.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QApplication>
#include <QDockWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "addurldialog.h"
#include "applicationcomponent.h"
#include "consolewindowfactory.h"
#include "createdocumentdialog.h"
#include "createfolderdialog.h"
#include "cryptographer.h"
#include "dbid.h"
#include "documentbrowserview.h"
#include "documenteditorview.h"
#include "documentkeysview.h"
#include "failurenotice.h"
#include "hashing.h"
#include "urldockwidget.h"
#include "e2eclient.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "passcodedialog.h"
#include "realdrag.h"
#include "recordtables.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "seed.h"
#include "spellchecker.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"

using testing_support::ModalDriver;

namespace {

template <class Window>
QList<Window*> Windows()
{
    QList<Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window != nullptr && window->isVisible())
            windows << window;
    return windows;
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

QListWidgetItem* Item(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.size() != 1)
        qFatal("no single item %s in %s", qPrintable(text), qPrintable(Texts(list).join('|')));
    return found.first();
}

void Click(QListWidget* list, const QString& text)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(Item(list, text)).center());
}

void DoubleClick(QListWidget* list, const QString& text)
{
    const QPoint at = list->visualItemRect(Item(list, text)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void Click(QListWidget* list, QListWidgetItem* item)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Types a new text into the input dialog that asks next and presses OK.
ModalDriver::Answer Input(const QString& text)
{
    return [text](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        Type(dialog->findChild<QLineEdit*>(), text);
        dialog->accept();
    };
}

// Opens the document from the list, types at the end of its text, saves
// and closes the editor; false unless the save cleared the "*".
bool AppendAndSave(QListWidget* list, const QString& name, const QString& text)
{
    DoubleClick(list, name);
    const auto editors = Windows<DocumentEditorView>();
    if (editors.size() != 1 || !QTest::qWaitForWindowExposed(editors.first()))
        return false;
    DocumentEditorView* editor = editors.first();
    editor->editor()->setFocus();
    QTest::keyClick(editor->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor->editor(), text);
    editor->findChild<QAction*>(QStringLiteral("saveAction"))->trigger();
    const bool saved = !editor->windowTitle().contains(QLatin1Char('*'));
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return saved && Windows<DocumentEditorView>().isEmpty();
}

QAction* Named(QWidget* window, const QString& text)
{
    // The window's own, as its menus show them (the panes have theirs).
    for (QAction* action : window->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (action->text() == text)
            return action;
    qFatal("no action %s", qPrintable(text));
}

// Fills a create dialog's name and description and presses OK.
template <class Dialog>
ModalDriver::Answer Create(const QString& name, const QString& description)
{
    return [name, description](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        const auto edits = dialog->template findChildren<QLineEdit*>();
        Type(edits.at(0), name);
        Type(edits.at(1), description);
        dialog->accept();
    };
}

} // namespace

class DocumentWindowsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        QCoreApplication::setApplicationName(QStringLiteral("QuillonClient"));
        QCoreApplication::setOrganizationName(QStringLiteral("Orrelby Inc"));
    }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    void init()
    {
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-06-15 10:00:00");
        m_zone = std::make_unique<testing_support::ScopedTimeZone>("Europe/Paris");
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_client = std::make_unique<e2e::RunningClient>();
        m_console = m_client->console;
        QVERIFY(m_console);
        QVERIFY(e2e::LogOn(m_console, m_client->server().port()));
    }

    void cleanup()
    {
        ModalDriver driver; // closing editors with unsaved text asks
        // Picked first: deleting a window deletes the top-level children it owns.
        QList<QPointer<QWidget>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<DocumentBrowserView*>(widget) || qobject_cast<DocumentEditorView*>(widget))
                windows << widget;
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        m_client.reset();
        m_settings.reset();
        m_zone.reset();
        m_clock.reset();
    }

    void aNewUserCreatesEditsSavesRenamesAndDeletes()
    {
        DocumentBrowserView* browser = openBrowser();
        MainPaneListWidget* main = browser->mainPane();
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        QCOMPARE(Texts(main), (QStringList{"Letters", "Reports", "Welcome", "Read me"}));

        ModalDriver driver;
        driver.answer(Create<CreateFolderDialog>(QStringLiteral("Drafts"), QStringLiteral("Half done")));
        Named(browser, QStringLiteral("Folder..."))->trigger();
        driver.answer(Create<CreateDocumentDialog>(QStringLiteral("Plan"), QStringLiteral("The plan")));
        Named(browser, QStringLiteral("Document..."))->trigger();
        QCOMPARE(Texts(main), (QStringList{"Letters", "Reports", "Welcome", "Read me", "Drafts", "Plan"}));
        // The same name again is refused, and said so.
        QString refusal;
        driver.answer(Create<CreateDocumentDialog>(QStringLiteral("Plan"), QString()));
        driver.answer<QMessageBox>([&refusal](QMessageBox* box) {
            refusal = box->text();
            box->accept();
        });
        // The dialog comes back with what was typed, for another name.
        QString typedAgain;
        driver.answer<CreateDocumentDialog>([&typedAgain](CreateDocumentDialog* dialog) {
            typedAgain = dialog->getDocumentName();
            dialog->reject();
        });
        Named(browser, QStringLiteral("Document..."))->trigger();
        QCOMPARE(refusal, QStringLiteral("A document named 'Plan' already exists."));
        QCOMPARE(typedAgain, QStringLiteral("Plan"));

        // Open, type, save, close, reopen.
        DoubleClick(main, QStringLiteral("Plan"));
        QCOMPARE(Windows<DocumentEditorView>().size(), 1);
        DocumentEditorView* editor = Windows<DocumentEditorView>().first();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->editor()->setFocus();
        QTest::keyClicks(editor->editor(), QStringLiteral("First steps"));
        QVERIFY(editor->windowTitle().startsWith(QStringLiteral("Plan*")));
        editor->findChild<QAction*>(QStringLiteral("saveAction"))->trigger();
        QVERIFY(!editor->windowTitle().contains(QLatin1Char('*')));
        editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Windows<DocumentEditorView>().size(), 0);
        DoubleClick(main, QStringLiteral("Plan"));
        editor = Windows<DocumentEditorView>().first();
        QCOMPARE(editor->editor()->toPlainText(), QStringLiteral("First steps"));

        // A rename in the browser; the editor keeps its unsaved state.
        Click(main, QStringLiteral("Plan"));
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("Master plan"));
            dialog->accept();
        });
        Named(browser, QStringLiteral("Rename..."))->trigger();
        QVERIFY2(main->findItems(QStringLiteral("Master plan"), Qt::MatchExactly).size() == 1,
                 qPrintable(Texts(main).join('|')));

        // A folder with documents is not deleted.
        Click(main, QStringLiteral("Reports"));
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        driver.answer<QMessageBox>([&refusal](QMessageBox* box) {
            refusal = box->text();
            box->accept();
        });
        Named(browser, QStringLiteral("Delete"))->trigger();
        QCOMPARE(refusal, QStringLiteral("You cannot delete a non-empty folder."));
        QVERIFY(!main->findItems(QStringLiteral("Reports"), Qt::MatchExactly).isEmpty());

        // Deleting the document closes its editor.
        QPointer<DocumentEditorView> open(editor);
        Click(main, QStringLiteral("Master plan"));
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        Named(browser, QStringLiteral("Delete"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main->findItems(QStringLiteral("Master plan"), Qt::MatchExactly).isEmpty());
        QVERIFY(!open || !open->isVisible());
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
    }

    void aDocumentIsRedescribedCopiedAndPasted()
    {
        // Every right but copying to the clipboard: the copy must keep that.
        const int withoutCopy = 65535 & ~256;
        m_client->server().store().query("UPDATE documents SET permissions = " + std::to_string(withoutCopy)
                                         + " WHERE document_name = 'Read me'");
        DocumentBrowserView* browser = openBrowser();
        MainPaneListWidget* main = browser->mainPane();
        Click(browser->sidePane(), QStringLiteral("Home Folder"));

        // A body saved in the editor after the listing survives a new description.
        QVERIFY(AppendAndSave(main, QStringLiteral("Read me"), QStringLiteral(" Saved later.")));

        ModalDriver driver;
        Click(main, QStringLiteral("Read me"));
        driver.answer(Input(QStringLiteral("What the demo data is")));
        Named(browser, QStringLiteral("Redescribe..."))->trigger();
        QCOMPARE(Item(main, QStringLiteral("Read me"))->toolTip(), QStringLiteral("What the demo data is"));
        kvis::data::Document stored = storedDocument("Read me");
        QCOMPARE(stored.document_description(), std::string("What the demo data is"));
        QVERIFY2(stored.document_body().find("Saved later.") != std::string::npos, stored.document_body().c_str());

        // Copied, and pasted in the same folder: a new document with the
        // description and body it has now, named after the local time.
        QVERIFY(!Named(browser, QStringLiteral("Paste"))->isEnabled());
        Click(main, QStringLiteral("Read me"));
        Named(browser, QStringLiteral("Copy"))->trigger();
        QVERIFY(Named(browser, QStringLiteral("Paste"))->isEnabled());
        Named(browser, QStringLiteral("Paste"))->trigger();
        const QString copyName = QStringLiteral("Read me - Copy (12:00:00.000)");
        QVERIFY2(main->findItems(copyName, Qt::MatchExactly).size() == 1, qPrintable(Texts(main).join('|')));
        QCOMPARE(Item(main, copyName)->toolTip(), QStringLiteral("What the demo data is"));
        const kvis::data::Document copy = storedDocument(copyName.toStdString());
        QCOMPARE(copy.document_body(), storedDocument("Read me").document_body());
        QCOMPARE(copy.document_user_id(), m_client->demoId);
        QVERIFY(copy.document_id() != stored.document_id());
        QCOMPARE(copy.document_security_descriptor().permissions(), withoutCopy);

        // The same instant again names the same copy, which the folder refuses.
        QString refusal;
        driver.answer<QMessageBox>([&refusal](QMessageBox* box) {
            refusal = box->text();
            box->accept();
        });
        Named(browser, QStringLiteral("Paste"))->trigger();
        QCOMPARE(refusal, QStringLiteral("A document named '%1' already exists.").arg(copyName));

        // A moment later, into another folder.
        m_clock->set("2026-06-15 10:00:01.250");
        DoubleClick(main, QStringLiteral("Letters"));
        Named(browser, QStringLiteral("Paste"))->trigger();
        QCOMPARE(Texts(main), (QStringList{"Letter to Ada", "Read me - Copy (12:00:01.250)"}));
        QCOMPARE(storedDocuments(folderId("Letters")).size(), std::size_t(2));
        QCOMPARE(storedDocument("Read me - Copy (12:00:01.250)").document_security_descriptor().permissions(),
                 withoutCopy);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
    }

    void aDocumentDraggedBetweenBrowsersMovesAndBothFollow()
    {
        DocumentBrowserView* from = openBrowser();
        DocumentBrowserView* to = openBrowser();
        from->setGeometry(QRect(QPoint(0, 200), QSize(900, 600)));
        to->setGeometry(QRect(QPoint(960, 200), QSize(900, 600)));
        QVERIFY(QTest::qWaitForWindowExposed(to));
        Click(from->sidePane(), QStringLiteral("Home Folder"));
        Click(to->sidePane(), QStringLiteral("Home Folder"));
        DoubleClick(to->mainPane(), QStringLiteral("Letters"));
        QCOMPARE(Texts(to->mainPane()), (QStringList{"Letter to Ada"}));

        // Saved after the listing: the move carries the listed record, which
        // must not take the body back.
        QVERIFY(AppendAndSave(from->mainPane(), QStringLiteral("Welcome"), QStringLiteral(" Moved along.")));

        // Onto the empty space of the second browser: into the folder it shows.
        MainPaneListWidget* source = from->mainPane();
        MainPaneListWidget* target = to->mainPane();
        testing_support::RealDrag(source->viewport(),
                                  source->visualItemRect(Item(source, QStringLiteral("Welcome"))).center(),
                                  target->viewport(), QPoint(target->viewport()->width() / 2,
                                                             target->viewport()->height() - 20));
        // The browser that receives it lists its folder again, in the
        // server's order.
        QCOMPARE(Texts(target), (QStringList{"Welcome", "Letter to Ada"}));
        QVERIFY(source->findItems(QStringLiteral("Welcome"), Qt::MatchExactly).isEmpty());
        kvis::data::Document moved = storedDocument("Welcome");
        QCOMPARE(moved.document_folder_id(), folderId("Letters"));
        QVERIFY2(moved.document_body().find("Moved along.") != std::string::npos, moved.document_body().c_str());
        QCOMPARE(moved.document_description(), std::string("Start here"));

        // Back onto a folder item of the first browser, which shows another folder.
        testing_support::RealDrag(target->viewport(),
                                  target->visualItemRect(Item(target, QStringLiteral("Welcome"))).center(),
                                  source->viewport(),
                                  source->visualItemRect(Item(source, QStringLiteral("Reports"))).center());
        QCOMPARE(Texts(target), (QStringList{"Letter to Ada"}));
        QCOMPARE(Texts(source), (QStringList{"Letters", "Reports", "Read me"}));
        moved = storedDocument("Welcome");
        QCOMPARE(moved.document_folder_id(), folderId("Reports"));
        QVERIFY(moved.document_body().find("Moved along.") != std::string::npos);
    }

    void webLinksAreAddedDescribedAndRemovedInTheEditorsDock()
    {
        QPointer<DocumentEditorView> editor = openQuarterlyReport();
        editor->urlDock()->toggleViewAction()->trigger();
        QVERIFY(editor->urlDock()->isVisible());
        auto* list = editor->urlDock()->findChild<QListWidget*>(QStringLiteral("urlListWidget"));
        QCOMPARE(Texts(list), (QStringList{"https://example.com/quarterly", "https://example.org/method"}));
        // Shown again, each link is still listed once.
        editor->urlDock()->toggleViewAction()->trigger();
        editor->urlDock()->toggleViewAction()->trigger();
        QCOMPARE(list->count(), 2);

        const auto button = [&editor](const char* name) {
            return editor->urlDock()->findChild<QToolButton*>(QString::fromLatin1(name));
        };
        ModalDriver driver;
        driver.answer<AddUrlDialog>([](AddUrlDialog* dialog) {
            Type(dialog->findChild<QLineEdit*>(QStringLiteral("urlLineEdit")),
                 QStringLiteral("https://example.net/appendix"));
            Type(dialog->findChild<QLineEdit*>(QStringLiteral("urlDescriptionLineEdit")), QStringLiteral("Tables"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okPushButton")), Qt::LeftButton);
        });
        QTest::mouseClick(button("addUrlToolButton"), Qt::LeftButton);
        QCOMPARE(Texts(list), (QStringList{"https://example.com/quarterly", "https://example.net/appendix",
                                           "https://example.org/method"}));
        QCOMPARE(storedLinks(), (QStringList{"https://example.com/quarterly|The published figures",
                                             "https://example.org/method|How the figures are made",
                                             "https://example.net/appendix|Tables"}));

        Click(list, Item(list, QStringLiteral("https://example.net/appendix")));
        driver.answer(Input(QStringLiteral("Tables and sources")));
        QTest::mouseClick(button("editUrlToolButton"), Qt::LeftButton);
        QCOMPARE(editor->urlDock()->findChild<QLabel*>(QStringLiteral("urlDescriptionLabel"))->text(),
                 QStringLiteral("Tables and sources"));
        QCOMPARE(storedLinks().last(), QStringLiteral("https://example.net/appendix|Tables and sources"));

        // Cancel keeps the link; OK removes it here and on the server.
        Click(list, Item(list, QStringLiteral("https://example.org/method")));
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
        QTest::mouseClick(button("removeUrlToolButton"), Qt::LeftButton);
        QCOMPARE(list->count(), 3);
        QCOMPARE(storedLinks().size(), 3);
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        QTest::mouseClick(button("removeUrlToolButton"), Qt::LeftButton);
        QCOMPARE(Texts(list), (QStringList{"https://example.com/quarterly", "https://example.net/appendix"}));
        QCOMPARE(storedLinks(), (QStringList{"https://example.com/quarterly|The published figures",
                                             "https://example.net/appendix|Tables and sources"}));

        // A link the server already holds is refused there; the list shows
        // what the server keeps, and the status bar says so.
        driver.answer<AddUrlDialog>([](AddUrlDialog* dialog) {
            Type(dialog->findChild<QLineEdit*>(QStringLiteral("urlLineEdit")),
                 QStringLiteral("https://example.com/quarterly"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okPushButton")), Qt::LeftButton);
        });
        QTest::mouseClick(button("addUrlToolButton"), Qt::LeftButton);
        QCOMPARE(Texts(list), (QStringList{"https://example.com/quarterly", "https://example.net/appendix"}));
        QCOMPARE(storedLinks().size(), 2);
        QCOMPARE(editor->failureNotice()->text(),
                 QStringLiteral("The server did not take the web-link change; the list shows what it stores."));

        // A link stored with its scheme and host in capitals is listed, and
        // described and removed, as the server stored it.
        const std::string shouted = "HTTPS://Example.com/Caps";
        m_client->server().store().query(
            "INSERT INTO document_webpages (document_id, url, url_hash, description) VALUES ((SELECT document_id"
            " FROM documents WHERE document_name = 'Quarterly report'), '" + shouted + "', '" + HashUrl(shouted)
            + "', 'Loud')");
        editor->urlDock()->toggleViewAction()->trigger();
        editor->urlDock()->toggleViewAction()->trigger();
        QCOMPARE(Texts(list), (QStringList{"HTTPS://Example.com/Caps", "https://example.com/quarterly",
                                           "https://example.net/appendix"}));
        Click(list, Item(list, QStringLiteral("HTTPS://Example.com/Caps")));
        driver.answer(Input(QStringLiteral("Quiet")));
        QTest::mouseClick(button("editUrlToolButton"), Qt::LeftButton);
        QCOMPARE(storedLinks().last(), QStringLiteral("HTTPS://Example.com/Caps|Quiet"));
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        QTest::mouseClick(button("removeUrlToolButton"), Qt::LeftButton);
        QCOMPARE(storedLinks(), (QStringList{"https://example.com/quarterly|The published figures",
                                             "https://example.net/appendix|Tables and sources"}));
        QCOMPARE(list->count(), 2);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
    }

    void theRevisionsAreListedAndAnOlderOneShown()
    {
        QPointer<DocumentEditorView> editor = openQuarterlyReport();
        // Unsaved text of the document itself outlasts the history.
        editor->editor()->setFocus();
        QTest::keyClick(editor->editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor->editor(), QStringLiteral(" and Q2"));

        editor->revisionDock()->toggleViewAction()->trigger();
        QVERIFY(editor->revisionDock()->isVisible());
        QListWidget* list = editor->revisionList();
        // Newest first, as the server sends them; times in local (Paris) time.
        QCOMPARE(Texts(list), (QStringList{"Quarterly report revised 2026-03-02 09:15:00",
                                           "Quarterly report revised 2026-02-10 15:30:00",
                                           "Quarterly report revised 2026-01-05 10:00:00"}));
        QVERIFY(editor->editor()->isReadOnly());
        QVERIFY(editor->editor()->toPlainText().isEmpty());

        Click(list, list->item(2));
        QCOMPARE(editor->editor()->toPlainText(), QStringLiteral("Q1 draft"));
        Click(list, list->item(1));
        QCOMPARE(editor->editor()->toPlainText(), QStringLiteral("Q1 reviewed"));
        QVERIFY(editor->editor()->isReadOnly());
        QVERIFY(!editor->findChild<QAction*>(QStringLiteral("saveAction"))->isEnabled());

        // Hidden again: the document itself, editable, with its unsaved text.
        editor->revisionDock()->toggleViewAction()->trigger();
        QCOMPARE(editor->editor()->toPlainText(), QStringLiteral("Q1 and Q2"));
        QVERIFY(!editor->editor()->isReadOnly());
        QVERIFY(editor->windowTitle().startsWith(QStringLiteral("Quarterly report*")));
        QCOMPARE(list->count(), 0);
    }

    void aKeyBehindAPasscodeOpensReadOnlyAndItsSessionEnds()
    {
        DocumentBrowserView* browser = openBrowser();
        MainPaneListWidget* main = browser->mainPane();
        Click(browser->sidePane(), QStringLiteral("Home Groups"));
        DoubleClick(main, QStringLiteral("Research"));
        DoubleClick(main, QStringLiteral("Lovelace, Ada"));
        ModalDriver driver;
        driver.answer<PasscodeDialog>([](PasscodeDialog* dialog) {
            dialog->setPasscode(QStringLiteral("1357"));
            dialog->accept();
        });
        DoubleClick(main, QStringLiteral("Cipher notes"));
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(Windows<DocumentEditorView>().size(), 1);
        QPointer<DocumentEditorView> editor = Windows<DocumentEditorView>().first();
        QCOMPARE(editor->editor()->toPlainText(), QStringLiteral("Lovelace to Babbage, in confidence."));
        QVERIFY(editor->editor()->isReadOnly());
        QVERIFY(!editor->optionsAction()->isEnabled());
        QVERIFY(!editor->revisionDock()->toggleViewAction()->isEnabled());

        // An hour and a half later the clock's tick ends the session.
        m_clock->set("2026-06-15 11:30:30");
        // The clock's tick as the bus hands it to the windows (its wiring is
        // the bus tests' business).
        editor->receiveEvent(-3, 1, std::string());
        for (int i = 0; i < 5 && editor; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(!editor || !editor->isVisible());
    }

    // The keyring of the keys given to the demo user shows a key in every
    // condition, and each one that cannot be used now says why when opened.
    void myDocumentKeyringSaysWhyEachUnusableKeyCannotOpen()
    {
        QAction* keyring = m_console->findChild<QAction*>(QStringLiteral("documentKeysAction"));
        QVERIFY(keyring);
        keyring->trigger();
        QPointer<DocumentKeysView> keys;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<DocumentKeysView*>(widget); found && found->isVisible())
                keys = found;
        QVERIFY(keys);
        QTreeWidget* list = keys->findChild<QTreeWidget*>();
        QVERIFY(list);

        // Empty: the key opens the document.
        const struct
        {
            const char* document;
            const char* warning;
        } cases[] = {
            {"Sketch", ""},
            {"Engine notes", ""},
            {"Withdrawn draft", "Key not active."},
            {"Seasonal notes", "Key not active this month."},
            {"Rota", "Key not active today."},
            {"Night shift log", "Key not active now."},
            {"Old table", "Key has expired."},
            {"Index card", "Key view permission denied."},
        };
        for (const auto& c : cases) {
            const QString name = QString::fromLatin1(c.document);
            QTreeWidgetItem* row = nullptr;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(1) == name)
                    row = list->topLevelItem(i);
            QVERIFY2(row, c.document);
            QCOMPARE(row->text(0), QStringLiteral("Lovelace, Ada Augusta"));
            list->setCurrentItem(row);

            ModalDriver driver;
            QString shown;
            if (*c.warning != '\0') {
                driver.answer<QMessageBox>([&shown](QMessageBox* box) {
                    shown = box->text();
                    box->accept();
                });
            }
            keys->findChild<QAction*>(QStringLiteral("openDocumentAction"))->trigger();
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
            QCOMPARE(driver.pending(), 0);
            QCOMPARE(shown, QString::fromLatin1(c.warning));
            const auto editors = Windows<DocumentEditorView>();
            QCOMPARE(editors.size(), *c.warning == '\0' ? 1 : 0);
            for (DocumentEditorView* editor : editors) {
                QCOMPARE(editor->getDocument()->document_name(), std::string(c.document));
                delete editor;
            }
        }
        delete keys.data();
    }

private:
    DocumentBrowserView* openBrowser() { return e2e::OpenBrowser(m_console); }

    // The demo user's Quarterly report, opened from the Reports folder.
    DocumentEditorView* openQuarterlyReport()
    {
        DocumentBrowserView* browser = openBrowser();
        Click(browser->sidePane(), QStringLiteral("Home Folder"));
        DoubleClick(browser->mainPane(), QStringLiteral("Reports"));
        DoubleClick(browser->mainPane(), QStringLiteral("Quarterly report"));
        const auto editors = Windows<DocumentEditorView>();
        if (editors.size() != 1 || !QTest::qWaitForWindowExposed(editors.first()))
            qFatal("the editor is not shown");
        return editors.first();
    }

    int folderId(const std::string& name)
    {
        const auto rows = m_client->server().store().query(
            "SELECT folder_id FROM folders WHERE folder_name = '" + name
            + "' AND folder_user_id = " + std::to_string(m_client->demoId));
        return rows.size() == 1 ? std::stoi(rows.front().front()) : 0;
    }

    std::vector<kvis::data::Document> storedDocuments(int folder)
    {
        return standin::RecordTables(m_client->server().store()).documents(m_client->demoId, folder);
    }

    // The demo user's one document of that name, wherever it lies.
    kvis::data::Document storedDocument(const std::string& name)
    {
        const auto rows = m_client->server().store().query(
            "SELECT document_folder_id FROM documents WHERE document_name = '" + name
            + "' AND document_user_id = " + std::to_string(m_client->demoId));
        if (rows.size() != 1)
            qFatal("no single stored document %s", name.c_str());
        for (const kvis::data::Document& document : storedDocuments(std::stoi(rows.front().front())))
            if (document.document_name() == name)
                return document;
        return {};
    }

    // The Quarterly report's links as the server keeps them, "url|description"
    // in the order they were stored; each hash checked against its link.
    QStringList storedLinks()
    {
        QStringList links;
        for (const auto& row : m_client->server().store().query(
                 "SELECT url, url_hash, description FROM document_webpages WHERE document_id = "
                 "(SELECT document_id FROM documents WHERE document_name = 'Quarterly report') ORDER BY rowid")) {
            if (row[1] != HashUrl(row[0]))
                qFatal("a stored link with another link's hash");
            links << QString::fromStdString(row[0] + "|" + row[2]);
        }
        return links;
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<testing_support::ScopedTimeZone> m_zone;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<e2e::RunningClient> m_client;
    QPointer<E2eConsole> m_console;
};

QTEST_MAIN(DocumentWindowsEndToEndTest)
#include "documentwindows_e2e_test.moc"
