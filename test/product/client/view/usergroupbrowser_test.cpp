// The user-group browser against the stand-in server on 127.0.0.1, with a
// relay that carries each window's request to the server and hands the reply
// to every open window, as the bus does: the mode table, what each dialog
// sends, refusals, and two windows that follow each other's changes.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "creategroupdialog.h"
#include "datarole.h"
#include "editgroupdialog.h"
#include "insertusergroupuserrequest3.pb.h"
#include "keyfixtures.h"
#include "messagedispatcher.h"
#include "metatypes.h"
#include "modaldriver.h"
#include "plainlabels.h"
#include "scopedclock.h"
#include "seed.h"
#include "selectusersdialog.h"
#include "selectuserswidget.h"
#include "sharedicons.h"
#include "standinserver.h"
#include "standinsession.h"
#include "useraccount.h"
#include "temporarysettings.h"
#include "updateusergrouprequest3.pb.h"
#include "usergroupbrowserview.h"
#include "usergroupmainpanelistwidget.h"
#include "usergroupmemberrecords.h"
#include "usergroupmemberitem.h"
#include "users3.pb.h"
#include <QLabel>

#include "failurenotice.h"

// The window's failure notice as the user sees it; empty while none shows.
static QString Notice(const QWidget* window)
{
    // A label that is missing or hidden counts as no notice, so tests only compare the result
    // against empty.
    const auto* label = window->findChild<QLabel*>(QStringLiteral("failureNotice"));
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}


using testing_support::ModalDriver;

namespace {

// One request as the relay received it: its major code and its serialized bytes, kept in send
// order so a test can parse them back.
struct Sent
{
    int major;
    std::string request;
};

// Every request of a window goes to the server through the dispatcher; its
// reply reaches every window, as the bus delivers it.
class RelayBus
{
public:
    // Each joined window must stay alive while any joined window can still send, because every
    // reply is handed to every pointer in the list. The window is also the context object of the
    // connection, so its lambda goes away with it.
    void join(UserGroupBrowserView* window)
    {
        m_windows.push_back(window);
        QObject::connect(window, &AbstractMainWindow::deliverRequest, window,
                         [this](common::Opcode major, common::Opcode minor, const std::string& request) {
                             // The request is recorded before it is dispatched, so refused
                             // requests also appear in `sent`.
                             sent.push_back({major, request});
                             MessageDispatcher dispatcher(major, minor, request);
                             dispatcher.dispatch();
                             // The sender also gets its own reply through this loop, in join
                             // order. A window joined twice would get each reply twice.
                             for (UserGroupBrowserView* each : m_windows)
                                 each->receiveReply(major, minor, request, dispatcher.getMajorErcode(),
                                                    dispatcher.getMinorErcode(), dispatcher.getReply());
                         });
    }

    // Public, so tests read the requests directly.
    std::vector<Sent> sent;

private:
    std::vector<UserGroupBrowserView*> m_windows;
};

// Returns null when no action has that object name. Callers dereference the result unchecked.
QAction* Action(QWidget* window, const char* name)
{
    return window->findChild<QAction*>(QLatin1String(name));
}

QTreeWidget* Groups(QWidget* window)
{
    return window->findChild<QTreeWidget*>(QStringLiteral("userGroupSidePane"));
}

QListWidget* Members(QWidget* window)
{
    return window->findChild<QListWidget*>(QStringLiteral("userGroupMainPane"));
}

// Texts of column 0 in tree order, so comparisons also check the order of the groups.
QStringList GroupNames(QWidget* window)
{
    QStringList names;
    for (int i = 0; i < Groups(window)->topLevelItemCount(); ++i)
        names << Groups(window)->topLevelItem(i)->text(0);
    return names;
}

// The user picker, answered with the given users chosen.
void PickUsers(ModalDriver& driver, const std::vector<int>& chosen)
{
    // The chosen ids are captured by value because the handler runs later, when the dialog opens
    // inside `trigger()`. One User record is reused with only its id changed before each
    // `addUser`.
    driver.answer<SelectUsersDialog>([chosen](SelectUsersDialog* dialog) {
        auto* widget = dialog->findChild<SelectUsersWidget*>();
        kvis::data::User user;
        for (int id : chosen) {
            user.set_user_id(id);
            widget->addUser(user);
        }
        dialog->accept();
    });
}

QStringList MemberNames(QWidget* window)
{
    QStringList names;
    for (int i = 0; i < Members(window)->count(); ++i)
        names << Members(window)->item(i)->text();
    return names;
}

// A failing QVERIFY returns only from this helper; the calling test goes on. Clearing the
// selection first leaves the named group as the only one selected.
void SelectGroup(QWidget* window, const QString& name)
{
    const auto items = Groups(window)->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    Groups(window)->clearSelection();
    items.first()->setSelected(true);
}

// The enabled states of NewUserGroup, NewUser, EditUserGroup, DeleteUserGroup, DeleteUser.
QString Enabled(QWidget* window)
{
    // One character per action in the listed order. For example, "10000" means only
    // newUserGroupAction is enabled, and "11110" means all but deleteUserAction are.
    QString states;
    for (const char* name : {"newUserGroupAction", "newUserAction", "editUserGroupAction",
                             "deleteUserGroupAction", "deleteUserAction"})
        states += Action(window, name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Assumes the first two line edits, in findChildren order, are the name and then the description.
// The dialog is accepted afterwards.
void FillGroupDialog(QDialog* dialog, const QString& name, const QString& description)
{
    const auto edits = dialog->findChildren<QLineEdit*>();
    edits.at(0)->setText(name);
    edits.at(1)->setText(description);
    dialog->accept();
}

} // namespace

// Each test starts from fresh settings and a server seeded with the demo world. The demo session
// is installed directly, so each window loads its groups from that server when it is constructed.
class UserGroupBrowserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loaded once for all tests, because message texts such as "Please create a user group."
        // are compared in English.
        QVERIFY(keyfixtures::InstallEnglishCatalogue());
    }

    void init()
    {
        // Settings come first; the server is seeded before it starts. LogOnAs comes last and
        // points the dispatcher at `server.port()` and the demo's session.
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();
        standinsession::LogOnAs(*m_server, m_demoId);
    }

    void cleanup()
    {
        // Torn down in the reverse order of creation.
        m_server.reset();
        m_settings.reset();
    }

    void modeTableFollowsTheSelection()
    {
        UserGroupBrowserView window(nullptr);
        // The first group is selected at once, with its two members.
        QCOMPARE(GroupNames(&window), QStringList{QStringLiteral("Reviewers")});
        QCOMPARE(MemberNames(&window),
                 (QStringList{QStringLiteral("Lovelace, Ada Augusta"), QStringLiteral("Chen, Wei")}));
        QCOMPARE(Enabled(&window), QStringLiteral("11111"));
        QCOMPARE(window.windowTitle().startsWith(QStringLiteral("My Groups")), true);

        // Clearing the selection leaves only New Group enabled but keeps the member list as it
        // was.
        Groups(&window)->clearSelection();
        QCOMPARE(Enabled(&window), QStringLiteral("10000"));
        QVERIFY(MemberNames(&window).size() == 2); // only selecting a group empties the list

        // A group without members leaves Remove User disabled.
        RelayBus bus;
        bus.join(&window);
        ModalDriver driver;
        // The padded name is expected to appear as "Empty", so the name is trimmed.
        driver.answer<CreateGroupDialog>(
            [](CreateGroupDialog* dialog) { FillGroupDialog(dialog, QStringLiteral("  Empty  "), QString()); });
        Action(&window, "newUserGroupAction")->trigger();
        QCOMPARE(GroupNames(&window), (QStringList{QStringLiteral("Reviewers"), QStringLiteral("Empty")}));
        QCOMPARE(Enabled(&window), QStringLiteral("10000")); // a new group is not selected
        SelectGroup(&window, QStringLiteral("Empty"));
        QVERIFY(MemberNames(&window).isEmpty());
        // The empty group is selected, so everything is on except Remove User, which has no member
        // to act on.
        QCOMPARE(Enabled(&window), QStringLiteral("11110"));
    }

    void aSecondBrowserSharesTheIconsOfTheFirst()
    {
        UserGroupBrowserView first(nullptr);
        UserGroupBrowserView second(nullptr);
        const QList<qint64> keys = sharedicons::IconKeys(first);
        // More than five keys ensures the window icon, the actions and a row icon are all
        // compared, not just one key.
        QVERIFY(keys.size() > 5);
        QCOMPARE(sharedicons::IconKeys(second), keys);
    }

    void aUserWithoutGroupsSeesOnlyNewGroup()
    {
        // Replaces the demo's session with Hale's before the window is built, so the window loads
        // Hale's groups.
        standinsession::LogOnAs(*m_server, standinsession::UserId(*m_server, "Hale"));
        UserGroupBrowserView window(nullptr);
        QVERIFY(GroupNames(&window).isEmpty());
        QCOMPARE(Enabled(&window), QStringLiteral("10000"));
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) {
            QCOMPARE(box->text(), QStringLiteral("Please create a user group."));
            box->button(QMessageBox::Ok)->click();
        });
        // Calls the pane's `newUser` slot by name. A `pending()` of 0 proves the message box
        // actually appeared and was answered.
        QMetaObject::invokeMethod(Groups(&window), "newUser");
        QCOMPARE(driver.pending(), 0);
        QVERIFY(driver.unexpected().isEmpty());
    }

    void threeNewMembersSendThreeRequestsWithOneTimeStamp()
    {
        UserGroupBrowserView window(nullptr);
        RelayBus bus;
        bus.join(&window);
        // The test later sorts the sent ids and compares them with `chosen`. That only holds if
        // Hale's id is below the two new accounts' ids, which are appended in creation order.
        const int brook = standinsession::UserId(*m_server, "Hale");
        std::vector<int> chosen{brook};
        for (int id : addUsers({"dora", "eli"}, "Newcomer"))
            chosen.push_back(id);
        ModalDriver driver;
        PickUsers(driver, chosen);
        // The clock is pinned just before the trigger, so all three inserts must carry that same
        // pinned creation time.
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-05-06 07:08:09");
        Action(&window, "newUserAction")->trigger();
        QVERIFY(driver.unexpected().isEmpty());
        std::vector<int> ids;
        for (const Sent& sent : bus.sent) {
            QCOMPARE(sent.major, 33);
            kvis::data::InsertUserGroupUserRequest insert;
            QVERIFY(insert.ParseFromString(sent.request));
            QCOMPARE(insert.user_group_user().user_group().user_group_name(), std::string("Reviewers"));
            QCOMPARE(insert.user_group_user().user_group().user_group_description(),
                     std::string("Who reads the reports first"));
            QCOMPARE(insert.user_group_user().user_group_user_creation_date(),
                     std::string("2026-05-06 07:08:09"));
            ids.push_back(insert.user_group_user().user().user_id());
        }
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, chosen);
        // Five members: the two seeded Reviewers plus the three added.
        QCOMPARE(MemberNames(&window).size(), 5);
        m_clock.reset();
    }

    void aRefusedMemberLeavesTheOthersTheirTurn()
    {
        UserGroupBrowserView window(nullptr);
        RelayBus bus;
        bus.join(&window);
        const std::vector<int> chosen = addUsers({"fay", "gil", "hal"}, "Latecomer");
        ModalDriver driver;
        PickUsers(driver, chosen);
        standin::FaultSwitches faults;
        faults.refuseNextChangeOf = 33; // the first member only
        m_server->setFaults(faults);
        const int before = MemberNames(&window).size();
        Action(&window, "newUserAction")->trigger();
        QVERIFY(driver.unexpected().isEmpty());
        int inserts = 0;
        for (const Sent& sent : bus.sent)
            inserts += sent.major == 33 ? 1 : 0;
        // All three requests go out even though the server refuses the first; a refusal does not
        // stop the rest.
        QCOMPARE(inserts, 3);
        // Only the two accepted members are added, and the refusal shows as a notice.
        QCOMPARE(MemberNames(&window).size(), before + 2);
        QVERIFY(!Notice(&window).isEmpty());
        m_server->setFaults(standin::FaultSwitches{});
    }

    void editSendsOnlyWhatItMustAndBlankNamesNothing()
    {
        UserGroupBrowserView window(nullptr);
        RelayBus bus;
        bus.join(&window);
        ModalDriver driver;
        driver.answer<EditGroupDialog>([](EditGroupDialog* dialog) {
            const auto edits = dialog->findChildren<QLineEdit*>();
            QCOMPARE(edits.at(0)->text(), QStringLiteral("Reviewers"));
            // A name of only spaces counts as blank, so the edit ends with nothing sent at all.
            edits.at(0)->setText(QStringLiteral("   "));
            dialog->accept();
        });
        Action(&window, "editUserGroupAction")->trigger();
        QVERIFY(bus.sent.empty());

        driver.answer<EditGroupDialog>([](EditGroupDialog* dialog) {
            // The padded description is expected to arrive trimmed. The unchanged name is still
            // sent, but the creation date and user id are left unset.
            dialog->findChildren<QLineEdit*>().at(1)->setText(QStringLiteral(" First readers "));
            dialog->accept();
        });
        Action(&window, "editUserGroupAction")->trigger();
        QCOMPARE(bus.sent.size(), std::size_t(1));
        QCOMPARE(bus.sent[0].major, 63);
        kvis::data::UpdateUserGroupRequest update;
        QVERIFY(update.ParseFromString(bus.sent[0].request));
        QCOMPARE(update.user_group().user_group_name(), std::string("Reviewers"));
        QCOMPARE(update.user_group().user_group_description(), std::string("First readers"));
        QVERIFY(!update.user_group().has_user_group_creation_date());
        QVERIFY(!update.user_group().has_user_group_user_id());
        QCOMPARE(GroupNames(&window), QStringList{QStringLiteral("Reviewers")});
        // After the update the group is still the only one and is still selected.
        QVERIFY(Groups(&window)->topLevelItem(0)->isSelected());
    }

    void refusedChangesChangeNothing()
    {
        UserGroupBrowserView window(nullptr);
        RelayBus bus;
        bus.join(&window);
        const QString before = Enabled(&window);
        ModalDriver driver;
        // A duplicate name is refused by the server.
        driver.answer<CreateGroupDialog>(
            [](CreateGroupDialog* dialog) { FillGroupDialog(dialog, QStringLiteral("Reviewers"), QString()); });
        // The dialog opens again with what was typed.
        QString again;
        // Handlers are used in the order they are queued. The first fills in the duplicate name;
        // after the refusal, this second one sees the reopened dialog and rejects it, which ends
        // the loop.
        driver.answer<CreateGroupDialog>([&again](CreateGroupDialog* dialog) {
            again = dialog->getGroupName();
            dialog->reject();
        });
        Action(&window, "newUserGroupAction")->trigger();
        QCOMPARE(again, QStringLiteral("Reviewers"));
        QCOMPARE(GroupNames(&window), QStringList{QStringLiteral("Reviewers")});
        QVERIFY(!Notice(&window).isEmpty());

        // A deletion refused by the server keeps the group, its members and the mode.
        window.findChild<FailureNotice*>()->clear();
        standin::FaultSwitches faults;
        faults.refuseNextChangeOf = 17;
        m_server->setFaults(faults);
        driver.answer<QMessageBox>([](QMessageBox* box) {
            // The question defaults to Cancel and names the group in its informative text.
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
            QCOMPARE(box->informativeText(), QStringLiteral("Reviewers"));
            box->button(QMessageBox::Ok)->click();
        });
        Action(&window, "deleteUserGroupAction")->trigger();
        // The refused deletion still went out; the faults make the server refuse it.
        QCOMPARE(bus.sent.back().major, 17);
        QCOMPARE(GroupNames(&window), QStringList{QStringLiteral("Reviewers")});
        QCOMPARE(MemberNames(&window).size(), 2);
        // `before` was taken at the start, so the refusals must leave the enabled states exactly
        // as they were.
        QCOMPARE(Enabled(&window), before);
        QVERIFY(!Notice(&window).isEmpty());

        // Cancel sends nothing.
        const std::size_t sent = bus.sent.size();
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
        Action(&window, "deleteUserGroupAction")->trigger();
        QCOMPARE(bus.sent.size(), sent);
        QVERIFY(driver.unexpected().isEmpty());
    }

    // The delete question names the group: as plain text.
    void theDeleteQuestionShowsTheGroupNameAsPlainText()
    {
        UserGroupBrowserView window(nullptr);
        RelayBus bus;
        bus.join(&window);
        ModalDriver driver;
        driver.answer<CreateGroupDialog>([](CreateGroupDialog* dialog) {
            FillGroupDialog(dialog, testing_support::MarkupName(), QString());
        });
        Action(&window, "newUserGroupAction")->trigger();
        SelectGroup(&window, testing_support::MarkupName());
        // Starts non-empty, so the test also fails if the box never shows. Otherwise
        // `PlainLabelsProblem` leaves it empty only when the name is shown as plain text.
        QString problem = QStringLiteral("no box");
        driver.answer<QMessageBox>([&problem](QMessageBox* box) {
            problem = testing_support::PlainLabelsProblem(*box, testing_support::MarkupName());
            box->button(QMessageBox::Cancel)->click();
        });
        Action(&window, "deleteUserGroupAction")->trigger();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(driver.unexpected().isEmpty());
    }

    void twoWindowsFollowEachOther()
    {
        UserGroupBrowserView first(nullptr);
        UserGroupBrowserView second(nullptr);
        RelayBus bus;
        bus.join(&first);
        // Both windows are joined, so each reply reaches both, whichever window sent it.
        bus.join(&second);
        ModalDriver driver;
        driver.answer<CreateGroupDialog>(
            [](CreateGroupDialog* dialog) { FillGroupDialog(dialog, QStringLiteral("Friends"), QString()); });
        Action(&first, "newUserGroupAction")->trigger();
        const QStringList both{QStringLiteral("Reviewers"), QStringLiteral("Friends")};
        QCOMPARE(GroupNames(&first), both);
        QCOMPARE(GroupNames(&second), both);

        // The second window shows Friends (empty); the first keeps Reviewers.
        SelectGroup(&second, QStringLiteral("Friends"));
        QVERIFY(MemberNames(&second).isEmpty());

        // Removing a member of Reviewers leaves the list of Friends alone.
        Members(&first)->setCurrentRow(0);
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        // The first window removes its first Reviewers member; the second, showing Friends, must
        // not change.
        Action(&first, "deleteUserAction")->trigger();
        QCOMPARE(MemberNames(&first).size(), 1);
        QVERIFY(MemberNames(&second).isEmpty());
        // deleteUserAction is expected off after the removal even though one member remains.
        QCOMPARE(Enabled(&first), QStringLiteral("11110"));

        // Renaming in one window renames in both.
        driver.answer<EditGroupDialog>([](EditGroupDialog* dialog) {
            dialog->findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("Pals"));
            dialog->accept();
        });
        // The rename is sent from the second window, but both lists show it, with the order kept.
        Action(&second, "editUserGroupAction")->trigger();
        QCOMPARE(GroupNames(&first), (QStringList{QStringLiteral("Reviewers"), QStringLiteral("Pals")}));
        QCOMPARE(GroupNames(&second), (QStringList{QStringLiteral("Reviewers"), QStringLiteral("Pals")}));

        // Deleting Pals resets only the window that showed it.
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        // Only the second window showed Pals. It falls back to "10000" with an empty list, while
        // the first keeps Reviewers selected with its one member.
        Action(&second, "deleteUserGroupAction")->trigger();
        QCOMPARE(GroupNames(&first), QStringList{QStringLiteral("Reviewers")});
        QCOMPARE(GroupNames(&second), QStringList{QStringLiteral("Reviewers")});
        QCOMPARE(MemberNames(&first).size(), 1);
        QVERIFY(Groups(&first)->topLevelItem(0)->isSelected());
        QCOMPARE(Enabled(&first), QStringLiteral("11110")); // still after its own removal
        QCOMPARE(Enabled(&second), QStringLiteral("10000"));
        QVERIFY(MemberNames(&second).isEmpty());

        // A refusal is said only in the window that asked.
        standin::FaultSwitches faults;
        faults.refuseNextChangeOf = 63;
        m_server->setFaults(faults);
        driver.answer<EditGroupDialog>([](EditGroupDialog* dialog) {
            dialog->findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("Critics"));
            dialog->accept();
        });
        // The refused rename reopens the dialog, and this second handler rejects it. The notice
        // must appear in the asking window only, although both get the reply.
        driver.answer<EditGroupDialog>([](EditGroupDialog* dialog) { dialog->reject(); });
        Action(&first, "editUserGroupAction")->trigger();
        m_server->setFaults(standin::FaultSwitches{});
        QVERIFY(!Notice(&first).isEmpty());
        QVERIFY(Notice(&second).isEmpty());
        QCOMPARE(GroupNames(&second), QStringList{QStringLiteral("Reviewers")});
        QVERIFY(driver.unexpected().isEmpty());
    }

    void sameUserTwiceIsOneItemAndUnknownIdsChangeNothing()
    {
        // The pane is used on its own, with no server. Both records lack an id and are treated as
        // the same user, so the second add is ignored. Removing 42 matches nothing, while 0
        // matches the record without an id.
        UserGroupMainPaneListWidget pane(nullptr);
        kvis::data::User user;
        user.set_user_first_name("Ada");
        user.set_user_last_name("Lovelace");
        pane.addUserItem(user);
        user.set_user_first_name("Other");
        pane.addUserItem(user); // no id matches no id
        QCOMPARE(pane.count(), 1);
        pane.removeUserItem(42);
        QCOMPARE(pane.count(), 1);
        pane.removeUserItem(0);
        QCOMPARE(pane.count(), 0);
    }

    // A group's listing as "id:name" members, "-" for a member without id;
    // one member "1:Listed" is in the pane before.
    void groupListingKeepsTheFirstOfEachId_data()
    {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<QStringList>("names");
        // `reports` is the number of userSelected emissions expected. For example, "duplicate ids"
        // keeps Bea, drops Twice and keeps Cy, and reports once.
        QTest::addColumn<int>("reports");
        QTest::newRow("empty reply") << QStringList() << QStringList{"Listed"} << 0;
        QTest::newRow("only a listed id") << QStringList{"1:Again"} << QStringList{"Listed"} << 0;
        QTest::newRow("duplicate ids") << QStringList{"2:Bea", "2:Twice", "3:Cy"}
                                       << QStringList{"Listed", "Bea", "Cy"} << 1;
        QTest::newRow("absent ids count as one") << QStringList{"-:Nobody", "-:Noone"}
                                                 << QStringList{"Listed", "Nobody"} << 1;
    }

    void groupListingKeepsTheFirstOfEachId()
    {
        QFETCH(QStringList, members);
        QFETCH(QStringList, names);
        QFETCH(int, reports);
        UserGroupMainPaneListWidget pane(nullptr);
        kvis::data::User listed;
        listed.set_user_id(1);
        listed.set_user_last_name("Listed");
        pane.addUserItem(listed);
        // Watches the emissions that `addUserItems` causes, not the earlier `addUserItem`.
        QSignalSpy selected(&pane, &UserGroupMainPaneListWidget::userSelected);
        UserGroupMemberRecords records;
        for (const QString& member : members) {
            kvis::data::User* user = records.users().add_user();
            const QStringList parts = member.split(QLatin1Char(':'));
            // "-" leaves the id unset, so both id-less members in the last row collapse to the
            // first.
            if (parts.at(0) != QLatin1String("-"))
                user->set_user_id(parts.at(0).toInt());
            user->set_user_last_name(parts.at(1).toStdString());
        }
        pane.addUserItems(std::move(records));
        QStringList shown;
        for (int row = 0; row < pane.count(); ++row)
            shown << QString::fromStdString(
                pane.item(row)->data(UserDataRole).value<kvis::data::User>().user_last_name());
        QCOMPARE(shown, names);
        QCOMPARE(selected.count(), reports);
        // The reported item is the last row of the pane.
        if (reports > 0)
            QCOMPARE(selected.first().at(0).value<QListWidgetItem*>(), pane.item(pane.count() - 1));
    }

    // A listing's records become the rows' own as they are: each row answers
    // with the very record handed over, not a copy of it; emptied, the list
    // hands those of its rows back in their order, again not copied.
    void aListingIsTakenOverNotCopied()
    {
        UserGroupMainPaneListWidget pane(nullptr);
        UserGroupMemberRecords records;
        for (int id = 1; id <= 3; ++id) {
            kvis::data::User* user = records.users().add_user();
            user->set_user_id(id);
            user->set_user_last_name("Member " + std::to_string(id));
        }
        // The addresses are taken before the move. The rows must later expose these same records,
        // not copies of them.
        std::vector<const kvis::data::User*> handed;
        for (const kvis::data::User& user : records.users().user())
            handed.push_back(&user);
        pane.addUserItems(std::move(records));
        QCOMPARE(pane.count(), 3);
        for (int row = 0; row < pane.count(); ++row) {
            const auto* member = dynamic_cast<const UserGroupMemberItem*>(pane.item(row));
            QVERIFY(member != nullptr);
            QCOMPARE(member->user(), handed[std::size_t(row)]);
            QCOMPARE(pane.item(row)->data(UserDataRole).value<kvis::data::User>().user_id(), row + 1);
        }
        // Removing id 2 leaves 1 and 3. `takeUserItems` must hand back exactly those two records,
        // at their original addresses and in row order.
        pane.removeUserItem(2);
        const UserGroupMemberRecords taken = pane.takeUserItems();
        QCOMPARE(pane.count(), 0);
        QCOMPARE(taken.users().user_size(), 2);
        QCOMPARE(&taken.users().user(0), handed[0]);
        QCOMPARE(&taken.users().user(1), handed[2]);
        QCOMPARE(taken.users().user(0).user_last_name(), std::string("Member 1"));
        QCOMPARE(taken.users().user(1).user_last_name(), std::string("Member 3"));
    }

private:
    // New accounts on the stand-in, named as given; their ids.
    std::vector<int> addUsers(std::initializer_list<const char*> names, const char* lastName)
    {
        std::vector<int> ids;
        for (const char* name : names) {
            standin::UserAccount account;
            account.name = name;
            // Each account's password, login name and first name are the same given string.
            account.password = name;
            account.firstName = name;
            account.lastName = lastName;
            // Ids are returned in the order the names were given.
            ids.push_back(m_server->addUser(account));
        }
        return ids;
    }

    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<standin::StandinServer> m_server;
    // Set only by the test that pins the time, which also resets it itself.
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    int m_demoId = 0;
};

QTEST_MAIN(UserGroupBrowserTest)
#include "usergroupbrowser_test.moc"
