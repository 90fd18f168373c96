// The message browser against a scripted bus: the second-click rule, the
// modes, the requests it sends and how every open browser follows the
// replies, refusals included; the list and the folder tree as panes.
#include <chrono>
#include <memory>
#include <optional>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>
#include <QWindow>
#include <QStyleHints>
#include <QGuiApplication>
#include <QTranslator>
#include <QTreeWidgetItem>

#include "createmessagedialog.h"
#include "dbtimestamp.h"
#include "failurenotice.h"
#include "deletemessagefolderreply3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessagefolderrequest3.pb.h"
#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "itemtype.h"
#include "messagebrowsertesting.h"
#include "messagedroprules.h"
#include "modaldriver.h"
#include "outofdatebar.h"
#include "plainlabels.h"
#include "openmessagerequest3.pb.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "selectmessagereply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "answeringexchange.h"
#include "bodytry.h"
#include "bodytryroad.h"
#include "scopedoverride.h"
#include "textreader.h"
#include "scriptedexchange.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "sharedicons.h"
#include "temporarysettings.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserreply3.pb.h"
#include "updatemessageuserrequest3.pb.h"

using namespace messagebrowsertest;
using testing_support::ModalDriver;

namespace {

// The sqlc the scripted refusals carry; with it the tests expect the asking browser to explain the
// refusal, and with a zero sqlc no box appears.
constexpr int ForeignKeyViolation = 50352322;

using List = MessageBrowserMainPaneTreeWidget;

// findChild returns null for an unknown object name, and the callers dereference the result, so a
// renamed action stops the test at once.
QAction* Action(MessageBrowserView& view, const char* name)
{
    return view.findChild<QAction*>(QLatin1String(name));
}

// The index follows the list's current sort, which puts the newest message first, not the order in
// which rows were added.
QTreeWidgetItem* Row(MessageBrowserView& view, int index)
{
    return view.mainPane()->topLevelItem(index);
}

// Relies on a row's first child being its Permissions group; the index picks one permission under
// that group.
QTreeWidgetItem* PermissionRow(QTreeWidgetItem* row, int index)
{
    return row->child(0)->child(index);
}

// QIcon has no equality of its own, so both icons are drawn at 16 pixels and the images are
// compared; two icons made from the same file count as the same.
bool SameIcon(const QIcon& icon, const char* path)
{
    return icon.pixmap(16).toImage() == QIcon(QLatin1String(path)).pixmap(16).toImage();
}

// Lists the given messages and folders for every root selection.
void ServeListing(ScriptedBus& bus, std::vector<kvis::data::Message> own, std::vector<kvis::data::Message> copies,
                  std::vector<kvis::data::MessageFolder> folders)
{
    // The listings are captured by value, so the answers stay valid after the vectors given to
    // ServeListing are gone. Every select on the same opcode gets the same reply, whatever its
    // request says.
    bus.answers[45] = [folders](const Sent&) {
        kvis::data::SelectMessageFolderReply reply;
        for (const auto& folder : folders)
            *reply.add_message_folder() = folder;
        // Only the serialized reply is filled in; the answer's other fields keep their defaults,
        // which the browser must take as success.
        Answer answer;
        reply.SerializeToString(&answer.reply);
        return answer;
    };
    bus.answers[46] = [own](const Sent&) {
        kvis::data::SelectMessageReply reply;
        for (const auto& message : own)
            *reply.add_message() = message;
        Answer answer;
        reply.SerializeToString(&answer.reply);
        return answer;
    };
    bus.answers[47] = [copies](const Sent&) {
        kvis::data::SelectMessageUserReply reply;
        for (const auto& message : copies)
            *reply.add_message() = message;
        Answer answer;
        reply.SerializeToString(&answer.reply);
        return answer;
    };
}

// A left click in the middle of `item`'s row, `gap` milliseconds after the
// previous one, as the window system gives it: a click soon enough after
// another at the same place comes as a double click.
void ClickRow(QTreeWidget* tree, QTreeWidgetItem* item, int gap)
{
    // QTest clicks on the QWindow use window coordinates, so the row's centre is mapped from the
    // viewport to the top-level window.
    QWindow* window = tree->window()->windowHandle();
    const QPoint at = tree->viewport()->mapTo(tree->window(), tree->visualItemRect(item).center());
    // The gap is passed as the delay, so the toolkit sees the click gap milliseconds after the
    // previous one and decides by itself whether the two make a double click.
    QTest::mouseClick(window, Qt::LeftButton, {}, at, gap);
    // The test library moves its clock on by a double-click interval after
    // every release, so that its clicks never make double clicks: the gap
    // is the one asked for.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
}

// Delivers the timers of `window` that may have fired `elapsed` after they
// started, a coarse one up to 5 % early: the test does not wait for real
// timers, and the window must not judge a click by one.
void FireTimersDueBy(QObject* window, std::chrono::milliseconds elapsed)
{
    for (const QAbstractEventDispatcher::TimerInfo& timer :
         QAbstractEventDispatcher::instance()->registeredTimers(window)) {
        // A coarse timer may fire 5 % early: for example, a coarse 1000 ms timer counts as due
        // once elapsed reaches 950 ms, while a precise one waits for the full 1000.
        const double earliest = timer.timerType == Qt::CoarseTimer ? timer.interval * 0.95 : timer.interval;
        if (earliest <= double(elapsed.count())) {
            // The timer event is sent at once and in order, so the window has handled each due
            // timer before the next click is made.
            QTimerEvent event(timer.timerId);
            QCoreApplication::sendEvent(window, &event);
        }
    }
}

// Keeps every try running: the test looks at the panes meanwhile.
class HeldTryRoad : public BodyTryRoad
{
public:
    // The done callback is ignored and never called, so the try the preview starts stays pending
    // for as long as the test looks.
    std::unique_ptr<BodyTry> start(const Request&, const Done&) const override
    {
        return std::make_unique<BodyTry>();
    }
};

} // namespace

// QtTest runs the private slots in the order they are declared and calls init and cleanup around
// each one; a slot with a _data partner runs once for each of its rows.
class MessageBrowserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loads the English catalogue, so the texts compared below are the ones a user sees and
        // not the bare source strings.
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        kvis::data::User user;
        user.set_user_id(Me);
        user.set_user_message_folder_id(Root);
        user.set_user_last_name("User");
        user.set_user_first_name("Demo");
        // Every view reads the signed-in user from this registry singleton; Me and Root stand for
        // the current user and that user's root folder in all the tests.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    }

    void init()
    {
        // Each test gets fresh settings and a fresh exchange, so stored options and scripted
        // replies do not carry over from one test to the next.
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_exchange = std::make_unique<testing_support::ScriptedExchange>();
    }

    void cleanup()
    {
        // Torn down in the reverse order of creation.
        m_exchange.reset();
        m_settings.reset();
    }

    void aSecondBrowserSharesTheIconsOfTheFirst()
    {
        MessageBrowserView first(nullptr);
        MessageBrowserView second(nullptr);
        for (MessageBrowserView* view : {&first, &second}) {
            ScriptedBus bus;
            // Each view gets its own bus and one message row, so both have drawn their row icons
            // before the keys are compared.
            bus.attach(view);
            emit view->addMessageItem(Message(1, Me, Root, "A"));
        }
        const QList<qint64> keys = sharedicons::IconKeys(first);
        // More than ten keys shows that the icons really were loaded; equal key lists show that
        // the second view draws from the same cached images as the first.
        QVERIFY(keys.size() > 10);
        QCOMPARE(sharedicons::IconKeys(second), keys);
    }

    // Two clicks on the same row within five seconds open it, whether the
    // second comes within the toolkit's double-click interval or not, and
    // whatever timer of the window may have fired by then: the times of the
    // clicks decide. Clicks: A and B are rows, P the Permissions group of A,
    // p a permission row of A.
    void secondClickOpens_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("gap"); // milliseconds between two clicks
        QTest::addColumn<int>("opened");
        const int doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // The gaps are a quarter of the double-click interval (a real double click), just past
        // that interval (two single clicks), just under five seconds, and exactly five seconds.
        for (const int gap : {doubleClick / 4, doubleClick + 100, 4900, 5000}) {
            QTest::addRow("two clicks, %d ms", gap) << "AA" << gap << 1;
            // The five seconds run from the first click.
            QTest::addRow("three clicks, %d ms", gap) << "AAA" << gap << (2 * gap <= 5000 ? 2 : 1);
            // Once a click has gone to B, the later click on A is a first click again.
            QTest::addRow("another row between, %d ms", gap) << "ABA" << gap << 0;
            QTest::addRow("second click on Permissions, %d ms", gap) << "AP" << gap << 0;
            QTest::addRow("second click on a permission, %d ms", gap) << "Ap" << gap << 0;
            // A click on the Permissions group does not start the five seconds, so the click on
            // the row after it counts as a first click, and the test expects one open.
            QTest::addRow("first click on Permissions, then the row, %d ms", gap) << "PA" << gap << 1;
        }
        // One millisecond past the limit: 5001 ms.
        QTest::newRow("after five seconds") << "AA" << 5001 << 0;
        QTest::newRow("after 5.1 seconds") << "AA" << 5100 << 0;
    }

    // The window a message opens in lays its body out: the preview, still
    // trying that body, drops its try and lays out nothing of it on the same
    // action, so that the window holds one layout of the body, not two in a
    // row; by a second click as by the Edit action.
    void openingAMessageLeavesItsBodyToTheWindowItOpensIn_data()
    {
        QTest::addColumn<bool>("byAction");
        QTest::newRow("second click") << false;
        QTest::newRow("edit action") << true;
    }

    void openingAMessageLeavesItsBodyToTheWindowItOpensIn()
    {
        QFETCH(bool, byAction);
        testing_support::ScopedClock clock("2025-03-05 10:00:00");
        const HeldTryRoad held;
        // While the override lives, the preview's attempts to lay out a body go to the held road,
        // so the body stays in trial when the second click or the Edit action comes.
        testing_support::ScopedOverride<BodyTryRoad> tries(held);
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        kvis::data::Message message = Message(1, Me, Root, "A");
        // Left open, as another mail program writes it: tried first.
        message.set_message_body("<p>Quarterly <b>figures");
        emit view.addMessageItem(message);
        view.resize(900, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTreeWidgetItem* row = view.mainPane()->findMessageItem(1);
        auto* preview = view.findChild<TextReader*>();
        QVERIFY(preview != nullptr);
        // The gap of 5000 keeps this click from pairing with any earlier synthetic click, so it
        // only selects the row.
        ClickRow(view.mainPane(), row, 5000);
        QVERIFY(preview->receivedBodyBeingTried());
        if (byAction) {
            auto* edit = view.findChild<QAction*>(QStringLiteral("editMessageAction"));
            QVERIFY(edit != nullptr && edit->isEnabled());
            edit->trigger();
        } else {
            // The fake clock moves on by as much as the click gap, so the browser's own timing
            // sees the same 100 ms.
            clock.advance(std::chrono::milliseconds(100));
            ClickRow(view.mainPane(), row, 100);
        }
        // Opcode -41 is the request to open a message; exactly one must go, whichever path opened
        // it.
        QCOMPARE(int(bus.of(-41).size()), 1);
        QVERIFY(!preview->receivedBodyBeingTried());
        QVERIFY(preview->toPlainText().isEmpty());
        // A later click on it shows it there again.
        clock.advance(std::chrono::seconds(6));
        ClickRow(view.mainPane(), row, 6000);
        QVERIFY(preview->receivedBodyBeingTried());
    }

    void secondClickOpens()
    {
        QFETCH(QString, clicks);
        QFETCH(int, gap);
        QFETCH(int, opened);
        testing_support::ScopedClock clock("2025-03-05 10:00:00");
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        emit view.addMessageItem(Message(1, Me, Root, "A"));
        emit view.addMessageItem(Message(2, Me, Root, "B", "2025-03-05 00:00:00"));
        view.resize(900, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The Permissions groups and their rows are only clickable when shown; a folded child has
        // an empty rectangle to click in.
        view.mainPane()->expandAll();
        QTreeWidgetItem* a = view.mainPane()->findMessageItem(1);
        QTreeWidgetItem* b = view.mainPane()->findMessageItem(2);
        bool first = true;
        for (const QChar click : clicks) {
            if (!first) {
                // The fake clock and the window's timers move on together, so a timer that would
                // clear the first click fires just as it would in real time.
                clock.advance(std::chrono::milliseconds(gap));
                FireTimersDueBy(&view, std::chrono::milliseconds(gap));
            }
            // Any letter other than A, B or P means the fourth permission row under A.
            QTreeWidgetItem* row = click == 'A' ? a : click == 'B' ? b : click == 'P' ? a->child(0) : PermissionRow(a, 3);
            // The first click gets a 5000 ms gap, so it cannot be read as a double click with a
            // click from an earlier row of data.
            ClickRow(view.mainPane(), row, first ? 5000 : gap);
            first = false;
        }
        const auto opens = bus.of(-41);
        QCOMPARE(int(opens.size()), opened);
        // Every open request must be for message 1: a click on B or on a Permissions row must
        // never open anything.
        for (const Sent& open : opens)
            QCOMPARE(open.as<kvis::data::OpenMessageRequest>().message().message_id(), 1);
    }

    void modes_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        // An empty step list checks the actions right after construction, before any folder or row
        // has been chosen.
        QTest::newRow("start") << ""
                               << QStringList{"refreshAction", "viewPermissionsAction"}
                               << QStringList{"newMessageAction", "saveAction", "saveAllAction",
                                              "editMessageFolderAction", "searchMessagesAction"};
        QTest::newRow("root selected")
            << "root" << QStringList{"newMessageAction", "newMessageFolderAction", "searchMessagesAction"}
            << QStringList{"editMessageFolderAction", "deleteMessageFolderAction", "saveAction"};
        QTest::newRow("folder selected") << "folder"
                                         << QStringList{"editMessageFolderAction", "deleteMessageFolderAction"}
                                         << QStringList{"editMessageAction", "saveAction"};
        QTest::newRow("row clicked") << "root,clickA"
                                     << QStringList{"editMessageAction", "deleteMessageAction", "refreshAction"}
                                     << QStringList{"editMessageFolderAction", "deleteMessageFolderAction",
                                                    "saveAction", "saveAllAction"};
        // A ticked permission of the clicked row enables both saves and turns off Refresh, since a
        // refresh would drop the tick.
        QTest::newRow("modified row clicked") << "root,tickA,clickA"
                                              << QStringList{"saveAction", "saveAllAction"}
                                              << QStringList{"refreshAction"};
        // Save acts on the clicked row only, while Save All sees the tick on the other row.
        QTest::newRow("unmodified row clicked while another is modified")
            << "root,tickA,clickB" << QStringList{"saveAllAction", "editMessageAction"}
            << QStringList{"saveAction"};
    }

    // The keyrings' text of the same key speaks of keys.
    void viewPermissionsTellsOfTheMessages()
    {
        MessageBrowserView view(nullptr);
        // Checks the translated status tip from the loaded catalogue, not the text in the source.
        QCOMPARE(Action(view, "viewPermissionsAction")->statusTip(),
                 QStringLiteral("View the permissions of the messages."));
    }

    void modes()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        // Two messages on different dates and one folder under the root answer every listing that
        // the root step asks for.
        ServeListing(bus, {Message(1, Me, Root, "A"), Message(2, Me, Root, "B", "2025-03-05 00:00:00")}, {},
                     {Folder(71, Root, "Projects")});
        // Steps run in order, separated by commas; SkipEmptyParts makes the empty start row run no
        // step at all.
        for (const QString& step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (step == "root")
                view.messagesSelected();
            else if (step == "folder")
                view.messageFolderItemSelected(Folder(71, Root, "Projects"));
            else if (step == "tickA")
                PermissionRow(view.mainPane()->findMessageItem(1), 1)->setCheckState(0, Qt::Checked);
            else if (step == "clickA" || step == "clickB") {
                QTreeWidgetItem* row = view.mainPane()->findMessageItem(step == "clickA" ? 1 : 2);
                // The current item is set first and the click signal is emitted by hand, as a
                // single mouse click on the row would do.
                view.mainPane()->setCurrentItem(row);
                emit view.mainPane()->itemClicked(row, 0);
            }
        }
        for (const QString& name : enabled)
            QVERIFY2(Action(view, name.toLatin1().constData())->isEnabled(), qPrintable(name));
        for (const QString& name : disabled)
            QVERIFY2(!Action(view, name.toLatin1().constData())->isEnabled(), qPrintable(name));
    }

    void activationModeLimitsTheRootListing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("limited");
        // -1 leaves the setting unset, so the default is what gets tested.
        QTest::newRow("default lists all") << -1 << false;
        QTest::newRow("0 lists all") << 0 << false;
        QTest::newRow("1 lists the root folder only") << 1 << true;
    }

    void activationModeLimitsTheRootListing()
    {
        QFETCH(int, mode);
        QFETCH(bool, limited);
        // Written into the temporary settings made by init, so the value is gone by the next test.
        if (mode >= 0)
            QSettings().setValue(QStringLiteral("MessageBrowser/Options/ActivationMode"), mode);
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        view.messagesSelected();
        // One root selection sends three requests in this order: folders (45), own messages (46),
        // received copies (47).
        QCOMPARE(int(bus.sent.size()), 3);
        QCOMPARE(bus.sent[0].majorOpcode, 45);
        const auto messages = bus.sent[1].as<kvis::data::SelectMessageRequest>();
        const auto copies = bus.sent[2].as<kvis::data::SelectMessageUserRequest>();
        QCOMPARE(messages.message_user_id(), Me);
        QCOMPARE(copies.message_user_user_id(), Me);
        // Mode 1 limits both message requests to the root folder by setting its folder id; modes 0
        // and unset send no folder id, so they list every folder.
        QCOMPARE(messages.has_message_folder_id(), limited);
        QCOMPARE(copies.has_message_user_message_folder_id(), limited);
        if (limited) {
            QCOMPARE(messages.message_folder_id(), Root);
            QCOMPARE(copies.message_user_message_folder_id(), Root);
        }
    }

    void reselectAsksAndNoLosesTheEdits()
    {
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        ServeListing(bus, {Message(1, Me, Root, "A")}, {}, {});
        view.messagesSelected();
        // A tick makes the row modified, so selecting the root again must ask before it replaces
        // the list.
        PermissionRow(view.mainPane()->findMessageItem(1), 1)->setCheckState(0, Qt::Checked);
        QVERIFY(view.mainPane()->isMessageModified());
        ModalDriver driver;
        QString asked;
        // Answering No to the save question discards the tick, so no update (61) is sent and the
        // new listing replaces the row.
        driver.answer<QMessageBox>([&asked](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::No)->click();
        });
        view.messagesSelected();
        QCOMPARE(asked, QStringLiteral("Save permissions?"));
        QVERIFY(bus.of(61).empty());
        QVERIFY(!view.mainPane()->isMessageModified());
        QVERIFY(driver.unexpected().isEmpty());
    }

    // Ticks the server did not take are not dropped: neither a new listing
    // nor closing the window loses them while the save failed.
    void aFailedSaveKeepsTheTicks()
    {
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        ServeListing(bus, {Message(1, Me, Root, "A")}, {}, {});
        view.messagesSelected();
        view.show();
        // Return code 0 is a refusal, so every save of the tick fails.
        bus.answers[61] = [](const Sent&) { return Change<kvis::data::UpdateMessageReply>(0); };
        PermissionRow(view.mainPane()->findMessageItem(1), 1)->setCheckState(0, Qt::Checked);
        ModalDriver driver;
        // Two Yes answers are queued: one for the question on re-selecting, one for the question
        // when closing; both saves fail.
        for (int i = 0; i < 2; ++i)
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        // The number of folder listings before the re-selection: a failed save must keep the
        // browser from listing again.
        const std::size_t listed = bus.of(45).size();
        view.messagesSelected();
        QCOMPARE(bus.of(45).size(), listed);
        QVERIFY(view.mainPane()->isMessageModified());
        // close() returns false: the window stays open because the tick is still unsaved.
        QVERIFY(!view.close());
        QVERIFY(view.mainPane()->isMessageModified());
        QCOMPARE(view.failureNotice()->text(), QStringLiteral("The server did not save the permissions of the message."));
        QVERIFY(driver.unexpected().isEmpty());
        // Saved at last, the window closes.
        bus.answers[61] = [](const Sent&) { return Change<kvis::data::UpdateMessageReply>(1); };
        // A third Yes answers the close question; the save now succeeds, and so the window closes.
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        QVERIFY(view.close());
    }

    void saveAllSendsEveryModifiedRowInRowOrder()
    {
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        bus.answers[61] = [](const Sent&) { return Change<kvis::data::UpdateMessageReply>(1); };
        emit view.addMessageItem(Message(1, Me, Root, "Older", "2025-03-01 00:00:00"));
        emit view.addMessageItem(Message(2, Me, Root, "Middle", "2025-03-02 00:00:00"));
        emit view.addMessageItem(Message(3, Me, Root, "Newer", "2025-03-03 00:00:00"));
        // Ticking permission row 4 of the oldest message; the test expects its permissions to gain
        // the 0x40 bit.
        PermissionRow(view.mainPane()->findMessageItem(1), 4)->setCheckState(0, Qt::Checked);
        // Unticking permission row 0 of the newest message; the test expects 0x380, which is 0x381
        // with its lowest bit cleared.
        PermissionRow(view.mainPane()->findMessageItem(3), 0)->setCheckState(0, Qt::Unchecked);
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        // One Yes confirms the whole save; two requests must follow, one for each modified row and
        // none for the middle message.
        view.saveAllMessages();
        const auto saves = bus.of(61);
        QCOMPARE(int(saves.size()), 2);
        // Newest first in the list: row 0 is message 3.
        const auto first = saves[0].as<kvis::data::UpdateMessageRequest>().message();
        const auto second = saves[1].as<kvis::data::UpdateMessageRequest>().message();
        QCOMPARE(first.message_id(), 3);
        QCOMPARE(second.message_id(), 1);
        QCOMPARE(first.message_security_descriptor().permissions(), 0x380);
        QCOMPARE(second.message_security_descriptor().permissions(), 0x381 | 0x40);
        // Only the id and the permissions go: nobody's subject or body is overwritten.
        for (const auto& saved : {first, second}) {
            QVERIFY(!saved.has_message_subject());
            QVERIFY(!saved.has_message_body());
            QVERIFY(!saved.has_message_folder_id());
        }
        QVERIFY(!view.mainPane()->isMessageModified());
        // Saving leaves the order alone; the oldest message is still on the last row.
        QCOMPARE(Row(view, 2)->text(2), QStringLiteral("Older"));
    }

    void keyboardTicksAreSaved()
    {
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        emit view.addMessageItem(Message(1, Me, Root, "A"));
        QTreeWidgetItem* print = PermissionRow(view.mainPane()->findMessageItem(1), 4);
        view.mainPane()->setCurrentItem(print);
        view.mainPane()->setFocus();
        // Space toggles the check state of the current item, so a tick made from the keyboard must
        // be tracked and saved like one made with the mouse.
        QTest::keyClick(view.mainPane(), Qt::Key_Space);
        QCOMPARE(print->checkState(0), Qt::Checked);
        QVERIFY(view.mainPane()->isMessageModified(print));
        view.saveMessage();
        QCOMPARE(int(bus.of(61).size()), 1);
        // The same 0x40 bit as a mouse tick on permission row 4.
        QCOMPARE(bus.of(61)[0].as<kvis::data::UpdateMessageRequest>().message().message_security_descriptor()
                     .permissions(),
                 0x381 | 0x40);
    }

    void folderDeletionOutcomesInEveryBrowser_data()
    {
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<int>("sqlc");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("notices");
        // Return code 1 removes the folder in both browsers and shows no notice.
        QTest::newRow("deleted") << 1 << 0 << true << 0;
        // Only the browser that asked explains; the other follows silently.
        QTest::newRow("not empty") << 0 << ForeignKeyViolation << false << 1;
        // A refusal with a zero sqlc changes nothing and explains nothing.
        QTest::newRow("refused otherwise") << 0 << 0 << false << 0;
    }

    void folderDeletionOutcomesInEveryBrowser()
    {
        QFETCH(int, returnCode);
        QFETCH(int, sqlc);
        QFETCH(bool, removed);
        QFETCH(int, notices);
        MessageBrowserView first(nullptr);
        MessageBrowserView second(nullptr);
        ScriptedBus bus;
        bus.attach(&first);
        bus.attach(&second);
        for (MessageBrowserView* view : {&first, &second})
            emit view->addMessageFolderItem(Folder(71, Root, "Projects"));
        // Opcode 14 is the folder delete; its answer goes to every attached browser.
        bus.answers[14] = [returnCode, sqlc](const Sent&) {
            return Change<kvis::data::DeleteMessageFolderReply>(returnCode, sqlc);
        };
        ModalDriver driver;
        QStringList texts;
        // The first box is the confirmation question, answered Ok; only after it do the notices
        // that were asked for come.
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        for (int i = 0; i < notices; ++i)
            driver.answer<QMessageBox>([&texts](QMessageBox* box) {
                texts << box->text();
                box->accept();
            });
        // Only the first browser asks, yet both side panes must show the same outcome.
        first.deleteMessageFolder(Folder(71, Root, "Projects"));
        for (MessageBrowserView* view : {&first, &second})
            QCOMPARE(view->sidePane()->rootItem()->childCount(), removed ? 0 : 1);
        QCOMPARE(texts.size(), notices);
        for (const QString& text : texts)
            QCOMPARE(text, QStringLiteral("You cannot delete a non-empty message folder."));
        // An unexpected box would mean that the second browser explained the refusal too.
        QVERIFY(driver.unexpected().isEmpty());
    }

    // The boxes that name a message or a folder show the name as plain text.
    void deletionQuestionsShowNamesAsPlainText()
    {
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        // A name holding markup: every box must show it as literal text, not as formatted text.
        const std::string name = testing_support::MarkupName().toStdString();
        const struct
        {
            const char* name;
            std::function<void()> ask;
        } cases[] = {
            {"message", [&] { view.deleteMessage(Message(1, Me, Root, name)); }},
            {"message folder", [&] { view.deleteMessageFolder(Folder(71, Root, name)); }},
        };
        for (const auto& each : cases) {
            ModalDriver driver;
            QString problem = QStringLiteral("no box");
            driver.answer<QMessageBox>([&problem](QMessageBox* box) {
                problem = testing_support::PlainLabelsProblem(*box, testing_support::MarkupName());
                // Cancel keeps the delete from being sent, so the loop checks only the questions;
                // the bus stays empty.
                box->button(QMessageBox::Cancel)->click();
            });
            each.ask();
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(each.name), problem)));
            QVERIFY(driver.unexpected().isEmpty());
        }
        QVERIFY(bus.sent.empty());
    }

    void messageDeletionOutcomes()
    {
        MessageBrowserView first(nullptr);
        MessageBrowserView second(nullptr);
        ScriptedBus bus;
        bus.attach(&first);
        bus.attach(&second);
        const kvis::data::Message own = Message(1, Me, Root, "Own");
        // Ada's message as a copy filed in Me's root folder; deleting it goes by opcode 16, not
        // 15.
        const kvis::data::Message received = Copy(Message(2, Ada, 0, "Received"), Me, Root, false);
        for (MessageBrowserView* view : {&first, &second}) {
            emit view->addMessageItem(own);
            emit view->addMessageItem(received);
        }
        // (15) refused: an error pair with the diagnostic, explained by the
        // browser that asked only.
        bus.answers[15] = [](const Sent&) {
            Answer answer = Change<kvis::data::DeleteMessageReply>(0, ForeignKeyViolation);
            // The refusal comes with a major error code beside the sqlc, and it must still be
            // explained as a referenced message.
            answer.majorErcode = 4;
            return answer;
        };
        bus.answers[16] = [](const Sent&) { return Change<kvis::data::DeleteMessageUserReply>(1); };
        ModalDriver driver;
        QStringList texts;
        const auto note = [&texts](QMessageBox* box) {
            texts << box->text();
            box->accept();
        };
        // Ok confirms the delete; the note then records the one refusal notice.
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        driver.answer<QMessageBox>(note);
        first.deleteMessage(own);
        // Only one text: the second browser followed the refusal without a box.
        QCOMPARE(texts, QStringList({"You cannot delete a referenced message."}));
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        // The copy's delete succeeds, and both browsers drop row 2 while keeping the refused row
        // 1.
        first.deleteMessage(received);
        for (MessageBrowserView* view : {&first, &second}) {
            QVERIFY(view->mainPane()->findMessageItem(1) != nullptr);
            QVERIFY(view->mainPane()->findMessageItem(2) == nullptr);
        }
        // The editor removing Ada's copy of message 1 leaves the row alone.
        kvis::data::DeleteMessageUserRequest other;
        // The copy belongs to Ada, not to Me, so Me's own row with the same message id must stay.
        other.set_message_user_message_id(1);
        other.set_message_user_user_id(Ada);
        bus.deliver(16, 1, other.SerializeAsString(), Change<kvis::data::DeleteMessageUserReply>(1));
        QVERIFY(first.mainPane()->findMessageItem(1) != nullptr);
        QVERIFY(driver.unexpected().isEmpty());
    }

    void createInTwoBrowsersOpensOneEditor()
    {
        MessageBrowserView first(nullptr);
        MessageBrowserView second(nullptr);
        ScriptedBus bus;
        bus.attach(&first);
        bus.attach(&second);
        // The insert reply gives the new message id 99 with return code 1, so the browsers add row
        // 99.
        bus.answers[30] = [](const Sent&) {
            kvis::data::InsertMessageReply reply;
            reply.set_message_id(99);
            reply.set_return_code(1);
            Answer answer;
            reply.SerializeToString(&answer.reply);
            return answer;
        };
        ModalDriver driver;
        driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) {
            // The subject is padded with spaces; the insert must carry it trimmed, as Plans.
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit")),
                             QStringLiteral("  Plans  "));
            dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
        });
        // The folder's messages, read before the insert: none yet.
        m_exchange->reply(kvis::data::SelectMessageReply());
        first.newMessage(Root);
        const auto inserts = bus.of(30);
        QCOMPARE(int(inserts.size()), 1);
        const auto inserted = inserts[0].as<kvis::data::InsertMessageRequest>();
        QCOMPARE(inserted.message().message_subject(), std::string("Plans"));
        QCOMPARE(inserted.message().message_folder_id(), Root);
        QCOMPARE(inserted.message().message_user_id(), Me);
        // A new message is inserted with no recipient copies.
        QCOMPARE(inserted.message_user_size(), 0);
        for (MessageBrowserView* view : {&first, &second})
            QVERIFY(view->mainPane()->findMessageItem(99) != nullptr);
        const auto opens = bus.of(-41);
        QCOMPARE(int(opens.size()), 1);
        // Both browsers show the new row, but only the one that asked sends the open request, so
        // only one editor appears.
        QCOMPARE(opens[0].from, &first);
        QCOMPARE(opens[0].as<kvis::data::OpenMessageRequest>().message().message_id(), 99);
        QVERIFY(driver.unexpected().isEmpty());
    }

    // A browser that opened a message keeps no mark: the opening request has
    // no reply, and a later insert by the reader must not open an editor here.
    void openingLeavesNoStaleMark()
    {
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        // Opens message 1 directly; opcode -41 gets no reply, so nothing may stay marked as
        // waiting.
        view.editMessage(Message(1, Me, Root, "A"));
        QCOMPARE(int(bus.of(-41).size()), 1);
        kvis::data::InsertMessageRequest insert;
        *insert.mutable_message() = Message(0, Me, Root, "RE: A");
        kvis::data::InsertMessageReply reply;
        reply.set_message_id(50);
        reply.set_return_code(1);
        // An insert made elsewhere (the reader's RE) is handed to the view with a valid new id.
        bus.deliver(30, 1, insert.SerializeAsString(), Answer{0, 0, reply.SerializeAsString()});
        QVERIFY(view.mainPane()->findMessageItem(50) != nullptr);
        // Still one open: the insert that arrived did not open an editor for the browser that
        // opened message 1.
        QCOMPARE(int(bus.of(-41).size()), 1);
    }

    void changesCountOnlyWhenTheServerMadeThem_data()
    {
        QTest::addColumn<int>("majorOpcode");
        QTest::addColumn<int>("minorOpcode");
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<int>("newId");
        QTest::addColumn<bool>("applied");
        QTest::newRow("insert made") << 30 << 1 << 1 << 99 << true;
        // New id 0 means the server made nothing, even with return code 1.
        QTest::newRow("insert without id") << 30 << 1 << 1 << 0 << false;
        QTest::newRow("insert refused") << 30 << 1 << 0 << 99 << false;
        QTest::newRow("folder insert made") << 29 << 1 << 1 << 99 << true;
        QTest::newRow("folder insert without id") << 29 << 1 << 1 << 0 << false;
        // Minor opcode -25 marks a move: the update carries only the id and the new folder.
        QTest::newRow("move refused") << 61 << -25 << 0 << 0 << false;
        QTest::newRow("move made") << 61 << -25 << 1 << 0 << true;
        QTest::newRow("delete refused") << 15 << 1 << 0 << 0 << false;
        QTest::newRow("delete made") << 15 << 1 << 1 << 0 << true;
    }

    void changesCountOnlyWhenTheServerMadeThem()
    {
        QFETCH(int, majorOpcode);
        QFETCH(int, minorOpcode);
        QFETCH(int, returnCode);
        QFETCH(int, newId);
        QFETCH(bool, applied);
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        // The shown folder is Root, so a move to folder 71 takes the row out of the list.
        emit view.resetMainPane(Root);
        emit view.addMessageItem(Message(1, Me, Root, "A"));
        std::string request;
        std::string reply;
        std::function<bool()> done;
        if (majorOpcode == 30) {
            kvis::data::InsertMessageRequest insert;
            *insert.mutable_message() = Message(0, Me, Root, "New");
            kvis::data::InsertMessageReply answer;
            answer.set_message_id(newId);
            answer.set_return_code(returnCode);
            request = insert.SerializeAsString();
            reply = answer.SerializeAsString();
            // Each done check tests the pane that the change would touch: a second row, a first
            // folder, or an empty list after a move or a delete.
            done = [&view] { return view.mainPane()->topLevelItemCount() == 2; };
        } else if (majorOpcode == 29) {
            kvis::data::InsertMessageFolderRequest insert;
            *insert.mutable_message_folder() = Folder(0, Root, "New");
            kvis::data::InsertMessageFolderReply answer;
            answer.set_message_folder_id(newId);
            answer.set_return_code(returnCode);
            request = insert.SerializeAsString();
            reply = answer.SerializeAsString();
            done = [&view] { return view.sidePane()->rootItem()->childCount() == 1; };
        } else if (majorOpcode == 61) {
            kvis::data::UpdateMessageRequest move;
            move.mutable_message()->set_message_id(1);
            move.mutable_message()->set_message_folder_id(71);
            request = move.SerializeAsString();
            reply = Change<kvis::data::UpdateMessageReply>(returnCode).reply;
            done = [&view] { return view.mainPane()->topLevelItemCount() == 0; };
        } else {
            kvis::data::DeleteMessageRequest remove;
            remove.set_message_id(1);
            request = remove.SerializeAsString();
            reply = Change<kvis::data::DeleteMessageReply>(returnCode).reply;
            done = [&view] { return view.mainPane()->topLevelItemCount() == 0; };
        }
        // The request and reply go to the view together, as when a change made elsewhere is passed
        // on to every browser.
        bus.deliver(majorOpcode, minorOpcode, request, Answer{0, 0, reply});
        QCOMPARE(done(), applied);
    }

    // Moves and updates carry some fields only: rows merge them and a later
    // save still sends nothing but the permissions.
    void partialRecordsMergeIntoRows()
    {
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        // This browser shows folder 71; the rows below are filed there.
        emit view.resetMainPane(71);
        const kvis::data::Message received = Copy(Message(2, Ada, 0, "Received"), Me, Root, true);
        emit view.addMessageItem(Copy(Message(2, Ada, 0, "Received"), Me, 71, true));
        emit view.addMessageItem(Message(1, Me, 71, "Own"));
        // The sender refiles his message in his own folders: the copy stays.
        kvis::data::UpdateMessageRequest senderMove;
        senderMove.mutable_message()->set_message_id(2);
        senderMove.mutable_message()->set_message_folder_id(5);
        // The sender moves his own message 2 to folder 5; the row is Me's copy, filed in Me's
        // folder 71, so it must stay.
        bus.deliver(61, -25, senderMove.SerializeAsString(), Change<kvis::data::UpdateMessageReply>(1));
        QTreeWidgetItem* copyRow = view.mainPane()->findMessageItem(2);
        QVERIFY(copyRow != nullptr);
        // The editor saves the subject and the body only.
        kvis::data::UpdateMessageRequest edit;
        edit.mutable_message()->set_message_id(1);
        edit.mutable_message()->set_message_subject("Own, revised");
        // Minor 1 is an edit that carries only the subject: the row keeps its body, permissions
        // and folder.
        bus.deliver(61, 1, edit.SerializeAsString(), Change<kvis::data::UpdateMessageReply>(1));
        const kvis::data::Message own = view.getMessage(view.mainPane()->findMessageItem(1));
        QCOMPARE(own.message_subject(), std::string("Own, revised"));
        QCOMPARE(own.message_body(), std::string("<p>Own</p>"));
        QCOMPARE(own.message_security_descriptor().permissions(), 0x381);
        QCOMPARE(own.message_folder_id(), 71);
        const kvis::data::Message copy = view.getMessage(copyRow);
        QCOMPARE(copy.message_subject(), std::string("Received"));
        QVERIFY(copy.message_user_is_recipient());
        QCOMPARE(copy.message_user_message_folder_id(), 71);
        // The copy moved by its recipient leaves the shown folder.
        kvis::data::UpdateMessageUserRequest refile;
        refile.mutable_message()->set_message_id(2);
        refile.mutable_message()->set_message_user_message_id(2);
        refile.mutable_message()->set_message_user_user_id(Me);
        refile.mutable_message()->set_message_user_message_folder_id(Root);
        // Opcode 62 moves Me's copy to Root, out of the shown folder 71, so its row leaves.
        bus.deliver(62, -25, refile.SerializeAsString(), Change<kvis::data::UpdateMessageUserReply>(1));
        QVERIFY(view.mainPane()->findMessageItem(2) == nullptr);
    }

    // The browser that receives a dragged message shows the server's record
    // of it: the dragged one may carry another browser's unsaved ticks.
    void moveSenderAddsTheServersRecord()
    {
        MessageBrowserView source(nullptr);
        MessageBrowserView target(nullptr);
        MessageBrowserView bystander(nullptr);
        ScriptedBus bus;
        for (MessageBrowserView* view : {&source, &target, &bystander})
            bus.attach(view);
        bus.answers[61] = [](const Sent&) { return Change<kvis::data::UpdateMessageReply>(1); };
        bus.answers[62] = [](const Sent&) { return Change<kvis::data::UpdateMessageUserReply>(1); };
        const kvis::data::Message storedCopy = Copy(Message(2, Ada, 0, "Received"), Me, 71, false);
        const kvis::data::Message storedOwn = Message(5, Me, 71, "Own");
        std::optional<testing_support::AnsweringExchange> peer;
        // Answers the re-reads after a move: copies (47) with the stored copy, own messages (46)
        // with the stored message, and anything else with failure.
        peer.emplace([&](int majorOpcode, int, const std::string&, std::string& reply) {
            if (majorOpcode == 47) {
                kvis::data::SelectMessageUserReply listing;
                *listing.add_message() = storedCopy;
                return listing.SerializeToString(&reply);
            }
            if (majorOpcode == 46) {
                kvis::data::SelectMessageReply listing;
                *listing.add_message() = storedOwn;
                return listing.SerializeToString(&reply);
            }
            return false;
        });
        emit source.resetMainPane(Root);
        emit target.resetMainPane(71);
        emit bystander.resetMainPane(71);
        const kvis::data::Message received = Copy(Message(2, Ada, 0, "Received"), Me, Root, false);
        emit source.addMessageItem(received);
        // The drop target sends the move; the source's row goes, and the target adds the record it
        // read back from the server.
        target.moveMessage(received, 71);
        QVERIFY(source.mainPane()->findMessageItem(2) == nullptr);
        QTreeWidgetItem* row = target.mainPane()->findMessageItem(2);
        QVERIFY(row != nullptr);
        QCOMPARE(target.getMessage(row).message_subject(), std::string("Received"));
        QCOMPARE(target.getMessage(row).message_user_message_folder_id(), 71);
        // The bystander also shows folder 71 but does not add the row: only the browser that moved
        // it reads it back.
        QVERIFY(bystander.mainPane()->findMessageItem(2) == nullptr);

        // The owner's message with Print ticked but not saved.
        kvis::data::Message dragged = Message(5, Me, Root, "Own", "2025-03-04 05:06:07", 0x381 | 0x40);
        target.moveMessage(dragged, 71);
        row = target.mainPane()->findMessageItem(5);
        QVERIFY(row != nullptr);
        QCOMPARE(target.getMessage(row).message_security_descriptor().permissions(), 0x381);
        QVERIFY(!target.mainPane()->isMessageModified(row));
        peer.reset();
    }

    // A delete or a move whose answer cannot be read, and whose re-read the
    // server refuses (an error pair, no payload): a refusal is no empty
    // listing, so the change is neither called made nor sent again; once the
    // server can be read, the look-up decides and nothing goes twice.
    void aDeleteOrMoveWhoseRereadIsRefusedIsNotSentAgain()
    {
        const QString unknown = QStringLiteral("The server's answer could not be read; the change may have been "
                                               "made. The listing could not be read again from the server; it may "
                                               "be out of date.");
        for (const bool deletion : {true, false}) {
            MessageBrowserView view(nullptr);
            ScriptedBus bus;
            bus.attach(&view);
            const int major = deletion ? 15 : 61;
            bus.answers[major] = [](const Sent&) {
                Answer unreadable;
                // These bytes are no valid reply, so the browser cannot tell whether the change
                // was made.
                unreadable.reply = "\xff\xff\xff";
                return unreadable;
            };
            bool refuse = true;
            const kvis::data::Message own = Message(5, Me, Root, "Own");
            std::optional<testing_support::AnsweringExchange> peer;
            peer.emplace([&](int majorOpcode, int, const std::string&, std::string& reply) {
                // While refuse is set, the re-read gets an error pair with no payload, which must
                // not be taken for an empty listing.
                if (refuse)
                    return testing_support::AnsweringExchange::Refuse(reply);
                // Read whole: deleted, or filed in the folder it was moved to.
                kvis::data::SelectMessageReply listing;
                if (majorOpcode == 46 && !deletion)
                    *listing.add_message() = Message(5, Me, 71, "Own");
                // Only opcode 46 gets a listing: empty after a delete, message 5 in folder 71
                // after a move.
                return majorOpcode == 46 && listing.SerializeToString(&reply);
            });
            emit view.resetMainPane(Root);
            emit view.addMessageItem(own);
            ModalDriver driver;
            const auto ask = [&] {
                if (deletion) {
                    // Each delete asks its question again, so one Ok is queued for each attempt.
                    driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
                    view.deleteMessage(own);
                } else {
                    view.moveMessage(own, 71);
                }
            };
            // Two attempts while re-reads are refused: each time the row stays, the list is marked
            // out of date, and the change is sent only once.
            for (int click = 0; click < 2; ++click) {
                ask();
                QCOMPARE(view.failureNotice()->text(), unknown);
                QVERIFY(view.mainPane()->findMessageItem(5) != nullptr);
                QVERIFY(view.outOfDateBar()->isOutOfDate());
                QCOMPARE(int(bus.of(major).size()), 1);
            }
            refuse = false;
            // Now the re-read works, and the look-up shows the change was already made, so it is
            // not sent again.
            ask();
            QCOMPARE(int(bus.of(major).size()), 1);
            QCOMPARE(view.failureNotice()->text(), FailureNotice::changeMadeText());
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
            // No queued answer is left over: each delete attempt asked its question exactly once.
            QCOMPARE(driver.pending(), 0);
            peer.reset();
        }
    }

    void blankFolderNameIsSentUnchanged()
    {
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        ModalDriver driver;
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            // A name of blanks only, accepted by the dialog.
            dialog->setTextValue(QStringLiteral("   "));
            dialog->accept();
        });
        // The folders, read before the insert: none yet.
        m_exchange->reply(kvis::data::SelectMessageFolderReply());
        view.newMessageFolder(Root);
        const auto inserts = bus.of(29);
        QCOMPARE(int(inserts.size()), 1);
        const auto folder = inserts[0].as<kvis::data::InsertMessageFolderRequest>().message_folder();
        // The blanks go unchanged; it is left to the server to accept or refuse them.
        QCOMPARE(folder.message_folder_name(), std::string("   "));
        QCOMPARE(folder.message_folder_parent_id(), Root);
        QCOMPARE(folder.message_folder_user_id(), Me);
        // The test expects this far-off expiration date on a new folder.
        QCOMPARE(folder.message_folder_security_descriptor().expiration_date(), std::string("9999-12-31 00:00:00"));
        // No id is sent; the id comes back from the server in the insert reply.
        QVERIFY(!folder.has_message_folder_id());
    }

    void listRows()
    {
        MessageBrowserView view(nullptr);
        List* list = view.mainPane();
        emit view.resetMainPane(Root);
        kvis::data::Message reply = Message(3, Me, Root, "Reply all", "2025-03-03 00:00:00");
        // Parent relation 2 is what the test expects to get the reply-all icon.
        reply.set_message_parent_relation(2);
        emit view.addMessageItem(Message(1, Me, Root, "Own", "2025-03-01 00:00:00"));
        emit view.addMessageItem(Copy(Message(2, Ada, 0, "Unread", "2025-03-02 00:00:00"), Me, Root, true));
        emit view.addMessageItem(reply);
        // The last row added becomes current, though it sorts first.
        QCOMPARE(list->currentItem(), list->findMessageItem(3));
        QCOMPARE(Row(view, 0)->text(2), QStringLiteral("Reply all"));
        QCOMPARE(Row(view, 2)->text(2), QStringLiteral("Own"));
        QVERIFY(SameIcon(list->findMessageItem(3)->icon(0), ":icons/32x32/mail_reply_all.png"));
        QVERIFY(SameIcon(list->findMessageItem(1)->icon(0), ":icons/32x32/mail_out.png"));
        QTreeWidgetItem* unread = list->findMessageItem(2);
        // An unread received copy gets its Permissions group and rows disabled, while an own
        // message's rows stay enabled.
        QVERIFY(!unread->child(0)->flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(!PermissionRow(unread, 0)->flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(PermissionRow(list->findMessageItem(1), 0)->flags().testFlag(Qt::ItemIsEnabled));
        // Unread shows as bold subject and Modified cells, but other cells like column 1 stay
        // plain.
        QVERIFY(unread->font(2).bold());
        QVERIFY(unread->font(4).bold());
        QVERIFY(!unread->font(1).bold());
        ScriptedBus bus;
        bus.attach(&view);
        bus.answers[62] = [](const Sent&) { return Change<kvis::data::UpdateMessageUserReply>(1); };
        // Opening the unread copy sends one update (62) with its properties cleared to 0 and drops
        // the bold.
        view.handleOpenMessage(view.getMessage(unread));
        QCOMPARE(int(bus.of(62).size()), 1);
        QCOMPARE(bus.of(62)[0].as<kvis::data::UpdateMessageUserRequest>().message().message_user_properties(), 0);
        QVERIFY(!unread->font(2).bold());
        QCOMPARE(view.getMessage(unread).message_user_properties(), 0);
        // Opening it again sends nothing more.
        view.handleOpenMessage(view.getMessage(unread));
        QCOMPARE(int(bus.of(62).size()), 1);
    }

    // A listing's rows join the list together: sorted newest first, an own
    // message that also came as a received copy listed once, the last new
    // row current; the To cells are looked up by message id only when read,
    // and again after a refresh.
    void listingFillsInOneStepAndLooksUpRecipientsWhenRead()
    {
        // Answers only To look-ups (47 with the TO field), naming the recipient after the message
        // id, so message 3's cell reads Recipient, 3.
        m_exchange->respond([](const testing_support::ScriptedExchange::Sent& sent, std::string& reply) {
            const auto select = sent.as<kvis::data::SelectMessageUserRequest>();
            if (sent.majorOpcode != 47 || select.message_user_field() != kvis::data::Message::TO)
                return false;
            kvis::data::SelectMessageUserReply recipients;
            kvis::data::User* user = recipients.add_message()->mutable_message_recipient();
            user->set_user_last_name("Recipient");
            user->set_user_first_name(std::to_string(select.message_user_message_id()));
            return recipients.SerializeToString(&reply);
        });
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        ServeListing(bus,
                     {Message(1, Me, Root, "Old", "2025-03-01 00:00:00"),
                      Message(2, Me, Root, "New", "2025-03-05 00:00:00")},
                     {Copy(Message(1, Me, Root, "Old, received", "2025-03-01 00:00:00"), Me, Root, false),
                      Copy(Message(3, Ada, 0, "Middle", "2025-03-03 00:00:00"), Me, Root, true)},
                     {});
        view.messagesSelected();
        List* list = view.mainPane();
        // Four records but three rows: message 1 came both as Me's own and as a received copy, and
        // is listed once.
        QCOMPARE(list->topLevelItemCount(), 3);
        // The merged row shows the copy's subject.
        QCOMPARE(Row(view, 0)->text(2) + "|" + Row(view, 1)->text(2) + "|" + Row(view, 2)->text(2),
                 QStringLiteral("New|Middle|Old, received"));
        QCOMPARE(list->currentItem(), list->findMessageItem(3));
        // Filling the list asks for no recipients; the look-up waits until a To cell is read.
        QVERIFY(m_exchange->sent.empty());
        // Reading the cell asks once; reading it again uses the kept answer and sends nothing.
        QCOMPARE(list->findMessageItem(3)->text(0), QStringLiteral("Recipient, 3"));
        QCOMPARE(int(m_exchange->sent.size()), 1);
        QCOMPARE(list->findMessageItem(3)->text(0), QStringLiteral("Recipient, 3"));
        QCOMPARE(int(m_exchange->sent.size()), 1);
        // An update of the row drops the kept recipients, so the next read asks again for message
        // 3.
        emit view.updateMessageItem(Message(3, Ada, 0, "Renamed"));
        QCOMPARE(list->findMessageItem(3)->text(0), QStringLiteral("Recipient, 3"));
        QCOMPARE(int(m_exchange->sent.size()), 2);
        QCOMPARE(m_exchange->sent.back().as<kvis::data::SelectMessageUserRequest>().message_user_message_id(), 3);
        // A row added outside a listing joins at once, in its sorted place.
        emit view.addMessageItem(Message(4, Me, Root, "Newest", "2025-03-09 00:00:00"));
        QCOMPARE(Row(view, 0)->text(2), QStringLiteral("Newest"));
        QCOMPARE(list->currentItem(), Row(view, 0));
    }

    // How the To look-up of three rows answers: "fail" no reply, "garbage" an
    // unreadable one, "empty" a reply without recipients.
    void recipientLookUpIsAskedOnceAndStopsAtAnUnreachableServer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("exchanges");
        QTest::newRow("no reply") << "fail" << 1;
        QTest::newRow("unreadable reply") << "garbage" << 1;
        // A reply without recipients is a real answer, so each of the three rows asks once.
        QTest::newRow("no recipients") << "empty" << 3;
    }

    // A failed look-up is kept as a blank cell, not asked again at each
    // paint, and spares the other rows of the listing (a sort by To reads
    // them all); a new listing, still sorted by To, asks again.
    void recipientLookUpIsAskedOnceAndStopsAtAnUnreachableServer()
    {
        QFETCH(QString, answer);
        QFETCH(int, exchanges);
        m_exchange->respond([answer](const testing_support::ScriptedExchange::Sent&, std::string& reply) {
            if (answer == QLatin1String("fail"))
                return false;
            // An empty string is a valid empty reply; the three bytes are not.
            reply = answer == QLatin1String("garbage") ? std::string("\xff\xff\xff", 3) : std::string();
            return true;
        });
        MessageBrowserView view(nullptr);
        ScriptedBus bus;
        bus.attach(&view);
        ServeListing(bus,
                     {Message(1, Me, Root, "One", "2025-03-01 00:00:00"), Message(2, Me, Root, "Two", "2025-03-02 00:00:00"),
                      Message(3, Me, Root, "Three", "2025-03-03 00:00:00")},
                     {}, {});
        view.messagesSelected();
        List* list = view.mainPane();
        QCOMPARE(list->topLevelItemCount(), 3);
        // Sorting by the To column reads every row's To cell, which starts a look-up for each.
        list->sortByColumn(0, Qt::AscendingOrder);
        // Two passes: a cell that already failed stays blank and is not asked again when read.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                QCOMPARE(list->topLevelItem(i)->text(0), QString());
        }
        // After a failed or unreadable answer the other rows do not ask: one exchange, against
        // three when each row gets an empty answer.
        QCOMPARE(int(m_exchange->sent.size()), exchanges);
        view.messagesSelected();
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(0)->text(0), QString());
        // A new listing forgets the failure, so the same number of look-ups is made again.
        QCOMPARE(int(m_exchange->sent.size()), 2 * exchanges);
    }

    // The Created and Modified cells: the server's UTC text in the machine's
    // local time, to the second, as DbTimestamp writes it; nothing for a
    // missing or unreadable date.
    void dateCells_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // New York winter time is five hours behind UTC: 05:06:07 shows as 00:06:07.
        QTest::newRow("winter") << "2025-03-04 05:06:07" << "2025-03-04 00:06:07";
        // Summer time is four hours behind, so 03:30 UTC falls on the evening before.
        QTest::newRow("summer, across midnight") << "2025-07-01 03:30:00" << "2025-06-30 23:30:00";
        QTest::newRow("microseconds") << "2025-03-04 05:06:07.999999" << "2025-03-04 00:06:07";
        // A date before 1970 is shown as stored, in UTC.
        QTest::newRow("before 1970, in UTC") << "1969-12-31 23:00:00" << "1969-12-31 23:00:00";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("no date") << "tomorrow" << "";
    }

    void dateCells()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // The zone is fixed, so the expected local times hold on any machine.
        const testing_support::ScopedTimeZone zone("America/New_York");
        MessageBrowserView view(nullptr);
        kvis::data::Message message = Message(1, Me, Root, "Dated", stored.toStdString());
        // The same text for creation and modification, so column 3 and column 4 must agree.
        message.set_message_creation_date(stored.toStdString());
        emit view.addMessageItem(message);
        QTreeWidgetItem* row = view.mainPane()->findMessageItem(1);
        QCOMPARE(row->text(3), shown);
        QCOMPARE(row->text(4), shown);
        if (!shown.isEmpty())
            QCOMPARE(row->text(4).toStdString(), DbTimestamp(stored.toStdString()).toLocalRfcString());
    }

    void duplicateIdsAndFolderRemoval()
    {
        MessageBrowserView view(nullptr);
        List* list = view.mainPane();
        emit view.resetMainPane(Root);
        // Two rows of one id (built directly: adding would refresh the first).
        list->createMessageTreeWidgetItem(Message(1, Me, 71, "Twice"));
        list->createMessageTreeWidgetItem(Message(1, Me, 71, "Twice"));
        // The update renames the first row of the id only; the other keeps its subject.
        emit view.updateMessageItem(Message(1, Me, 71, "Renamed"));
        QCOMPARE(list->topLevelItem(0)->text(2) + list->topLevelItem(1)->text(2),
                 QStringLiteral("RenamedTwice"));
        // Removing by id takes away one of the two rows.
        emit view.removeMessageItem(1);
        QCOMPARE(list->topLevelItemCount(), 1);
        list->clear();
        list->createMessageTreeWidgetItem(Message(4, Me, 72, "Stays"));
        list->createMessageTreeWidgetItem(Message(5, Me, 71, "First"));
        list->createMessageTreeWidgetItem(Message(6, Me, 71, "Second"));
        // Removing a folder's rows takes both rows of folder 71 and keeps the one in 72.
        emit view.removeMessageFolderMessageItems(71);
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Stays"));
    }

    void folderTree()
    {
        MessageBrowserView view(nullptr);
        MessageBrowserSidePaneTreeWidget* tree = view.sidePane();
        // A new tree has one top-level item, the root named Messages, with no folders under it.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->rootItem()->childCount(), 0);
        QCOMPARE(tree->rootItem()->text(0), QStringLiteral("Messages"));
        emit view.addMessageFolderItem(Folder(71, Root, "Projects"));
        // Folder 72's parent is 71, so the root still has one direct child.
        emit view.addMessageFolderItem(Folder(72, 71, "Deeper"));
        QCOMPARE(tree->rootItem()->childCount(), 1);
        QSignalSpy newFolders(tree, qOverload<int>(&MessageBrowserSidePaneTreeWidget::newMessageFolder));
        QSignalSpy edits(tree, qOverload<const kvis::data::MessageFolder&>(
                                   &MessageBrowserSidePaneTreeWidget::editMessageFolder));
        QSignalSpy deletes(tree, qOverload<const kvis::data::MessageFolder&>(
                                     &MessageBrowserSidePaneTreeWidget::deleteMessageFolder));
        tree->setCurrentItem(tree->rootItem()->child(0));
        ModalDriver driver;
        // The dialog is rejected, so no folder is created.
        driver.answer<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
        tree->newMessageFolder();
        QCOMPARE(newFolders.takeFirst().at(0).toInt(), Root);
        tree->setCurrentItem(tree->rootItem());
        // On the root, edit and delete emit nothing: the root cannot be edited or removed.
        tree->editMessageFolder();
        tree->deleteMessageFolder();
        QCOMPARE(edits.count(), 0);
        QCOMPARE(deletes.count(), 0);
        // An update for an id that is not in the tree changes nothing.
        emit view.updateMessageFolderItem(Folder(99, Root, "Nobody"));
        QCOMPARE(tree->rootItem()->child(0)->text(0), QStringLiteral("Projects"));
        tree->setCurrentItem(tree->rootItem()->child(0));
        emit view.removeMessageFolderItem(71);
        QCOMPARE(tree->rootItem()->childCount(), 0);
        // Removing the current folder moves the current item back to the root.
        QCOMPARE(tree->currentItem(), tree->rootItem());
    }

    void dropRule_data()
    {
        using namespace messagedroprules;
        QTest::addColumn<bool>("offers");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("sameFolder");
        QTest::addColumn<bool>("accepted");
        const int move = Qt::MoveAction;
        const int copy = Qt::CopyAction;
        const int list = int(Target::MessageList);
        const int entry = int(Target::FolderEntry);
        const int nothing = int(Target::Nothing);
        // Each row checks one condition against the same case: a move from another browser's list
        // onto a list in another folder.
        QTest::newRow("list from another browser") << true << move << int(Source::AnotherList) << list << false << true;
        QTest::newRow("list from itself") << true << move << int(Source::ThisList) << list << false << false;
        QTest::newRow("list from another application") << true << move << int(Source::None) << list << false << false;
        QTest::newRow("list, same folder") << true << move << int(Source::AnotherList) << list << true << false;
        QTest::newRow("list, copy action") << true << copy << int(Source::AnotherList) << list << false << false;
        QTest::newRow("tree from its own list") << true << move << int(Source::ThisList) << entry << false << true;
        QTest::newRow("tree from another browser") << true << move << int(Source::AnotherList) << entry << false
                                                   << true;
        QTest::newRow("tree from another application") << true << move << int(Source::None) << entry << false
                                                       << false;
        QTest::newRow("tree from another widget") << true << move << int(Source::OtherWidget) << entry << false
                                                  << false;
        // A drop into the folder the message is already in is refused from any source.
        QTest::newRow("tree, same folder") << true << move << int(Source::ThisList) << entry << true << false;
        QTest::newRow("tree, empty space") << true << move << int(Source::ThisList) << nothing << false << false;
        QTest::newRow("no message offered") << false << move << int(Source::ThisList) << entry << false << false;
    }

    void dropRule()
    {
        QFETCH(bool, offers);
        QFETCH(int, action);
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(bool, sameFolder);
        QFETCH(bool, accepted);
        QCOMPARE(messagedroprules::AcceptsDrop(offers, Qt::DropAction(action), messagedroprules::Source(source),
                                               messagedroprules::Target(target), true, sameFolder),
                 accepted);
    }

    void folderTreeRefusesDropsFromOtherApplications()
    {
        MessageBrowserView view(nullptr);
        view.resize(900, 600);
        view.show();
        MessageBrowserSidePaneTreeWidget* tree = view.sidePane();
        QSignalSpy moves(tree, &MessageBrowserSidePaneTreeWidget::moveMessage);
        QMimeData data;
        data.setData(QStringLiteral("kvis/proto/Message"),
                     QByteArray::fromStdString(Message(1, Me, 71, "A").SerializeAsString()));
        const QPoint at = tree->visualItemRect(tree->rootItem()->treeWidget()->topLevelItem(0)).center();
        // From another application: refused.
        QDropEvent foreign(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &foreign);
        QCOMPARE(moves.count(), 0);
    }

private:
    // Installed once in initTestCase and kept for every test.
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    // Replaced for each test by init; the tests script it before the reads a view makes outside
    // the bus.
    std::unique_ptr<testing_support::ScriptedExchange> m_exchange;
};

// QTEST_MAIN creates the application object and runs the slots above.
QTEST_MAIN(MessageBrowserTest)
#include "messagebrowser_test.moc"
