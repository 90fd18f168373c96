// The message browser end to end: the whole client bus against the stand-in
// server on 127.0.0.1, two browsers open. The demo user lists the messages
// Ada sent, opens one by a second click (the reader marks it read on the
// server), creates a folder and a message (the editor opens on it), moves a
// message from one browser into a folder of the other, ticks a permission
// with the keyboard and saves it, and is refused the deletion of a non-empty
// folder and of a referenced message. The moves are real drags with the mouse
// on a virtual X display. A message the demo user sends to Ada reaches Ada's
// browser once she logs on, and Ada sees none of the demo user's own records.
// The program's own reader and editor open.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "createmessagedialog.h"
#include "cryptographer.h"
#include "dbid.h"
#include "insertmessagerequest3.pb.h"
#include "e2econsole.h"
#include "e2emessages.h"
#include "messagebrowserview.h"
#include "messagechannel.h"
#include "messagerows.h"
#include "messagedispatcher.h"
#include "messageeditorview.h"
#include "messagereaderview.h"
#include "messagewriter.h"
#include "modaldriver.h"
#include "realdrag.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedoverride.h"
#include "silentpeers.h"
#include "seed.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "offbusexchange.h"
#include "readjudge.h"
#include "standinserver.h"
#include "temporarysettings.h"
#include "textreader.h"

using testing_support::ModalDriver;
using testing_support::RowBySubject;

namespace {

template <class Window>
QList<Window*> Windows()
{
    QList<Window*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            found << window;
    }
    return found;
}

QList<MessageBrowserView*> Browsers()
{
    QList<MessageBrowserView*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* view = qobject_cast<MessageBrowserView*>(widget); view && view->isVisible())
            found << view;
    }
    return found;
}

QAction* Action(QWidget* window, const char* name)
{
    auto* action = window->findChild<QAction*>(QLatin1String(name));
    if (!action)
        qFatal("no action %s", name);
    return action;
}

void Click(QTreeWidget* tree, QTreeWidgetItem* item, int column = 0)
{
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualRect(tree->indexFromItem(item, column)).center());
}

// Places a browser where a drag can find it on the display.
void Place(MessageBrowserView* view, const QPoint& at)
{
    view->setGeometry(QRect(at, QSize(900, 640)));
    view->raise();
    if (!QTest::qWaitForWindowExposed(view))
        qFatal("the browser is not shown");
}

// Pulls a row of a browser's list onto a folder entry of another browser's
// folder tree with the mouse, as a user files a message there.
void DragOntoFolder(QTreeWidget* list, QTreeWidgetItem* row, QTreeWidget* tree, QTreeWidgetItem* folder)
{
    list->scrollToItem(row);
    const QPoint start = list->visualItemRect(row).center();
    // The list starts a drag only after a pull well past the usual distance.
    testing_support::RealDrag(list->viewport(), start, tree->viewport(), tree->visualItemRect(folder).center(), 30);
}

// New Message with the subject typed into the create-message dialog.
void CreateMessage(ModalDriver& driver, MessageBrowserView* view, const QString& subject)
{
    driver.answer<CreateMessageDialog>([subject](CreateMessageDialog* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit")), subject);
        dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
    });
    Action(view, "newMessageAction")->trigger();
}

QTreeWidgetItem* FolderEntry(MessageBrowserSidePaneTreeWidget* tree, const QString& name)
{
    for (int i = 0; i < tree->rootItem()->childCount(); ++i) {
        if (tree->rootItem()->child(i)->text(0) == name)
            return tree->rootItem()->child(i);
    }
    return nullptr;
}

} // namespace

class MessageViewsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        // The names the audit lines carry, as the program sets them.
        QCoreApplication::setApplicationName(QStringLiteral("QuillonClient"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        QCoreApplication::setOrganizationName(QStringLiteral("Orrelby Inc"));
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        m_timeouts.emplace();
        // A second click comes seconds after the first, never as a double-click.
        QApplication::setDoubleClickInterval(0);
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-12-09 12:00:00");
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();
        m_factoryInUse.emplace(m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        m_console = m_factory.created;
        QVERIFY(m_console);
    }

    void cleanup()
    {
        e2e::CloseMessageWindows();
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        m_factoryInUse.reset();
        m_server.reset();
        m_clock.reset();
        m_settings.reset();
    }

    void twoBrowsersAtWork()
    {
        QVERIFY(m_console->logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"),
                                                 QStringLiteral("127.0.0.1"), m_server->port(),
                                                 QStringLiteral("UTC")));
        emit m_console->deliverRequest(-29, 1, std::string());
        emit m_console->deliverRequest(-29, 1, std::string());
        const QList<MessageBrowserView*> browsers = Browsers();
        QCOMPARE(browsers.size(), 2);
        MessageBrowserView* first = browsers[0];
        MessageBrowserView* second = browsers[1];
        Place(first, QPoint(0, 0));
        Place(second, QPoint(960, 0));
        QCOMPARE(first->windowTitle(), QStringLiteral("Message Browser [127.0.0.1]"));
        QCOMPARE(first->sidePane()->rootItem()->childCount(), 0);

        // The root lists the two folders, Ada's two messages and the two letters from Ada and Brook.
        for (MessageBrowserView* view : browsers)
            Click(view->sidePane(), view->sidePane()->rootItem());
        QCOMPARE(first->sidePane()->rootItem()->childCount(), 2);
        QTreeWidget* list = first->mainPane();
        QCOMPARE(list->topLevelItemCount(), 4);
        QTreeWidgetItem* unread = RowBySubject(list, QStringLiteral("RE: Engine timings"));
        QTreeWidgetItem* read = RowBySubject(list, QStringLiteral("Engine timings"));
        QVERIFY(unread && read);
        QVERIFY(unread->font(2).bold());
        QVERIFY(!read->font(2).bold());
        QCOMPARE(unread->text(1), QStringLiteral("Lovelace, Ada Augusta"));
        QCOMPARE(unread->text(0), QStringLiteral("User, Demo"));

        // A second click opens the reader on the chain the browser showed;
        // the copy is read on the server.
        Click(list, unread, 1);
        QVERIFY(Windows<MessageReaderView>().isEmpty());
        Click(list, unread, 1);
        QCOMPARE(Windows<MessageReaderView>().size(), 1);
        MessageReaderView* reader = Windows<MessageReaderView>().front();
        QCOMPARE(reader->getMessage().message_subject(), std::string("RE: Engine timings"));
        const QString chain = reader->findChild<TextReader*>(QStringLiteral("messageChainTextReader"))->toPlainText();
        QVERIFY(chain.contains(QStringLiteral("Never mind, I found them.")));
        QVERIFY(chain.contains(QStringLiteral("Could you check the engine timings?")));
        QVERIFY(!unread->font(2).bold());
        QCOMPARE(m_server
                     ->query("SELECT message_user_properties FROM message_users mu JOIN messages m ON"
                             " m.message_id = mu.message_user_message_id WHERE m.message_subject ="
                             " 'RE: Engine timings'")
                     .front()
                     .front(),
                 std::string("0"));

        // A folder, then a message in the root: the editor opens on its id.
        ModalDriver driver;
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("Work"));
            dialog->accept();
        });
        Action(first, "newMessageFolderAction")->trigger();
        QVERIFY(FolderEntry(first->sidePane(), QStringLiteral("Work")));
        QVERIFY(FolderEntry(second->sidePane(), QStringLiteral("Work")));
        Click(first->sidePane(), first->sidePane()->rootItem());
        CreateMessage(driver, first, QStringLiteral("Minutes"));
        QCOMPARE(Windows<MessageEditorView>().size(), 1);
        const int minutesId = Windows<MessageEditorView>().front()->getMessage().message_id();
        QVERIFY(minutesId > 0);
        QCOMPARE(m_server->query("SELECT message_subject FROM messages WHERE message_id = "
                                 + std::to_string(minutesId))
                     .front()
                     .front(),
                 std::string("Minutes"));
        m_server->query("UPDATE messages SET message_body = '<p>Taken.</p>' WHERE message_id = "
                        + std::to_string(minutesId));
        QVERIFY(RowBySubject(second->mainPane(), QStringLiteral("Minutes")));

        // The first browser's received copy is dragged into Work of the second.
        QTreeWidgetItem* work = FolderEntry(second->sidePane(), QStringLiteral("Work"));
        const int workId = std::stoi(
            m_server->query("SELECT message_folder_id FROM message_folders WHERE message_folder_name = 'Work'")
                .front()
                .front());
        DragOntoFolder(list, RowBySubject(list, QStringLiteral("Engine timings")), second->sidePane(), work);
        QVERIFY(!RowBySubject(first->mainPane(), QStringLiteral("Engine timings")));
        QCOMPARE(m_server
                     ->query("SELECT mu.message_user_message_folder_id, m.message_body FROM message_users mu JOIN"
                             " messages m ON m.message_id = mu.message_user_message_id WHERE m.message_subject ="
                             " 'Engine timings'")
                     .front(),
                 (std::vector<std::string>{std::to_string(workId), "<p>Could you check the engine timings?</p>"}));
        Click(second->sidePane(), work);
        QVERIFY(RowBySubject(second->mainPane(), QStringLiteral("Engine timings")));
        // And the own message, too. Its audit line reports the subject that a
        // move leaves out.
        QTest::ignoreMessage(QtWarningMsg, "Bad message subject!");
        DragOntoFolder(list, RowBySubject(list, QStringLiteral("Minutes")), second->sidePane(), work);
        QVERIFY(!RowBySubject(first->mainPane(), QStringLiteral("Minutes")));
        QTreeWidgetItem* minutes = RowBySubject(second->mainPane(), QStringLiteral("Minutes"));
        QVERIFY(minutes);

        // Print ticked with the keyboard and saved; subject and body stay.
        second->mainPane()->expandAll();
        QTreeWidgetItem* print = minutes->child(0)->child(4);
        second->mainPane()->scrollToItem(print);
        second->mainPane()->setCurrentItem(print);
        second->mainPane()->setFocus();
        QTest::keyClick(second->mainPane()->viewport(), Qt::Key_Space);
        QCOMPARE(print->checkState(0), Qt::Checked);
        // A permission save sends no subject either.
        QTest::ignoreMessage(QtWarningMsg, "Bad message subject!");
        Action(second, "saveAction")->trigger();
        const auto row = m_server->query("SELECT permissions, message_subject, message_body, message_folder_id FROM"
                                         " messages WHERE message_id = "
                                         + std::to_string(minutesId));
        QCOMPARE(row.front()[0], std::to_string(0x381 | 0x40));
        QCOMPARE(row.front()[1], std::string("Minutes"));
        QCOMPARE(row.front()[2], std::string("<p>Taken.</p>"));
        QCOMPARE(row.front()[3], std::to_string(workId));

        // Work is not empty; Minutes is answered by Ada. Only the browser
        // that asked says so; the other one sent nothing.
        QStringList notices;
        const auto note = [&notices](QMessageBox* box) {
            notices << box->text();
            box->accept();
        };
        Click(second->sidePane(), work);
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        driver.answer<QMessageBox>(note);
        Action(second, "deleteMessageFolderAction")->trigger();
        QVERIFY(FolderEntry(second->sidePane(), QStringLiteral("Work")));
        m_server->query("INSERT INTO messages (message_user_id, message_parent_id, message_parent_relation,"
                        " message_subject, message_creation_date, message_modification_date) SELECT user_id, "
                        + std::to_string(minutesId)
                        + ", 1, 'RE: Minutes', '2026-12-09 12:00:00', '2026-12-09 12:00:00' FROM users WHERE"
                          " user_last_name = 'Lovelace'");
        minutes = RowBySubject(second->mainPane(), QStringLiteral("Minutes"));
        Click(second->mainPane(), minutes, 1);
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        driver.answer<QMessageBox>(note);
        // The deletion carries the id and subject only; its audit line says so.
        QTest::ignoreMessage(QtWarningMsg, "Bad message user id!");
        Action(second, "deleteMessageAction")->trigger();
        QCOMPARE(notices, QStringList({"You cannot delete a non-empty message folder.",
                                       "You cannot delete a referenced message."}));
        QVERIFY(RowBySubject(second->mainPane(), QStringLiteral("Minutes")));
        QVERIFY(driver.unexpected().isEmpty());
    }

    // The demo user sends Ada a message (as the editor sends one with its
    // recipients) beside one he keeps; after he logs off and Ada logs on,
    // her browser lists the one sent to her, unread, and nothing of his own;
    // asking the server for his records in her session gets nothing either.
    void aMessageForAdaReachesHerBrowserOnly()
    {
        ModalDriver driver;
        logOn("demo");
        const kvis::data::User demo = ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
        const int adaId = std::stoi(
            m_server->query("SELECT user_id FROM users WHERE user_last_name = 'Lovelace'").front().front());
        emit m_console->deliverRequest(-29, 1, std::string());
        QCOMPARE(Browsers().size(), 1);
        MessageBrowserView* mine = Browsers().front();
        Click(mine->sidePane(), mine->sidePane()->rootItem());
        CreateMessage(driver, mine, QStringLiteral("Kept to myself"));
        QVERIFY(RowBySubject(mine->mainPane(), QStringLiteral("Kept to myself")));

        kvis::data::InsertMessageRequest insert;
        {
            MessageWriter writer(*insert.mutable_message(), demo);
            writer.setFolderId(demo.user_message_folder_id());
        }
        insert.mutable_message()->set_message_subject("For Ada");
        insert.mutable_message()->set_message_body("<p>The timings are in.</p>");
        kvis::data::Message* recipient = insert.add_message_user();
        recipient->set_message_user_user_id(adaId);
        recipient->set_message_user_field(kvis::data::Message::TO);
        emit m_console->deliverRequest(30, 1, insert.SerializeAsString());
        QTreeWidgetItem* sent = RowBySubject(mine->mainPane(), QStringLiteral("For Ada"));
        QVERIFY(sent);
        // The To cell asks the stand-in for the recipients.
        QCOMPARE(sent->text(0), QStringLiteral("Lovelace, Ada Augusta"));

        delete mine;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Action(m_console, "logOffAction")->trigger();
        QVERIFY(!m_console->isLoggedOn());
        logOn("ada");
        emit m_console->deliverRequest(-29, 1, std::string());
        QCOMPARE(Browsers().size(), 1);
        MessageBrowserView* hers = Browsers().front();
        Click(hers->sidePane(), hers->sidePane()->rootItem());
        QTreeWidget* list = hers->mainPane();
        QTreeWidgetItem* received = RowBySubject(list, QStringLiteral("For Ada"));
        QVERIFY(received);
        QVERIFY(received->font(2).bold());
        QCOMPARE(received->text(1), QStringLiteral("User, Demo"));
        QCOMPARE(received->text(0), QStringLiteral("Lovelace, Ada Augusta"));
        QVERIFY(!RowBySubject(list, QStringLiteral("Kept to myself")));
        // Her own letters to the demo user are hers to list.
        QVERIFY(RowBySubject(list, QStringLiteral("Engine timings")));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            QVERIFY(hers->getMessage(list->topLevelItem(i)).message_user_id() != demo.user_id()
                    || hers->getMessage(list->topLevelItem(i)).message_user_is_recipient());
        QVERIFY(!FolderEntry(hers->sidePane(), QStringLiteral("Projects")));
        QVERIFY(!FolderEntry(hers->sidePane(), QStringLiteral("Archive")));

        // Asked outright in her session, the stand-in gives none of his records.
        kvis::data::SelectMessageRequest his;
        his.set_message_user_id(demo.user_id());
        kvis::data::SelectMessageReply hisMessages;
        QCOMPARE(reads::ReadOffBus(46, 1, his, hisMessages), reads::Outcome::Read);
        QCOMPARE(hisMessages.message_size(), 0);
        kvis::data::SelectMessageUserRequest hisCopies;
        hisCopies.set_message_user_user_id(demo.user_id());
        kvis::data::SelectMessageUserReply copies;
        QCOMPARE(reads::ReadOffBus(47, 1, hisCopies, copies), reads::Outcome::Read);
        QCOMPARE(copies.message_size(), 0);
        kvis::data::SelectMessageFolderRequest hisFolders;
        hisFolders.set_message_folder_user_id(demo.user_id());
        hisFolders.set_message_folder_parent_id(demo.user_message_folder_id());
        kvis::data::SelectMessageFolderReply folders;
        QCOMPARE(reads::ReadOffBus(45, 1, hisFolders, folders), reads::Outcome::Read);
        QCOMPARE(folders.message_folder_size(), 0);
        QVERIFY(driver.unexpected().isEmpty());
    }

private:
    std::optional<testing_support::SilentPeers> m_timeouts;
    void logOn(const char* name)
    {
        QVERIFY(m_console->logOnWithNamePassword(QString::fromLatin1(name), QString::fromLatin1(name),
                                                 QStringLiteral("127.0.0.1"), m_server->port(),
                                                 QStringLiteral("UTC")));
        QVERIFY(m_console->isLoggedOn());
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<standin::StandinServer> m_server;
    E2eConsoleFactory m_factory;
    std::optional<testing_support::ScopedOverride<ConsoleWindowFactory>> m_factoryInUse;
    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<E2eConsole> m_console;
    int m_demoId = 0;
};

QTEST_MAIN(MessageViewsEndToEndTest)
#include "messageviews_e2e_test.moc"
