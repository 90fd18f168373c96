// The program's own document browser and document editor against the
// stand-in server, as a new user works with them: log on from the console,
// open a browser, create a folder and a document (the same name twice is
// refused), open, edit, save, close and reopen the document, rename it, try
// to delete a non-empty folder, delete the document (its editor closes), and
// open a document through Ada's key behind a passcode, whose countdown closes
// the editor.
#include <chrono>
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consolewindowfactory.h"
#include "createdocumentdialog.h"
#include "createfolderdialog.h"
#include "cryptographer.h"
#include "dbid.h"
#include "documentbrowserview.h"
#include "documenteditorview.h"
#include "e2eclient.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "passcodedialog.h"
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
        qFatal("no single item %s", qPrintable(text));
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
        QVERIFY(e2e::PrepareProcess(m_catalogue, m_dictionaryFile, m_affixFile));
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
        Named(browser, QStringLiteral("Document..."))->trigger();
        QCOMPARE(refusal, QStringLiteral("A document named 'Plan' already exists."));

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

private:
    DocumentBrowserView* openBrowser() { return e2e::OpenBrowser(m_console); }

    QTranslator m_catalogue;
    QTemporaryFile m_dictionaryFile;
    QTemporaryFile m_affixFile;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<testing_support::ScopedTimeZone> m_zone;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<e2e::RunningClient> m_client;
    QPointer<E2eConsole> m_console;
};

QTEST_MAIN(DocumentWindowsEndToEndTest)
#include "documentwindows_e2e_test.moc"
