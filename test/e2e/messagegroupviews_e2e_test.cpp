// The user-group browser end to end: the whole client bus against the stand-in
// server on 127.0.0.1. The demo user opens two group browsers from the
// console, creates a group by typing into the dialog, adds two members through
// the user picker, renames the group and deletes it, and both windows follow.
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consolewindowfactory.h"
#include "creategroupdialog.h"
#include "cryptographer.h"
#include "dbid.h"
#include "e2econsole.h"
#include "editgroupdialog.h"
#include "failurenotice.h"
#include "messagechannel.h"
#include "messageeditorview.h"
#include "openmessagerequest3.pb.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedoverride.h"
#include "silentpeers.h"
#include "seed.h"
#include "selectusersdialog.h"
#include "selectuserswidget.h"
#include "standinserver.h"
#include "temporarysettings.h"
#include "usergroupbrowserview.h"

using testing_support::ModalDriver;

namespace {

// Looks the action up by objectName among all of the window's descendants and returns the first
// match. A missing name ends the whole run through qFatal, so a renamed action stops the test at
// this lookup rather than at a null dereference further on.
QAction* Action(QWidget* window, const char* name)
{
    auto* action = window->findChild<QAction*>(QLatin1String(name));
    if (!action)
        qFatal("no action %s", name);
    return action;
}

// Builds the list afresh on each call from QApplication::topLevelWidgets(), keeping only the
// widgets that qobject_cast to UserGroupBrowserView. The order is that of topLevelWidgets(), and
// an empty list means no browser is open.
QList<UserGroupBrowserView*> GroupBrowsers()
{
    QList<UserGroupBrowserView*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* browser = qobject_cast<UserGroupBrowserView*>(widget))
            found << browser;
    }
    return found;
}

// Reads column 0 of the side pane's top-level items in tree order, without sorting, so a QCOMPARE
// against the result checks the order as well as the names. The side pane must exist, since a
// missing one would be dereferenced as null.
QStringList GroupNames(QWidget* window)
{
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("userGroupSidePane"));
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names;
}

// Clears the field through real key events (select all, then Backspace) before typing, so the edit
// sees the same edits a user's keys make. With an empty text the field ends empty.
void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

// QtTest runs initTestCase once, then init, one test function and cleanup around each test
// function, then cleanupTestCase. init builds the settings, clock, server, factory override and
// application component afresh, and cleanup takes them down again in the opposite order.
class MessageGroupViewsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The English catalogue is loaded from the resources and installed for the whole
        // application, so the texts the test compares word for word come from that catalogue.
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        // Constructed once for the whole run and destroyed only in cleanupTestCase, so it spans
        // every test function and data row.
        m_timeouts.emplace();
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    void init()
    {
        // Each test function starts on its own temporary settings and a fixed clock, and both are
        // released in cleanup.
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-12-09 12:00:00");
        // The two process-wide singletons and the session id are reset before the server and the
        // component are built, so nothing held by the previous test function carries into this
        // one.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);
        m_server = std::make_unique<standin::StandinServer>();
        // The server is seeded before start(), so the first request already finds the demo user,
        // its group and the group's members.
        standin::seed::Demo(*m_server);
        m_server->start();
        // The factory override must be in place before ApplicationComponent is constructed,
        // because m_factory.created is read straight afterwards as the console the construction
        // made. QVERIFY fails the function if no console was made.
        m_factoryInUse.emplace(m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        m_console = m_factory.created;
        QVERIFY(m_console);
    }

    void cleanup()
    {
        // Group browsers go first, then editors, then the console. The posted DeferredDelete
        // events are sent before the component is reset, so objects queued with deleteLater are
        // destroyed before the component, the factory override and the server are released.
        for (UserGroupBrowserView* browser : GroupBrowsers())
            delete browser;
        // The editors are held through QPointer because deleting one window may delete another. A
        // QPointer to a destroyed widget yields nullptr, and delete on nullptr does nothing.
        QList<QPointer<QWidget>> editors;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<MessageEditorView*>(widget))
                editors << widget;
        }
        for (const QPointer<QWidget>& editor : editors)
            delete editor.data();
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        m_factoryInUse.reset();
        m_server.reset();
        m_clock.reset();
        m_settings.reset();
    }

    void groupLifeInTwoBrowsers()
    {
        QVERIFY(m_console->logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"),
                                                 QStringLiteral("127.0.0.1"), m_server->port(),
                                                 QStringLiteral("UTC")));
        // The action is triggered twice and must open a second window rather than raise the first,
        // as the count of two below shows.
        Action(m_console, "userGroupBrowserAction")->trigger();
        Action(m_console, "userGroupBrowserAction")->trigger();
        const QList<UserGroupBrowserView*> browsers = GroupBrowsers();
        QCOMPARE(browsers.size(), 2);
        UserGroupBrowserView* first = browsers[0];
        UserGroupBrowserView* second = browsers[1];
        // Before anything is changed, the seeded demo user has exactly one group.
        QCOMPARE(GroupNames(first), QStringList{QStringLiteral("Reviewers")});

        // Each answer is queued before the action that opens its dialog, and it runs while that
        // dialog is modal. At the end, pending() shows whether every queued answer was used, and
        // unexpected() shows whether any other dialog opened.
        ModalDriver driver;
        driver.answer<CreateGroupDialog>([](CreateGroupDialog* dialog) {
            const auto edits = dialog->findChildren<QLineEdit*>();
            TypeInto(edits.at(0), QStringLiteral("Proofreaders"));
            TypeInto(edits.at(1), QStringLiteral("Second pair of eyes"));
            // Return in the last field accepts the dialog, just as a user's Enter presses its
            // default button.
            QTest::keyClick(edits.at(1), Qt::Key_Return);
        });
        Action(first, "newUserGroupAction")->trigger();
        const QStringList created{QStringLiteral("Reviewers"), QStringLiteral("Proofreaders")};
        // Both windows must list the new group after the existing one. The second window was never
        // touched, so it can only have followed a change the first window made.
        QCOMPARE(GroupNames(first), created);
        QCOMPARE(GroupNames(second), created);
        // The description is checked in the database, because the window does not show it.
        const auto stored = m_server->query("SELECT user_group_description FROM user_groups"
                                            " WHERE user_group_name = 'Proofreaders'");
        QCOMPARE(stored.front().front(), std::string("Second pair of eyes"));

        // Two members, chosen in the picker's list of users.
        auto* tree = first->findChild<QTreeWidget*>(QStringLiteral("userGroupSidePane"));
        // Row 1 is the new group. The members added next go to whichever group is selected here.
        tree->clearSelection();
        tree->topLevelItem(1)->setSelected(true);
        // The ids are read from the server by last name instead of being written into the test, so
        // they follow whatever ids the seed assigned. std::stoi throws if the query finds nothing.
        driver.answer<SelectUsersDialog>([this](SelectUsersDialog* dialog) {
            auto* widget = dialog->findChild<SelectUsersWidget*>();
            kvis::data::User user;
            for (const char* last : {"Hale", "Chen"}) {
                user.set_user_id(std::stoi(
                    m_server->query(std::string("SELECT user_id FROM users WHERE user_last_name = '") + last + "'")
                        .front()
                        .front()));
                widget->addUser(user);
            }
            dialog->accept();
        });
        Action(first, "newUserAction")->trigger();
        auto* members = first->findChild<QListWidget*>(QStringLiteral("userGroupMainPane"));
        // The first window's member pane lists the two members just added, and the join below
        // proves that the server stored both under the new group.
        QCOMPARE(members->count(), 2);
        QCOMPARE(m_server->query("SELECT count(*) FROM user_group_users JOIN user_groups USING (user_group_group_id)"
                                 " WHERE user_group_name = 'Proofreaders'")
                     .front()
                     .front(),
                 std::string("2"));
        // The second window still shows Reviewers with its own two members.
        auto* otherMembers = second->findChild<QListWidget*>(QStringLiteral("userGroupMainPane"));
        QCOMPARE(otherMembers->count(), 2);
        QVERIFY(!otherMembers->findItems(QStringLiteral("Lovelace, Ada Augusta"), Qt::MatchExactly).isEmpty());

        driver.answer<EditGroupDialog>([](EditGroupDialog* dialog) {
            const auto edits = dialog->findChildren<QLineEdit*>();
            TypeInto(edits.at(0), QStringLiteral("Copy editors"));
            QTest::keyClick(edits.at(0), Qt::Key_Return);
        });
        // The edit applies to the group that has stayed selected since row 1 was chosen above.
        Action(first, "editUserGroupAction")->trigger();
        const QStringList renamed{QStringLiteral("Reviewers"), QStringLiteral("Copy editors")};
        QCOMPARE(GroupNames(first), renamed);
        QCOMPARE(GroupNames(second), renamed);

        // Deletion first asks for confirmation in a QMessageBox, and its Ok button is clicked.
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        Action(first, "deleteUserGroupAction")->trigger();
        QCOMPARE(GroupNames(first), QStringList{QStringLiteral("Reviewers")});
        QCOMPARE(GroupNames(second), QStringList{QStringLiteral("Reviewers")});
        // The second window keeps the other group's two members. The first window, whose group is
        // gone, shows no members and no longer offers adding one.
        QCOMPARE(otherMembers->count(), 2);
        QVERIFY(members->count() == 0);
        QVERIFY(!Action(first, "newUserAction")->isEnabled());
        QCOMPARE(driver.pending(), 0);
        QVERIFY(driver.unexpected().isEmpty());
        // Two rows are left in user_group_users overall: the deleted group's two members went with
        // it, and the other group's two members remain.
        QCOMPARE(m_server->query("SELECT count(*) FROM user_group_users").front().front(), std::string("2"));
    }

    // A group created or renamed whose answer was lost and whose groups could
    // not be read again: the dialog opens again with what was typed, and OK
    // there looks the first change up before anything is sent. The same
    // name made is not made twice; a name typed anew is sent.
    void aGroupNameAskedForAgainIsLookedUpFirst_data()
    {
        // One row is made for each combination of creation, typedAnew, one change fault and one
        // re-read fault, plus one no-answer row for each creation and typedAnew pair: 2 × 2 × (3 ×
        // 3 + 1) = 40 rows. The no-answer row has None as its re-read fault, which is what makes
        // madeFirst false for it alone.
        QTest::addColumn<bool>("creation");
        QTest::addColumn<int>("onChange");
        QTest::addColumn<int>("onReread");
        QTest::addColumn<bool>("typedAnew");
        using standin::ReplyFault;
        for (bool creation : {true, false})
            for (bool typedAnew : {false, true}) {
                for (ReplyFault onChange :
                     {ReplyFault::WrongTag, ReplyFault::UnreadablePayload, ReplyFault::CutHalfWay})
                    for (ReplyFault onReread :
                         {ReplyFault::WrongTag, ReplyFault::UnreadablePayload, ReplyFault::RefusedEmpty})
                        QTest::addRow("%s%s / change %d / re-read %d", creation ? "create" : "rename",
                                      typedAnew ? ", typed anew" : "", int(onChange), int(onReread))
                            << creation << int(onChange) << int(onReread) << typedAnew;
                // Never run: after the time-out the re-read fails at once.
                QTest::addRow("%s%s / no answer", creation ? "create" : "rename", typedAnew ? ", typed anew" : "")
                    << creation << int(ReplyFault::NeverAnswer) << int(ReplyFault::None) << typedAnew;
            }
    }

    void aGroupNameAskedForAgainIsLookedUpFirst()
    {
        QFETCH(bool, creation);
        QFETCH(int, onChange);
        QFETCH(int, onReread);
        QFETCH(bool, typedAnew);
        // The change counts as made on the first try exactly in the rows that fault its re-read.
        // For example, a WrongTag change with a RefusedEmpty re-read gives true. In a NeverAnswer
        // row the re-read fault is None, so madeFirst is false.
        const bool madeFirst = onReread != int(standin::ReplyFault::None);
        QVERIFY(m_console->logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"),
                                                 QStringLiteral("127.0.0.1"), m_server->port(),
                                                 QStringLiteral("UTC")));
        Action(m_console, "userGroupBrowserAction")->trigger();
        UserGroupBrowserView* browser = GroupBrowsers().value(0);
        QVERIFY(browser);
        auto* tree = browser->findChild<QTreeWidget*>(QStringLiteral("userGroupSidePane"));
        // A rename acts on the first group, which is selected here. A creation leaves the
        // selection as it is.
        if (!creation) {
            tree->clearSelection();
            tree->topLevelItem(0)->setSelected(true);
        }
        // The lambda takes a QWidget because the answers queued below are untyped and fire for
        // whichever dialog opens next. The first line edit found holds the name.
        const auto type = [](QWidget* dialog, const QString& name) {
            const auto edits = dialog->findChildren<QLineEdit*>();
            TypeInto(edits.at(0), name);
            QTest::keyClick(edits.at(0), Qt::Key_Return);
        };
        ModalDriver driver;
        // Two answers are queued in order. The first dialog gets a name typed and Return. The
        // second, the dialog opened again after the lost answer, ends the fail-fast state and is
        // then either retyped or accepted with its text unchanged.
        driver.answer([&](QWidget* dialog) { type(dialog, QStringLiteral("Proofreaders")); });
        driver.answer([&](QWidget* dialog) {
            // The user's press ends the operation that timed out.
            MessageDispatcher::stopFailingFast();
            if (typedAnew)
                type(dialog, QStringLiteral("Copy editors"));
            else
                qobject_cast<QDialog*>(dialog)->accept();
        });
        // The change is armed for one reply on the major opcode chosen by creation. The re-read's
        // fault is queued with the opcode of the read that follows it.
        m_server->setFaults(standin::FaultSwitches::Arm(static_cast<standin::ReplyFault>(onChange),
                                                        creation ? 32 : 63, 1));
        // Only the rows whose change is made first get a re-read fault. In the no-answer row
        // nothing is queued.
        if (madeFirst)
            m_server->queueFaults(
                standin::FaultSwitches::Arm(static_cast<standin::ReplyFault>(onReread), 48, 1));
        Action(browser, creation ? "newUserGroupAction" : "editUserGroupAction")->trigger();
        // The action returns only after the queued dialogs were answered, so the faults come off
        // at once and pending() must already be 0.
        m_server->clearFaults();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);

        const auto stored = [this](const char* name) {
            return m_server->query(std::string("SELECT count(*) FROM user_groups WHERE user_group_name = '") + name
                                   + "'")
                .front()
                .front();
        };
        // What was asked for last is there once; a first name made stays
        // made only where it named a group of its own.
        const bool firstStays = madeFirst && creation;
        // Worked values: a retyped creation whose first change was made ends with one group of
        // each new name, and Reviewers untouched. A retyped rename turns Reviewers into
        // Proofreaders and then into Copy editors, so Proofreaders counts 0. When the reopened
        // dialog is accepted as it stands, Proofreaders counts 1 in every row.
        QCOMPARE(stored("Proofreaders"), std::string(typedAnew ? (firstStays ? "1" : "0") : "1"));
        QCOMPARE(stored("Copy editors"), std::string(typedAnew ? "1" : "0"));
        QCOMPARE(stored("Reviewers"), std::string(creation ? "1" : "0"));
        // The notice is compared only when the reopened dialog was accepted unchanged. If the
        // change was made first, the notice must say it was made. If it was not, the second send
        // succeeds and no notice shows.
        if (!typedAnew) {
            auto* notice = browser->findChild<QLabel*>(QStringLiteral("failureNotice"));
            QCOMPARE(notice->isHidden() ? QString() : notice->text(),
                     madeFirst ? QStringLiteral("The server's answer could not be read, but the change was made.")
                               : QString());
        }
        // The list shows what the server holds.
        QStringList names = GroupNames(browser);
        // Both sides are sorted, because only which groups show matters here, not their order.
        names.sort();
        QStringList held;
        for (const char* name : {"Reviewers", "Proofreaders", "Copy editors"})
            if (stored(name) == "1")
                held << QString::fromLatin1(name);
        held.sort();
        QCOMPARE(names, held);
    }

    // The message browser of "Message views I" sends -41 for a message of
    // one's own; until it lands, the test sends it as the browser would.
    void aMessageOfOnesOwnOpensOnceInTheEditor()
    {
        QVERIFY(m_console->logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"),
                                                 QStringLiteral("127.0.0.1"), m_server->port(),
                                                 QStringLiteral("UTC")));
        kvis::data::OpenMessageRequest open;
        kvis::data::Message* message = open.mutable_message();
        message->set_message_id(4242);
        message->set_message_subject("Draft");
        message->set_message_body("<p>Hello</p>");
        // The smallest int, written as a difference because the literal 2147483648 does not fit in
        // int.
        message->set_message_parent_id(-2147483647 - 1);
        // The same request is delivered twice with the same message id, and exactly one editor
        // must result.
        emit m_console->deliverRequest(-41, 1, open.SerializeAsString());
        emit m_console->deliverRequest(-41, 1, open.SerializeAsString());
        QList<MessageEditorView*> editors;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<MessageEditorView*>(widget))
                editors << editor;
        }
        QCOMPARE(editors.size(), 1);
        // The title is the subject followed by the host in brackets.
        QCOMPARE(editors[0]->windowTitle(), QStringLiteral("Draft [127.0.0.1]"));
        QCOMPARE(editors[0]->getMessage().message_id(), 4242);

        // A received copy goes to the reader, never to the editor.
        message->set_message_id(4343);
        // A new id with the recipient flag set. The editor count must stay at one.
        message->set_message_user_is_recipient(true);
        emit m_console->deliverRequest(-41, 1, open.SerializeAsString());
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<MessageEditorView*>(widget) != nullptr;
        QCOMPARE(count, 1);
    }

private:
    // Lives from initTestCase to cleanupTestCase, across every test function.
    std::optional<testing_support::SilentPeers> m_timeouts;
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<standin::StandinServer> m_server;
    E2eConsoleFactory m_factory;
    // Held in an optional so that init can install the override and cleanup can remove it, once
    // per test function.
    std::optional<testing_support::ScopedOverride<ConsoleWindowFactory>> m_factoryInUse;
    std::unique_ptr<ApplicationComponent> m_component;
    // A QPointer, so it turns null once the console is deleted. cleanup then deletes
    // m_console.data(), which is nullptr in that case.
    QPointer<E2eConsole> m_console;
};

QTEST_MAIN(MessageGroupViewsEndToEndTest)
#include "messagegroupviews_e2e_test.moc"
