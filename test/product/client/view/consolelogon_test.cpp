// Log-on and log-off of the console: the reading of log-on replies, and the
// exchanges with a stand-in server through the server component and the
// dispatcher.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

#include "abstractviewwindow.h"
#include "consoletesting.h"
#include "dictionaryentry.h"
#include "failurenotice.h"
#include "insertdictionaryrequest3.pb.h"
#include "messagechannel.h"
#include "offbusexchange.h"
#include "silentpeers.h"
#include "seed.h"
#include "selectdictionaryrequest3.pb.h"
#include "servercomponent.h"
#include "standinserver.h"
#include "temporarysettings.h"
#include "userreader.h"

using namespace consoletest;
using testing_support::ModalDriver;

namespace {

const QString Greeting = QStringLiteral("Log on to access your account.");
const QString NoReplyText = QStringLiteral(
    "No reply was received from the server; please verify the following:<ul><li>Your computer has "
    "network and Internet access</li><li>Your computer has the correct date and time "
    "settings</li><li>The correct Server Name is displayed in Network Settings</li><li>The correct "
    "Server Port number is displayed in Network Settings</li></ul>");
const QString DecryptionText =
    QStringLiteral("Decryption error: please contact your Quillon Administrator.");
const QString ProtocolText = QStringLiteral(
    "Please uninstall this version of the program and install the latest version (you can "
    "download it from <a href=\"https://www.orrelby.com/downloads\">www.orrelby.com/downloads</a>).");

// Bytes that are no valid record: a field that announces more than follows.
const std::string Garbage("\x0a\x05" "ab", 4);

// The console on a bus of its own with the real server component below it.
// The console deletes itself once it was closed.
struct ConsoleOnBus
{
    // Wires both directions of the bus: a request the console emits reaches the server component,
    // and the component's reply comes back into receiveReply. Without the second connection a
    // log-on would be sent but its answer never read.
    ConsoleOnBus() : console(new TestConsole)
    {
        QObject::connect(console, &AbstractMainWindow::deliverRequest, &server,
                         &ServerComponent::receiveRequest);
        QObject::connect(&server, &Component::deliverReply, console,
                         &AbstractMainWindow::receiveReply);
    }
    // The destructor body runs before the members go, so the console is deleted while the server
    // component still exists. If the console already deleted itself after a close, the QPointer is
    // null and deleting null does nothing.
    ~ConsoleOnBus() { delete console.data(); }
    // A copy would hold the same console and delete it a second time.
    ConsoleOnBus(const ConsoleOnBus&) = delete;
    ConsoleOnBus& operator=(const ConsoleOnBus&) = delete;

    // A QPointer, so a test can see the console vanish after its deferred delete runs, as
    // closingTheConsoleIsLoggingOff checks with isNull.
    QPointer<TestConsole> console;
    ServerComponent server;
};

// A view window with unsaved work: it asks before it closes.
class ReluctantWindow : public AbstractViewWindow
{
public:
    // agrees decides whether closeEvent accepts or ignores the close.
    explicit ReluctantWindow(bool agrees) : m_agrees(agrees) {}

    // Counts closeEvent calls; the log-off tests expect exactly one.
    int asked = 0;
    // How many frames the server had read when the question came.
    std::size_t framesWhenAsked = 0;
    const standin::StandinServer* server = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++asked;
        // With no server set, framesWhenAsked stays 0.
        if (server)
            framesWhenAsked = server->receivedRequests().size();
        // Ignoring the event keeps the window open. In otherWindowsCloseFirstAndMayKeepTheSession
        // that makes the console give up the log-off and keep the session.
        if (m_agrees)
            event->accept();
        else
            event->ignore();
    }

private:
    bool m_agrees;
};

std::vector<std::pair<int, int>> Opcodes(const standin::StandinServer& server)
{
    std::vector<std::pair<int, int>> opcodes;
    for (const standin::ReceivedRequest& request : server.receivedRequests())
        opcodes.emplace_back(request.header.majorOpcode, request.header.minorOpcode);
    return opcodes;
}

using Opcodes_t = std::vector<std::pair<int, int>>;

// The caption of a console logged on to the stand-in, with the display name
// of the user record the log-on installed.
QString LoggedOnTitle()
{
    // The name comes from the user record the registry now holds, not from the seed. qFatal ends
    // the whole test program, not only the current test, when either part of the expected name is
    // missing.
    const std::string name = UserReader(TheRegistry().getUser()).displayName();
    if (name.find("Demo") == std::string::npos || name.find("User") == std::string::npos)
        qFatal("unexpected display name %s", name.c_str());
    return QStringLiteral("Console [%1 @ 127.0.0.1]").arg(QString::fromStdString(name));
}

} // namespace

class ConsoleLogonTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The compared box, status and title texts are the English ones, so the catalogue must
        // load before any test runs.
        QVERIFY(InstallEnglishCatalogue());
        // The log-on runs on the built-in keys, which the stand-in knows.
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        // Emplaced once here and reset in cleanupTestCase, so it lives across every test rather
        // than per test. The small dictionary is likewise created once.
        m_timeouts.emplace();
        m_dictionary = std::make_unique<TinyDictionary>();
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        ResetProcessState();
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server->port());
    }

    void cleanup()
    {
        // Closed windows go now, while their settings store is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_server.reset();
        m_settings.reset();
    }

    // Each row gives the reply's minor opcode, both error codes and payload, whether a session is
    // installed first, and what the console must show afterwards.
    void repliesAreReadFlagsFirstThenErrorCodes_data()
    {
        QTest::addColumn<int>("minorOpcode");
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("minorErcode");
        // "empty", "garbage" or the three flags as "nps" letters (n: name
        // found, p: password decoded, s: session inserted; "-" for false).
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("session");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("loggedOn");

        // The icons go into int columns, so they are kept as ints here and compared as ints in the
        // test.
        const int none = QMessageBox::NoIcon;
        const int warning = QMessageBox::Warning;
        const int critical = QMessageBox::Critical;
        const QString console = QStringLiteral("Console");
        const QString loggedOnTitle = QStringLiteral("Console [Demo User @ 127.0.0.1]");

        // A major error code of -1 means no reply. It shows the warning box even when a payload
        // with flags is present.
        QTest::newRow("no reply") << 1 << -1 << 1 << "empty" << false << warning << NoReplyText
                                  << Greeting << console << false;
        QTest::newRow("no reply wins over the flags")
            << 1 << -1 << 1 << "---" << false << warning << NoReplyText << Greeting << console << false;
        // A false flag decides before any error code. Only the first false flag, in name,
        // password, session order, is reported, in the status bar and with no box. For example,
        // "n-s" reports the password although 63 was also set.
        QTest::newRow("name not found") << 1 << 0 << 0 << "---" << false << none << "" << "User name not found."
                                        << console << false;
        QTest::newRow("name not found wins over 90")
            << 1 << 90 << 0 << "---" << false << none << "" << "User name not found." << console << false;
        QTest::newRow("password incorrect")
            << 1 << 0 << 0 << "n--" << false << none << "" << "User password incorrect." << console << false;
        QTest::newRow("password incorrect wins over 63")
            << 1 << 63 << 1 << "n-s" << false << none << "" << "User password incorrect." << console << false;
        QTest::newRow("session not created wins over 82")
            << 1 << 82 << 1 << "np-" << false << none << "" << "User session not created." << console << false;
        // An unparsable payload puts its text in the window title, not the status bar, and shows
        // no box, whether or not a session or an error code is there.
        QTest::newRow("not parsable") << 1 << 0 << 0 << "garbage" << true << none << "" << Greeting
                                      << "Cannot parse reply." << false;
        QTest::newRow("not parsable with an error")
            << 1 << 5 << 0 << "garbage" << false << none << "" << Greeting << "Cannot parse reply." << false;

        // One error code with its expected icon and box text; a null text stands for ProtocolText.
        struct Row
        {
            int major;
            int minor;
            int icon;
            const char* text;
        };
        // Codes not listed by their own row fall into the general text naming both codes. Rows 99
        // and -5 show this, the latter for a negative major code.
        const Row table[] = {
            {3, 0, critical, "Authenticate user database connection error."},
            {4, 0, critical, "Cannot execute a database statement; please contact your Quillon Administrator."},
            {5, 0, critical, "Authenticate user database invalid argument error."},
            {6, 0, critical, "Authenticate user database null pointer error."},
            {7, 3, critical, "Cannot prepare a database statement; please contact your Quillon Administrator."},
            {63, 0, warning, "Incorrect password; please try again."},
            {64, 0, critical, "Bad sequence value: please contact your Quillon Administrator."},
            {80, 0, critical, "Decryption error: please contact your Quillon Administrator."},
            {81, 0, critical, "Encryption error: please contact your Quillon Administrator."},
            {82, 0, critical, "Cannot create a session; please contact your Quillon Administrator."},
            {84, 0, warning, nullptr},
            {85, 0, warning, nullptr},
            {90, 0, warning, "Incorrect user name; please try again."},
            {99, 2, critical, "Authentication failed (with major error code 99 and minor error code 2); "
                              "please contact your Quillon Administrator."},
            {-5, 7, critical, "Authentication failed (with major error code -5 and minor error code 7); "
                              "please contact your Quillon Administrator."},
        };
        // Each table entry gives two rows: one whose flags all hold and one with no payload. Both
        // expect the same box, so once the flags fail nothing, the error code alone decides. For
        // fifteen entries this makes thirty rows.
        for (const Row& row : table) {
            // Codes 84 and 85 have a null text and expect ProtocolText.
            const QString text = row.text ? QString::fromUtf8(row.text) : ProtocolText;
            QTest::newRow(qPrintable(QStringLiteral("flags true, error %1").arg(row.major)))
                << 1 << row.major << row.minor << "nps" << true << row.icon << text << Greeting << console
                << false;
            // Without a payload there are no flags to read: the error code
            // tells what happened.
            QTest::newRow(qPrintable(QStringLiteral("no payload, error %1").arg(row.major)))
                << 1 << row.major << row.minor << "empty" << false << row.icon << text << Greeting << console
                << false;
        }

        // The only rows that log on: error codes 0, all three flags true and a session installed.
        // The row with minor opcode -7 shows the minor opcode is not checked.
        QTest::newRow("success") << 1 << 0 << 0 << "nps" << true << none << ""
                                 << "You have been successfully authenticated." << loggedOnTitle << true;
        QTest::newRow("success with any minor opcode")
            << -7 << 0 << 0 << "nps" << true << none << "" << "You have been successfully authenticated."
            << loggedOnTitle << true;
        // Flags and codes say success, but with no session installed the console refuses with the
        // decryption box and stays logged off.
        QTest::newRow("success without a session")
            << 1 << 0 << 0 << "nps" << false << critical << DecryptionText << Greeting << console << false;
    }

    void repliesAreReadFlagsFirstThenErrorCodes()
    {
        QFETCH(int, minorOpcode);
        QFETCH(int, majorErcode);
        QFETCH(int, minorErcode);
        QFETCH(QString, payload);
        QFETCH(bool, session);
        QFETCH(int, icon);
        QFETCH(QString, boxText);
        QFETCH(QString, status);
        QFETCH(QString, title);
        QFETCH(bool, loggedOn);

        // An empty payload is sent for "empty"; otherwise the letters are read position by
        // position, so "np-" builds a reply with name and password true and session false.
        std::string reply;
        if (payload == QStringLiteral("garbage"))
            reply = Garbage;
        else if (payload != QStringLiteral("empty"))
            reply = LogonReply(payload.at(0) == 'n', payload.at(1) == 'p', payload.at(2) == 's');
        // Installs what the server component would have installed on a decrypted log-on, so the
        // console finds a user and session to accept.
        if (session)
            InstallSession(m_demoId, "Demo", "User");

        ModalDriver driver;
        std::vector<ShownBox> boxes;
        // An answer is queued only for rows that expect a box; the driver checks below cover rows
        // that expect none.
        if (icon != QMessageBox::NoIcon)
            AnswerBox(driver, boxes);
        TestConsole console;
        // Major opcode 3 marks the reply as the log-on's answer; otherRepliesAreNotTheLogOnsAnswer
        // shows other majors are ignored.
        console.receiveReply(3, minorOpcode, std::string(), majorErcode, minorErcode, reply);

        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        // Every log-on box has the same title and only an Ok button; only icon and text vary per
        // row.
        if (icon != QMessageBox::NoIcon) {
            QCOMPARE(boxes.size(), std::size_t(1));
            QCOMPARE(int(boxes.at(0).icon), icon);
            QCOMPARE(boxes.at(0).title, QStringLiteral("Authenticate User"));
            QCOMPARE(boxes.at(0).text, boxText);
            QCOMPARE(boxes.at(0).buttons, int(QMessageBox::Ok));
        }
        QCOMPARE(console.statusBar()->currentMessage(), status);
        QCOMPARE(console.windowTitle(), title);
        QCOMPARE(console.isLoggedOn(), loggedOn);
    }

    // The server component installs what decrypted, whatever the session id
    // says; a log-on the console refuses must leave no user and no key behind.
    void aRefusedSessionLeavesNothingInstalled_data()
    {
        QTest::addColumn<int>("sessionId");
        QTest::addColumn<bool>("withUserId");
        QTest::newRow("session id 0") << 0 << true;
        QTest::newRow("negative session id") << -9 << true;
        QTest::newRow("user without an id") << 7 << false;
    }

    // Each row makes the session unacceptable in its own way: an id of 0, a negative id, or a user
    // record with a first name but no user id, whose session id is set directly on the dispatcher.
    void aRefusedSessionLeavesNothingInstalled()
    {
        QFETCH(int, sessionId);
        QFETCH(bool, withUserId);
        if (withUserId) {
            InstallSession(m_demoId, "Demo", "User", sessionId);
        } else {
            kvis::data::User user;
            user.set_user_first_name("Demo");
            TheRegistry().setUser(user);
            MessageDispatcher::setSessionId(sessionId);
        }
        // One byte of the key is set so the key is not clear beforehand; the final isClear check
        // then proves the refusal wiped it.
        TheCryptographer().getEkey()[0] = 0x5a;
        QVERIFY(!TheCryptographer().isClear());

        ModalDriver driver;
        std::vector<ShownBox> boxes;
        AnswerBox(driver, boxes);
        TestConsole console;
        // Flags all true and error codes 0, so only the installed session can cause the refusal.
        console.receiveReply(3, 1, std::string(), 0, 0, LogonReply(true, true, true));

        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes.at(0).text, DecryptionText);
        QVERIFY(!console.isLoggedOn());
        QVERIFY(!TheRegistry().getUser().has_user_id());
        QVERIFY(!TheRegistry().getUser().has_user_first_name());
        QVERIFY(TheCryptographer().isClear());
    }

    // Majors 4, 20, 35, 37 and -3 with an error code of -1, and an unparsable payload on 37, raise
    // no box and change neither title nor status. The same -1 on major 3 would show the no-reply
    // box.
    void otherRepliesAreNotTheLogOnsAnswer()
    {
        ModalDriver driver;
        TestConsole console;
        for (int major : {4, 20, 35, 37, -3})
            console.receiveReply(major, 1, std::string(), -1, 1, std::string());
        console.receiveReply(37, 1, std::string(), 0, 0, Garbage);
        QVERIFY(driver.unexpected().isEmpty());
        QCOMPARE(console.windowTitle(), QStringLiteral("Console"));
        QCOMPARE(console.statusBar()->currentMessage(), Greeting);
    }

    void captionNamesTheUserWhenTheRecordHasAName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("title");
        QTest::newRow("full name") << "Demo" << "User" << "Console [Demo User @ 127.0.0.1]";
        QTest::newRow("no name") << "" << "" << "Console [127.0.0.1]";
        QTest::newRow("first name only") << "Demo" << "" << "Console [127.0.0.1]";
    }

    // Only a record with both first and last name puts a name in the caption; a first name alone
    // gives the bare server caption, and the log-on still succeeds.
    void captionNamesTheUserWhenTheRecordHasAName()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, title);
        InstallSession(m_demoId, first.toStdString(), last.toStdString());
        TestConsole console;
        console.receiveReply(3, 1, std::string(), 0, 0, LogonReply(true, true, true));
        QCOMPARE(console.windowTitle(), title);
        QVERIFY(console.isLoggedOn());
    }

    void aLaterLogOnSetsTheTitleAgain()
    {
        TestConsole console;
        // The parse failure leaves the log-on action enabled; the later successful reply then
        // replaces the failure text in the title.
        console.receiveReply(3, 1, std::string(), 0, 0, Garbage);
        QCOMPARE(console.windowTitle(), QStringLiteral("Cannot parse reply."));
        QVERIFY(console.action("logOnAction")->isEnabled());
        InstallSession(m_demoId, "Demo", "User");
        console.receiveReply(3, 1, std::string(), 0, 0, LogonReply(true, true, true));
        QCOMPARE(console.windowTitle(), QStringLiteral("Console [Demo User @ 127.0.0.1]"));
    }

    // Before log-on a seeded word is not accepted. After it, the log-on request and then a
    // dictionary select for the demo user's id were sent, and the seeded words are accepted. They
    // are not in the entries list, which logOff stores, so they are never sent back.
    void logOnLoadsTheStoredWordsWithoutMarkingThemNew()
    {
        QVERIFY(!Accepts("Orrelby"));
        ConsoleOnBus bus;
        QVERIFY(bus.console->logOnWithNamePassword("demo", "demo", "127.0.0.1", m_server->port(),
                                                  "America/New_York"));
        QVERIFY(bus.console->isLoggedOn());
        QCOMPARE(bus.console->windowTitle(), LoggedOnTitle());
        QCOMPARE(Opcodes(*m_server), Opcodes_t({{3, 1}, {35, 1}}));
        kvis::data::SelectDictionaryRequest select;
        QVERIFY(select.ParseFromString(m_server->receivedRequests().at(1).payload));
        QCOMPARE(select.dictionary_user_id(), m_demoId);
        for (const char* word : {"Orrelby", "passcode", "keyring"})
            QVERIFY2(Accepts(word), word);
        QVERIFY(TheSpellChecker().getDictionaryEntries().isEmpty());
        QVERIFY(!bus.console->failureNotice()->isShown());
    }

    // The stored words are read only from a whole answer: a refusal with an
    // empty payload is no empty dictionary, and the console says the words
    // were not read rather than leave them marked as misspelt unexplained.
    void aDictionaryThatWasNotReadIsSaid_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("no reply") << int(standin::ReplyFault::CloseWithoutReply);
        QTest::newRow("refused, empty payload") << int(standin::ReplyFault::RefusedEmpty);
        QTest::newRow("unreadable payload") << int(standin::ReplyFault::UnreadablePayload);
    }

    // The fault is armed for major 35 only, so the log-on itself is answered. It is cleared right
    // after, and the console stays logged on without the stored words.
    void aDictionaryThatWasNotReadIsSaid()
    {
        QFETCH(int, fault);
        m_server->setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), 35));
        ConsoleOnBus bus;
        QVERIFY(bus.console->logOnWithNamePassword("demo", "demo", "127.0.0.1", m_server->port(),
                                                  "America/New_York"));
        m_server->clearFaults();
        QVERIFY(bus.console->isLoggedOn());
        QVERIFY(!Accepts("Orrelby"));
        QVERIFY(bus.console->failureNotice()->isShown());
        QCOMPARE(bus.console->failureNotice()->text(),
                 QStringLiteral("The words of your dictionary could not be read from the server; the spell checker "
                                "knows only its own words for this session."));
    }

    // A wrong password sends only the log-on request: no dictionary request follows. Actions,
    // registry and key are back in their start state, and a second attempt with the right password
    // succeeds at once.
    void aFailedLogOnLeavesTheStartState()
    {
        ConsoleOnBus bus;
        QVERIFY(bus.console->logOnWithNamePassword("demo", "wrong", "127.0.0.1", m_server->port(),
                                                  "America/New_York"));
        QCOMPARE(bus.console->statusBar()->currentMessage(), QStringLiteral("User password incorrect."));
        QVERIFY(!bus.console->isLoggedOn());
        QVERIFY(bus.console->action("logOnAction")->isEnabled());
        QVERIFY(bus.console->action("networkSettingsAction")->isEnabled());
        QVERIFY(!bus.console->action("logOffAction")->isEnabled());
        QVERIFY(!TheRegistry().getUser().has_user_id());
        QVERIFY(TheCryptographer().isClear());
        QCOMPARE(Opcodes(*m_server), Opcodes_t({{3, 1}}));
        // The user may try again at once.
        QVERIFY(bus.console->logOnWithNamePassword("demo", "demo", "127.0.0.1", m_server->port(),
                                                  "America/New_York"));
        QVERIFY(bus.console->isLoggedOn());
    }

    // The first log-on carries the null id. Afterwards the dispatcher holds the id from the reply.
    // Setting 4242 by hand shows a later log-on sends whatever id the dispatcher holds, while the
    // following dictionary request carries the id from the new reply.
    void aSecondLogOnCarriesTheSessionIdTheDispatcherStillHolds()
    {
        ConsoleOnBus bus;
        MessageDispatcher::setSessionId(DbId::m_NullId);
        QVERIFY(bus.console->logOnWithNamePassword("demo", "demo", "127.0.0.1", m_server->port(),
                                                  "America/New_York"));
        QVERIFY(bus.console->isLoggedOn());
        QCOMPARE(m_server->receivedRequests().at(0).header.sessionId, DbId::m_NullId);
        const int firstSessionId = MessageDispatcher::getSessionId();
        QVERIFY(firstSessionId != DbId::m_NullId);

        // Whatever came in between, the log-on does not reset the id.
        MessageDispatcher::setSessionId(4242);
        m_server->clearReceivedRequests();
        QVERIFY(bus.console->logOnWithNamePassword("demo", "demo", "127.0.0.1", m_server->port(),
                                                  "America/New_York"));
        QVERIFY(bus.console->isLoggedOn());
        QCOMPARE(Opcodes(*m_server), Opcodes_t({{3, 1}, {35, 1}}));
        QCOMPARE(m_server->receivedRequests().at(0).header.sessionId, 4242);
        // The reply's id is the one later frames carry.
        QVERIFY(MessageDispatcher::getSessionId() != 4242);
        QCOMPARE(m_server->receivedRequests().at(1).header.sessionId, MessageDispatcher::getSessionId());
    }

    // The fault corrupts the session id only in the answer to major 3. The console shows the
    // decryption box, keeps the plain title, and never asks for the dictionary.
    void aLogOnThatCannotBeDecryptedStaysLoggedOff()
    {
        standin::FaultSwitches faults;
        faults.onlyForMajor = 3;
        faults.badSessionId = true;
        m_server->setFaults(faults);
        ModalDriver driver;
        std::vector<ShownBox> boxes;
        AnswerBox(driver, boxes);
        ConsoleOnBus bus;
        QVERIFY(bus.console->logOnWithNamePassword("demo", "demo", "127.0.0.1", m_server->port(),
                                                  "America/New_York"));
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes.at(0).text, DecryptionText);
        QVERIFY(!bus.console->isLoggedOn());
        QCOMPARE(bus.console->windowTitle(), QStringLiteral("Console"));
        QVERIFY(!TheRegistry().getUser().has_user_id());
        QVERIFY(TheCryptographer().isClear());
        // No dictionary is asked for without a session.
        QCOMPARE(Opcodes(*m_server), Opcodes_t({{3, 1}}));
    }

    // Logged off, log-off asks nothing, sends nothing and quits once, returning true.
    void logOffWhenLoggedOffQuitsSilently()
    {
        ModalDriver driver;
        ConsoleOnBus bus;
        QVERIFY(bus.console->logOff());
        QCOMPARE(bus.console->quits, 1);
        QVERIFY(driver.unexpected().isEmpty());
        QVERIFY(m_server->receivedRequests().empty());
    }

    void logOffAnsweredNoKeepsEverything()
    {
        ConsoleOnBus bus;
        logOnAndAddWords(bus, {"zorblex", "quintessa"});
        const std::size_t frames = m_server->receivedRequests().size();
        ModalDriver driver;
        std::vector<ShownBox> boxes;
        AnswerBox(driver, boxes, QMessageBox::No);
        bus.console->action("logOffAction")->trigger();

        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(int(boxes.at(0).icon), int(QMessageBox::Question));
        QCOMPARE(boxes.at(0).title, LoggedOnTitle());
        QCOMPARE(boxes.at(0).text, QStringLiteral("Do you want to log off and exit the application?"));
        QCOMPARE(boxes.at(0).buttons, int(QMessageBox::Yes | QMessageBox::No));
        QCOMPARE(bus.console->quits, 0);
        QVERIFY(bus.console->isLoggedOn());
        QCOMPARE(m_server->receivedRequests().size(), frames);
        QCOMPARE(m_server->sessions().size(), std::size_t(1));
        QVERIFY(Accepts("zorblex"));
        QCOMPARE(TheSpellChecker().getDictionaryEntries().size(), 2);
    }

    // The program ends after a log-off: when the server does not confirm the
    // session's end, a box says so before it goes, as nothing else would.
    void aLogOffTheServerDoesNotConfirmIsSaid_data()
    {
        QTest::addColumn<bool>("neverAnswer");
        QTest::newRow("no answer") << true;
        QTest::newRow("closed without a reply") << false;
    }

    // Two answers are queued in the order the boxes come: Yes for the log-off question, then Ok
    // for the warning about the unconfirmed end. The log-off still quits and leaves the console
    // logged off.
    void aLogOffTheServerDoesNotConfirmIsSaid()
    {
        QFETCH(bool, neverAnswer);
        ConsoleOnBus bus;
        logOnAndAddWords(bus, {});
        standin::FaultSwitches faults;
        faults.onlyForMajor = 4;
        faults.neverAnswer = neverAnswer;
        if (!neverAnswer)
            faults.closeAfterHeaderBytes = 0;
        m_server->setFaults(faults);
        ModalDriver driver;
        std::vector<ShownBox> boxes;
        AnswerBox(driver, boxes, QMessageBox::Yes);
        AnswerBox(driver, boxes);
        QVERIFY(bus.console->logOff());
        m_server->clearFaults();
        QCOMPARE(boxes.size(), std::size_t(2));
        QCOMPARE(int(boxes.at(1).icon), int(QMessageBox::Warning));
        QCOMPARE(boxes.at(1).text, QStringLiteral("The server did not confirm the end of your session; it ends by "
                                                  "itself when its time runs out."));
        QCOMPARE(bus.console->quits, 1);
        QVERIFY(!bus.console->isLoggedOn());
    }

    void logOffStoresTheNewWordsBeforeEndingTheSession()
    {
        ConsoleOnBus bus;
        logOnAndAddWords(bus, {"zorblex", "quintessa"});
        ModalDriver driver;
        std::vector<ShownBox> boxes;
        AnswerBox(driver, boxes, QMessageBox::Yes);
        // Each word stored outside the bus is shown to the auditor as well.
        struct AuditedStores
        {
            int count = 0;
            AuditedStores()
            {
                OffBusExchange::setAuditor([this](int major, int, const std::string&, int, int, const std::string&) {
                    count += major == 20 ? 1 : 0;
                });
            }
            ~AuditedStores() { OffBusExchange::setAuditor(nullptr); }
        } audited;
        QVERIFY(bus.console->logOff());

        QCOMPARE(bus.console->quits, 1);
        // The new words are stored, one insert per word, before the log-off request ends the
        // session.
        QCOMPARE(Opcodes(*m_server), Opcodes_t({{3, 1}, {35, 1}, {20, 1}, {20, 1}, {4, 1}}));
        QCOMPARE(audited.count, 2);
        std::vector<std::string> sent;
        // Frames 2 and 3 are the inserts, after the log-on (0) and the select (1). Their order is
        // not fixed, so the words are sorted before comparing.
        for (std::size_t i = 2; i < 4; ++i) {
            kvis::data::InsertDictionaryRequest insert;
            QVERIFY(insert.ParseFromString(m_server->receivedRequests().at(i).payload));
            QCOMPARE(insert.dictionary().dictionary_user_id(), m_demoId);
            sent.push_back(insert.dictionary().dictionary_word());
        }
        std::sort(sent.begin(), sent.end());
        QCOMPARE(sent, std::vector<std::string>({"quintessa", "zorblex"}));
        // The session is over and nothing of it is left in the client.
        QVERIFY(m_server->sessions().empty());
        QVERIFY(!bus.console->isLoggedOn());
        QCOMPARE(bus.console->windowTitle(), QStringLiteral("Console"));
        QVERIFY(!TheRegistry().getUser().has_user_id());
        QVERIFY(TheCryptographer().isClear());
        QVERIFY(TheSpellChecker().getDictionaryEntries().isEmpty());
        QVERIFY(!Accepts("zorblex"));
        QVERIFY(!Accepts("Orrelby"));
    }

    void wordsThatCannotBeStoredAreReported_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("lost");
        // What reached the stand-in after the log-on.
        QTest::addColumn<Opcodes_t>("sent");
        QTest::newRow("stopped server") << "stopped" << 3 << Opcodes_t();
        // The first word waits out the time-out; the rest of the log-off,
        // the other words and the log-off request, fails at once.
        QTest::newRow("silent server") << "silent" << 3 << Opcodes_t({{20, 1}});
        // A refused word does not keep the others from being stored.
        QTest::newRow("one word refused")
            << "refusing" << 1 << Opcodes_t({{20, 1}, {20, 1}, {20, 1}, {4, 1}});
    }

    void wordsThatCannotBeStoredAreReported()
    {
        QFETCH(QString, server);
        QFETCH(int, lost);
        QFETCH(Opcodes_t, sent);
        ConsoleOnBus bus;
        // "Orrelby" is stored already: the server refuses it a second time.
        logOnAndAddWords(bus, {"zorblex", "quintessa", server == "refusing" ? "Orrelby" : "vellum"});
        // Cleared so the sent column lists only the frames of the log-off.
        m_server->clearReceivedRequests();
        if (server == QStringLiteral("stopped")) {
            m_server->stop();
        } else if (server == QStringLiteral("silent")) {
            standin::FaultSwitches faults;
            faults.onlyForMajor = 20;
            faults.neverAnswer = true;
            m_server->setFaults(faults);
        }
        ModalDriver driver;
        std::vector<ShownBox> boxes;
        AnswerBox(driver, boxes, QMessageBox::Yes);
        // QTest fails the test if this exact warning is not emitted, so the count of lost words is
        // checked here, for example 3 for the stopped server.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("ConsoleView::logOff(): %1 new dictionary word(s) "
                                                       "could not be stored and are lost")
                                            .arg(lost)));
        // Lost words do not stop the log-off: it still returns true and quits.
        const bool quitting = bus.console->logOff();

        QVERIFY(quitting);
        QCOMPARE(bus.console->quits, 1);
        QCOMPARE(Opcodes(*m_server), sent);
        QVERIFY(!bus.console->isLoggedOn());
        QVERIFY(!TheRegistry().getUser().has_user_id());
        if (server == QStringLiteral("refusing")) {
            std::vector<std::string> words = m_server->dictionaryWords(m_demoId);
            std::sort(words.begin(), words.end());
            QCOMPARE(words, std::vector<std::string>(
                                {"Orrelby", "keyring", "passcode", "quintessa", "zorblex"}));
        }
    }

    void otherWindowsCloseFirstAndMayKeepTheSession_data()
    {
        QTest::addColumn<bool>("agrees");
        QTest::newRow("window closes") << true;
        QTest::newRow("window refuses") << false;
    }

    // The other window is asked before any frame of the log-off leaves. If it refuses, the console
    // keeps the session and the new word and sends nothing. If it agrees, exactly two frames
    // follow: the word's insert and the log-off request.
    void otherWindowsCloseFirstAndMayKeepTheSession()
    {
        QFETCH(bool, agrees);
        ConsoleOnBus bus;
        logOnAndAddWords(bus, {"zorblex"});
        const std::size_t framesBefore = m_server->receivedRequests().size();
        auto* other = new ReluctantWindow(agrees);
        other->server = m_server.get();
        other->show();
        ModalDriver driver;
        std::vector<ShownBox> boxes;
        AnswerBox(driver, boxes, QMessageBox::Yes);
        const bool quitting = bus.console->logOff();

        QCOMPARE(other->asked, 1);
        QCOMPARE(other->framesWhenAsked, framesBefore);
        QCOMPARE(quitting, agrees);
        QCOMPARE(bus.console->quits, agrees ? 1 : 0);
        QCOMPARE(bus.console->isLoggedOn(), !agrees);
        if (agrees) {
            QCOMPARE(m_server->receivedRequests().size(), framesBefore + 2);
            QVERIFY(!other->isVisible());
        } else {
            QCOMPARE(m_server->receivedRequests().size(), framesBefore);
            QCOMPARE(m_server->sessions().size(), std::size_t(1));
            QVERIFY(other->isVisible());
            QCOMPARE(TheSpellChecker().getDictionaryEntries().size(), 1);
            // The refusing window stayed open, so the test deletes it here.
            delete other;
        }
    }

    void closingTheConsoleIsLoggingOff_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void closingTheConsoleIsLoggingOff()
    {
        QFETCH(bool, yes);
        ConsoleOnBus bus;
        logOnAndAddWords(bus, {});
        bus.console->show();
        ModalDriver driver;
        std::vector<ShownBox> boxes;
        AnswerBox(driver, boxes, yes ? QMessageBox::Yes : QMessageBox::No);
        const bool closed = bus.console->close();

        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(closed, yes);
        QCOMPARE(bus.console->quits, yes ? 1 : 0);
        QCOMPARE(bus.console->isVisible(), !yes);
        QCOMPARE(m_server->sessions().empty(), yes);
        if (!yes)
            return;
        // Deletes itself once closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(bus.console.isNull());
    }

private:
    // Optional so initTestCase and cleanupTestCase can create and destroy it for the whole run.
    std::optional<testing_support::SilentPeers> m_timeouts;
    // Logs on as the demo user and adds the words as the spell-check dialog
    // would: known to the checker and kept for storing.
    void logOnAndAddWords(ConsoleOnBus& bus, const std::vector<std::string>& words)
    {
        QVERIFY(bus.console->logOnWithNamePassword("demo", "demo", "127.0.0.1", m_server->port(),
                                                  "America/New_York"));
        QVERIFY(bus.console->isLoggedOn());
        for (const std::string& word : words) {
            // Adding the word to the checker makes it accepted, and the Private entry puts it in
            // the list that logOff stores.
            TheSpellChecker().getSpellChecker()->add(word);
            TheSpellChecker().addDictionaryEntry(DictionaryEntry(word, "", "", DictionaryEntry::Private));
        }
    }

    // Recreated in init and dropped in cleanup, so each test starts with an empty settings store.
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<TinyDictionary> m_dictionary;
    // Recreated and seeded per test; its port is what the dispatcher and each log-on use.
    std::unique_ptr<standin::StandinServer> m_server;
    // The demo user's id as the seed returned it; dictionary requests and installed sessions are
    // checked against it.
    int m_demoId = 0;
};

QTEST_MAIN(ConsoleLogonTest)
#include "consolelogon_test.moc"
