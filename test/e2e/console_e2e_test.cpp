// The console end to end: the whole client bus, started as the program starts
// it, against the stand-in server on 127.0.0.1. The test uses the dialogs as a
// new user would: it types into them and presses their buttons.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "e2econsole.h"
#include "cryptographer.h"
#include "dbid.h"
#include "dictionaryentry.h"
#include "e2eclient.h"
#include "e2econsole.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "networksettingsdialog.h"
#include "pollwatch.h"
#include "registry.h"
#include "scopedoverride.h"
#include "seed.h"
#include "servicerouter.h"
#include "spellchecker.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"
#include "userreader.h"

using testing_support::ModalDriver;

namespace {

using e2e::Child;
using e2e::LoweredTimeout;

// Looks up an action on the console by its object name; the tests trigger it the way the user's
// menu choice would.
QAction* Action(QWidget* console, const char* name)
{
    return Child<QAction>(console, name);
}

struct Typed
{
    QString userName;
    QString password;
    // Empty: the network rows are left as the dialog shows them.
    QString serverName;
    int port = 0;
};

// Counts a word as accepted only when the spell checker singleton has a Hunspell instance and that
// instance accepts it, so a missing checker reads as a rejection. The tests use this to see the
// user's dictionary arrive at log-on and leave at log-off.
bool Accepts(const std::string& word)
{
    Hunspell* checker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance()->getSpellChecker();
    return checker != nullptr && checker->spell(word);
}

} // namespace

class ConsoleEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The program's version, which heads every audit line.
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        // The translator is a member, not a local, so it lives as long as the test object and not
        // just this slot.
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        // This test counts the waits the client asks of the kernel for a
        // silent server: the real time-outs, lowered, with no probe.
        MessageChannel::setSilentPeerProbe(nullptr);
        MessageChannel::setTimeouts(LoweredTimeout, LoweredTimeout);
    }

    // Undoes the lowered time-outs from initTestCase, so nothing that runs after the test class
    // inherits them.
    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    // Settings and the remembered session are cleared before the component exists, so each test
    // starts with no stored server; the log-on outcome test relies on this when it expects the
    // network rows shown.
    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        e2e::ForgetSession();

        // The server is seeded before it starts. The demo user's id is kept because the log-off
        // test reads that user's dictionary words back from the server.
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();

        // The program's start: the bus comes up and the console opens.
        m_factoryInUse.emplace(m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        m_console = m_factory.created;
        QVERIFY(m_console);
        QVERIFY(m_console->isVisible());
    }

    // Teardown runs in the reverse order of init. The console goes first, and deferred deletes are
    // flushed while the component still exists; only then are the component, the factory override,
    // the server and the settings released. Deleting through the QPointer is a no-op if the
    // console is already gone.
    void cleanup()
    {
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        m_factoryInUse.reset();
        m_server.reset();
        m_settings.reset();
    }

    void demoUserLogsOnAfterSettingTheNetwork()
    {
        QCOMPARE(m_console->windowTitle(), QStringLiteral("Console"));
        QCOMPARE(m_console->statusBar()->currentMessage(),
                 QStringLiteral("Log on to access your account."));

        // Network settings first, as a new user would.
        ModalDriver driver;
        const int port = m_server->port();
        // The port is captured by value because the answer runs later, when the dialog opens
        // inside trigger().
        driver.answer<NetworkSettingsDialog>([port](NetworkSettingsDialog* dialog) {
            Type(Child<QLineEdit>(dialog, "serverNameLineEdit"), QStringLiteral("127.0.0.1"));
            TypePort(Child<QSpinBox>(dialog, "serverPortSpinBox"), port);
            QComboBox* zones = Child<QComboBox>(dialog, "defaultTimeZoneComboBox");
            // If the zone were missing, findText would give -1 and setCurrentIndex(-1) would leave
            // no zone selected, not fail.
            zones->setCurrentIndex(zones->findText(QStringLiteral("Europe/Paris")));
            QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
        });
        Action(m_console, "networkSettingsAction")->trigger();
        // Zero pending means every answer queued on the driver was used by a dialog that actually
        // opened.
        QCOMPARE(driver.pending(), 0);

        // The stored server is used: the log-on dialog hides the network rows.
        bool rowsHidden = false;
        driver.answer<LogonDialog>([&rowsHidden](LogonDialog* dialog) {
            // Read before typing, while the dialog is laid out as the user first sees it.
            rowsHidden = Child<QLineEdit>(dialog, "serverNameLineEdit")->isHidden();
            // Padded with spaces on purpose: the checks below still expect a successful log-on as
            // demo.
            Type(Child<QLineEdit>(dialog, "userNameLineEdit"), QStringLiteral(" demo "));
            Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), QStringLiteral("demo "));
            QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
        });
        // Rejected before log-on, and accepted afterwards together with passcode and keyring: the
        // server's demo dictionary holds these three words, as the log-off test's expected list
        // shows.
        QVERIFY(!Accepts("Orrelby"));
        Action(m_console, "logOnAction")->trigger();
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QVERIFY(rowsHidden);

        // The expected title is built from the display name of the user now in the registry, so
        // the check follows whatever the server sent for demo.
        const std::string displayName =
            UserReader(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser()).displayName();
        QVERIFY(!displayName.empty());
        QCOMPARE(m_console->windowTitle(),
                 QStringLiteral("Console [%1 @ 127.0.0.1]").arg(QString::fromStdString(displayName)));
        QCOMPARE(m_console->statusBar()->currentMessage(),
                 QStringLiteral("You have been successfully authenticated."));
        QVERIFY(m_console->isLoggedOn());
        QVERIFY(!Action(m_console, "logOnAction")->isEnabled());
        QVERIFY(Action(m_console, "documentBrowserAction")->isEnabled());
        for (const char* word : {"Orrelby", "passcode", "keyring"})
            QVERIFY2(Accepts(word), word);
        // Exactly one session: the log-on was sent once, not retried.
        QCOMPARE(m_server->sessions().size(), std::size_t(1));
    }

    void logOnOutcomesSeenByTheUser_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("box");
        // A wrong password: the server found the user but not the password.
        QTest::newRow("wrong password") << "demo" << "guess" << "running" << "User password incorrect."
                                        << "";
        // An unknown user: the server's reply says the name was not found,
        // which the console shows before any error code.
        QTest::newRow("unknown user") << "nobody" << "demo" << "running" << "User name not found."
                                      << "";
        // Shared by the stopped and silent rows: both must show the same no-reply box.
        const QString noReply = QStringLiteral(
            "No reply was received from the server; please verify the following:<ul><li>Your "
            "computer has network and Internet access</li><li>Your computer has the correct date and "
            "time settings</li><li>The correct Server Name is displayed in Network Settings</li><li>The "
            "correct Server Port number is displayed in Network Settings</li></ul>");
        QTest::newRow("stopped server") << "demo" << "demo" << "stopped"
                                        << "Log on to access your account." << noReply;
        QTest::newRow("silent server") << "demo" << "demo" << "silent"
                                       << "Log on to access your account." << noReply;
        // A reply came, but it cannot be read: not "no reply".
        QTest::newRow("spoilt reply")
            << "demo" << "demo" << "spoilt" << "Log on to access your account."
            << QStringLiteral("The server's reply could not be read; please verify the following:<ul><li>The correct"
                              " Server Name is displayed in Network Settings</li><li>The correct Server Port number is"
                              " displayed in Network Settings</li><li>Your computer has the correct date and time"
                              " settings</li></ul>If the problem persists, please contact your Quillon"
                              " Administrator.");
    }

    void logOnOutcomesSeenByTheUser()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, server);
        QFETCH(QString, status);
        QFETCH(QString, box);
        // The port is read before the server is stopped or faulted, so the dialog is always given
        // the port it was listening on.
        const int port = m_server->port();
        if (server == QStringLiteral("stopped")) {
            m_server->stop();
        } else if (server == QStringLiteral("silent")) {
            standin::FaultSwitches faults;
            faults.neverAnswer = true;
            m_server->setFaults(faults);
        } else if (server == QStringLiteral("spoilt")) {
            // Unlike the silent row, this arms a single kind of spoilt reply through the Arm
            // helper, not by setting a switch field.
            m_server->setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag));
        }

        ModalDriver driver;
        // Nothing stored yet: the log-on dialog shows the network rows.
        driver.answer<LogonDialog>([&](LogonDialog* dialog) {
            // qFatal ends the run at once, because a check failing inside the lambda would not
            // stop the typing that follows it.
            if (!Child<QCheckBox>(dialog, "optionsCheckBox")->isChecked())
                qFatal("network rows hidden without a stored server");
            Type(Child<QLineEdit>(dialog, "userNameLineEdit"), userName);
            Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), password);
            Type(Child<QLineEdit>(dialog, "serverNameLineEdit"), QStringLiteral("127.0.0.1"));
            TypePort(Child<QSpinBox>(dialog, "serverPortSpinBox"), port);
            QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
        });
        QString shownBox;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        // An answer for the box is queued only when the row expects one; the unexpected() check
        // below then catches any box the row did not expect.
        if (!box.isEmpty()) {
            driver.answer<QMessageBox>([&](QMessageBox* message) {
                shownBox = message->text();
                shownIcon = message->icon();
                QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
            });
        }
        // Made just before the trigger, so it counts only the waits of this log-on.
        testing_support::PollWatch waits;
        Action(m_console, "logOnAction")->trigger();

        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(m_console->statusBar()->currentMessage(), status);
        QCOMPARE(shownBox, box);
        if (!box.isEmpty())
            QCOMPARE(shownIcon, QMessageBox::Warning);
        QVERIFY(!m_console->isLoggedOn());
        QCOMPARE(m_console->windowTitle(), QStringLiteral("Console"));
        QVERIFY(Action(m_console, "logOnAction")->isEnabled());
        // Within the lowered time-outs: no wait for the server longer than
        // them, at most one waited out, and one at least where the server
        // says nothing.
        const QString waited = QStringLiteral("%1 waits, %2 run out, the longest %3 ms")
                                   .arg(waits.waits())
                                   .arg(waits.waitsRunOut())
                                   .arg(waits.longestWait().count());
        // Example: on the silent row one wait must run out and none may exceed LoweredTimeout; on
        // the stopped row none should run out at all.
        QVERIFY2(waits.longestWait() <= LoweredTimeout, qPrintable(waited));
        QVERIFY2(waits.waitsRunOut() <= 1, qPrintable(waited));
        if (server == QStringLiteral("silent"))
            QVERIFY2(waits.waitsRunOut() == 1, qPrintable(waited));
        // The next try offers the name typed; the password is asked again.
        QString offered;
        // The second dialog is read and rejected, so nothing more is sent.
        driver.answer<LogonDialog>([&offered](LogonDialog* dialog) {
            offered = Child<QLineEdit>(dialog, "userNameLineEdit")->text() + QLatin1Char('/')
                      + Child<QLineEdit>(dialog, "userPasswordLineEdit")->text();
            dialog->reject();
        });
        Action(m_console, "logOnAction")->trigger();
        // Expected as the typed name, a slash and an empty password, e.g. "nobody/" on the
        // unknown-user row.
        QCOMPARE(offered, userName + QLatin1Char('/'));
        // The silent server is stopped here because its never-answer fault would otherwise still
        // be armed during cleanup. The running rows check that a failed log-on left no session.
        if (server == QStringLiteral("silent"))
            m_server->stop();
        else if (server == QStringLiteral("running"))
            QVERIFY(m_server->sessions().empty());
    }

    void logOffStoresTheNewWordsAndEndsTheSession()
    {
        ModalDriver driver;
        logOnAsDemo(driver);
        QVERIFY(m_console->isLoggedOn());

        // Two words the user added while writing, as the spell-check dialog
        // adds them.
        SpellChecker* spellChecker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
        // Each word goes both into the live Hunspell and into the dictionary entries as Private,
        // matching what log-off must carry to the server.
        for (const char* word : {"zorblex", "quintessa"}) {
            spellChecker->getSpellChecker()->add(word);
            spellChecker->addDictionaryEntry(DictionaryEntry(word, "", "", DictionaryEntry::Private));
        }

        QString question;
        driver.answer<QMessageBox>([&question](QMessageBox* box) {
            question = box->text();
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        Action(m_console, "logOffAction")->trigger();
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));

        QCOMPARE(question, QStringLiteral("Do you want to log off and exit the application?"));
        // Answering Yes must both end the session and ask the console to quit exactly once.
        QCOMPARE(m_console->quits, 1);
        std::vector<std::string> words = m_server->dictionaryWords(m_demoId);
        // Sorted because the test does not rely on the server's order. In byte order the
        // capitalised "Orrelby" comes before the lower-case words.
        std::sort(words.begin(), words.end());
        QCOMPARE(words, std::vector<std::string>({"Orrelby", "keyring", "passcode", "quintessa", "zorblex"}));
        QVERIFY(m_server->sessions().empty());
        QVERIFY(!m_console->isLoggedOn());
        // After log-off the user's own words are no longer accepted.
        QVERIFY(!Accepts("zorblex"));
    }

    void logOnAndLogOffLeaveTheirAuditLines()
    {
        // Every audit event the router sends up, with what was installed at
        // the moment it went.
        struct Audit
        {
            std::string line;
            bool userInstalled;
            int sessionId;
        };
        std::vector<Audit> audits;
        ServiceRouter* router = m_component->findChild<ServiceRouter*>();
        QVERIFY(router);
        // The state is sampled inside the handler, at the moment the event is delivered. This is
        // what lets the checks tell whether the user and session were installed before or after
        // each audit line went.
        QObject::connect(router, &Connector::deliverEvent, router,
                         [&audits](int major, int, const std::string& line) {
                             if (major == -32)
                                 audits.push_back({line, ACE_Singleton<Registry, ACE_Null_Mutex>::instance()
                                                             ->getUser()
                                                             .has_user_id(),
                                                   MessageDispatcher::getSessionId()});
                         });
        // Keeps lines that start with the head. The closing "|" makes class "1" match "|1|" but
        // not a class such as "14".
        const auto withClass = [&audits](const char* classId) {
            std::vector<Audit> found;
            // The version field must equal the application version set in initTestCase.
            const std::string head = std::string("CEF:0|Orrelby Inc|QuillonClient|1.0.0|") + classId + "|";
            for (const Audit& audit : audits)
                if (audit.line.rfind(head, 0) == 0)
                    found.push_back(audit);
            return found;
        };

        ModalDriver driver;
        logOnAsDemo(driver);
        QVERIFY(m_console->isLoggedOn());
        // Read after log-on, while the dispatcher still holds the session the server created.
        const int sessionId = MessageDispatcher::getSessionId();
        QCOMPARE(m_server->sessions().size(), std::size_t(1));
        QCOMPARE(m_server->sessions().front().sessionId, sessionId);

        // Nobody was logged on when the request went; the line is written
        // under the new user's audit bits and names the new session.
        const std::vector<Audit> logOn = withClass("1");
        QCOMPARE(logOn.size(), std::size_t(1));
        QVERIFY(logOn[0].userInstalled);
        const std::string externalId = "externalId=" + std::to_string(sessionId);
        QVERIFY2(logOn[0].line.find(externalId) != std::string::npos, logOn[0].line.c_str());
        QVERIFY2(logOn[0].line.find("outcome=success") != std::string::npos, logOn[0].line.c_str());

        driver.answer<QMessageBox>([](QMessageBox* box) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        Action(m_console, "logOffAction")->trigger();
        QCOMPARE(driver.pending(), 0);
        QVERIFY(!m_console->isLoggedOn());

        // The log-off line went while the user and the session were still
        // there; they are cleared only afterwards.
        const std::vector<Audit> logOff = withClass("54");
        QCOMPARE(logOff.size(), std::size_t(1));
        QVERIFY(logOff[0].userInstalled);
        QCOMPARE(logOff[0].sessionId, sessionId);
        QVERIFY2(logOff[0].line.find(externalId) != std::string::npos, logOff[0].line.c_str());
        QVERIFY2(logOff[0].line.find("outcome=success") != std::string::npos, logOff[0].line.c_str());
        // Read after the log-off has finished: the user and the key must both be cleared by now,
        // although the audit line saw them set.
        const bool userCleared = !ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().has_user_id();
        const bool keyCleared = ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->isClear();
        QVERIFY(userCleared);
        QVERIFY(keyCleared);
    }

private:
    // Logs on as the demo user through the log-on dialog, typing the
    // stand-in's address into its network rows.
    void logOnAsDemo(ModalDriver& driver)
    {
        // Only queues the answer and triggers the action; checking that the driver's answers were
        // used is left to the caller.
        const int port = m_server->port();
        driver.answer<LogonDialog>([port](LogonDialog* dialog) {
            Type(Child<QLineEdit>(dialog, "userNameLineEdit"), QStringLiteral("demo"));
            Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), QStringLiteral("demo"));
            Type(Child<QLineEdit>(dialog, "serverNameLineEdit"), QStringLiteral("127.0.0.1"));
            TypePort(Child<QSpinBox>(dialog, "serverPortSpinBox"), port);
            QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
        });
        Action(m_console, "logOnAction")->trigger();
    }

    // Members are destroyed in reverse order, so the factory override goes before the factory it
    // was given. The console pointer is a QPointer, so it reads null once the console is deleted.
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<standin::StandinServer> m_server;
    int m_demoId = 0;
    E2eConsoleFactory m_factory;
    std::optional<testing_support::ScopedOverride<ConsoleWindowFactory>> m_factoryInUse;
    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<E2eConsole> m_console;
};

// Builds the application object and runs the private slots in declaration order, each test between
// init and cleanup, each _data slot feeding rows to its test.
QTEST_MAIN(ConsoleEndToEndTest)
#include "console_e2e_test.moc"
