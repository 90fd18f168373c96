// The document editor's tools end to end: the client bus started as the
// program starts it, the demo user logged on to the stand-in server, and a
// TextEditorView<DocumentEditor> of the tests. The spell check knows the
// user's stored words, a word added to the dictionary reaches the server at
// log-off and is known after the next log-on; a table, a column width and a
// picture from a new picture directory are inserted, and the picture is
// found through the "pictures" search path after the next log-on.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextFrame>
#include <QTextTable>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "cryptographer.h"
#include "dbid.h"
#include "e2eclient.h"
#include "editoraction.h"
#include "inserttabledialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "registry.h"
#include "scopedoverride.h"
#include "scriptedchoosers.h"
#include "seed.h"
#include "spellchecker.h"
#include "spellcheckerdialog.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"
#include "testdocumenteditorview.h"

using e2e::Child;
using testing_support::ModalDriver;

namespace {

// Looks an editor action up by its object name through testing_support::EditorAction, so each test
// can trigger the window's tools as its menus would.
QAction* Action(QMainWindow* window, const char* name)
{
    return testing_support::EditorAction(window, name);
}

} // namespace

// Each test gets fresh settings, a fresh temporary folder and a newly started client with the demo
// user logged on, while the translator and the file chooser override last for the whole run;
// cleanup tears down in the reverse of init's order.
class EditorToolsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        // From here to the end of the run, file choices come from m_files, whose answers each test
        // appends before the action that asks for a file.
        m_filesInUse.emplace(m_files);
    }

    void cleanupTestCase()
    {
        // The override is ended before the channel's time-outs are reset, undoing initTestCase in
        // reverse order.
        m_filesInUse.reset();
        MessageChannel::resetTimeouts();
    }

    void init()
    {
        // Settings and the folder come before the client, so the client starts against the
        // temporary settings.
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_folder = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<e2e::RunningClient>();
        m_console = m_client->console;
        QVERIFY(m_console);
        QVERIFY(e2e::LogOn(m_console, m_client->server().port()));
    }

    void cleanup()
    {
        // The client goes first, while the settings and folder it may still use are in place.
        m_client.reset();
        m_folder.reset();
        m_settings.reset();
    }

    void aWordAddedToTheDictionaryIsStoredAndKnownAfterTheNextLogOn()
    {
        // The seeded "Orrelby" is the user's own word: not reported.
        QStringList stops = checkSpelling(QStringLiteral("Orrelby wrote flibbertix twice: flibbertix."),
                                          QStringLiteral("addToDictionaryPushButton"));
        // "flibbertix" stops the walk once even though it occurs twice, because adding it makes
        // the second occurrence known; the last entry is the label's text once the walk ends.
        QCOMPARE(stops, QStringList({"flibbertix", "The spell check is complete."}));

        // The added word reaches the server only at log-off, so the server's dictionary is read
        // after it.
        logOff();
        std::vector<std::string> words = m_client->server().dictionaryWords(m_client->demoId);
        QVERIFY(std::find(words.begin(), words.end(), "flibbertix") != words.end());

        QVERIFY(e2e::LogOn(m_console, m_client->server().port()));
        // An empty button closes the dialog at the first stop, so a single entry means no word was
        // reported.
        stops = checkSpelling(QStringLiteral("flibbertix and Orrelby"), QString());
        QCOMPARE(stops, QStringList({"The spell check is complete."}));
    }

    void tablesAndPicturesAreInsertedAndPicturesFoundAfterTheNextLogOn()
    {
        TestDocumentEditorView window;
        // Connected to the client's component so that the window's actions reach the running
        // client.
        m_client->component().connectAbstractViewWindow(&window);
        DocumentEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("Budget"));
        // The cursor at the end places the table after "Budget" rather than inside the text.
        QTextCursor end(editor->document());
        end.movePosition(QTextCursor::End);
        editor->setTextCursor(end);

        // Held by pointer so it can be ended before logOff, which answers the log-off question
        // with a driver of its own.
        auto driver = std::make_unique<ModalDriver>();
        driver->answer<InsertTableDialog>([](InsertTableDialog* dialog) {
            dialog->getRowsSpinBox()->setValue(2);
            dialog->getColumnsSpinBox()->setValue(2);
            QTest::mouseClick(e2e::Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
        });
        Action(&window, "insertTableAction")->trigger();
        const QList<QTextFrame*> frames = editor->document()->rootFrame()->childFrames();
        QCOMPARE(frames.size(), 1);
        auto* table = qobject_cast<QTextTable*>(frames.first());
        QVERIFY(table != nullptr);
        QCOMPARE(table->columns(), 2);
        // With the cursor in column 0, the width of 240 set next applies to that column's
        // constraint.
        editor->setTextCursor(table->cellAt(1, 0).firstCursorPosition());
        driver->answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setIntValue(240);
            dialog->accept();
        });
        Action(&window, "setColumnWidthAction")->trigger();
        QCOMPARE(table->format().columnWidthConstraints().value(0).rawValue(), 240.0);

        const QString pictures = m_folder->filePath(QStringLiteral("trip"));
        QVERIFY(QDir().mkpath(pictures));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(QDir(pictures).filePath(QStringLiteral("harbour.png"))));
        // This path is the chooser's answer when insertPictureAction asks for a file.
        m_files.answers << QDir(pictures).filePath(QStringLiteral("harbour.png"));
        Action(&window, "insertPictureAction")->trigger();
        // The document refers to the picture through the "pictures" search prefix, not by its full
        // path.
        QVERIFY(editor->toHtml().contains(QStringLiteral("pictures:harbour.png")));
        // Zero pending means the table dialog and the width dialog each opened and were answered.
        QCOMPARE(driver->pending(), 0);
        driver.reset();

        // The next log-on sets the search path from the settings.
        logOff();
        // With the search path cleared, the picture cannot load, so loading it at 40 by 30 after
        // log-on shows that the log-on restored the path.
        QDir::setSearchPaths(QStringLiteral("pictures"), QStringList());
        QVERIFY(QImage(QStringLiteral("pictures:harbour.png")).isNull());
        QVERIFY(e2e::LogOn(m_console, m_client->server().port()));
        QCOMPARE(QImage(QStringLiteral("pictures:harbour.png")).size(), QSize(40, 30));
    }

private:
    // Checks the text in a new editor window, pressing `button` at every
    // stop; the words the walk stopped at, then the final text.
    QStringList checkSpelling(const QString& text, const QString& button)
    {
        TestDocumentEditorView window;
        m_client->component().connectAbstractViewWindow(&window);
        window.editor()->setPlainText(text);
        QStringList stops;
        ModalDriver driver;
        driver.answer<SpellCheckerDialog>([&stops, button](SpellCheckerDialog* dialog) {
            QLabel* word = Child<QLabel>(dialog, "wordLabel");
            // At most ten stops, so a button that never stops the walk cannot loop forever.
            for (int i = 0; i < 10; ++i) {
                stops << word->text();
                // A disabled button marks the end of the walk; the text recorded just before is
                // then the final message.
                if (button.isEmpty() || !Child<QPushButton>(dialog, button.toLatin1().constData())->isEnabled())
                    break;
                QTest::mouseClick(Child<QPushButton>(dialog, button.toLatin1().constData()), Qt::LeftButton);
            }
            QTest::mouseClick(Child<QPushButton>(dialog, "closePushButton"), Qt::LeftButton);
        });
        Action(&window, "checkSpellingAction")->trigger();
        // Fatal when the dialog never opened or an unexpected modal appeared, since the stops
        // would then mean nothing.
        if (driver.pending() != 0 || !driver.unexpected().isEmpty())
            qFatal("the spell-check dialog did not run");
        return stops;
    }

    void logOff()
    {
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        Child<QAction>(m_console, "logOffAction")->trigger();
        // Fatal when the user is still logged on or the confirmation never opened, listing any
        // unexpected modals.
        if (m_console->isLoggedOn() || driver.pending() != 0)
            qFatal("the demo user did not log off: %s", qPrintable(driver.unexpected().join('\n')));
    }

    QTranslator m_catalogue;
    testing_support::ScriptedFileChooser m_files;
    std::optional<testing_support::ScopedOverride<FileChooser>> m_filesInUse;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<e2e::RunningClient> m_client;
    // A guarded pointer to the client's console, taken in init and used across log-offs and
    // log-ons within a test.
    QPointer<E2eConsole> m_console;
};

QTEST_MAIN(EditorToolsEndToEndTest)
#include "editortools_e2e_test.moc"
