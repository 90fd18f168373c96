// The message browser end to end: the whole client bus against the stand-in
// server on 127.0.0.1, two browsers open. The demo user lists the messages
// Ada sent, opens one by a second click (the reader marks it read on the
// server), creates a folder and a message (the editor opens on it), moves a
// message from one browser into a folder of the other, ticks a permission
// with the keyboard and saves it, and is refused the deletion of a non-empty
// folder and of a referenced message. The program's own reader and editor
// open.
#include <memory>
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
#include "e2econsole.h"
#include "messagebrowserview.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "messageeditorview.h"
#include "messagereaderview.h"
#include "modaldriver.h"
#include "registry.h"
#include "scopedclock.h"
#include "seed.h"
#include "standinserver.h"
#include "temporarysettings.h"
#include "textreader.h"

using testing_support::ModalDriver;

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

QTreeWidgetItem* RowBySubject(QTreeWidget* list, const QString& subject)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(2) == subject)
            return list->topLevelItem(i);
    }
    return nullptr;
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
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        MessageChannel::setTimeouts(std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
        // A second click comes seconds after the first, never as a double-click.
        QApplication::setDoubleClickInterval(0);
    }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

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
        ConsoleWindowFactory::install(&m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        m_console = m_factory.created;
        QVERIFY(m_console);
    }

    void cleanup()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<MessageBrowserView*>(widget) || qobject_cast<MessageReaderView*>(widget)
                || qobject_cast<MessageEditorView*>(widget))
                windows << widget;
        }
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        ConsoleWindowFactory::install(nullptr);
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
        driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit")),
                             QStringLiteral("Minutes"));
            dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
        });
        Action(first, "newMessageAction")->trigger();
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

        // The first browser's received copy goes into Work of the second.
        QTreeWidgetItem* work = FolderEntry(second->sidePane(), QStringLiteral("Work"));
        const int workId = std::stoi(
            m_server->query("SELECT message_folder_id FROM message_folders WHERE message_folder_name = 'Work'")
                .front()
                .front());
        emit second->sidePane()->moveMessage(first->getMessage(RowBySubject(list, QStringLiteral("Engine timings"))),
                                             workId);
        QVERIFY(!RowBySubject(first->mainPane(), QStringLiteral("Engine timings")));
        Click(second->sidePane(), work);
        QVERIFY(RowBySubject(second->mainPane(), QStringLiteral("Engine timings")));
        // And the own message, too.
        emit second->sidePane()->moveMessage(first->getMessage(RowBySubject(list, QStringLiteral("Minutes"))),
                                             workId);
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
        Action(second, "saveAction")->trigger();
        const auto row = m_server->query("SELECT permissions, message_subject, message_body, message_folder_id FROM"
                                         " messages WHERE message_id = "
                                         + std::to_string(minutesId));
        QCOMPARE(row.front()[0], std::to_string(0x381 | 0x40));
        QCOMPARE(row.front()[1], std::string("Minutes"));
        QCOMPARE(row.front()[2], std::string("<p>Taken.</p>"));
        QCOMPARE(row.front()[3], std::to_string(workId));

        // Work is not empty; Minutes is answered by Ada.
        QStringList notices;
        const auto note = [&notices](QMessageBox* box) {
            notices << box->text();
            box->accept();
        };
        Click(second->sidePane(), work);
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        driver.answer<QMessageBox>(note);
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
        driver.answer<QMessageBox>(note);
        Action(second, "deleteMessageAction")->trigger();
        QCOMPARE(notices, QStringList({"You cannot delete a non-empty message folder.",
                                       "You cannot delete a non-empty message folder.",
                                       "You cannot delete a referenced message.",
                                       "You cannot delete a referenced message."}));
        QVERIFY(RowBySubject(second->mainPane(), QStringLiteral("Minutes")));
        QVERIFY(driver.unexpected().isEmpty());
    }

private:
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<standin::StandinServer> m_server;
    E2eConsoleFactory m_factory;
    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<E2eConsole> m_console;
    int m_demoId = 0;
};

QTEST_MAIN(MessageViewsEndToEndTest)
#include "messageviews_e2e_test.moc"
