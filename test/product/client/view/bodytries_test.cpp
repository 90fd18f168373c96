// Received bodies that the pre-scan cannot vouch for, tried in the real
// helper process before a pane lays them out: the pane says the body is being
// read, then shows it whole when the try passes, and as plain text with the
// closing line when it does not (over the budget, killed by its CPU or memory
// limit, timed out, crashed, failed or missing); a window closed meanwhile
// ends the process and reaps it; an editor opens a body whose try failed
// read-only with the reason. Every wait is for the child's end, which its own
// CPU limit bounds.
#include <memory>
#include <optional>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstracttextreader.h"
#include "bodytryroad.h"
#include "documenteditorview.h"
#include "htmlbounds.h"
#include "keyfixtures.h"
#include "chainwindow.h"
#include "messageviewer.h"
#include "offbusexchange.h"
#include "processbodytryroad.h"
#include "receivedplaintext.h"
#include "registry.h"
#include "scopedoverride.h"
#include "temporarysettings.h"
#include "textreader.h"

namespace {

// Shared by the registry's user (set in init) and the test document's owner.
const int MY_ID = 5;

// Unclosed paragraphs and a bold run: ordinary text, but not as the
// program's editors write it.
const QString Ordinary = QStringLiteral("<p>Quarterly <b>figures</b> are in<p>the second half follows");

// Far more than a second of the toolkit's time: anchors left open.
QString Costly()
{
    // 80000 copies of an anchor that opens and never closes, each followed by one letter: 13
    // characters each, 1040000 in all. Its plain text is a run of w's, which the failing-try test
    // checks for.
    return QStringLiteral("<a href=\"x\">w").repeated(80000);
}

using chainwindow::ChainWindow;
using chainwindow::NoExchange;

// A road to the real helper that the build placed at QUILLON_BODYTRY, with no arguments and with
// the given limits, or the usual ones when none are passed.
ProcessBodyTryRoad Helper(const ProcessBodyTryRoad::Limits& limits = ProcessBodyTryRoad::Limits())
{
    return ProcessBodyTryRoad(QStringLiteral(QUILLON_BODYTRY), {}, limits);
}

// Returns true at once when no try is running, since a pane that was not trying a body has nothing
// more to show. Otherwise it returns whether receivedBodyShown came within the bound.
bool WaitShown(AbstractTextReader* pane)
{
    if (!pane->receivedBodyBeingTried())
        return true;
    QSignalSpy shown(pane, &AbstractTextReader::receivedBodyShown);
    // The bound of a wait for the child, which its CPU limit ends first.
    return shown.wait(120000);
}

// The closing line of a body shown as plain text is the last block of the pane's document.
QString LastLine(const QTextEdit* pane)
{
    return pane->document()->lastBlock().text();
}

// Walks every fragment of every block; any weight above normal counts as bold. This tells whether
// the body's markup was laid out or shown as text.
bool AnyBold(const QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontWeight() > QFont::Normal)
                return true;
        }
    }
    return false;
}

// A document owned by MY_ID, with the given HTML stored as UTF-8 text as its body.
kvis::data::Document Document(const QString& body)
{
    kvis::data::Document document;
    document.set_document_id(42);
    document.set_document_user_id(MY_ID);
    document.set_document_name("Notes");
    document.set_document_body(body.toStdString());
    document.mutable_document_security_descriptor()->set_permissions(0x7ff);
    return document;
}

// Empty both when the editor has no failureNotice label and when the label is hidden, so an empty
// result means that no reason is shown.
QString Notice(const QWidget* window)
{
    const auto* label = window->findChild<QLabel*>(QStringLiteral("failureNotice"));
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}

} // namespace

class BodyTriesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The reason compared later is English text, so the English catalogue must be installed.
        // The helper the build made must be there and executable before any test can try a body.
        QVERIFY(keyfixtures::InstallEnglishCatalogue());
        QVERIFY(QFileInfo(QStringLiteral(QUILLON_BODYTRY)).isExecutable());
    }

    void init()
    {
        kvis::data::User user;
        user.set_user_id(MY_ID);
        // The registry singleton holds MY_ID as the current user for each test; cleanup clears it.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // The off-bus exchange is replaced by a NoExchange for the whole test. Cleanup restores it
        // before the settings go, the reverse order of setup.
        m_exchangeOverride.emplace(m_exchanger);
    }

    void cleanup()
    {
        m_exchangeOverride.reset();
        m_settings.reset();
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
    }

    // Nothing installs another road in the program: the process beside the
    // client's executable, which the build puts there.
    void theProgramTriesInTheProcessBesideIt()
    {
        // The installed road is saved and nullptr is set, so current() returns the default road.
        // After that road is inspected, the saved road is put back so the other tests keep theirs.
        const BodyTryRoad& installed = BodyTryRoad::current();
        BodyTryRoad::setCurrent(nullptr);
        const auto* road = dynamic_cast<const ProcessBodyTryRoad*>(&BodyTryRoad::current());
        BodyTryRoad::setCurrent(&installed);
        QVERIFY(road != nullptr);
        // The default runs quillon-bodytry from the directory of the running executable.
        QCOMPARE(road->program(), QDir(QCoreApplication::applicationDirPath()).filePath("quillon-bodytry"));
        // The build must also have put an executable quillon-bodytry beside the client itself.
        QVERIFY(QFileInfo(QDir(QStringLiteral(QUILLON_CLIENT_DIR)).filePath("quillon-bodytry")).isExecutable());
    }

    void aBodyThePrescanVouchesForIsShownAtOnce()
    {
        const ProcessBodyTryRoad road = Helper();
        // The road is in use only while tries lives; road is declared first, so it outlives the
        // override.
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        // Closed paragraphs without bold: the prescan vouches for this body, so no try starts and
        // the text is there at once.
        window.show(QStringLiteral("<p>Quarterly figures</p>"));
        QVERIFY(!window.pane()->receivedBodyBeingTried());
        QCOMPARE(window.pane()->toPlainText(), QStringLiteral("Quarterly figures"));
    }

    void anOrdinaryBodyIsShownWholeAfterItsTry()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        // Made editable before the body is shown, so the test can see the try make the pane
        // read-only and then put back the earlier state.
        window.pane()->setReadOnly(false);
        const Qt::TextInteractionFlags before = window.pane()->textInteractionFlags();
        window.show(Ordinary);
        QVERIFY(window.pane()->receivedBodyBeingTried());
        // While the body is tried, the pane shows the text saying it is being read.
        QCOMPARE(window.pane()->toPlainText(), AbstractTextReader::bodyBeingReadText());
        QVERIFY(window.pane()->isReadOnly());
        QVERIFY(WaitShown(window.pane()));
        QCOMPARE(window.pane()->toPlainText(),
                 QStringLiteral("Quarterly figures are in\nthe second half follows"));
        // The bold run survived, so the markup was laid out, not stripped.
        QVERIFY(AnyBold(window.pane()->document()));
        // As it was before the try.
        QVERIFY(!window.pane()->isReadOnly());
        QCOMPARE(window.pane()->textInteractionFlags(), before);
    }

    void aBodyWhoseTryFailsIsShownAsPlainTextWithTheClosingLine_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("budgetMs");
        QTest::addColumn<int>("cpuLimitSeconds");
        QTest::addColumn<long long>("peakGrowthKiB");
        QTest::addColumn<long long>("dataLimitKiB");
        QTest::addColumn<int>("timeoutMs");
        // Each row starts from the usual limits and changes one bound, or runs another program in
        // place of the helper.
        const ProcessBodyTryRoad::Limits usual;
        const QString helper = QStringLiteral(QUILLON_BODYTRY);
        // 2000 unclosed list items with bold words; its plain text begins with "Quarterly figures"
        // and a newline, which the test checks for.
        const QString list = QStringLiteral("<ul>") + QStringLiteral("<li>Quarterly <b>figures</b>").repeated(2000);
        // A budget of 1 ms, which a list this long exceeds.
        QTest::newRow("over the budget it is given") << helper << QStringList() << list << 1 << usual.cpuLimitSeconds
                                                     << usual.peakGrowthKiB << usual.dataLimitKiB << usual.timeoutMs;
        // A peak growth of 1 KiB, which laying out the list exceeds.
        QTest::newRow("over the memory growth it may take")
            << helper << QStringList() << list << usual.budgetMs << usual.cpuLimitSeconds << 1LL
            << usual.dataLimitKiB << usual.timeoutMs;
        // A try that never ends of itself, whatever the bounds make of a body.
        QTest::newRow("killed by its CPU limit")
            << QStringLiteral("/bin/sh") << QStringList{"-c", "while :; do :; done"} << Costly() << usual.budgetMs << 1
            << usual.peakGrowthKiB << usual.dataLimitKiB << usual.timeoutMs;
        // Only where the road can set a data limit: 16 * 1024 KiB is 16 MiB.
        if (ProcessBodyTryRoad::limitsData())
            QTest::newRow("stopped by its memory limit")
                << helper << QStringList() << list << usual.budgetMs << usual.cpuLimitSeconds << usual.peakGrowthKiB
                << 16LL * 1024 << usual.timeoutMs;
        // A timeout of 0 ms, so the try is not done in time.
        QTest::newRow("not done in time") << helper << QStringList() << list << usual.budgetMs
                                          << usual.cpuLimitSeconds << usual.peakGrowthKiB << usual.dataLimitKiB << 0;
        // The shell sends SIGSEGV to itself, so the child ends by a crash.
        QTest::newRow("crashes") << QStringLiteral("/bin/sh") << QStringList{"-c", "kill -SEGV $$"} << list
                                 << usual.budgetMs << usual.cpuLimitSeconds << usual.peakGrowthKiB
                                 << usual.dataLimitKiB << usual.timeoutMs;
        // /bin/false exits with status 1 and prints nothing.
        QTest::newRow("fails") << QStringLiteral("/bin/false") << QStringList() << list << usual.budgetMs
                               << usual.cpuLimitSeconds << usual.peakGrowthKiB << usual.dataLimitKiB
                               << usual.timeoutMs;
        // Prints the lines of a finished layout and then exits with status 3; the row expects the
        // bad exit to count as a failed try despite what was printed.
        QTest::newRow("says it was laid out, and ends badly")
            << QStringLiteral("/bin/sh") << QStringList{"-c", "echo laid-out 1; echo cpu-ms 1; exit 3"} << list
            << usual.budgetMs << usual.cpuLimitSeconds << usual.peakGrowthKiB << usual.dataLimitKiB
            << usual.timeoutMs;
        // A path in the temporary directory that does not exist, so the process cannot start.
        QTest::newRow("missing") << QDir::temp().filePath(QStringLiteral("no-such-quillon-bodytry"))
                                 << QStringList() << list << usual.budgetMs << usual.cpuLimitSeconds
                                 << usual.peakGrowthKiB << usual.dataLimitKiB << usual.timeoutMs;
    }

    void aBodyWhoseTryFailsIsShownAsPlainTextWithTheClosingLine()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, body);
        // Built from the row's columns, so each row changes only the bound its data gives.
        ProcessBodyTryRoad::Limits limits;
        QFETCH(int, budgetMs);
        QFETCH(int, cpuLimitSeconds);
        QFETCH(long long, peakGrowthKiB);
        QFETCH(long long, dataLimitKiB);
        QFETCH(int, timeoutMs);
        limits.budgetMs = budgetMs;
        limits.cpuLimitSeconds = cpuLimitSeconds;
        limits.peakGrowthKiB = peakGrowthKiB;
        limits.dataLimitKiB = dataLimitKiB;
        limits.timeoutMs = timeoutMs;
        const ProcessBodyTryRoad road(program, arguments, limits);
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        window.show(body);
        QVERIFY(WaitShown(window.pane()));
        const QString text = window.pane()->toPlainText();
        // The expected start depends on the body: "Quarterly figures" and a newline for the list,
        // w's for the anchors.
        QVERIFY(text.startsWith(body.startsWith(QLatin1String("<ul>")) ? QStringLiteral("Quarterly figures\n")
                                                                       : QStringLiteral("wwww")));
        // The line of a body shown in part only when text was left out.
        bool whole = true;
        // Only the flag is used: it chooses between the closing line for a whole body and the one
        // for a body shown in part.
        ReceivedPlainText::of(body, whole);
        QCOMPARE(LastLine(window.pane()),
                 whole ? AbstractTextReader::bodyShownAsPlainTextLine() : HtmlBounds::partialBodyLine());
        // Not one tag of the body was read as markup.
        QVERIFY(!AnyBold(window.pane()->document()));
        // A small limit on distinct formats, a second check that the tags were not laid out as
        // markup.
        QVERIFY(window.pane()->document()->allFormats().size() < 8);
    }

    void aWindowClosedDuringATryEndsItsProcess()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        // Held by a pointer so the window can be destroyed in the middle of the try.
        auto window = std::make_unique<ChainWindow>();
        window->show(Costly());
        // The try's process is found as a child of the pane.
        auto* process = window->pane()->findChild<QProcess*>();
        QVERIFY(process != nullptr);
        QVERIFY(process->waitForStarted(60000));
        const qint64 pid = process->processId();
        QVERIFY(pid > 0);
        // A /proc entry for the pid shows that the child is running before the window goes.
        QVERIFY(QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
        // The window is destroyed while the costly body is still being tried.
        window.reset();
        // Killed and reaped: not even a zombie is left.
        QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
    }

    void aNewBodyEndsTheTryOfTheLast()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        window.show(Costly());
        auto* process = window.pane()->findChild<QProcess*>();
        QVERIFY(process != nullptr && process->waitForStarted(60000));
        const qint64 pid = process->processId();
        // A new body shown during the costly try must end that process before show returns, since
        // the check comes right after.
        window.show(Ordinary);
        QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
        QVERIFY(WaitShown(window.pane()));
        // The new body gets its own try and is shown as laid-out text.
        QVERIFY(window.pane()->toPlainText().startsWith(QStringLiteral("Quarterly figures")));
    }

    // The browser clears its preview when the selection changes.
    void aPaneClearedDuringATryStaysClear()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        window.show(Ordinary);
        auto* process = window.pane()->findChild<QProcess*>();
        QVERIFY(process != nullptr);
        // Connected after the try's own handler, which has run when it fires.
        QSignalSpy finished(process, &QProcess::finished);
        // Cleared during the try; when the process finishes, its handler must not put the body or
        // the being-read text back.
        window.pane()->clear();
        QVERIFY(finished.wait(120000));
        QVERIFY(!window.pane()->receivedBodyBeingTried());
        QVERIFY(window.pane()->toPlainText().isEmpty());
    }

    void anEditorOpensATriedBodyReadOnlyUntilItIsShown_data()
    {
        QTest::addColumn<bool>("tryPasses");
        QTest::newRow("the try passes: editable") << true;
        QTest::newRow("the try fails: read-only with the reason") << false;
    }

    void anEditorOpensATriedBodyReadOnlyUntilItIsShown()
    {
        QFETCH(bool, tryPasses);
        ProcessBodyTryRoad::Limits limits;
        // A budget of 0 makes the helper's try fail; the passing row keeps the usual limits.
        if (!tryPasses)
            limits.budgetMs = 0;
        const ProcessBodyTryRoad road = Helper(limits);
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        // Within the bound of one list, which an editor keeps whole.
        const QString body = QStringLiteral("<ul>") + QStringLiteral("<li>Quarterly <b>figures</b>").repeated(500);
        // The editor starts the try when it is built: the pane is being tried and is read-only
        // before any event loop runs.
        DocumentEditorView editor(Document(body));
        auto* pane = editor.findChild<AbstractTextReader*>();
        QVERIFY(pane != nullptr);
        QVERIFY(pane->receivedBodyBeingTried());
        QVERIFY(pane->isReadOnly());
        QCOMPARE(pane->toPlainText(), AbstractTextReader::bodyBeingReadText());
        QVERIFY(WaitShown(pane));
        QVERIFY(pane->toPlainText().startsWith(QStringLiteral("Quarterly figures")));
        // The pane stays read-only only when the try failed.
        QCOMPARE(pane->isReadOnly(), !tryPasses);
        // Putting the tried body in place does not count as an edit.
        QVERIFY(!pane->document()->isModified());
        if (tryPasses) {
            QVERIFY(pane->notEditableReason().isEmpty());
            QVERIFY(Notice(&editor).isEmpty());
            QVERIFY(AnyBold(pane->document()));
        } else {
            // Shown whole, without its formatting.
            const QString reason = QStringLiteral(
                "This text is shown without its formatting, which could not be read in time: it cannot be changed "
                "or saved here.");
            // The same reason is kept by the pane and shown in the editor's notice label.
            QCOMPARE(pane->notEditableReason(), reason);
            QCOMPARE(Notice(&editor), reason);
            QCOMPARE(LastLine(pane), AbstractTextReader::bodyShownAsPlainTextLine());
        }
    }

    // The revision history takes the pane while the body is tried: back
    // from it, the body is shown, not the words that it is being read.
    void aBodyTriedWhileTheRevisionsAreShownIsShownOnReturn()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        const QString body = QStringLiteral("<ul>") + QStringLiteral("<li>Quarterly <b>figures</b>").repeated(500);
        DocumentEditorView editor(Document(body));
        auto* pane = editor.findChild<AbstractTextReader*>();
        QVERIFY(pane != nullptr && pane->receivedBodyBeingTried());
        auto* process = pane->findChild<QProcess*>();
        QVERIFY(process != nullptr);
        QSignalSpy finished(process, &QProcess::finished);
        // The history dock's toggle action shows the revision history, which takes the pane while
        // the body is tried.
        QAction* history = editor.findChild<QDockWidget*>(QStringLiteral("revisionHistoryDockWidget"))->toggleViewAction();
        QVERIFY(history->isEnabled());
        history->trigger();
        QVERIFY(pane->document() != nullptr);
        // The try ends while the history holds the pane.
        QVERIFY(finished.wait(120000));
        // Runs the deletions posted so far, as the event loop would before the user's next action.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Back from the history; the pane must now show the tried body rather than the being-read
        // text.
        history->trigger();
        QVERIFY(WaitShown(pane));
        QVERIFY(pane->toPlainText().startsWith(QStringLiteral("Quarterly figures")));
        // The try passed, so the body is editable, gives no reason and is not marked as modified.
        QVERIFY(!pane->isReadOnly());
        QVERIFY(pane->notEditableReason().isEmpty());
        QVERIFY(!pane->document()->isModified());
    }

private:
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    NoExchange m_exchanger;
    std::optional<testing_support::ScopedOverride<OffBusExchange>> m_exchangeOverride;
};

QTEST_MAIN(BodyTriesTest)
#include "bodytries_test.moc"
