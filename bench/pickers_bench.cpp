// The user picker drawing a group of 2 000 users into its candidate list, against
// the stand-in server on loopback: one exchange on a fresh connection, the
// reply parsed, and 2 000 list entries made, each tested against both lists.
#include <cstring>
#include <memory>
#include <string>

#include <QApplication>
#include <QListWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "benchworld.h"
#include "cryptographer.h"
#include "messagedispatcher.h"
#include "recordtables.h"
#include "registry.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "selectuserswidget.h"
#include "standinserver.h"

namespace {

const int PICKERS_BENCH_GROUP_SIZE = 2000;

// One server, one group of 2 000 users, one logged-on key holder, for the
// whole run.
class PickerBenchWorld
{
public:
    static PickerBenchWorld& Instance()
    {
        static PickerBenchWorld world;
        world.m_session.enter();
        return world;
    }

    int groupId() const { return m_groupId; }

private:
    PickerBenchWorld()
    {
        bench::EnsureApplication();
        m_server.start();
        standin::RecordTables tables(m_server.store());
        m_groupId = tables.insertGroup("Everyone");
        benchworld::InsertUsers(m_server, m_groupId, PICKERS_BENCH_GROUP_SIZE);
        standin::UserAccount holder;
        holder.name = "holder";
        holder.password = "holder";
        holder.firstName = "Key";
        holder.lastName = "Holder";
        const int holderId = m_server.addUser(holder);
        tables.insertGroupKey(m_groupId, holderId);

        m_session = benchworld::InstallSession(m_server, holderId);
    }

    standin::StandinServer m_server;
    benchworld::Session m_session;
    int m_groupId = 0;
};

// The exchange alone: request, 2 000 records over loopback, reply parsed.
void BM_UserListingExchange2000(benchmark::State& state)
{
    PickerBenchWorld& world = PickerBenchWorld::Instance();
    kvis::data::SelectUserRequest request;
    request.set_user_group_id(world.groupId());
    const std::string payload = request.SerializeAsString();
    for (auto _ : state) {
        MessageDispatcher dispatcher(50, 1, payload);
        kvis::data::SelectUserReply reply;
        if (!dispatcher.dispatch() || !reply.ParseFromString(dispatcher.getReply())
            || reply.user_size() != PICKERS_BENCH_GROUP_SIZE) {
            state.SkipWithError("the listing failed");
            break;
        }
    }
}
BENCHMARK(BM_UserListingExchange2000)->Unit(benchmark::kMillisecond);

// What the user waits for after Include All on the group: the listing and
// the candidate list filled (the home groups are listed again outside the
// timing, since including takes the group off the list).
void BM_UserPickerListing2000(benchmark::State& state)
{
    PickerBenchWorld::Instance();
    QWidget host;
    SelectUsersWidget* widget = new SelectUsersWidget(&host);
    host.setLayout(widget->getLayout());
    for (auto _ : state) {
        state.PauseTiming();
        widget->init();
        state.ResumeTiming();
        widget->includeAll();
    }
    int listed = 0;
    for (QListWidget* list : host.findChildren<QListWidget*>())
        listed += list->count();
    if (listed != PICKERS_BENCH_GROUP_SIZE)
        state.SkipWithError("the candidates are not all there");
    state.counters["users"] = listed;
}
BENCHMARK(BM_UserPickerListing2000)->Unit(benchmark::kMillisecond);

} // namespace
