// Received bodies that the pre-scan cannot vouch for, tried in the real
// helper process before a pane lays them out: the pane says the body is being
// read, then shows it whole when the try passes, and as plain text with the
// closing line when it does not (over the budget, killed by its CPU or memory
// limit, timed out, crashed, failed or missing); a window closed meanwhile
// ends the process and reaps it; an editor opens a body whose try failed
// read-only with the reason. Each try takes a process started ahead of it.
// The child runs apart from the client (its own empty folder, a small
// environment, no file a body names opened), dies with it, a child held
// before its exec holds nothing, and the stop road kills what runs.
// Every wait is for the child's end, which its own CPU limit bounds.
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <memory>
#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstracttextreader.h"
#include "bodytry.h"
#include "bodytryroad.h"
#include "documenteditorview.h"
#include "freedmemory.h"
#include "helperprocess.h"
#include "htmlbounds.h"
#include "keyfixtures.h"
#include "chainwindow.h"
#include "messageviewer.h"
#include "openwatch.h"
#include "offbusexchange.h"
#include "processbodytryroad.h"
#include "receivedplaintext.h"
#include "registry.h"
#include "scopedoverride.h"
#include "startup.h"
#include "temporarysettings.h"
#include "textreader.h"
#include "unhurriedtries.h"

namespace {

const int MY_ID = 5;

// Unclosed paragraphs and a bold run: ordinary text, but not as the
// program's editors write it.
const QString Ordinary = QStringLiteral("<p>Quarterly <b>figures</b> are in<p>the second half follows");

// Far more than a second of the toolkit's time: anchors left open.
QString Costly()
{
    return QStringLiteral("<a href=\"x\">w").repeated(80000);
}

using chainwindow::ChainWindow;
using chainwindow::NoExchange;

ProcessBodyTryRoad Helper(const ProcessBodyTryRoad::Limits& limits = testing_support::UnhurriedTries())
{
    return ProcessBodyTryRoad(QStringLiteral(QUILLON_BODYTRY), {}, limits);
}

bool WaitShown(AbstractTextReader* pane)
{
    if (!pane->receivedBodyBeingTried())
        return true;
    QSignalSpy shown(pane, &AbstractTextReader::receivedBodyShown);
    // Only a hang reaches it: a try expected to fail is ended by the limit
    // its test sets, and one expected to pass has no limit of time it meets.
    return shown.wait(120000);
}

QString LastLine(const QTextEdit* pane)
{
    return pane->document()->lastBlock().text();
}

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

// The process's resident memory, from the system.
long long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

QStringList* Warnings = nullptr;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg && Warnings != nullptr && message.startsWith(QLatin1String("The try of a received body")))
        *Warnings << message;
}

// The notice over a pane while its body is tried, empty when none stands.
QString NoticeOver(const QTextEdit* pane)
{
    const auto* label = pane->findChild<QLabel*>(QStringLiteral("bodyBeingReadNotice"));
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}

QString Notice(const QWidget* window)
{
    const auto* label = window->findChild<QLabel*>(QStringLiteral("failureNotice"));
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}

// The client's side of aTryEndsWithTheClient: starts a try that its limits
// would end only after a long while, says the child's id and waits.
int StartATry(int argc, char** argv)
{
    QApplication application(argc, argv);
    ProcessBodyTryRoad::Limits limits;
    limits.cpuLimitSeconds = 100;
    limits.timeoutMs = 600000;
    const ProcessBodyTryRoad road(QStringLiteral("/bin/sh"), {"-c", "while :; do :; done"}, limits);
    const std::unique_ptr<BodyTry> running = road.start({Ordinary, false, 600}, [](bool) { QCoreApplication::exit(1); });
    const auto* process = running != nullptr ? running->findChild<HelperProcess*>() : nullptr;
    if (process == nullptr)
        return 2;
    // Once it runs the program: before, the child would find its client
    // gone and end of itself.
    QObject::connect(process, &HelperProcess::started, process, [process] {
        std::printf("%lld\n", static_cast<long long>(process->processId()));
        std::fflush(stdout);
    });
    return application.exec();
}

} // namespace

class BodyTriesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(keyfixtures::InstallEnglishCatalogue());
        QVERIFY(QFileInfo(QStringLiteral(QUILLON_BODYTRY)).isExecutable());
    }

    void init()
    {
        kvis::data::User user;
        user.set_user_id(MY_ID);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
        m_settings = std::make_unique<testing_support::TemporarySettings>();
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
        const BodyTryRoad& installed = BodyTryRoad::current();
        BodyTryRoad::setCurrent(nullptr);
        const auto* road = dynamic_cast<const ProcessBodyTryRoad*>(&BodyTryRoad::current());
        BodyTryRoad::setCurrent(&installed);
        QVERIFY(road != nullptr);
        QCOMPARE(road->program(), QDir(QCoreApplication::applicationDirPath()).filePath("quillon-bodytry"));
        QVERIFY(QFileInfo(QDir(QStringLiteral(QUILLON_CLIENT_DIR)).filePath("quillon-bodytry")).isExecutable());
    }

    // The limits the program gives its tries, read from the road it
    // installs and from the system's limits its child runs under: every
    // other test sets its own.
    void theProgramGivesItsTriesItsLimits()
    {
        const BodyTryRoad& installed = BodyTryRoad::current();
        BodyTryRoad::setCurrent(nullptr);
        const auto* road = dynamic_cast<const ProcessBodyTryRoad*>(&BodyTryRoad::current());
        QVERIFY(road != nullptr);
        const ProcessBodyTryRoad::Limits& limits = road->limits();
        QCOMPARE(limits.budgetRatio, 20);
        QCOMPARE(limits.peakGrowthKiB, 256LL * 1024);
        QCOMPARE(limits.cpuLimitSeconds, 3);
        QCOMPARE(limits.dataLimitKiB, 512LL * 1024);
        QCOMPARE(limits.timeoutMs, 20000);
        // The child as the road starts it, held just before its exec, where
        // its limits are set.
        HelperProcess::setStopBeforeExec(true);
        road->prepare();
        HelperProcess::setStopBeforeExec(false);
        const pid_t pid = road->spareProcessId();
        BodyTryRoad::setCurrent(&installed);
        QVERIFY(pid > 0);
        siginfo_t stopped{};
        QCOMPARE(::waitid(P_PID, static_cast<id_t>(pid), &stopped, WSTOPPED | WNOWAIT), 0);
        QFile file(QStringLiteral("/proc/%1/limits").arg(pid));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString systemLimits = QString::fromLatin1(file.readAll());
        ::kill(pid, SIGKILL);
        const auto limit = [&systemLimits](const char* name) {
            const QRegularExpressionMatch match
                = QRegularExpression(QStringLiteral("^%1\\s+(\\S+)\\s+(\\S+)").arg(QLatin1String(name)),
                                     QRegularExpression::MultilineOption)
                      .match(systemLimits);
            return match.captured(1) + QLatin1Char(' ') + match.captured(2);
        };
        QCOMPARE(limit("Max cpu time"), QStringLiteral("3 4"));
        if (ProcessBodyTryRoad::limitsData())
            QCOMPARE(limit("Max data size"), QStringLiteral("536870912 536870912"));
        QCOMPARE(limit("Max core file size"), QStringLiteral("0 0"));
    }

    // What the helper writes back is read up to 4 KiB: an answer longer
    // than that is no answer, whatever figures it holds, and the child
    // writing it is not held.
    void theHelpersAnswerIsReadUpTo4KiB_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("asWritten");
        QTest::newRow("4 096 bytes") << 4096 << true;
        QTest::newRow("4 097 bytes") << 4097 << false;
        QTest::newRow("200 000 bytes") << 200000 << false;
    }

    void theHelpersAnswerIsReadUpTo4KiB()
    {
        QFETCH(int, bytes);
        QFETCH(bool, asWritten);
        // The figures last, after a line of filler.
        const QString figures = QStringLiteral("laid-out 1\ncpu-ms 1\npeak-growth-kib 1\nyardstick-ms 1\n");
        const QString script = QStringLiteral("head -c %1 /dev/zero | tr '\\0' x; printf '\\n%2'")
                                   .arg(bytes - figures.size() - 1)
                                   .arg(QString(figures).replace(QLatin1String("\n"), QLatin1String("\\n")));
        const ProcessBodyTryRoad road(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script},
                                      testing_support::UnhurriedTries());
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        if (!asWritten)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^The try of a received body found the body over its budget")));
        ChainWindow window;
        window.show(Ordinary);
        QVERIFY(WaitShown(window.pane()));
        QCOMPARE(AnyBold(window.pane()->document()), asWritten);
        QCOMPARE(LastLine(window.pane()) == AbstractTextReader::bodyShownAsPlainTextLine(), !asWritten);
    }

    // Each try takes the process started ahead of it, and leaves another
    // for the next: a click waits for no start, the first included.
    void aTryTakesTheProcessStartedAheadOfIt()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        QCOMPARE(road.spareProcessId(), 0);
        road.prepare();
        const pid_t first = road.spareProcessId();
        QVERIFY(first > 0);
        // One waits at a time.
        road.prepare();
        QCOMPARE(road.spareProcessId(), first);
        window.show(Ordinary);
        auto* firstProcess = window.pane()->findChild<HelperProcess*>();
        QVERIFY(firstProcess != nullptr);
        QCOMPARE(firstProcess->processId(), first);
        const pid_t ahead = road.spareProcessId();
        QVERIFY(ahead > 0 && ahead != first);
        QVERIFY(WaitShown(window.pane()));
        QCOMPARE(road.spareProcessId(), ahead);
        // The first try, and its process, gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.show(Ordinary + QStringLiteral("<p>and a <b>third</b>"));
        auto* process = window.pane()->findChild<HelperProcess*>();
        QVERIFY(process != nullptr);
        QCOMPARE(process->processId(), ahead);
        QVERIFY(road.spareProcessId() > 0 && road.spareProcessId() != ahead);
        QVERIFY(WaitShown(window.pane()));
        QVERIFY(window.pane()->toPlainText().endsWith(QStringLiteral("and a third")));
        QVERIFY(AnyBold(window.pane()->document()));
    }

    void aBodyThePrescanVouchesForIsShownAtOnce()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        window.show(QStringLiteral("<p>Quarterly figures</p>"));
        QVERIFY(!window.pane()->receivedBodyBeingTried());
        QCOMPARE(window.pane()->toPlainText(), QStringLiteral("Quarterly figures"));
    }

    void anOrdinaryBodyIsShownWholeAfterItsTry()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        window.pane()->setReadOnly(false);
        const Qt::TextInteractionFlags before = window.pane()->textInteractionFlags();
        window.show(Ordinary);
        QVERIFY(window.pane()->receivedBodyBeingTried());
        QCOMPARE(NoticeOver(window.pane()), AbstractTextReader::bodyBeingReadText());
        QVERIFY(window.pane()->toPlainText().isEmpty());
        QVERIFY(window.pane()->isReadOnly());
        QVERIFY(WaitShown(window.pane()));
        QCOMPARE(window.pane()->toPlainText(),
                 QStringLiteral("Quarterly figures are in\nthe second half follows"));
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
        QTest::addColumn<int>("budgetRatio");
        QTest::addColumn<int>("cpuLimitSeconds");
        QTest::addColumn<long long>("peakGrowthKiB");
        QTest::addColumn<long long>("dataLimitKiB");
        QTest::addColumn<int>("timeoutMs");
        // How the try says it failed: each row fails for its own reason.
        QTest::addColumn<QString>("reason");
        // No row meets a limit of time but its own: a slow start of the
        // helper in an instrumented build would end it for another reason.
        const ProcessBodyTryRoad::Limits usual = testing_support::UnhurriedTries();
        // Where a limit of the system is to end the child, the wall-clock
        // time-out only guards against a hang: a row that reaches it fails.
        const int guard = 120000;
        const QString helper = QStringLiteral(QUILLON_BODYTRY);
        const QString list = QStringLiteral("<ul>") + QStringLiteral("<li>Quarterly <b>figures</b>").repeated(2000);
        QTest::newRow("over the budget it is given")
            << helper << QStringList() << list << 0 << usual.cpuLimitSeconds << usual.peakGrowthKiB
            << usual.dataLimitKiB << usual.timeoutMs << "ended with exit code 3";
        // The helper's own count or the client's reading of its figures,
        // whichever the allocator of the build makes see the growth first:
        // the client's alone is processbodytry_tests' table.
        QTest::newRow("over the memory growth it may take")
            << helper << QStringList() << list << usual.budgetRatio << usual.cpuLimitSeconds << 1LL
            << usual.dataLimitKiB << usual.timeoutMs << "found the body over its budget|ended with exit code 3";
        // A try that never ends of itself, whatever the bounds make of a body.
        QTest::newRow("killed by its CPU limit")
            << QStringLiteral("/bin/sh") << QStringList{"-c", "while :; do :; done"} << Costly() << usual.budgetRatio << 1
            << usual.peakGrowthKiB << usual.dataLimitKiB << guard << "was ended by SIG(XCPU|KILL)";
        if (ProcessBodyTryRoad::limitsData())
            QTest::newRow("stopped by its memory limit")
                << helper << QStringList() << list << usual.budgetRatio << usual.cpuLimitSeconds << usual.peakGrowthKiB
                << 16LL * 1024 << guard << "(was ended by SIG(ABRT|SEGV|BUS)|ended with exit code 4)";
        QTest::newRow("not done in time") << helper << QStringList() << list << usual.budgetRatio
                                          << usual.cpuLimitSeconds << usual.peakGrowthKiB << usual.dataLimitKiB << 0
                                          << "gave no answer within 0 ms";
        QTest::newRow("crashes") << QStringLiteral("/bin/sh") << QStringList{"-c", "kill -SEGV $$"} << list
                                 << usual.budgetRatio << usual.cpuLimitSeconds << usual.peakGrowthKiB
                                 << usual.dataLimitKiB << usual.timeoutMs << "was ended by SIGSEGV";
        QTest::newRow("fails") << QStringLiteral("/bin/false") << QStringList() << list << usual.budgetRatio
                               << usual.cpuLimitSeconds << usual.peakGrowthKiB << usual.dataLimitKiB
                               << usual.timeoutMs << "ended with exit code 1";
        // Every figure within its budget: only the exit code says no.
        QTest::newRow("says it was laid out, and ends badly")
            << QStringLiteral("/bin/sh")
            << QStringList{"-c", "echo laid-out 1; echo cpu-ms 1; echo peak-growth-kib 1; echo yardstick-ms 40; exit 3"}
            << list
            << usual.budgetRatio << usual.cpuLimitSeconds << usual.peakGrowthKiB << usual.dataLimitKiB
            << usual.timeoutMs << "ended with exit code 3";
        QTest::newRow("missing") << QDir::temp().filePath(QStringLiteral("no-such-quillon-bodytry"))
                                 << QStringList() << list << usual.budgetRatio << usual.cpuLimitSeconds
                                 << usual.peakGrowthKiB << usual.dataLimitKiB << usual.timeoutMs
                                 << "could not be started";
    }

    void aBodyWhoseTryFailsIsShownAsPlainTextWithTheClosingLine()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, body);
        ProcessBodyTryRoad::Limits limits;
        QFETCH(int, budgetRatio);
        QFETCH(int, cpuLimitSeconds);
        QFETCH(long long, peakGrowthKiB);
        QFETCH(long long, dataLimitKiB);
        QFETCH(int, timeoutMs);
        QFETCH(QString, reason);
        limits.budgetRatio = budgetRatio;
        limits.cpuLimitSeconds = cpuLimitSeconds;
        limits.peakGrowthKiB = peakGrowthKiB;
        limits.dataLimitKiB = dataLimitKiB;
        limits.timeoutMs = timeoutMs;
        const ProcessBodyTryRoad road(program, arguments, limits);
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The try of a received body (%1)[.]")
                                                                  .arg(reason)));
        ChainWindow window;
        window.show(body);
        QVERIFY(WaitShown(window.pane()));
        const QString text = window.pane()->toPlainText();
        QVERIFY(text.startsWith(body.startsWith(QLatin1String("<ul>")) ? QStringLiteral("Quarterly figures\n")
                                                                       : QStringLiteral("wwww")));
        // The line of a body shown in part only when text was left out.
        bool whole = true;
        ReceivedPlainText::of(body, whole);
        QCOMPARE(LastLine(window.pane()),
                 whole ? AbstractTextReader::bodyShownAsPlainTextLine() : HtmlBounds::partialBodyLine());
        // Not one tag of the body was read as markup.
        QVERIFY(!AnyBold(window.pane()->document()));
        QVERIFY(window.pane()->document()->allFormats().size() < 8);
    }

    // Plain text costs little to lay out: a log whose try fails is shown
    // whole within the bytes of a body, in few blocks, however many lines it
    // has, and its prints read the same.
    void aLogWhoseTryFailsIsShownWholeAsPlainText()
    {
        const ProcessBodyTryRoad road(QStringLiteral("/bin/false"), {}, testing_support::UnhurriedTries());
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The try of a received body ended with exit code 1")));
        const int count = 116440;
        QString log = QStringLiteral("<pre>");
        for (int line = 1; line <= count; ++line)
            log += QStringLiteral("%1\n").arg(line);
        log += QStringLiteral("</pre>");
        QVERIFY(log.toUtf8().size() <= HtmlBounds::MAX_BYTES);
        ChainWindow window;
        window.show(log);
        QVERIFY(WaitShown(window.pane()));
        const QStringList lines = window.pane()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), count + 1);
        QCOMPARE(lines.front(), QStringLiteral("1"));
        QCOMPARE(lines[count - 1], QString::number(count));
        QCOMPARE(lines.back(), AbstractTextReader::bodyShownAsPlainTextLine());
        QVERIFY(window.pane()->document()->blockCount() <= log.size() / (HtmlBounds::MAX_BLOCK_CHARACTERS / 2) + 2);
        for (QTextBlock block = window.pane()->document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() <= HtmlBounds::MAX_BLOCK_CHARACTERS + 1);
    }

    // The helper's growth is judged as the process reached it, from its
    // start, the toolkit's own memory included: the client's machine pays
    // all of it while the try runs. A body that takes the helper past the
    // product's bound of memory is never shown as written.
    void aBodyPastTheMemoryOfATryIsNeverShownAsWritten()
    {
        // The product's bounds of memory; no limit of time.
        const ProcessBodyTryRoad::Limits limits = testing_support::UnhurriedTries();
        QCOMPARE(limits.peakGrowthKiB, ProcessBodyTryRoad::Limits().peakGrowthKiB);
        const ProcessBodyTryRoad road = Helper(limits);
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The try of a received body found the body over its budget")));
        const QString body = QStringLiteral("<pre>") + QStringLiteral("\taa<br>").repeated((1024 * 1024 - 5) / 7);
        ChainWindow window;
        window.show(body);
        QVERIFY(window.pane()->receivedBodyBeingTried());
        QVERIFY(WaitShown(window.pane()));
        QCOMPARE(LastLine(window.pane()), AbstractTextReader::bodyShownAsPlainTextLine());
    }

    // A body is set against a bare read of a mebibyte of plain text in the
    // same process: within the ratio it is shown as written, however loaded
    // the machine that slows both; past it (or without a ratio) as plain
    // text.
    void aBodyIsSetAgainstAReadOfPlainText_data()
    {
        QTest::addColumn<int>("budgetRatio");
        QTest::addColumn<bool>("asWritten");
        QTest::newRow("within a thousand reads") << 1000 << true;
        QTest::newRow("no ratio") << 0 << false;
    }

    void aBodyIsSetAgainstAReadOfPlainText()
    {
        QFETCH(int, budgetRatio);
        QFETCH(bool, asWritten);
        // Only the ratio decides: the bare read of a mebibyte that follows
        // takes seconds of CPU in an instrumented build.
        ProcessBodyTryRoad::Limits limits = testing_support::UnhurriedTries();
        limits.budgetRatio = budgetRatio;
        const ProcessBodyTryRoad road = Helper(limits);
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        if (!asWritten)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The try of a received body ended with exit code 3")));
        const QString list = QStringLiteral("<ul>") + QStringLiteral("<li>Quarterly <b>figures</b>").repeated(2000);
        ChainWindow window;
        window.show(list);
        QVERIFY(window.pane()->receivedBodyBeingTried());
        QVERIFY(WaitShown(window.pane()));
        QVERIFY(window.pane()->toPlainText().startsWith(QStringLiteral("Quarterly figures\n")));
        QCOMPARE(AnyBold(window.pane()->document()), asWritten);
        QCOMPARE(LastLine(window.pane()) == AbstractTextReader::bodyShownAsPlainTextLine(), !asWritten);
    }

    // A child held between its fork and its exec (a debugger, job control)
    // holds nothing of the window: the body is shown as being read at once,
    // and the try fails at its time-out.
    void aChildHeldBeforeItsExecDoesNotHoldTheWindow()
    {
        ProcessBodyTryRoad::Limits limits;
        limits.timeoutMs = 0;
        const ProcessBodyTryRoad road = Helper(limits);
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        HelperProcess::setStopBeforeExec(true);
        ChainWindow window;
        window.show(Ordinary);
        HelperProcess::setStopBeforeExec(false);
        QVERIFY(window.pane()->receivedBodyBeingTried());
        auto* process = window.pane()->findChild<HelperProcess*>();
        QVERIFY(process != nullptr && process->processId() > 0);
        // The child did stop before its exec, and is left stopped.
        siginfo_t stopped{};
        QCOMPARE(::waitid(P_PID, static_cast<id_t>(process->processId()), &stopped, WSTOPPED | WNOWAIT), 0);
        QCOMPARE(stopped.si_code, CLD_STOPPED);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The try of a received body gave no answer")));
        QVERIFY(WaitShown(window.pane()));
        QCOMPARE(LastLine(window.pane()), AbstractTextReader::bodyShownAsPlainTextLine());
    }

    // A helper killed or stopped from outside before it read the request
    // says nothing of the body: the body is tried once more, in a process
    // of its own, and shown as written.
    void aTryEndedFromOutsideBeforeItReadTheBodyIsTriedOnceMore_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("killed") << false;
        QTest::newRow("the waiting process stopped") << true;
    }

    void aTryEndedFromOutsideBeforeItReadTheBodyIsTriedOnceMore()
    {
        QFETCH(bool, stopped);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString flag = QDir(folder.path()).filePath(QStringLiteral("killed-once"));
        // The first process given a request is killed once it has its
        // first line, before the helper could read it; the others hand the
        // whole request to the helper. Judged on the request, not on which
        // process starts first: the spare made beside a try may start first.
        const ProcessBodyTryRoad road(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("read -r line || exit 1; if mkdir \"$1\" 2>/dev/null; then kill -KILL $$; fi; "
                            "{ printf '%s\\n' \"$line\"; cat; } | \"$2\""),
             QStringLiteral("sh"), flag, QStringLiteral(QUILLON_BODYTRY)},
            testing_support::UnhurriedTries());
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        const QString expected = QStringLiteral("was ended by SIGKILL before it read the body");
        if (stopped) {
            // Never killed by itself: the process waiting for the next try
            // is stopped.
            QVERIFY(QDir().mkdir(flag));
            road.prepare();
            const pid_t waiting = road.spareProcessId();
            QVERIFY(waiting > 0);
            QCOMPARE(::kill(waiting, SIGSTOP), 0);
            siginfo_t state{};
            QCOMPARE(::waitid(P_PID, static_cast<id_t>(waiting), &state, WSTOPPED | WNOWAIT), 0);
        } else {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The try of a received body %1").arg(expected)));
        }
        ChainWindow window;
        window.show(Ordinary);
        QVERIFY(window.pane()->receivedBodyBeingTried());
        QVERIFY(WaitShown(window.pane()));
        QVERIFY(AnyBold(window.pane()->document()));
        QVERIFY(LastLine(window.pane()) != AbstractTextReader::bodyShownAsPlainTextLine());
    }

    // The client keeps the memory it frees for its next window, up to a
    // ceiling: once the window of a large body closes, what its pane took
    // past that goes back to the system (counted in resident pages).
    void theMemoryOfAClosedWindowsBodyGoesBack()
    {
        if (!startup::KeepFreedMemory())
            QSKIP("the C library's allocator is not in use (a sanitizer's is)");
        // Laid out where it stands (the in-place road of this program).
        const QString body = QStringLiteral("<pre>") + QStringLiteral("\taa<br>").repeated(1024 * 1024 / 8);
        const long long before = ResidentKiB();
        long long held = 0;
        {
            ChainWindow window;
            window.show(body);
            QVERIFY(!window.pane()->receivedBodyBeingTried());
            window.pane()->document()->documentLayout()->documentSize();
            held = ResidentKiB() - before;
        }
        const long long kept = freedmemory::KEPT_FREE_BYTES / 1024;
        // The pane took more than is kept, and kept it once freed.
        QVERIFY2(held > kept + 64 * 1024, qPrintable(QString::number(held)));
        QVERIFY2(ResidentKiB() - before > kept, qPrintable(QString::number(ResidentKiB() - before)));
        QCoreApplication::sendPostedEvents();
        const long long left = ResidentKiB() - before;
        QVERIFY2(left <= kept + 16 * 1024, qPrintable(QStringLiteral("%1 KiB of %2").arg(left).arg(held)));
    }

    // The child reads no file a body names, in the client's folder or
    // elsewhere: the names resolve as in the window, and the toolkit's own
    // loading is never reached. A FIFO would hold it until its time-out.
    void aTriedBodyOpensNoFileItNames()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (const char* name : {"picture.png", "qrc:picture.png", "data:picture.png", "picture", "picture.png.png"})
            QVERIFY(picture.save(dir.filePath(QString::fromLatin1(name)), "PNG"));
        QFile secret(dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("hush\n") == 5);
        secret.close();
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        testing_support::OpenWatch opens;
        QVERIFY(opens.watch(folder.path(), QStringLiteral("folder")));

        QString body = QStringLiteral("<p>Pictures <b>named</b><p>");
        for (const QString& name : {dir.filePath(QStringLiteral("picture.png")), QStringLiteral("picture.png"),
                                    QStringLiteral("picture"), QStringLiteral("file://") + dir.filePath("picture.png"),
                                    QStringLiteral("qrc:picture.png"), QStringLiteral("data:picture.png"),
                                    dir.filePath(QStringLiteral("secret.txt")), dir.filePath(QStringLiteral("fifo")),
                                    QStringLiteral("fifo")})
            body += QStringLiteral("<img src=\"%1\" width=\"20\" height=\"20\">").arg(name);
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        window.show(body);
        QVERIFY(window.pane()->receivedBodyBeingTried());
        const bool shown = WaitShown(window.pane());
        QDir::setCurrent(before);
        QVERIFY(shown);
        QVERIFY(AnyBold(window.pane()->document()));
        QVERIFY(LastLine(window.pane()) != HtmlBounds::partialBodyLine());
        QCOMPARE(opens.opened(), QStringList());
    }

    // The child runs in an empty folder of its own, with only what laying
    // text out reads of the environment; what it writes on its standard
    // error begins the warning of a try that fails.
    void theChildRunsApartAndItsErrorsAreKept()
    {
        qputenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE", "hush-hush");
        qputenv("QUILLON_SERVER_ADDRESS", "192.0.2.1");
        const ProcessBodyTryRoad road(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("exec 1>&2; echo folder: *; echo x > probe; [ -e probe ] && echo written; env; exit 5")}, ProcessBodyTryRoad::Limits());
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        QStringList warnings;
        Warnings = &warnings;
        const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
        ChainWindow window;
        window.show(Ordinary);
        const bool shown = WaitShown(window.pane());
        qInstallMessageHandler(previous);
        Warnings = nullptr;
        qunsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        qunsetenv("QUILLON_SERVER_ADDRESS");
        QVERIFY(shown);
        QCOMPARE(warnings.size(), 1);
        const QString warning = warnings.front();
        QVERIFY2(warning.startsWith(QStringLiteral("The try of a received body ended with exit code 5. It wrote:\n")),
                 qPrintable(warning));
        // An empty folder (the pattern stays as it is) where nothing can be
        // written.
        QVERIFY2(warning.contains(QStringLiteral("folder: *\n")), qPrintable(warning));
        QVERIFY2(!warning.contains(QStringLiteral("written")), qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("QT_QPA_PLATFORM=offscreen\n")), qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("FONTCONFIG_FILE=")), qPrintable(warning));
        QVERIFY2(!warning.contains(QStringLiteral("QUILLON")), qPrintable(warning));
        QVERIFY2(!warning.contains(QStringLiteral("hush")), qPrintable(warning));
        QVERIFY2(!warning.contains(QStringLiteral("\nPATH=")), qPrintable(warning));
    }

    // A client that is killed, and so cannot end its tries itself, takes
    // them with it: the test takes in the orphans of the client it starts,
    // which starts a try that would run for a long while.
    void aTryEndsWithTheClient()
    {
        QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        QProcess client;
        client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-a-try")});
        // Bounds that only stop a test that would hang.
        while (!client.canReadLine() && client.waitForReadyRead(60000)) {
        }
        const qint64 pid = client.readLine().trimmed().toLongLong();
        QVERIFY(pid > 0);
        client.kill();
        QVERIFY(client.waitForFinished(60000));
        int status = 0;
        const pid_t reaped = ::waitpid(static_cast<pid_t>(pid), &status, 0);
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        QCOMPARE(reaped, static_cast<pid_t>(pid));
        // Ended with the client, by its parent-death signal; on a loaded
        // machine the broken pipe to the killed client may come first.
        QVERIFY(WIFSIGNALED(status));
        QVERIFY2(WTERMSIG(status) == SIGKILL || WTERMSIG(status) == SIGPIPE, qPrintable(QString::number(WTERMSIG(status))));
    }

    // The stop road kills the tries still running before the client ends.
    void theStopRoadKillsTheTriesRunning()
    {
        ProcessBodyTryRoad::Limits limits;
        // Neither limit would end it while the test runs.
        limits.cpuLimitSeconds = 3600;
        limits.timeoutMs = 120000;
        // It says it read the request: killed, it is not tried again.
        const ProcessBodyTryRoad road(QStringLiteral("/bin/sh"), {"-c", "echo request-read 1; while :; do :; done"},
                                      limits);
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow first;
        ChainWindow second;
        first.show(Ordinary);
        second.show(Costly());
        QVERIFY(first.pane()->receivedBodyBeingTried() && second.pane()->receivedBodyBeingTried());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The try of a received body was ended by SIGKILL")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The try of a received body was ended by SIGKILL")));
        HelperProcess::killAll();
        QVERIFY(WaitShown(first.pane()));
        QVERIFY(WaitShown(second.pane()));
        QCOMPARE(LastLine(first.pane()), AbstractTextReader::bodyShownAsPlainTextLine());
        QCOMPARE(LastLine(second.pane()), AbstractTextReader::bodyShownAsPlainTextLine());
    }

    void aWindowClosedDuringATryEndsItsProcess()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        auto window = std::make_unique<ChainWindow>();
        window->show(Costly());
        auto* process = window->pane()->findChild<HelperProcess*>();
        QVERIFY(process != nullptr);
        const qint64 pid = process->processId();
        QVERIFY(pid > 0);
        QVERIFY(QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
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
        auto* process = window.pane()->findChild<HelperProcess*>();
        QVERIFY(process != nullptr && process->processId() > 0);
        const qint64 pid = process->processId();
        window.show(Ordinary);
        QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
        QVERIFY(WaitShown(window.pane()));
        QVERIFY(window.pane()->toPlainText().startsWith(QStringLiteral("Quarterly figures")));
    }

    // The browser clears its preview when the selection changes: the
    // message left, its try ends at once, as when the pane is given other
    // text by any road.
    void aPaneClearedOrGivenOtherTextDuringATryEndsIt_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("after");
        QTest::newRow("cleared") << 0 << QString();
        QTest::newRow("given plain text") << 1 << QStringLiteral("Another message");
        QTest::newRow("given HTML") << 2 << QStringLiteral("Another message");
        QTest::newRow("its document cleared") << 3 << QString();
    }

    void aPaneClearedOrGivenOtherTextDuringATryEndsIt()
    {
        QFETCH(int, road);
        QFETCH(QString, after);
        const ProcessBodyTryRoad tries = Helper();
        testing_support::ScopedOverride<BodyTryRoad> installed(tries);
        ChainWindow window;
        const Qt::TextInteractionFlags before = window.pane()->textInteractionFlags();
        window.show(Costly());
        auto* process = window.pane()->findChild<HelperProcess*>();
        QVERIFY(process != nullptr && process->processId() > 0);
        const qint64 pid = process->processId();
        switch (road) {
        case 0:
            window.pane()->clear();
            break;
        case 1:
            window.pane()->setPlainText(after);
            break;
        case 2:
            window.pane()->setHtml(QStringLiteral("<p>") + after);
            break;
        default:
            window.pane()->document()->clear();
            break;
        }
        // Killed and reaped.
        QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
        QVERIFY(!window.pane()->receivedBodyBeingTried());
        QVERIFY(NoticeOver(window.pane()).isEmpty());
        QCOMPARE(window.pane()->toPlainText(), after);
        QCOMPARE(window.pane()->textInteractionFlags(), before);
    }

    // What the pane says while a body is tried stands outside the body's
    // document: a body whose text is those words is the body, shown as
    // such, and no notice stands over it.
    void aBodyCannotPassForTheNoticeThatItIsBeingRead()
    {
        const ProcessBodyTryRoad road = Helper();
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        ChainWindow window;
        const QString sentence = AbstractTextReader::bodyBeingReadText();
        window.show(QStringLiteral("<p>") + sentence.toHtmlEscaped());
        QVERIFY(window.pane()->receivedBodyBeingTried());
        QCOMPARE(NoticeOver(window.pane()), sentence);
        QVERIFY(!window.pane()->toPlainText().contains(sentence));
        QVERIFY(WaitShown(window.pane()));
        QCOMPARE(window.pane()->toPlainText(), sentence);
        QVERIFY(NoticeOver(window.pane()).isEmpty());
        // Shown at once, it is the body as well.
        window.show(QStringLiteral("<p>") + sentence.toHtmlEscaped() + QStringLiteral("</p>"));
        QVERIFY(!window.pane()->receivedBodyBeingTried());
        QVERIFY(NoticeOver(window.pane()).isEmpty());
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
        ProcessBodyTryRoad::Limits limits = testing_support::UnhurriedTries();
        if (!tryPasses)
            limits.budgetRatio = 0;
        const ProcessBodyTryRoad road = Helper(limits);
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        // Within the bound of one list, which an editor keeps whole.
        const QString body = QStringLiteral("<ul>") + QStringLiteral("<li>Quarterly <b>figures</b>").repeated(500);
        DocumentEditorView editor(Document(body));
        auto* pane = editor.findChild<AbstractTextReader*>();
        QVERIFY(pane != nullptr);
        QVERIFY(pane->receivedBodyBeingTried());
        QVERIFY(pane->isReadOnly());
        QCOMPARE(NoticeOver(pane), AbstractTextReader::bodyBeingReadText());
        QVERIFY(WaitShown(pane));
        QVERIFY(NoticeOver(pane).isEmpty());
        QVERIFY(pane->toPlainText().startsWith(QStringLiteral("Quarterly figures")));
        QCOMPARE(pane->isReadOnly(), !tryPasses);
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
        auto* process = pane->findChild<HelperProcess*>();
        QVERIFY(process != nullptr);
        QSignalSpy finished(process, &HelperProcess::finished);
        QAction* history = editor.findChild<QDockWidget*>(QStringLiteral("revisionHistoryDockWidget"))->toggleViewAction();
        QVERIFY(history->isEnabled());
        history->trigger();
        QVERIFY(pane->document() != nullptr);
        QVERIFY(finished.wait(120000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        history->trigger();
        QVERIFY(WaitShown(pane));
        QVERIFY(pane->toPlainText().startsWith(QStringLiteral("Quarterly figures")));
        QVERIFY(!pane->isReadOnly());
        QVERIFY(pane->notEditableReason().isEmpty());
        QVERIFY(!pane->document()->isModified());
    }

private:
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    NoExchange m_exchanger;
    std::optional<testing_support::ScopedOverride<OffBusExchange>> m_exchangeOverride;
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--start-a-try") == 0)
        return StartATry(argc, argv);
    QApplication application(argc, argv);
    BodyTriesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "bodytries_test.moc"
