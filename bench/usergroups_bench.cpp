// The user-group browser against the stand-in server on loopback: selecting a
// group of 10 000 and one of 100 000 members (one (49) listing, the members
// joining the list pane), each against a bare QListWidget given the same
// names after the same listing exchange, in the same run.
#include <memory>
#include <string>

#include <QApplication>
#include <QIcon>
#include <QListWidget>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "benchworld.h"
#include "recordtables.h"
#include "selectusergroupuserreply3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "offbusexchange.h"
#include "readjudge.h"
#include "standinserver.h"
#include "useraccount.h"
#include "usergroupbrowserview.h"
#include "utils.h"

namespace {

const int USERGROUPS_BENCH_LARGEST = 100000;

// One server for the whole run: an owner with an empty group (the one a new
// window selects at once) and one group per listed size, the smaller holding
// the first members of the larger.
class UserGroupBenchWorld
{
public:
    static UserGroupBenchWorld& Instance()
    {
        static UserGroupBenchWorld world;
        world.m_session.enter();
        return world;
    }

    static QString GroupName(int size) { return QStringLiteral("Members %1").arg(size); }

    int groupId(int size) const { return size == USERGROUPS_BENCH_LARGEST ? m_largeGroupId : m_smallGroupId; }

    kvis::data::SelectUserGroupUserReply members(int size) const
    {
        kvis::data::SelectUserGroupUserRequest request;
        request.set_user_group_user_user_group_group_id(groupId(size));
        request.set_exclude_session_user_id(true);
        kvis::data::SelectUserGroupUserReply reply;
        if (reads::ReadOffBus(49, 1, request, reply) != reads::Outcome::Read)
            reply.Clear();
        return reply;
    }

private:
    UserGroupBenchWorld()
    {
        bench::EnsureApplication();
        m_server.start();
        standin::UserAccount owner;
        owner.name = "owner";
        owner.password = "owner";
        owner.firstName = "Group";
        owner.lastName = "Owner";
        const int ownerId = m_server.addUser(owner);
        standin::RecordTables tables(m_server.store());
        const int homeGroupId = tables.insertGroup("Staff");
        benchworld::InsertUsers(m_server, homeGroupId, USERGROUPS_BENCH_LARGEST);
        tables.insertUserGroup(ownerId, "Empty");
        m_smallGroupId = tables.insertUserGroup(ownerId, GroupName(10000).toStdString());
        m_largeGroupId = tables.insertUserGroup(ownerId, GroupName(USERGROUPS_BENCH_LARGEST).toStdString());
        const auto fill = [this, ownerId](int groupId, int size) {
            m_server.query("INSERT INTO user_group_users (user_group_group_id, user_id,"
                           " user_group_user_creation_date) SELECT "
                           + std::to_string(groupId)
                           + ", user_id, '2025-01-01 00:00:00' FROM users WHERE user_id <> "
                           + std::to_string(ownerId) + " ORDER BY user_id LIMIT " + std::to_string(size));
        };
        fill(m_smallGroupId, 10000);
        fill(m_largeGroupId, USERGROUPS_BENCH_LARGEST);
        m_session = benchworld::InstallSession(m_server, ownerId);
    }

    standin::StandinServer m_server;
    benchworld::Session m_session;
    int m_smallGroupId = 0;
    int m_largeGroupId = 0;
};

// Each size once per run, three runs, the median reported.
void GroupSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10000)
        ->Arg(USERGROUPS_BENCH_LARGEST)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

// What the user waits for after clicking a group: the (49) listing, the
// members listed and the pane drawn. The list is emptied outside the timing.
void BM_UserGroupBrowserListing(benchmark::State& state)
{
    UserGroupBenchWorld& world = UserGroupBenchWorld::Instance();
    const int size = int(state.range(0));
    UserGroupBrowserView view(nullptr);
    view.show();
    QCoreApplication::processEvents();
    auto* groups = view.findChild<QTreeWidget*>(QStringLiteral("userGroupSidePane"));
    auto* members = view.findChild<QListWidget*>(QStringLiteral("userGroupMainPane"));
    const QList<QTreeWidgetItem*> found = groups->findItems(UserGroupBenchWorld::GroupName(size), Qt::MatchExactly);
    if (found.size() != 1) {
        state.SkipWithError("the group is not listed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        groups->clearSelection();
        members->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        found.first()->setSelected(true);
        QCoreApplication::processEvents();
    }
    if (members->count() != size)
        state.SkipWithError("not every member was listed");
    state.counters["members"] = members->count();
    Q_UNUSED(world);
}
BENCHMARK(BM_UserGroupBrowserListing)->Apply(GroupSizes);

// The yardstick: the same (49) listing exchange and a bare list given the
// same names and icon, each item made whole before it is listed (as a bare
// list is best filled), with the pane's view settings (one row height), and
// drawn.
void BM_BareUserList(benchmark::State& state)
{
    UserGroupBenchWorld& world = UserGroupBenchWorld::Instance();
    const int size = int(state.range(0));
    const QIcon icon(QStringLiteral(":icons/32x32/user.png"));
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<QListWidget>();
        list->setUniformItemSizes(true);
        list->resize(480, 400);
        list->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const kvis::data::SelectUserGroupUserReply reply = world.members(size);
        for (const auto& member : reply.user_group_user()) {
            const kvis::data::User& user = member.user();
            list->addItem(new QListWidgetItem(
                icon, utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name())));
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        listed = list->count();
        list.reset();
        state.ResumeTiming();
    }
    if (listed != size)
        state.SkipWithError("not every member was listed");
}
BENCHMARK(BM_BareUserList)->Apply(GroupSizes);

// The (49) listing exchange alone, which both of the above make.
void BM_UserGroupMembersExchange(benchmark::State& state)
{
    UserGroupBenchWorld& world = UserGroupBenchWorld::Instance();
    for (auto _ : state) {
        if (world.members(int(state.range(0))).user_group_user_size() != state.range(0))
            state.SkipWithError("not every member was listed");
    }
}
BENCHMARK(BM_UserGroupMembersExchange)->Apply(GroupSizes);

} // namespace
