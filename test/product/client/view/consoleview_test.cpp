// The console window itself: its actions and modes, the audit log pane, the
// network settings, the picture directories and the requests and wizards of
// its actions. Log-on and log-off against a server are in consolelogon_test.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QToolBar>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "consoletesting.h"
#include "failurenotice.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "answeringexchange.h"
#include "networksettingsdialog.h"
#include "picturedirectoriesdialog.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "settings.h"
#include "temporarysettings.h"
#include "timezonedatabase.h"

using namespace consoletest;
using testing_support::ModalDriver;

namespace {

// Base colour of the log pane while View Log is off; the tests read it from both the Active and
// Inactive palette groups.
const QColor LightGrey(211, 211, 211);
// Base colour of the log pane while View Log is on.
const QColor White(255, 255, 255);

// A port on 127.0.0.1 where nothing listens: the console's dictionary load
// after an injected log-on fails at once there.
int ClosedLocalPort()
{
    // Binding to port 0 lets the system choose a free loopback port, and getsockname reads that
    // choice back. Closing the socket right away leaves the port with no listener.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Zero asks the system for any free port instead of a fixed one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // A failed socket, bind or getsockname call ends the whole test run. getsockname overwrites
    // both the address and the length passed in.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        qFatal("no free local port");
    ::close(fd);
    // The port comes back in network byte order and is converted before use.
    return ntohs(address.sin_port);
}

// Brings the console into the logged-on mode as a successful log-on reply
// does.
void LogOnByReply(TestConsole& console, int userId = 5)
{
    // Server name and port are set before the reply arrives, so the console's next connection
    // after the log-on goes to a port nobody serves.
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(ClosedLocalPort());
    // The user and session must be in place before the reply. The "no session" row of
    // actionEnablementFollowsTheMode sends the same reply without them: the console then stays
    // logged off and raises a message box.
    InstallSession(userId, "Demo", "User");
    // Opcode pair 3/1 with both error codes 0 and a reply with all three flags true is the shape
    // of a log-on that worked.
    console.receiveReply(3, 1, std::string(), 0, 0, LogonReply(true, true, true));
    // Checked here so that a broken log-on stops the test at once, rather than showing up later as
    // a disabled action.
    if (!console.isLoggedOn())
        qFatal("the injected log-on did not take");
}

// gethostname may not terminate a truncated name. The buffer is therefore zero-filled, and one
// byte is kept back so the name always ends in a nul.
QString HostName()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    // Decoded with the local 8-bit encoding, the same form the audit prefix is compared against.
    return QString::fromLocal8Bit(name);
}

// Separators become "|" so that one list comparison checks both the texts and where the groups
// break.
QStringList ActionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// Texts in row order, so a comparison also checks the order in which the dialog lists the
// directories.
QStringList ItemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// The text of every fragment of the pane that is drawn in red, and whether
// any fragment is bold or a picture.
struct PaneLook
{
    // Each red fragment is its own entry. A line with two failure outcomes therefore adds two
    // entries, not one.
    QStringList red;
    bool bold = false;
    bool picture = false;
};

// Walks every block and every fragment in each block. A single fragment is enough to set `bold` or
// `picture`, and neither flag is ever cleared again.
PaneLook Look(const QTextEdit* pane)
{
    PaneLook look;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Both the red colour and an explicitly set foreground brush are required, so only
            // fragments that were given a colour are counted.
            if (format.foreground().color() == QColor(Qt::red)
                && format.hasProperty(QTextFormat::ForegroundBrush))
                look.red << fragment.text();
            // Any weight above Normal counts as bold, as it would if a <b> tag in a line were
            // taken as markup.
            look.bold = look.bold || format.fontWeight() > QFont::Normal;
            // An image-format fragment is what an <img> tag would turn into if the pane read the
            // line as HTML.
            look.picture = look.picture || format.isImageFormat();
        }
    }
    return look;
}

} // namespace

// A QtTest object: initTestCase runs once, and init and cleanup run around each test function
// (once per data row for data-driven ones). Each test builds its own TestConsole.
class ConsoleViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the whole class. The English catalogue gives the texts the tests compare, and
    // the dictionary lives in m_dictionary until the object is destroyed.
    void initTestCase()
    {
        QVERIFY(InstallEnglishCatalogue());
        m_dictionary = std::make_unique<TinyDictionary>();
        // Two regions, so that the network settings dialog has a choice.
        QVERIFY(m_zoneFolder.isValid());
        // The zone file sits in m_zoneFolder, which lives as long as the test object.
        QFile zones(m_zoneFolder.filePath(QStringLiteral("zones.tmz")));
        QVERIFY(zones.open(QIODevice::WriteOnly));
        // Header row of a comma-separated zone table whose fields are all quoted.
        zones.write("\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\","
                    "\"DST adjustment\",\"DST Start Date rule\",\"Start time\",\"DST End date rule\","
                    "\"End time\"\n");
        // Both regions get a zero GMT offset, a zero DST adjustment and empty DST rules. Only
        // their names matter, as entries in the dialog's time zone list.
        for (const char* region : {"America/New_York", "Europe/Paris"})
            zones.write(QByteArray("\"") + region
                        + "\",\"GMT\",\"GMT\",\"\",\"\",\"+00:00:00\",\"+00:00:00\",\"\",\"\",\"\","
                          "\"+00:00:00\"\n");
        zones.close();
        // Loaded into the process-wide time zone database, which the network settings dialog draws
        // its regions from.
        ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->loadFromFile(
            zones.fileName().toStdString());
    }

    // Fresh temporary settings for each test, so values stored by one test never reach the next.
    // ResetProcessState then clears the user, the session, the key and the user words.
    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        ResetProcessState();
    }

    // The "pictures" search path is process-wide and is set by the console; clearing it keeps one
    // test's directories out of the next.
    void cleanup()
    {
        QDir::setSearchPaths(QStringLiteral("pictures"), {});
        m_settings.reset();
    }

    // A new console starts logged off; the mode numbers are 0 for logged off and 1 for logged on.
    void opensLoggedOffAsConsoleAtItsDefaultPlace()
    {
        TestConsole console;
        QCOMPARE(console.windowTitle(), QStringLiteral("Console"));
        QCOMPARE(console.statusBar()->currentMessage(),
                 QStringLiteral("Log on to access your account."));
        QCOMPARE(console.getMode(), console.getLoggedOffMode());
        QCOMPARE(console.getLoggedOffMode(), 0);
        QCOMPARE(console.getLoggedOnMode(), 1);
        // Default position 64,48 with no stored settings, since init gives each test empty
        // temporary settings.
        QCOMPARE(console.pos(), QPoint(64, 48));
        // The 640 x 480 default is below every view window's minimum.
        QCOMPARE(console.size(), QSize(800, 600));
        // The log pane is found by object name and must be the central widget itself.
        QTextEdit* pane = console.findChild<QTextEdit*>(QStringLiteral("logTextEdit"));
        QCOMPARE(console.centralWidget(), pane);
        QVERIFY(pane->isReadOnly());
        QCOMPARE(pane->lineWrapMode(), QTextEdit::NoWrap);
        // Grey in both the Active and Inactive groups while View Log is off.
        QCOMPARE(pane->palette().color(QPalette::Active, QPalette::Base), LightGrey);
        QCOMPARE(pane->palette().color(QPalette::Inactive, QPalette::Base), LightGrey);
        // View Log starts unchecked, which matches the grey pane.
        QVERIFY(!console.action("viewLogAction")->isChecked());
    }

    // Each row gives an action's object name, menu text, status tip and tool tip. A tool tip is
    // the short title followed by the status tip in <small>. An empty cell means the action sets
    // none of its own; About has no status tip either.
    void actionsShowTheirTextsInTheirPlaces_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<QString>("toolTip");

        QTest::newRow("log on") << "logOnAction" << "Log on..." << "Log on to access your account."
                                << "Log On<p><small>Log on to access your account.</small></p>";
        QTest::newRow("log off") << "logOffAction" << "Log off..." << "Log off to end your session."
                                 << "Log Off<p><small>Log off to end your session.</small></p>";
        QTest::newRow("network settings")
            << "networkSettingsAction" << "Network settings..." << "Configure your network settings."
            << "Network Settings<p><small>Configure your network settings.</small></p>";
        QTest::newRow("view log") << "viewLogAction" << "View Log" << "View the event log."
                                  << "View Log<p><small>View the event log.</small></p>";
        QTest::newRow("user groups")
            << "userGroupBrowserAction" << "My User Groups..."
            << "Create a window to view and edit your user groups."
            << "User Groups<p><small>Create a window to view and edit your user groups.</small></p>";
        QTest::newRow("message browser")
            << "messageBrowserAction" << "Message Browser..."
            << "Create a Message Browser to view and edit your messages."
            << "Message Browser<p><small>Create a Message Browser to view and edit your "
               "messages.</small></p>";
        QTest::newRow("document browser")
            << "documentBrowserAction" << "Document Browser..."
            << "Create a Document Browser to view and edit your folders and documents."
            << "Document Browser<p><small>Create a Document Browser to view and edit your folders "
               "and documents.</small></p>";
        QTest::newRow("document keys")
            << "documentKeysAction" << "My Document Keyring..."
            << "Create a window to view document keys created for you by other users."
            << "My Document Keyring<p><small>Create a window to view document keys created for you "
               "by others.</small></p>";
        QTest::newRow("folder keys")
            << "folderKeysAction" << "My Folder Keyring..."
            << "Create a window to view folder keys created for you by other users."
            << "My Folder Keyring<p><small>Create a window to view folder keys created for you by "
               "others.</small></p>";
        QTest::newRow("picture directories")
            << "pictureDirectoriesAction" << "Picture Directories..."
            << "Edit the directories that are searched for pictures when displaying content." << "";
        QTest::newRow("restore document")
            << "restoreDocumentAction" << "Restore Document..." << "Restore a document you have deleted."
            << "Restore Document<p><small>Restore a document you have deleted.</small></p>";
        QTest::newRow("reset password") << "resetPasswordAction" << "Reset Password..."
                                        << "Reset your password."
                                        << "Reset Password<p><small>Reset your password.</small></p>";
        QTest::newRow("about") << "aboutAction" << "About Quillon..." << "" << "";
    }

    // console.action stops the run with qFatal if no action has the given object name, so a
    // misspelt row fails loudly.
    void actionsShowTheirTextsInTheirPlaces()
    {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, statusTip);
        QFETCH(QString, toolTip);
        TestConsole console;
        // Converted to Latin-1 because action() takes a C string for findChild.
        QAction* shown = console.action(action.toLatin1().constData());
        QCOMPARE(shown->text(), text);
        QCOMPARE(shown->statusTip(), statusTip);
        // An empty expectation: no tool tip of its own (Qt then derives one
        // from the text).
        if (toolTip.isEmpty())
            QVERIFY(!shown->toolTip().contains(QStringLiteral("<small>")));
        else
            QCOMPARE(shown->toolTip(), toolTip);
        // Every action except About must show its icon in menus.
        if (action != QStringLiteral("aboutAction"))
            QVERIFY(shown->isIconVisibleInMenu());
    }

    // Five top-level menus. Picture Directories and About appear only in menus, never on the tool
    // bar.
    void menusAndToolBarHoldTheActionsInOrder()
    {
        TestConsole console;
        const QList<QAction*> bar = console.menuBar()->actions();
        QCOMPARE(ActionTexts(bar), QStringList({"File", "Edit", "View", "Tools", "Help"}));
        QMenu* file = bar.at(0)->menu();
        // The fourth File entry, after the separator, is the New submenu that holds the window
        // actions.
        QCOMPARE(ActionTexts(file->actions()), QStringList({"Log on...", "Log off...", "|", "New"}));
        QCOMPARE(ActionTexts(file->actions().at(3)->menu()->actions()),
                 QStringList({"My User Groups...", "|", "Message Browser...", "Document Browser...",
                              "|", "My Document Keyring...", "My Folder Keyring..."}));
        QCOMPARE(ActionTexts(bar.at(1)->menu()->actions()),
                 QStringList({"Network settings...", "Picture Directories..."}));
        QCOMPARE(ActionTexts(bar.at(2)->menu()->actions()), QStringList({"View Log"}));
        QCOMPARE(ActionTexts(bar.at(3)->menu()->actions()),
                 QStringList({"Restore Document...", "|", "Reset Password..."}));
        QCOMPARE(ActionTexts(bar.at(4)->menu()->actions()), QStringList({"About Quillon..."}));

        // Found by object name; its window title "Standard" is what Qt shows in the tool bar's
        // context menu.
        QToolBar* toolBar = console.findChild<QToolBar*>(QStringLiteral("StandardToolBar"));
        QVERIFY(toolBar);
        QCOMPARE(toolBar->windowTitle(), QStringLiteral("Standard"));
        // A separator follows each group, including a trailing one after Reset Password.
        QCOMPARE(ActionTexts(toolBar->actions()),
                 QStringList({"Log on...", "Log off...", "|", "Network settings...", "|", "View Log",
                              "|", "My User Groups...", "|", "Message Browser...",
                              "Document Browser...", "|", "My Document Keyring...",
                              "My Folder Keyring...", "|", "Restore Document...", "|",
                              "Reset Password...", "|"}));
        // View Log is checkable, so each trigger flips it between on and off.
        QVERIFY(console.action("viewLogAction")->isCheckable());
    }

    // Of the four states, only a complete log-on (a good reply plus an installed session) leaves
    // the console logged on.
    void actionEnablementFollowsTheMode_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("loggedOn");
        QTest::newRow("at start") << "start" << false;
        QTest::newRow("after a log-on") << "logged on" << true;
        QTest::newRow("after a failed log-on") << "failed" << false;
        QTest::newRow("after a log-on without a session") << "no session" << false;
    }

    // Runs each state without installing a session except in the "logged on" row, then checks
    // every action against the mode.
    void actionEnablementFollowsTheMode()
    {
        QFETCH(QString, state);
        QFETCH(bool, loggedOn);
        ModalDriver driver;
        std::vector<ShownBox> boxes;
        TestConsole console;
        if (state == QStringLiteral("logged on")) {
            LogOnByReply(console);
        } else if (state == QStringLiteral("failed")) {
            // Error codes 63/0 and a reply whose password was not decoded leave the console logged
            // off with no message box; the driver check at the end requires that.
            console.receiveReply(3, 1, std::string(), 63, 0, LogonReply(true, false, true));
        } else if (state == QStringLiteral("no session")) {
            // The same good reply but with no session installed raises a message box, which is
            // answered here with Ok.
            AnswerBox(driver, boxes);
            console.receiveReply(3, 1, std::string(), 0, 0, LogonReply(true, true, true));
        }

        // offOnly actions are enabled only while logged off, onOnly actions only while logged on.
        // About is enabled in both modes.
        const char* const offOnly[] = {"logOnAction", "networkSettingsAction"};
        const char* const onOnly[] = {"logOffAction", "viewLogAction", "userGroupBrowserAction",
                                      "messageBrowserAction", "documentBrowserAction",
                                      "documentKeysAction", "folderKeysAction",
                                      "pictureDirectoriesAction", "restoreDocumentAction",
                                      "resetPasswordAction"};
        // QVERIFY2 reports the action's name, so a failure points at the action that was wrong.
        for (const char* name : offOnly)
            QVERIFY2(console.action(name)->isEnabled() == !loggedOn, name);
        for (const char* name : onOnly)
            QVERIFY2(console.action(name)->isEnabled() == loggedOn, name);
        QVERIFY(console.action("aboutAction")->isEnabled());
        QCOMPARE(console.isLoggedOn(), loggedOn);
        // No box may appear that was not registered, and a registered answer left unused is a
        // failure too.
        QVERIFY(driver.unexpected().isEmpty());
        QCOMPARE(driver.pending(), 0);
    }

    // Audit events are major code -32 with any minor code. Other major codes, an empty line, or
    // View Log turned off all leave the pane without the line.
    void auditLinesShowOnlyWhileViewLogIsOn_data()
    {
        QTest::addColumn<bool>("viewLog");
        QTest::addColumn<int>("majorEvcode");
        QTest::addColumn<int>("minorEvcode");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("shown");
        QTest::newRow("audit line") << true << -32 << -2 << "CEF:0|a|b" << true;
        QTest::newRow("any kind") << true << -32 << -60 << "CEF:0|a|b" << true;
        QTest::newRow("kind one") << true << -32 << 1 << "CEF:0|a|b" << true;
        QTest::newRow("empty line") << true << -32 << -2 << "" << false;
        QTest::newRow("clock tick") << true << -3 << 1 << "CEF:0|a|b" << false;
        QTest::newRow("other event") << true << -47 << 1 << "CEF:0|a|b" << false;
        QTest::newRow("view log off") << false << -32 << -2 << "CEF:0|a|b" << false;
    }

    // Logs on first, because View Log can be used only while logged on.
    void auditLinesShowOnlyWhileViewLogIsOn()
    {
        QFETCH(bool, viewLog);
        QFETCH(int, majorEvcode);
        QFETCH(int, minorEvcode);
        QFETCH(QString, line);
        QFETCH(bool, shown);
        TestConsole console;
        LogOnByReply(console);
        QTextEdit* pane = console.findChild<QTextEdit*>(QStringLiteral("logTextEdit"));
        // Triggering the checkable action turns View Log on.
        if (viewLog)
            console.action("viewLogAction")->trigger();
        // receiveEvent takes the major code, the minor code and the line text.
        console.receiveEvent(majorEvcode, minorEvcode, line.toStdString());
        // Tested with contains rather than equality, because a time and host prefix comes before
        // the line.
        QCOMPARE(pane->toPlainText().contains(QStringLiteral("CEF:0|a|b")), shown);
        // Turning View Log on after the event still shows an empty pane, so events received while
        // it is off are dropped, not buffered.
        if (!viewLog) {
            // Nothing is kept for later either.
            console.action("viewLogAction")->trigger();
            QCOMPARE(pane->toPlainText(), QString());
        }
    }

    // The clock is given in UTC and shown in the zone. Tokyo is 9 hours ahead, so 05:16:17 on Dec
    // 09 shows as "Dec 09 14:16:17", and midnight on Jan 02 as "Jan 02 09:00:00".
    void auditLineIsPrefixedWithLocalTimeAndHostName()
    {
        testing_support::ScopedClock clock("2025-12-09 05:16:17");
        testing_support::ScopedTimeZone zone("Asia/Tokyo");
        TestConsole console;
        LogOnByReply(console);
        console.action("viewLogAction")->trigger();
        console.receiveEvent(-32, -2, "CEF:0|Orrelby|first");
        // The clock is moved between the two events so each line gets its own time.
        clock.set("2026-01-02 00:00:00");
        // The non-ASCII letter must come back as ä, so the line is decoded as UTF-8.
        console.receiveEvent(-32, -2, u8"CEF:0|Orrelby|zweite Zeile \u00e4");
        const QString host = HostName();
        // The prefix is "Mon dd hh:mm:ss host" with no year, and lines are joined by single
        // newlines.
        QCOMPARE(console.findChild<QTextEdit*>(QStringLiteral("logTextEdit"))->toPlainText(),
                 QStringLiteral("Dec 09 14:16:17 %1 CEF:0|Orrelby|first\n"
                                "Jan 02 09:00:00 %1 CEF:0|Orrelby|zweite Zeile \u00e4")
                     .arg(host));
    }

    // One failure line sits between two success lines, so colour leaking into neighbouring lines
    // would show.
    void failureOutcomesAreRedAndNothingElse()
    {
        TestConsole console;
        LogOnByReply(console);
        console.action("viewLogAction")->trigger();
        console.receiveEvent(-32, -2, "CEF:0|x|outcome=success msg=ok");
        console.receiveEvent(-32, -2, "CEF:0|x|outcome=failure act=a outcome=failure end");
        console.receiveEvent(-32, -2, "CEF:0|x|outcome=success after");
        QTextEdit* pane = console.findChild<QTextEdit*>(QStringLiteral("logTextEdit"));
        const PaneLook look = Look(pane);
        // Only the "outcome=failure" text is red, once for each occurrence. The rest of that line
        // and both success lines stay uncoloured.
        QCOMPARE(look.red, QStringList({"outcome=failure", "outcome=failure"}));
        const QStringList lines = pane->toPlainText().split(QLatin1Char('\n'));
        // Exactly three lines, with the failure line's full text unchanged in the middle.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).endsWith(QStringLiteral("CEF:0|x|outcome=failure act=a outcome=failure end")));
        QVERIFY(lines.at(2).endsWith(QStringLiteral("CEF:0|x|outcome=success after")));
    }

    // Bold markup, an image tag, HTML entities and a double blank, each as a plain line and as a
    // failure line. That covers both the uncoloured path and the red path.
    void markupInALineShowsLiterally_data()
    {
        QTest::addColumn<QString>("line");
        const QString failure = QStringLiteral(" outcome=failure");
        for (const QString& name : {QStringLiteral("<b>x</b>"), QStringLiteral("<img src=\"x.png\">"),
                                    QStringLiteral("a &amp; b &lt;i&gt;"),
                                    QStringLiteral("two  blanks")}) {
            // Each name goes into a CEF field so it sits in the middle of a real line.
            const QString line = QStringLiteral("CEF:0|x|fname=") + name;
            QTest::newRow(qPrintable(QStringLiteral("plain ") + name)) << line;
            // The failure suffix makes the same text take the path that colours a fragment red.
            QTest::newRow(qPrintable(QStringLiteral("failure ") + name)) << line + failure;
        }
    }

    // Each line must show exactly as received, whether or not part of it is coloured.
    void markupInALineShowsLiterally()
    {
        QFETCH(QString, line);
        TestConsole console;
        LogOnByReply(console);
        console.action("viewLogAction")->trigger();
        console.receiveEvent(-32, -2, line.toStdString());
        QTextEdit* pane = console.findChild<QTextEdit*>(QStringLiteral("logTextEdit"));
        // The line must follow a blank exactly as sent: entities not decoded, the double blank not
        // collapsed. On failure the pane's text is printed.
        QVERIFY2(pane->toPlainText().endsWith(QLatin1Char(' ') + line), qPrintable(pane->toPlainText()));
        const PaneLook look = Look(pane);
        QVERIFY(!look.bold);
        QVERIFY(!look.picture);
        // A failure row yields exactly one red fragment; a plain row yields none.
        QCOMPARE(look.red.size(), line.contains(QStringLiteral("outcome=failure")) ? 1 : 0);
    }

    // Covers colour and content over an on, off, on sequence of View Log.
    void turningViewLogOffClearsThePaneAndGreysIt()
    {
        TestConsole console;
        LogOnByReply(console);
        QTextEdit* pane = console.findChild<QTextEdit*>(QStringLiteral("logTextEdit"));
        QAction* viewLog = console.action("viewLogAction");
        viewLog->trigger();
        // White in both the Active and Disabled groups once View Log is on.
        QCOMPARE(pane->palette().color(QPalette::Active, QPalette::Base), White);
        QCOMPARE(pane->palette().color(QPalette::Disabled, QPalette::Base), White);
        console.receiveEvent(-32, -2, "CEF:0|x|outcome=failure");
        // Turning it off greys the pane and empties it.
        viewLog->trigger();
        QCOMPARE(pane->palette().color(QPalette::Active, QPalette::Base), LightGrey);
        QCOMPARE(pane->toPlainText(), QString());
        // Turning it on again whitens the pane but does not bring back the earlier red line.
        viewLog->trigger();
        QCOMPARE(pane->palette().color(QPalette::Active, QPalette::Base), White);
        QCOMPARE(pane->toPlainText(), QString());
        // No colour left over from the red line either.
        console.receiveEvent(-32, -2, "CEF:0|x|plain");
        // A line received after the pane was cleared must not pick up the earlier red format.
        QVERIFY(Look(pane).red.isEmpty());
    }

    // Accepting stores all three values; cancelling stores nothing at all.
    void networkSettingsAreStoredOnlyWhenAccepted_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    // Runs logged off, the only mode in which the network settings action is enabled.
    void networkSettingsAreStoredOnlyWhenAccepted()
    {
        QFETCH(bool, accepted);
        ModalDriver driver;
        // The handler fills the dialog while it is modal, then closes it with OK or Cancel.
        driver.answer<NetworkSettingsDialog>([accepted](NetworkSettingsDialog* dialog) {
            // The blanks around the name are there to show that the stored value is trimmed to
            // "db.example".
            dialog->findChild<QLineEdit*>(QStringLiteral("serverNameLineEdit"))
                ->setText(QStringLiteral("  db.example  "));
            dialog->findChild<QSpinBox*>(QStringLiteral("serverPortSpinBox"))->setValue(4000);
            // Europe/Paris is one of the two regions loaded in initTestCase.
            dialog->findChild<QComboBox*>(QStringLiteral("defaultTimeZoneComboBox"))
                ->setCurrentText(QStringLiteral("Europe/Paris"));
            dialog->findChild<QPushButton*>(accepted ? QStringLiteral("okPushButton")
                                                     : QStringLiteral("cancelPushButton"))
                ->click();
        });
        TestConsole console;
        QVERIFY(console.action("networkSettingsAction")->isEnabled());
        console.action("networkSettingsAction")->trigger();
        // The registered answer must have been used, so the dialog really opened.
        QCOMPARE(driver.pending(), 0);
        QVERIFY(driver.unexpected().isEmpty());

        // The values are read back from the settings under the NetworkSettings group.
        QSettings stored;
        if (accepted) {
            QCOMPARE(stored.value("NetworkSettings/ServerName").toString(), QStringLiteral("db.example"));
            QCOMPARE(stored.value("NetworkSettings/ServerPort").toUInt(), 4000u);
            QCOMPARE(stored.value("NetworkSettings/DefaultTimeZone").toString(),
                     QStringLiteral("Europe/Paris"));
        } else {
            // Cancelling writes no key at all, not even an empty one.
            QCOMPARE(stored.allKeys(), QStringList());
        }
        // Nothing reaches the dispatcher before the next log-on.
        QVERIFY(MessageDispatcher::getServerName() != "db.example");
    }

    // The "home" picture directory is Pictures under HOME. The three rows cover it existing or
    // not, and the dialog being accepted or cancelled.
    void pictureDirectoriesKeepTheHomeDirectoryOut_data()
    {
        QTest::addColumn<bool>("homeExists");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted with home") << true << true;
        QTest::newRow("cancelled with home") << true << false;
        QTest::newRow("accepted without home") << false << true;
    }

    // Uses a temporary root as HOME, so the home Pictures directory is under the test's control.
    void pictureDirectoriesKeepTheHomeDirectoryOut()
    {
        QFETCH(bool, homeExists);
        QFETCH(bool, accepted);
        // The root is removed when the test ends, together with any Pictures folder made in it.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString home = root.filePath(QStringLiteral("Pictures"));
        if (homeExists)
            QVERIFY(QDir(root.path()).mkdir(QStringLiteral("Pictures")));
        const QString a = root.filePath(QStringLiteral("a"));
        const QString b = root.filePath(QStringLiteral("b"));
        const QString c = root.filePath(QStringLiteral("c"));
        // HOME is saved here and put back before any comparison, so a failing QCOMPARE cannot
        // leave it changed.
        const QByteArray previousHome = qgetenv("HOME");
        qputenv("HOME", root.path().toLocal8Bit());
        {
            // Kept in its own block so the stored list is written before the console reads it.
            Settings settings;
            settings.setPictureDirectories({a, b});
        }
        // A stale search path is set first, so the test can see the console replace it.
        QDir::setSearchPaths(QStringLiteral("pictures"), {QStringLiteral("/stale")});

        // These are filled inside the dialog handler, because the dialog is gone once the trigger
        // returns.
        QStringList shown;
        bool homeGreyed = false;
        bool othersEditable = true;
        ModalDriver driver;
        driver.answer<PictureDirectoriesDialog>([&](PictureDirectoriesDialog* dialog) {
            QListWidget* list = dialog->getDirectoryListWidget();
            shown = ItemTexts(list);
            // When home exists it is the first row, and it has no item flags at all: it cannot be
            // selected, edited or enabled.
            homeGreyed = list->count() > 0 && list->item(0)->flags() == Qt::NoItemFlags;
            // Every row after home must stay selectable.
            for (int row = homeExists ? 1 : 0; row < list->count(); ++row)
                othersEditable = othersEditable && (list->item(row)->flags() & Qt::ItemIsSelectable);
            // The user adds one more, and one spelt as the home directory.
            list->addItem(c);
            // The home path is typed in as an ordinary entry, to see whether it gets into the
            // stored list.
            list->addItem(home);
            dialog->findChild<QPushButton*>(accepted ? QStringLiteral("okPushButton")
                                                     : QStringLiteral("cancelPushButton"))
                ->click();
        });
        TestConsole console;
        LogOnByReply(console);
        console.action("pictureDirectoriesAction")->trigger();
        QCOMPARE(driver.pending(), 0);

        // Read after the dialog has closed, from a new Settings object.
        const QStringList stored = Settings().getPictureDirectories();
        const QStringList searchPaths = QDir::searchPaths(QStringLiteral("pictures"));
        // HOME restored before the comparisons below.
        qputenv("HOME", previousHome);

        QCOMPARE(shown, homeExists ? QStringList({home, a, b}) : QStringList({a, b}));
        QCOMPARE(homeGreyed, homeExists);
        QVERIFY(othersEditable);
        // With home: shown [home, a, b], and an accepted list stores [a, b, c], dropping the typed
        // home. Without home, the typed path is kept: [a, b, c, home]. Cancelling leaves [a, b].
        const QStringList expected =
            accepted ? (homeExists ? QStringList({a, b, c}) : QStringList({a, b, c, home}))
                     : QStringList({a, b});
        QCOMPARE(stored, expected);
        // Set again from the stored list, accepted or not.
        QCOMPARE(searchPaths, homeExists ? QStringList({home}) + expected : expected);
    }

    // Each window action maps to its own major opcode, from -26 to -31 with -30 unused here.
    void windowActionsSendTheirRequests_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("majorOpcode");
        QTest::newRow("document browser") << "documentBrowserAction" << -26;
        QTest::newRow("document keys") << "documentKeysAction" << -27;
        QTest::newRow("folder keys") << "folderKeysAction" << -28;
        QTest::newRow("message browser") << "messageBrowserAction" << -29;
        QTest::newRow("user groups") << "userGroupBrowserAction" << -31;
    }

    // Each window action sends one request with minor opcode 1 and an empty payload.
    void windowActionsSendTheirRequests()
    {
        QFETCH(QString, action);
        QFETCH(int, majorOpcode);
        TestConsole console;
        LogOnByReply(console);
        // The probe is attached after the log-on, so only requests from the trigger are counted.
        RequestProbe probe(&console);
        console.action(action.toLatin1().constData())->trigger();
        QCOMPARE(probe.sent.size(), std::size_t(1));
        QCOMPARE(probe.sent.at(0).majorOpcode, majorOpcode);
        QCOMPARE(probe.sent.at(0).minorOpcode, 1);
        QVERIFY(probe.sent.at(0).payload.empty());
    }

    void restoreSendsTheChosenRevisionAsANewDocument()
    {
        // While it lives, the console's wizard calls land in this stub; the test records each call
        // and returns the values set below.
        StubWizards wizards;
        wizards.restoreAccepted = true;
        // Id 41, user 99 and folder 3 are all replaced in the request. Expected: the null id, the
        // logged-on user 5, and the folder 12 chosen in the wizard.
        wizards.restoredDocument.set_document_id(41);
        wizards.restoredDocument.set_document_user_id(99);
        wizards.restoredDocument.set_document_folder_id(3);
        wizards.restoredDocument.set_document_name("Plan");
        wizards.restoredFolderId = 12;
        TestConsole console;
        LogOnByReply(console, 5);
        RequestProbe probe(&console);
        console.action("restoreDocumentAction")->trigger();

        // The wizard runs once, with the console as its parent.
        QCOMPARE(wizards.restoreParents, std::vector<QWidget*>({&console}));
        QCOMPARE(probe.sent.size(), std::size_t(1));
        // Opcode pair 22/-51 carries the document insert request.
        QCOMPARE(probe.sent.at(0).majorOpcode, 22);
        QCOMPARE(probe.sent.at(0).minorOpcode, -51);
        kvis::data::InsertDocumentRequest request;
        QVERIFY(request.ParseFromString(probe.sent.at(0).payload));
        // The id field is present but set to the null id, so the restored revision goes in as a
        // new document.
        QVERIFY(request.document().has_document_id());
        QCOMPARE(request.document().document_id(), DbId::m_NullId);
        QCOMPARE(request.document().document_user_id(), 5);
        QCOMPARE(request.document().document_folder_id(), 12);
        QCOMPARE(request.document().document_name(), std::string("Plan"));
    }

    // Rows cover a clean insert, each way a reply can signal failure, and a reply that cannot be
    // read, combined with each outcome of the follow-up folder listing.
    void restoreReportsWhatTheServerDid_data()
    {
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("minorErcode");
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<int>("newId");
        // What the folder listing shows afterwards: -1 it fails, -2 the
        // server refuses it, 0 no document of that name, 1 one.
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stays");
        // The document name "Plan" is quoted in every message.
        const QString restored = QStringLiteral("The document 'Plan' was restored.");
        const QString failed = QStringLiteral("The document 'Plan' could not be restored.");
        // Zero error codes, return code 1 and a new id 77 are the only success; that message goes
        // to the status bar.
        QTest::newRow("inserted") << 0 << 0 << 1 << 77 << 0 << restored << false;
        // A nonzero major error code is a failure even though the reply itself looks good.
        QTest::newRow("error codes") << 4 << 0 << 1 << 77 << 0 << failed << true;
        // Return code 0 is a failure even with a new id.
        QTest::newRow("return code 0") << 0 << 0 << 0 << 77 << 0 << failed << true;
        // With no new id set, the reply is a failure.
        QTest::newRow("no new id") << 0 << 0 << 1 << 0 << 0 << failed << true;
        // No readable answer: the console looks before anyone restores again.
        QTest::newRow("no reply, the copy is there")
            << -1 << 1 << 0 << 0 << 1
            << QStringLiteral("The server's answer could not be read. A document named 'Plan' is in the folder now: "
                              "look there before you restore it again.")
            << true;
        // Error pair -1/1 with an empty payload means no readable reply. With listed 0 the folder
        // holds no "Plan", so the console reports that it was not restored.
        QTest::newRow("no reply, no copy")
            << -1 << 1 << 0 << 0 << 0
            << QStringLiteral("The server's answer could not be read, and no document named 'Plan' is in the folder: "
                              "it was not restored.")
            << true;
        // If the folder listing itself fails, the console cannot tell and says the document may
        // have been restored.
        QTest::newRow("no reply, the folder cannot be read")
            << -1 << 1 << 0 << 0 << -1
            << QStringLiteral("The server's answer could not be read; the document 'Plan' may have been restored. "
                              "Look in the folder before you restore it again.")
            << true;
        // A refused look-up (the error pair, an empty payload) is no empty folder.
        QTest::newRow("no reply, the folder's listing refused")
            << -1 << 1 << 0 << 0 << -2
            << QStringLiteral("The server's answer could not be read; the document 'Plan' may have been restored. "
                              "Look in the folder before you restore it again.")
            << true;
    }

    // The restore reply is answered inside the emit; the console's follow-up folder listing goes
    // to the answering peer.
    void restoreReportsWhatTheServerDid()
    {
        QFETCH(int, majorErcode);
        QFETCH(int, minorErcode);
        QFETCH(int, returnCode);
        QFETCH(int, newId);
        QFETCH(int, listed);
        QFETCH(QString, message);
        QFETCH(bool, stays);
        StubWizards wizards;
        wizards.restoreAccepted = true;
        wizards.restoredDocument.set_document_name("Plan");
        wizards.restoredFolderId = 12;
        std::optional<testing_support::AnsweringExchange> peer;
        // The peer answers only major opcode 37 for folder 12. For listed -1 it answers nothing;
        // for -2 it refuses; otherwise it lists zero or one "Plan" document.
        peer.emplace([listed](int major, int, const std::string& request, std::string& reply) {
            kvis::data::SelectDocumentRequest select;
            if (major != 37 || listed == -1 || !select.ParseFromString(request) || select.document_folder_id() != 12)
                return false;
            if (listed == -2)
                return testing_support::AnsweringExchange::Refuse(reply);
            kvis::data::SelectDocumentReply documents;
            if (listed > 0)
                documents.add_document()->set_document_name("Plan");
            reply = documents.SerializeAsString();
            return true;
        });
        TestConsole console;
        LogOnByReply(console, 5);
        // The bus answers inside the emit, as the server component does.
        QObject::connect(&console, &AbstractMainWindow::deliverRequest, &console,
                         [&](int major, int minor, const std::string& payload) {
                             kvis::data::InsertDocumentReply reply;
                             reply.set_return_code(returnCode);
                             if (newId != 0)
                                 reply.set_document_id(newId);
                             console.receiveReply(major, minor, payload, majorErcode, minorErcode,
                                                  majorErcode == -1 ? std::string() : reply.SerializeAsString());
                         });
        console.action("restoreDocumentAction")->trigger();
        // The peer is ended right after the trigger: it serves only the listing that restore sets
        // off.
        peer.reset();
        // A failure stays in view; a success is a passing status message.
        if (stays) {
            // A failure stays in the failure notice; a later status message must not replace it.
            QCOMPARE(console.failureNotice()->text(), message);
            console.statusBar()->showMessage(QStringLiteral("a status tip"));
            QCOMPARE(console.failureNotice()->text(), message);
        } else {
            // A success shows only as a status message, with no failure notice.
            QCOMPARE(console.statusBar()->currentMessage(), message);
            QVERIFY(!console.failureNotice()->isShown());
        }

        // Another window's restore reply is not the console's to report.
        console.statusBar()->clearMessage();
        // The console's own restore has already been answered, so this second 22/-51 reply has no
        // pending request behind it and must print nothing.
        kvis::data::InsertDocumentReply other;
        other.set_return_code(1);
        other.set_document_id(78);
        console.receiveReply(22, -51, std::string(), 0, 0, other.SerializeAsString());
        QVERIFY(console.statusBar()->currentMessage().isEmpty());
    }

    // restoreAccepted is false by default, so the wizard is cancelled: it is asked once and no
    // request is sent.
    void cancelledRestoreSendsNothing()
    {
        StubWizards wizards;
        TestConsole console;
        LogOnByReply(console);
        RequestProbe probe(&console);
        console.action("restoreDocumentAction")->trigger();
        QCOMPARE(wizards.restoreParents.size(), std::size_t(1));
        QVERIFY(probe.sent.empty());
    }

    // Reset password runs the wizard with the console as its parent; the console sends no request
    // of its own.
    void resetPasswordRunsTheWizardOverTheConsole()
    {
        StubWizards wizards;
        TestConsole console;
        LogOnByReply(console);
        RequestProbe probe(&console);
        console.action("resetPasswordAction")->trigger();
        QCOMPARE(wizards.resetParents, std::vector<QWidget*>({&console}));
        QVERIFY(probe.sent.empty());
    }

private:
    // Created fresh in init and destroyed in cleanup for each test.
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    // Created in initTestCase and kept for the whole run, so the spell checker has its dictionary
    // files.
    std::unique_ptr<TinyDictionary> m_dictionary;
    // Created with the test object, so it already exists when initTestCase writes the zone file
    // into it.
    QTemporaryDir m_zoneFolder;
};

// Builds the application object and runs every private slot of ConsoleViewTest in order.
QTEST_MAIN(ConsoleViewTest)
#include "consoleview_test.moc"
