// The window bases: reply dispatch, menus, tool bar, captions, action
// factories, size and lifetime, modes, the about box, and a failing handler.
#include <functional>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QtGlobal>

#include "abstractapplication.h"
#include "abstractviewwindow.h"
#include "buscodes.h"
#include "guibasecatalogue.h"
#include "icomponent.h"
#include "linguist.h"
#include "modaldriver.h"
#include "textdialog.h"

namespace {

// Warnings captured while CaptureWarnings is installed; the failing-handler test compares them in
// order.
QStringList CapturedWarnings;

// Keeps only warning-level messages.
void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        CapturedWarnings << message;
}

// Turns the std::string payloads into QString so they can be formatted into the call records.
QString Text(const std::string& bytes)
{
    return QString::fromStdString(bytes);
}

// A window as the view windows use the bases: it records what reaches its
// hooks, and may be told to fail in them.
class RecordingWindow : public AbstractViewWindow
{
    Q_OBJECT

public:
    // One entry per hook call, formatted so a test can compare the exact sequence, for example
    // "reply 37 -35 req rep".
    QStringList calls;
    // When set, runs after a reply or error has been recorded, so a test can make the hook throw.
    std::function<void()> failure;

    // These accessors expose the base class's stored menus and bars, so a test can compare them
    // with what the window actually shows.
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* editMenu() const { return m_editMenu; }
    QMenu* viewMenu() const { return m_viewMenu; }
    QMenu* toolsMenu() const { return m_toolsMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    // Kept in menu-bar order, File, Edit, View, Tools, Help, for comparison with the menu bar's
    // own action list.
    QList<QAction*> menuActions() const
    {
        return {m_fileMenuAction, m_editMenuAction, m_viewMenuAction, m_toolsMenuAction,
                m_helpMenuAction};
    }
    QToolBar* standardToolBar() const { return m_standardToolBar; }
    QStatusBar* ownStatusBar() const { return m_statusBar; }

protected slots:
    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const std::string& reply) override
    {
        // The call is recorded before failure runs, so a hook that throws still leaves its entry.
        calls << QStringLiteral("reply %1 %2 %3 %4")
                     .arg(majorOpcode)
                     .arg(minorOpcode)
                     .arg(Text(request), Text(reply));
        if (failure)
            failure();
    }
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override
    {
        // All six values are recorded. An empty request shows as two adjacent spaces, as in "error
        // 50 1  -1 1 answer to ".
        calls << QStringLiteral("error %1 %2 %3 %4 %5 %6")
                     .arg(majorOpcode)
                     .arg(minorOpcode)
                     .arg(Text(request))
                     .arg(majorErcode)
                     .arg(minorErcode)
                     .arg(Text(reply));
        if (failure)
            failure();
    }
    // Mode hooks record the mode number, so the mode test can check the order of entering and
    // leaving.
    void enterMode(int mode) override { calls << QStringLiteral("enter %1").arg(mode); }
    void leaveMode(int mode) override { calls << QStringLiteral("leave %1").arg(mode); }
};

// Stands for the bus below a window: it answers every request at once with
// the error codes it is given, as the server component does.
class AnsweringBus : public QObject
{
    Q_OBJECT

public:
    // Error codes sent back with every reply. Tests change them between requests to steer the
    // window to its reply or its error hook.
    common::Ercode majorErcode = 0;
    common::Ercode minorErcode = 0;

signals:
    // The defaults let a caller emit with only a major opcode.
    void deliverReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0, const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string());

public slots:
    void receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string())
    {
        // Answers synchronously while the request is still being emitted, with reply text "answer
        // to " plus the request, so "folders" comes back as "answer to folders".
        emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                          "answer to " + request);
    }
};

// Joins a window to the bus the way the application component does, by the
// spelled-out signatures.
bool Join(AnsweringBus& bus, RecordingWindow& window)
{
    // The string-based macros match by signature text, so each connect succeeds only if the window
    // declares receiveReply and deliverRequest with exactly these parameter types. Join returns
    // false if either connection fails.
    return QObject::connect(&bus,
                            SIGNAL(deliverReply(common::Opcode, common::Opcode, std::string,
                                                common::Ercode, common::Ercode, std::string)),
                            &window,
                            SLOT(receiveReply(common::Opcode, common::Opcode, std::string,
                                              common::Ercode, common::Ercode, std::string)))
        && QObject::connect(&window,
                            SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string)),
                            &bus,
                            SLOT(receiveRequest(common::Opcode, common::Opcode, std::string)));
}

} // namespace

class AbstractViewWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Installs the English catalogue so that menu titles and translated texts can be compared with
    // English strings.
    void initTestCase() { QVERIFY(guibase_testing::InstallEnglishCatalogue()); }

    void init()
    {
        CapturedWarnings.clear();
        // The previous handler is saved for cleanup to restore.
        m_previousHandler = qInstallMessageHandler(CaptureWarnings);
    }
    void cleanup() { qInstallMessageHandler(m_previousHandler); }

    void replyGoesToExactlyOneHook_data()
    {
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("minorErcode");
        QTest::addColumn<QString>("call");
        // The codes choose the hook: only 0 and 0 reach processReply. Any nonzero code goes to
        // processError, including -1 for no reply and the pair 1 and -1, whose sum is 0.
        QTest::newRow("success") << 0 << 0 << QStringLiteral("reply 37 -35 req rep");
        QTest::newRow("server error with minor code only")
            << 0 << 5 << QStringLiteral("error 37 -35 req 0 5 rep");
        QTest::newRow("no reply from the server")
            << -1 << 1 << QStringLiteral("error 37 -35 req -1 1 rep");
        QTest::newRow("major code only") << 7 << 0 << QStringLiteral("error 37 -35 req 7 0 rep");
        QTest::newRow("codes that sum to zero")
            << 1 << -1 << QStringLiteral("error 37 -35 req 1 -1 rep");
    }
    void replyGoesToExactlyOneHook()
    {
        QFETCH(int, majorErcode);
        QFETCH(int, minorErcode);
        QFETCH(QString, call);

        RecordingWindow window;
        // Called directly here and then through the IComponent reference, to show that both routes
        // reach the same hook.
        window.receiveReply(37, -35, "req", majorErcode, minorErcode, "rep");
        QCOMPARE(window.calls, QStringList{call});

        // Through the bus interface the same body runs.
        window.calls.clear();
        IComponent& node = window;
        node.receiveReply(37, -35, "req", majorErcode, minorErcode, "rep");
        QCOMPARE(window.calls, QStringList{call});
    }

    void requestAndReplyTravelOverTheBusSignatures()
    {
        RecordingWindow window;
        AnsweringBus bus;
        QVERIFY(Join(bus, window));

        // The bus answers inside each emit, so each code change affects only the next request. The
        // first request gets -1 and 1 and so lands in processError, with minor opcode 1 and an
        // empty request. The second gets 0 and 0 and lands in processReply.
        bus.majorErcode = -1;
        bus.minorErcode = 1;
        emit window.deliverRequest(50);
        bus.majorErcode = 0;
        bus.minorErcode = 0;
        emit window.deliverRequest(40, -2, "folders");

        QCOMPARE(window.calls, (QStringList{"error 50 1  -1 1 answer to ",
                                            "reply 40 -2 folders answer to folders"}));
    }

    void menusToolBarAndStatusBarAreTheStandardOnes()
    {
        RecordingWindow window;
        // The menu bar must hold exactly the five stored menu actions, in order, and each menu's
        // own menuAction must be the matching entry.
        const QList<QAction*> barActions = window.menuBar()->actions();
        QCOMPARE(barActions, window.menuActions());
        QStringList titles;
        for (QAction* action : barActions)
            titles << action->text();
        QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Tools", "Help"}));
        QCOMPARE(window.fileMenu()->menuAction(), barActions.at(0));
        QCOMPARE(window.editMenu()->menuAction(), barActions.at(1));
        QCOMPARE(window.viewMenu()->menuAction(), barActions.at(2));
        QCOMPARE(window.toolsMenu()->menuAction(), barActions.at(3));
        QCOMPARE(window.helpMenu()->menuAction(), barActions.at(4));

        // The standard tool bar exists with its translated title, and statusBar() returns the bar
        // the base class stores.
        QCOMPARE(window.standardToolBar()->windowTitle(), QStringLiteral("Standard"));
        QCOMPARE(window.ownStatusBar(), window.statusBar());
    }

    void standardToolBarJoinsTheWindowOnlyWhenInitialized()
    {
        RecordingWindow window;
        window.show();
        // Before initializeStandardToolBar the bar belongs to no tool bar area and stays hidden,
        // even though the window is shown.
        QCOMPARE(window.toolBarArea(window.standardToolBar()), Qt::NoToolBarArea);
        QVERIFY(!window.standardToolBar()->isVisible());

        // Initializing names the bar "StandardToolBar" and places it, visible, in the top area.
        window.initializeStandardToolBar();
        QCOMPARE(window.standardToolBar()->objectName(), QStringLiteral("StandardToolBar"));
        QCOMPARE(window.toolBarArea(window.standardToolBar()), Qt::TopToolBarArea);
        QVERIFY(window.standardToolBar()->isVisible());
    }

    void caption_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("caption");
        // Caption rules, as the rows show: with no server only the title appears and the user is
        // ignored. A server adds " [server]", and a user too makes it " [user @ server]". An empty
        // title with only a server gives an empty caption, but with a user the bracket part still
        // appears, for example " [alice @ db.example]".
        QTest::newRow("no server, user ignored")
            << "Console" << "" << "alice" << "Console";
        QTest::newRow("server and user") << "Console" << "db.example" << "alice"
                                         << "Console [alice @ db.example]";
        QTest::newRow("server only") << "Console" << "db.example" << "" << "Console [db.example]";
        QTest::newRow("no title, server only") << "" << "db.example" << "" << "";
        QTest::newRow("no title, server and user")
            << "" << "db.example" << "alice" << " [alice @ db.example]";
        QTest::newRow("nothing at all") << "" << "" << "" << "";
        // The % placeholders check that each part is inserted once and not substituted again, so
        // "%1", "%2" and "%3" survive literally.
        QTest::newRow("placeholders in the parts stay as they are")
            << "Rate %2" << "host%1" << "%3 bob" << "Rate %2 [%3 bob @ host%1]";
        QTest::newRow("placeholder in a title beside a server")
            << "Keys %1" << "host%2" << "" << "Keys %1 [host%2]";
    }
    void caption()
    {
        QFETCH(QString, title);
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, caption);

        RecordingWindow window;
        // A prior title is set so the check proves the caption replaces it, even with an empty
        // string.
        window.setWindowTitle(QStringLiteral("before"));
        window.setWindowCaption(title, server, user);
        QCOMPARE(window.windowTitle(), caption);
    }

    void addAction_data()
    {
        // overload picks one of six addAction variants; withMenu and withIcon say which variants
        // take a menu or an icon.
        QTest::addColumn<int>("overload");
        QTest::addColumn<bool>("withMenu");
        QTest::addColumn<bool>("withIcon");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("statusTip");
        QTest::newRow("text") << 0 << false << false << "" << "Opens it.";
        QTest::newRow("text, empty tip") << 0 << false << false << "" << "";
        QTest::newRow("menu, text") << 1 << true << false << "" << "Opens it.";
        QTest::newRow("icon, text") << 2 << false << true << "" << "Opens it.";
        QTest::newRow("menu, icon, text, empty tip") << 3 << true << true << "" << "";
        QTest::newRow("menu, text, shortcut") << 4 << true << false << "Ctrl+S" << "Opens it.";
        QTest::newRow("menu, text, empty shortcut") << 4 << true << false << "" << "Opens it.";
        QTest::newRow("menu, icon, text, shortcut, empty tip")
            << 5 << true << true << "Ctrl+Shift+F" << "";
        QTest::newRow("menu, icon, text, empty shortcut") << 5 << true << true << "" << "Tip.";
    }
    void addAction()
    {
        QFETCH(int, overload);
        QFETCH(bool, withMenu);
        QFETCH(bool, withIcon);
        QFETCH(QString, shortcut);
        QFETCH(QString, statusTip);

        RecordingWindow window;
        // A separate owner shows that the action is parented to the given object, not to the
        // window.
        QObject owner;
        QMenu* menu = window.toolsMenu();
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::darkGreen);
        const QIcon icon(pixmap);
        const QString text = QStringLiteral("Open");

        QAction* action = nullptr;
        switch (overload) {
        case 0: action = window.addAction(&owner, text, statusTip); break;
        case 1: action = window.addAction(&owner, menu, text, statusTip); break;
        case 2: action = window.addAction(&owner, icon, text, statusTip); break;
        case 3: action = window.addAction(&owner, menu, icon, text, statusTip); break;
        case 4: action = window.addAction(&owner, menu, text, shortcut, statusTip); break;
        case 5: action = window.addAction(&owner, menu, icon, text, shortcut, statusTip); break;
        }
        QVERIFY(action != nullptr);
        QCOMPARE(action->parent(), &owner);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->statusTip(), statusTip);
        QCOMPARE(action->icon().isNull(), !withIcon);
        QCOMPARE(menu->actions().contains(action), withMenu);
        // The shortcut text is read as native text, and an empty string leaves no shortcut at all.
        QCOMPARE(action->shortcut(), QKeySequence(shortcut, QKeySequence::NativeText));
        QCOMPARE(action->shortcut().isEmpty(), shortcut.isEmpty());
        // No factory writes a tool tip; Qt's default is the text.
        QCOMPARE(action->toolTip(), text);
        // The factories do not add the action to the window's own action list.
        QVERIFY(!window.actions().contains(action));
    }

    void missingIconIsHarmless()
    {
        RecordingWindow window;
        // The icon path names no existing resource, so the pixmap is empty, yet the action is
        // still created and placed in the File menu.
        QAction* action = window.addAction(&window, window.fileMenu(),
                                           QIcon(QStringLiteral(":icons/32x32/no_such_icon.png")),
                                           QStringLiteral("Log On"), QStringLiteral("Ctrl+L"),
                                           QStringLiteral("Log on."));
        QVERIFY(action->icon().pixmap(32, 32).isNull());
        QCOMPARE(window.fileMenu()->actions(), QList<QAction*>{action});
    }

    void windowIsAtLeast800By600AndDeletedWhenClosed()
    {
        // QPointer turns null once the window is deleted, which is how the delete-on-close is
        // detected.
        QPointer<RecordingWindow> window = new RecordingWindow;
        QCOMPARE(window->minimumSize(), QSize(800, 600));
        // A size below the 800 by 600 minimum is clamped up to it, while a larger size is kept.
        window->resize(320, 200);
        QCOMPARE(window->size(), QSize(800, 600));
        window->resize(1024, 768);
        QCOMPARE(window->size(), QSize(1024, 768));

        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        window->show();
        QVERIFY(window->close());
        // Closing a window with WA_DeleteOnClose posts a deferred delete; delivering those events
        // now performs the deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }

    void modesDriveTheWindowsHooksAndProperties()
    {
        RecordingWindow window;
        QAction* save = window.addAction(&window, window.fileMenu(), QStringLiteral("Save"),
                                         QString());
        // getMode() reports -1 before any mode is set.
        QCOMPARE(window.getMode(), -1);
        // The two calls pass their arguments in opposite orders. Each returns the next id,
        // starting at 0 in registration order.
        const int loggedOff = window.registerMode(-1, "LoggedOff");
        const int loggedOn = window.registerMode("LoggedOn", -1);
        QCOMPARE(loggedOff, 0);
        QCOMPARE(loggedOn, 1);
        QCOMPARE(window.getModeName(loggedOn), std::string("LoggedOn"));
        // Entering LoggedOff sets save's enabled property to false, and entering LoggedOn sets it
        // to true.
        window.registerProp(loggedOff, Mode::Entering, save, "enabled", false);
        window.registerProp(loggedOn, Mode::Entering, save, "enabled", true);
        // The transition from LoggedOff to LoggedOn is registered before the second setMode uses
        // it.
        window.registerTran(loggedOff, loggedOn);

        window.setMode(loggedOff);
        QVERIFY(!save->isEnabled());
        window.setMode(loggedOn);
        QVERIFY(save->isEnabled());
        QCOMPARE(window.getMode(), loggedOn);
        // The expected calls show that the first setMode only enters 0, while the switch leaves 0
        // before entering 1.
        QCOMPARE(window.calls, (QStringList{"enter 0", "leave 0", "enter 1"}));
    }

    void aboutBoxShowsTheLicenceAsPlainText()
    {
        QFile licence(QStringLiteral(":resources/license.txt"));
        QVERIFY(licence.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString licenceText = QString::fromUtf8(licence.readAll());
        // The licence contains '<', so an exact plain-text match proves it is not rendered as rich
        // text, where the markup would be lost.
        QVERIFY(licenceText.contains(QLatin1Char('<')));

        RecordingWindow window;
        testing_support::ModalDriver driver;
        QString title;
        QString heading;
        QString shown;
        QWidget* parent = nullptr;
        // The driver answers the next TextDialog by capturing its title, heading, text and parent,
        // then accepting it so the modal call returns.
        driver.answer<TextDialog>([&](TextDialog* dialog) {
            title = dialog->windowTitle();
            heading = dialog->findChild<QLabel*>()->text();
            shown = dialog->findChild<QTextEdit*>()->toPlainText();
            parent = dialog->parentWidget();
            dialog->accept();
        });
        QVERIFY(QMetaObject::invokeMethod(&window, "helpAbout"));

        // pending() of 0 means the answer was used, and an empty unexpected() list means no other
        // dialog appeared.
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(driver.unexpected(), QStringList());
        QCOMPARE(title, QStringLiteral("About Quillon..."));
        QCOMPARE(heading, Linguist::tr("KvisCopyrightNotice"));
        // The heading must differ from its key, which proves the catalogue translated it.
        QVERIFY(heading != QStringLiteral("KvisCopyrightNotice"));
        QCOMPARE(shown, licenceText);
        QCOMPARE(parent, &window);
    }

    // A handler on the road of a reply throws: the application writes one
    // warning per failure, and the window goes on serving later replies.
    void failingHandlerLeavesWindowAndApplicationRunning()
    {
        RecordingWindow window;
        AnsweringBus bus;
        QVERIFY(Join(bus, window));
        int failures = 0;
        // The first call throws a runtime_error, the second a length_error, and the third returns
        // normally, so the third reply causes no warning.
        window.failure = [&failures] {
            ++failures;
            if (failures == 1)
                throw std::runtime_error("reply lost");
            if (failures == 2)
                throw std::length_error("reply too long");
        };
        // The request is emitted from a queued call and delivered with sendPostedEvents, so the
        // request, the bus's synchronous reply and any throw all happen inside the application's
        // event delivery, as with a real user action.
        const auto userAction = [&window](common::Opcode major) {
            QMetaObject::invokeMethod(
                &window, [&window, major] { emit window.deliverRequest(major); },
                Qt::QueuedConnection);
            QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
        };

        bus.majorErcode = 0;
        bus.minorErcode = 5;
        userAction(46);
        // A runtime_error is logged with the generic "std::exception" prefix, while a length_error
        // is logged under its own name.
        QCOMPARE(CapturedWarnings, QStringList{"std::exception: reply lost"});

        bus.minorErcode = 0;
        userAction(37);
        userAction(40);
        QCOMPARE(CapturedWarnings,
                 (QStringList{"std::exception: reply lost", "std::length_error: reply too long"}));
        // All three replies are recorded although two hooks threw, because each entry is written
        // before failure runs. The minor opcode 1 and the empty request come from the defaults of
        // deliverRequest.
        QCOMPARE(window.calls, (QStringList{"error 46 1  0 5 answer to ",
                                            "reply 37 1  answer to ",
                                            "reply 40 1  answer to "}));
        // One failure call per reply, three in all, shows the window kept serving after each
        // throw.
        QCOMPARE(failures, 3);
    }

private:
    QtMessageHandler m_previousHandler = nullptr;
};

int main(int argc, char** argv)
{
    // Uses the offscreen platform and a temporary runtime directory, and creates the application
    // object before any test runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    AbstractApplication application(argc, argv);
    AbstractViewWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "abstractviewwindow_test.moc"
