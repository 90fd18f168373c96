// The key wizard pages at scale. The active hours page rewrites every row of
// the shipped zone table on each change of start, end or region; its
// yardstick fills a bare QStandardItemModel with the same texts. The document
// user page is built against 10 000 holders of a key and then lists a group
// of 10 000 users, against the stand-in server on loopback; its yardstick is
// the bare listing exchange of those 10 000 users.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QWizard>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"

#include "benchworld.h"
#include "cryptographer.h"
#include "documentkeywizardtarget.h"
#include "messagedispatcher.h"
#include "recordtables.h"
#include "registry.h"
#include "selectactivehourswizardpage.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"
#include "selectuserswidget.h"
#include "standinserver.h"
#include "startup.h"
#include "timezonedatabase.h"

namespace {

const int KEY_PAGES_BENCH_USERS = 10000;

void EnsureZoneTable()
{
    bench::EnsureApplication();
    static bool loaded = false;
    if (!loaded) {
        startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
        ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->setDefaultTimeZone("Europe/Paris");
        loaded = true;
    }
}

// One change of the start time: every row's active hours and duration.
void BM_ActiveHoursChange(benchmark::State& state)
{
    EnsureZoneTable();
    // Shown, restricted, as the user sees it while changing the start.
    SelectActiveHoursWizardPage page(nullptr);
    page.resize(900, 600);
    page.show();
    page.toggleRestrictedHours(true);
    QTimeEdit* from = page.findChildren<QTimeEdit*>().at(0);
    const int rows = page.findChild<QTableView*>()->model()->rowCount();
    int minute = 0;
    for (auto _ : state) {
        minute = (minute + 1) % 60;
        from->setTime(QTime(8, minute));
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ActiveHoursChange)->Unit(benchmark::kMillisecond);

// The yardstick: a bare model filled with the same rows' five texts.
void BM_ActiveHoursYardstick(benchmark::State& state)
{
    EnsureZoneTable();
    SelectActiveHoursWizardPage page(nullptr);
    const QAbstractItemModel* shown = page.findChild<QTableView*>()->model();
    std::vector<QStringList> texts;
    for (int row = 0; row < shown->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < shown->columnCount(); ++column)
            cells << shown->index(row, column).data().toString();
        texts.push_back(cells);
    }
    for (auto _ : state) {
        QStandardItemModel model(static_cast<int>(texts.size()), 5);
        for (int row = 0; row < static_cast<int>(texts.size()); ++row) {
            for (int column = 0; column < 5; ++column)
                model.setItem(row, column, new QStandardItem(texts[row].at(column)));
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_ActiveHoursYardstick)->Unit(benchmark::kMillisecond);

// A server with a group of 10 000 users that the logged-on owner holds a key
// to, and a document of the owner's with 10 000 other users holding a key.
class KeyPagesBenchWorld
{
public:
    static KeyPagesBenchWorld& Instance()
    {
        static KeyPagesBenchWorld world;
        world.m_session.enter();
        return world;
    }

    int groupId() const { return m_groupId; }
    int documentId() const { return m_documentId; }

private:
    KeyPagesBenchWorld()
    {
        bench::EnsureApplication();
        m_server.start();
        standin::RecordTables tables(m_server.store());
        m_groupId = tables.insertGroup("Everyone");
        const int others = tables.insertGroup("Others");
        const auto users = [this](int groupId, const char* prefix) {
            m_server.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           + std::to_string(KEY_PAGES_BENCH_USERS)
                           + ") INSERT INTO users (user_group_id, user_name, user_last_name, user_first_name,"
                             " user_creation_date, password) SELECT "
                           + std::to_string(groupId) + ", printf('" + prefix + "%063d', i), '" + prefix
                           + "' || i, 'Given', '2025-01-01 00:00:00', printf('%064d', i) FROM n");
        };
        users(m_groupId, "M");
        users(others, "H");
        standin::UserAccount owner;
        owner.name = "owner";
        owner.password = "owner";
        owner.firstName = "Key";
        owner.lastName = "Owner";
        const int ownerId = m_server.addUser(owner);
        tables.insertGroupKey(m_groupId, ownerId);
        const int home = tables.insertFolder(ownerId, standin::UserAccount::NullId, "Home");
        m_documentId = tables.insertDocument(ownerId, home, "Shared widely");
        m_server.query("INSERT INTO document_keys (document_key_document_id, document_key_user_id,"
                       " document_key_owner_id, document_key_creation_date) SELECT "
                       + std::to_string(m_documentId) + ", user_id, " + std::to_string(ownerId)
                       + ", '2025-01-01 00:00:00' FROM users WHERE user_group_id = " + std::to_string(others));

        m_session = benchworld::InstallSession(m_server, ownerId);
    }

    standin::StandinServer m_server;
    benchworld::Session m_session;
    int m_groupId = 0;
    int m_documentId = 0;
};

class BenchKeyWizard : public QWizard, public DocumentKeyWizardTarget
{
public:
    explicit BenchKeyWizard(int documentId) : m_documentId(documentId) {}
    int getDocumentId() const override { return m_documentId; }

private:
    int m_documentId;
};

// The bare exchange: 10 000 users over loopback, the reply parsed.
void BM_UserListingExchange10000(benchmark::State& state)
{
    KeyPagesBenchWorld& world = KeyPagesBenchWorld::Instance();
    kvis::data::SelectUserRequest request;
    request.set_user_group_id(world.groupId());
    const std::string payload = request.SerializeAsString();
    for (auto _ : state) {
        MessageDispatcher dispatcher(50, 1, payload);
        kvis::data::SelectUserReply reply;
        if (!dispatcher.dispatch() || !reply.ParseFromString(dispatcher.getReply())
            || reply.user_size() != KEY_PAGES_BENCH_USERS) {
            state.SkipWithError("the listing failed");
            break;
        }
    }
}
BENCHMARK(BM_UserListingExchange10000)->Unit(benchmark::kMillisecond);

// The user page built (the 10 000 holders asked for and excluded, the home
// groups listed), then the group of 10 000 included.
void BM_UserPageHolders10000(benchmark::State& state)
{
    KeyPagesBenchWorld& world = KeyPagesBenchWorld::Instance();
    int listed = 0;
    for (auto _ : state) {
        BenchKeyWizard wizard(world.documentId());
        auto* page = new SelectDocumentKeyUserWizardPage(&wizard);
        wizard.addPage(page);
        page->selectUsersWidget->includeAll();
        state.PauseTiming();
        listed = 0;
        for (QListWidget* list : page->findChildren<QListWidget*>())
            listed += list->count();
        state.ResumeTiming();
    }
    if (listed != KEY_PAGES_BENCH_USERS)
        state.SkipWithError("the candidates are not all there");
    state.counters["users"] = listed;
}
BENCHMARK(BM_UserPageHolders10000)->Unit(benchmark::kMillisecond);

} // namespace
