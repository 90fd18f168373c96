// The editor pane's roads end to end: the client bus started as the program
// starts it, the demo user logged on to the stand-in server, and the tests'
// editor window on the bus, whose size signals become the document's local
// audit requests. Every road by which content leaves or enters the pane (the
// menu, the keys, a drag, the middle click, the exports and the printer)
// makes exactly one audit request and one audit line with its size; with
// the window's Copy or Paste action off, none of them moves anything.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "e2eclient.h"
#include "cryptographer.h"
#include "dbid.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "registry.h"
#include "scopedoverride.h"
#include "scriptedchoosers.h"
#include "seed.h"
#include "spellchecker.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"
#include "testeditorview.h"
#include "textselection.h"

using testing_support::ModalDriver;

using testing_support::Select;

namespace {

using e2e::Child;

// The centre of the character at `position`, in viewport coordinates.
QPoint At(QTextEdit* edit, int position)
{
    // A cursor on the pane's own document, set at the position, gives the caret rectangle there.
    // The caret sits on the boundary before the character, so moving its centre 2 pixels right
    // puts the point inside that character.
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    return edit->cursorRect(cursor).center() + QPoint(2, 0);
}

// The pane's text: "plain text" selected for the copies and the drag
// (10 units); the whole document counts 18 units.
const QString TEXT = QStringLiteral("some plain text\nok");
// These are positions in TEXT. "some " fills 0 to 4, so 5 to 15 covers "plain text", 10
// characters: the out=10 of the copy rows. The whole text is 15 + 1 newline + 2 = 18, the out=18
// of the exports and the print.
const int SELECTION_FROM = 5;
const int SELECTION_TO = 15;

} // namespace

// init gives each test function fresh settings, a temporary folder, a running client and an editor
// window, and cleanup tears them down. The chooser overrides last for the whole run.
class RichTextEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The translator is a member, so it outlives every test. The overrides are put in place
        // only after the process preparation succeeds.
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        // emplace keeps the override in force until cleanupTestCase resets it. The chooser member
        // is declared before the optional, so it is still alive when the override is destroyed.
        m_filesInUse.emplace(m_files);
        m_printerInUse.emplace(m_printer);
    }

    void cleanupTestCase()
    {
        // The overrides go first, then the message channel's timeouts are put back.
        m_filesInUse.reset();
        m_printerInUse.reset();
        MessageChannel::resetTimeouts();
    }

    void init()
    {
        // Settings, folder and client are made anew for every test, and cleanup destroys them in
        // reverse order.
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_folder = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<e2e::RunningClient>();
        m_console = m_client->console;
        QVERIFY(m_console);
        logOn();
        // This switches on the console's log view. logLines reads the console's logTextEdit, where
        // the audit lines are counted.
        Child<QAction>(m_console, "viewLogAction")->setChecked(true);

        // Only the name matters to the checks: the audit line must contain "Budget".
        kvis::data::Document document;
        document.set_document_id(7);
        document.set_document_name("Budget");
        m_window = new TestEditorView(document);
        // Connecting puts the window on the bus. The test fails here if the component refuses it.
        QVERIFY(m_client->component().connectAbstractViewWindow(m_window));
        // Only the major opcode is kept, and only from -21 to -12. The data rows expect -12 for
        // copies and cuts, and -14, -15, -18 and -20 for the other roads. Anything outside that
        // range is ignored.
        connect(m_window, &AbstractMainWindow::deliverRequest, this,
                [this](common::Opcode major, common::Opcode, const std::string&) {
                    if (major <= -12 && major >= -21)
                        m_auditRequests << major;
                });
        m_window->editor()->setPlainText(TEXT);
        m_window->move(0, 0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // The baseline is taken after log-on and setPlainText, and the request list is cleared.
        // That way only what the road itself causes is compared.
        m_logLines = logLines();
        m_auditRequests.clear();
        // The scripted choosers are shared by all tests, so leftover answers or a printer file
        // from an earlier row are dropped.
        m_files.answers.clear();
        m_printer.pdfFile.clear();
        // This text is 12 characters, the in=12 of the Ctrl+V row. take compares against it to see
        // whether a copy changed the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("pasted text!"));
    }

    void cleanup()
    {
        // The delete goes through the QPointer: if the window is already gone, data() is null and
        // delete does nothing. The window goes before the client it is connected to.
        delete m_window.data();
        m_client.reset();
        m_folder.reset();
        m_settings.reset();
    }

    void everyRoadIsAuditedOnceWithItsSize_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("size"); // as the audit line shows it
        QTest::newRow("copy by menu") << "copy menu" << -12 << "out=10";
        QTest::newRow("copy by Ctrl+C") << "Ctrl+C" << -12 << "out=10";
        QTest::newRow("copy by drag") << "drag" << -12 << "out=10";
        QTest::newRow("cut by menu") << "cut menu" << -12 << "out=10";
        QTest::newRow("paste by Ctrl+V") << "Ctrl+V" << -18 << "in=12";
        // The middle click pastes the three characters "mid" that take puts in the mouse
        // selection, hence in=3 and not the 12 of the clipboard.
        QTest::newRow("paste by middle click") << "middle click" << -18 << "in=3";
        QTest::newRow("text export") << "text export" << -15 << "out=18";
        QTest::newRow("PDF export") << "PDF export" << -14 << "out=18";
        QTest::newRow("print to a PDF printer") << "print" << -20 << "out=18";
    }

    void everyRoadIsAuditedOnceWithItsSize()
    {
        QFETCH(QString, road);
        QFETCH(int, request);
        QFETCH(QString, size);
        const bool moved = take(road);
        QVERIFY(moved);
        // Exactly one request in the watched range, with this row's opcode, is allowed: a road
        // that audits twice fails here.
        QCOMPARE(m_auditRequests, QList<int>({request}));
        const QStringList lines = newLogLines();
        QCOMPARE(lines.size(), 1);
        // The size must stand as a whole word, between spaces or at the end of the line, so
        // "out=10" cannot match inside "out=100".
        QVERIFY2(lines.first().contains(QStringLiteral(" %1 ").arg(size))
                     || lines.first().endsWith(QStringLiteral(" %1").arg(size)),
                 qPrintable(lines.first()));
        QVERIFY2(lines.first().contains(QStringLiteral("Budget")), qPrintable(lines.first()));
    }

    void closedActionsCloseEveryRoad_data()
    {
        QTest::addColumn<QString>("road");
        // Cutting by Ctrl+X and pasting by the menu must also be closed, beside the audited roads.
        for (const char* road : {"copy menu", "Ctrl+C", "drag", "cut menu", "Ctrl+X", "Ctrl+V", "paste menu",
                                 "middle click"})
            QTest::newRow(road) << road;
    }

    void closedActionsCloseEveryRoad()
    {
        QFETCH(QString, road);
        Child<QAction>(m_window, "copyAction")->setEnabled(false);
        Child<QAction>(m_window, "pasteAction")->setEnabled(false);
        // A fresh marker means a copy that still went through would show as a changed clipboard.
        // take's "mid" goes to the mouse selection, not here.
        QApplication::clipboard()->setText(QStringLiteral("left alone"));
        const bool moved = take(road);
        QVERIFY(!moved);
        QCOMPARE(m_window->editor()->toPlainText(), TEXT);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("left alone"));
        QVERIFY(m_auditRequests.isEmpty());
        QVERIFY(newLogLines().isEmpty());
    }

    void aSelectionNeverReachesTheMouseSelection()
    {
        QClipboard* clipboard = QApplication::clipboard();
        if (!clipboard->supportsSelection())
            QSKIP("this display has no mouse selection");
        clipboard->setText(QStringLiteral("marker"), QClipboard::Selection);
        QWidget* viewport = m_window->editor()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, At(m_window->editor(), SELECTION_FROM));
        QTest::mouseMove(viewport, At(m_window->editor(), SELECTION_TO));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, At(m_window->editor(), SELECTION_TO));
        QVERIFY(m_window->editor()->textCursor().hasSelection());
        m_window->editor()->selectAll();
        // selectAll covers all 18 characters. selectedText turns the newline into a paragraph
        // separator, which keeps the count equal to TEXT.size().
        QCOMPARE(m_window->editor()->textCursor().selectedText().size(), TEXT.size());
        // This lets any deferred clipboard update happen before the selection is read back.
        QCoreApplication::processEvents();
        const QString offered = clipboard->text(QClipboard::Selection);
        QVERIFY2(!offered.contains(QStringLiteral("plain")), qPrintable(offered));
        QVERIFY(m_auditRequests.isEmpty());
    }

private:
    // Takes the road once; true when the pane's text or the clipboard
    // changed (content moved).
    bool take(const QString& road)
    {
        AbstractTextEditor* editor = m_window->editor();
        QWidget* viewport = editor->viewport();
        const QString clipboardBefore = QApplication::clipboard()->text();
        // Every road starts with "plain text" (5 to 15) selected and the focus in the pane, so the
        // Ctrl sequences reach the editor.
        Select(editor, SELECTION_FROM, SELECTION_TO);
        editor->setFocus();
        if (road == QStringLiteral("copy menu")) {
            Child<QAction>(m_window, "copyAction")->trigger();
        } else if (road == QStringLiteral("cut menu")) {
            Child<QAction>(m_window, "cutAction")->trigger();
        } else if (road == QStringLiteral("paste menu")) {
            Child<QAction>(m_window, "pasteAction")->trigger();
        } else if (road.startsWith(QStringLiteral("Ctrl+"))) {
            // QKeySequence parses "Ctrl+C", "Ctrl+V" or "Ctrl+X" straight from the road's name.
            QTest::keySequence(editor, QKeySequence(road));
        } else if (road == QStringLiteral("middle click")) {
            // The mouse selection is set just before the click at position 2, so the pasted text
            // is "mid", kept apart from the clipboard text set in init.
            QApplication::clipboard()->setText(QStringLiteral("mid"), QClipboard::Selection);
            QTest::mouseClick(viewport, Qt::MiddleButton, {}, At(editor, 2));
        } else if (road == QStringLiteral("drag")) {
            return dragOut();
        } else if (road == QStringLiteral("text export")) {
            // The chooser answers a name without an extension, and success is judged by
            // budget.txt, so the export must add the suffix itself.
            m_files.answers << m_folder->filePath(QStringLiteral("budget"));
            Child<QAction>(m_window, "exportToTextFileAction")->trigger();
            return QFile::exists(m_folder->filePath(QStringLiteral("budget.txt")));
        } else if (road == QStringLiteral("PDF export")) {
            m_files.answers << m_folder->filePath(QStringLiteral("budget.pdf"));
            Child<QAction>(m_window, "exportToPdfFileAction")->trigger();
            // The PDF roads count as moved only when the file exists and starts with the PDF
            // signature.
            return pdfWritten(m_folder->filePath(QStringLiteral("budget.pdf")));
        } else if (road == QStringLiteral("print")) {
            m_printer.pdfFile = m_folder->filePath(QStringLiteral("printed.pdf"));
            Child<QAction>(m_window, "printAction")->trigger();
            return pdfWritten(m_printer.pdfFile);
        }
        // This covers the clipboard roads: a cut or paste changes the text, and a copy changes the
        // clipboard. For example, a copy turns "pasted text!" into "plain text", which gives true.
        return editor->toPlainText() != TEXT || QApplication::clipboard()->text() != clipboardBefore;
    }

    // Drags the selection onto a line edit in a window of its own, as a
    // user does with the mouse.
    bool dragOut()
    {
        AbstractTextEditor* editor = m_window->editor();
        QWidget* viewport = editor->viewport();
        // The drop target lives on the stack for this drag only. It is frameless and placed at
        // (900, 100), 200 by 40 pixels.
        QLineEdit target;
        target.setWindowFlag(Qt::FramelessWindowHint);
        target.move(900, 100);
        target.resize(200, 40);
        target.show();
        // Without an exposed target the scripted release cannot land on it, so the run stops.
        if (!QTest::qWaitForWindowExposed(&target))
            qFatal("the drop target did not show");
        const QPoint onTarget = target.rect().center();
        // Inside the drag's own event loop: over the target, and let go.
        QTimer::singleShot(0, &target, [&target, onTarget]() {
            QTest::mouseMove(&target, onTarget);
            QTest::mouseMove(&target, onTarget + QPoint(3, 0));
            QTest::mouseRelease(&target, Qt::LeftButton, {}, onTarget + QPoint(3, 0));
        });
        // Pressing at position 8, inside the selected "plain", and moving 60 pixels down starts a
        // drag of the selection rather than a new selection.
        QTest::mousePress(viewport, Qt::LeftButton, {}, At(editor, SELECTION_FROM + 3));
        QTest::mouseMove(viewport, At(editor, SELECTION_FROM + 3) + QPoint(0, 60));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, At(editor, SELECTION_FROM + 3) + QPoint(0, 60));
        QCoreApplication::processEvents();
        // This road counts as moved only if the dropped text reached the target; the pane's text
        // and the clipboard are not checked here.
        return target.text().contains(QStringLiteral("plain"));
    }

    static bool pdfWritten(const QString& fileName)
    {
        QFile file(fileName);
        // Returns false if the file cannot be opened or its first five bytes are not the PDF
        // header.
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    }

    void logOn()
    {
        // A failed log-on stops the whole run, since every test needs the demo user logged on.
        if (!e2e::LogOn(m_console, m_client->server().port()))
            qFatal("the demo user did not log on");
    }

    QStringList logLines() const
    {
        // Empty lines are skipped, so the counts compare only lines with content.
        return Child<QTextEdit>(m_console, "logTextEdit")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList newLogLines() const { return logLines().mid(m_logLines.size()); }

    QTranslator m_catalogue;
    testing_support::ScriptedFileChooser m_files;
    // The override is held in an optional so it begins after PrepareProcess and ends in
    // cleanupTestCase, not with the test object.
    std::optional<testing_support::ScopedOverride<FileChooser>> m_filesInUse;
    testing_support::ScriptedPrintChooser m_printer;
    std::optional<testing_support::ScopedOverride<PrintChooser>> m_printerInUse;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<e2e::RunningClient> m_client;
    QPointer<E2eConsole> m_console;
    QPointer<TestEditorView> m_window;
    // Holds the major opcodes from -21 to -12 seen since init cleared the list, in arrival order.
    QList<int> m_auditRequests;
    QStringList m_logLines;
};

QTEST_MAIN(RichTextEndToEndTest)
#include "richtext_e2e_test.moc"
