// The records of the user-group browser's member list, counted in the blocks
// and bytes the heap hands out: a group's listing hands its records over as
// it read them, and an emptied list frees them rather than keeping them for
// reuse while the next listing is read.
#include <cstdint>
#include <memory>
#include <string>

#include <QTest>

#include "allocationwatch.h"
#include "readjudge.h"
#include "recordtables.h"
#include "seed.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "standinserver.h"
#include "standinsession.h"
#include "temporarysettings.h"
#include "useraccount.h"
#include "usergroup3.pb.h"
#include "usergroupbrowserview.h"
#include "usergroupmainpanelistwidget.h"
#include "usergroupmemberrecords.h"
#include "users3.pb.h"

namespace {

// Enough members that a block per member stands out from what a listing
// makes once.
const int MEMBERS = 400;

void AddMembers(kvis::data::Users& users, int count)
{
    for (int id = 1; id <= count; ++id) {
        kvis::data::User* user = users.add_user();
        user->set_user_id(id);
        user->set_user_first_name("A first name longer than any kept in place " + std::to_string(id));
        user->set_user_last_name("Member " + std::to_string(id));
    }
}

} // namespace

class UserGroupMemberRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Every road that empties the list (emptied as such, or its records
    // taken back and then dropped) frees the memory its records held, give
    // or take less than a record's worth a member.
    void anEmptiedListFreesItsRecords_data()
    {
        QTest::addColumn<bool>("taken");
        QTest::newRow("emptied") << false;
        QTest::newRow("records taken back, then dropped") << true;
    }

    void anEmptiedListFreesItsRecords()
    {
        QFETCH(bool, taken);
        UserGroupMainPaneListWidget pane(nullptr);
        UserGroupMainPaneListWidget::userIcon();
        std::int64_t recordBytes = 0;
        auto records = std::make_unique<UserGroupMemberRecords>();
        {
            testing_support::AllocationWatch made;
            AddMembers(records->users(), MEMBERS);
            recordBytes = made.aliveBytes();
        }
        QVERIFY(recordBytes > 0);
        testing_support::AllocationWatch blocks;
        pane.addUserItems(std::move(*records));
        records.reset();
        QCOMPARE(pane.count(), MEMBERS);
        if (taken)
            QCOMPARE(pane.takeUserItems().users().user_size(), MEMBERS);
        else
            pane.clear();
        QCOMPARE(pane.count(), 0);
        QVERIFY2(blocks.aliveBytes() < -recordBytes / 2,
                 qPrintable(QStringLiteral("%1 bytes alive, the records held %2")
                                .arg(blocks.aliveBytes())
                                .arg(recordBytes)));
    }

    // The browser's reading of a group's members against the stand-in, next
    // to the bare exchange of the same listing: into records on the heap it
    // makes no block of its own per member (no record is made to receive
    // another); onto the records' arena it makes none per member at all.
    void aGroupsListingHandsOverTheRecordsItRead()
    {
        testing_support::TemporarySettings settings;
        standin::StandinServer server;
        const int demoId = standin::seed::Demo(server);
        server.start();
        standinsession::LogOnAs(server, demoId);
        standin::RecordTables tables(server.store());
        const int groupId = tables.insertUserGroup(demoId, "Many");
        for (int i = 0; i < MEMBERS; ++i) {
            standin::UserAccount account;
            account.name = "member" + std::to_string(i);
            account.password = account.name;
            account.firstName = "Member";
            account.lastName = "Number " + std::to_string(i);
            tables.insertUserGroupUser(groupId, server.addUser(account));
        }
        kvis::data::UserGroup group;
        group.set_user_group_group_id(groupId);

        kvis::data::SelectUserGroupUserRequest request;
        request.set_user_group_user_user_group_group_id(groupId);
        request.set_exclude_session_user_id(true);
        kvis::data::SelectUserGroupUserReply reply;
        std::int64_t bare = 0;
        {
            testing_support::AllocationWatch blocks;
            QCOMPARE(int(reads::ReadOffBus(49, 1, request, reply)), int(reads::Outcome::Read));
            bare = blocks.made();
        }
        QCOMPARE(reply.user_group_user_size(), MEMBERS);

        kvis::data::Users onHeap;
        std::int64_t heap = 0;
        {
            testing_support::AllocationWatch blocks;
            QVERIFY(usergroupbrowserview::GetGroupUsers(group, onHeap));
            heap = blocks.made();
        }
        QCOMPARE(onHeap.user_size(), MEMBERS);
        QVERIFY2(heap - bare < MEMBERS / 2, qPrintable(QStringLiteral("%1 blocks against %2").arg(heap).arg(bare)));

        UserGroupMemberRecords onArena;
        std::int64_t arena = 0;
        {
            testing_support::AllocationWatch blocks;
            QVERIFY(usergroupbrowserview::GetGroupUsers(group, onArena.users()));
            arena = blocks.made();
        }
        QCOMPARE(onArena.users().user_size(), MEMBERS);
        QCOMPARE(onArena.users().user(MEMBERS - 1).user_last_name(), onHeap.user(MEMBERS - 1).user_last_name());
        QVERIFY2(arena < bare - MEMBERS, qPrintable(QStringLiteral("%1 blocks against %2").arg(arena).arg(bare)));
    }
};

QTEST_MAIN(UserGroupMemberRecordsTest)
#include "usergroupmemberrecords_test.moc"
