// The folder document search filling its result table with 10 000 documents,
// and the restore wizard's document page listing 10 000 deleted revisions of
// 2 000 documents, each against the stand-in server on loopback, beside their
// yardsticks: the bare exchange of the same request and reply, and a bare
// table filled with as many rows of plain texts.
#include <cstring>
#include <memory>
#include <string>

#include <QApplication>
#include <QTableWidget>
#include <QTranslator>
#include <QWizardPage>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "benchworld.h"
#include "cryptographer.h"
#include "folderdocumentsearchdialog.h"
#include "messagedispatcher.h"
#include "recordtables.h"
#include "registry.h"
#include "restoredocumentwizard.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "standinserver.h"

namespace {

const int SEARCH_BENCH_DOCUMENTS = 10000;
const int RESTORE_BENCH_DOCUMENTS = 2000;
const int RESTORE_BENCH_REVISIONS = 10000;

// One server with a folder of 10 000 documents and 2 000 deleted documents
// of five revisions each, and their owner logged on, for the whole run.
class SearchBenchWorld
{
public:
    static SearchBenchWorld& Instance()
    {
        static SearchBenchWorld world;
        world.m_session.enter();
        return world;
    }

    const kvis::data::Folder& folder() const { return m_folder; }

private:
    SearchBenchWorld()
    {
        bench::EnsureApplication();
        if (m_catalogue.load(QStringLiteral(":build/client_en.qm")))
            QCoreApplication::installTranslator(&m_catalogue);
        m_server.start();
        standin::UserAccount owner;
        owner.name = "owner";
        owner.password = "owner";
        owner.firstName = "Document";
        owner.lastName = "Owner";
        const int ownerId = m_server.addUser(owner);
        standin::RecordTables tables(m_server.store());
        const int home = tables.insertFolder(ownerId, standin::UserAccount::NullId, "Home");
        tables.setUserFolder(ownerId, home);
        m_folder.set_folder_id(tables.insertFolder(ownerId, home, "Archive"));
        m_folder.set_folder_name("Archive");
        const std::string owned = std::to_string(ownerId);
        m_server.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       + std::to_string(SEARCH_BENCH_DOCUMENTS)
                       + ") INSERT INTO documents (document_user_id, document_folder_id, document_name,"
                         " document_creation_date, document_modification_date, document_body, sys_period_from)"
                         " SELECT " + owned + ", " + std::to_string(m_folder.folder_id())
                       + ", printf('Document %05d', i), datetime('2025-01-01', printf('+%d minutes', i)),"
                         " datetime('2025-02-01', printf('+%d minutes', i)), '<p>body</p>', '2025-01-01 00:00:00'"
                         " FROM n");
        // Deleted within the last day, five revisions each, the last ending at the deletion.
        m_server.query("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       + std::to_string(RESTORE_BENCH_REVISIONS - 1)
                       + ") INSERT INTO document_revisions (document_id, document_user_id, document_folder_id,"
                         " document_name, document_creation_date, document_modification_date, document_body,"
                         " sys_period_from, sys_period_to) SELECT 1000000 + i / 5, " + owned + ", "
                       + std::to_string(home)
                       + ", printf('Deleted %04d', (i / 5) % " + std::to_string(RESTORE_BENCH_DOCUMENTS)
                       + "), '2025-01-01 00:00:00', '2025-01-01 00:00:00', '<p>old</p>',"
                         " datetime('now', printf('-%d minutes', 600 - (i % 5) * 60 + i / 5 % 60 + 1)),"
                         " datetime('now', printf('-%d minutes', 540 - (i % 5) * 60 + i / 5 % 60)) FROM n");

        m_session = benchworld::InstallSession(m_server, ownerId);
    }

    QTranslator m_catalogue;
    standin::StandinServer m_server;
    benchworld::Session m_session;
    kvis::data::Folder m_folder;
};

// The bare exchange: the dialog's request, 10 000 documents over loopback,
// the reply parsed.
void BM_FolderDocumentSearchExchange10000(benchmark::State& state)
{
    SearchBenchWorld& world = SearchBenchWorld::Instance();
    FolderDocumentSearchDialog dialog(world.folder(), nullptr);
    const std::string payload = dialog.getSelectDocumentRequest().SerializeAsString();
    for (auto _ : state) {
        MessageDispatcher dispatcher(37, 1, payload);
        kvis::data::SelectDocumentReply reply;
        if (!dispatcher.dispatch() || !reply.ParseFromString(dispatcher.getReply())
            || reply.document_size() != SEARCH_BENCH_DOCUMENTS) {
            state.SkipWithError("the search failed");
            break;
        }
    }
}
BENCHMARK(BM_FolderDocumentSearchExchange10000)->Unit(benchmark::kMillisecond);

// What the user waits for after Search: the exchange and the result table.
void BM_FolderDocumentSearch10000(benchmark::State& state)
{
    SearchBenchWorld& world = SearchBenchWorld::Instance();
    FolderDocumentSearchDialog dialog(world.folder(), nullptr);
    QTableWidget* results = dialog.findChild<QTableWidget*>(QStringLiteral("resultTableWidget"));
    for (auto _ : state)
        dialog.search();
    if (results->rowCount() != SEARCH_BENCH_DOCUMENTS)
        state.SkipWithError("the results are not all there");
    state.counters["rows"] = results->rowCount();
}
BENCHMARK(BM_FolderDocumentSearch10000)->Unit(benchmark::kMillisecond);

// A bare table of as many rows of three plain texts, filled and sorted.
void BareTable(benchmark::State& state, int rows, int columns)
{
    SearchBenchWorld::Instance();
    for (auto _ : state) {
        QTableWidget table(0, columns);
        table.setRowCount(rows);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                table.setItem(row, column, new QTableWidgetItem(QStringLiteral("2025-01-01 00:00:%1").arg(row)));
        }
        table.setSortingEnabled(true);
        benchmark::DoNotOptimize(table.rowCount());
    }
}
void BM_BareTable10000(benchmark::State& state) { BareTable(state, SEARCH_BENCH_DOCUMENTS, 3); }
void BM_BareTable100000(benchmark::State& state) { BareTable(state, 10 * SEARCH_BENCH_DOCUMENTS, 3); }
BENCHMARK(BM_BareTable10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTable100000)->Unit(benchmark::kMillisecond);

// The page's period query alone: 10 000 revisions over loopback, parsed.
void BM_DeletedDocumentsExchange10000(benchmark::State& state)
{
    SearchBenchWorld::Instance();
    kvis::data::SelectDocumentRequest request;
    request.set_select_deleted_documents(true);
    request.mutable_sys_period()->set_from("1400-01-01 00:00:00");
    request.mutable_sys_period()->set_to("9999-12-31 00:00:00");
    const std::string payload = request.SerializeAsString();
    for (auto _ : state) {
        MessageDispatcher dispatcher(37, 1, payload);
        kvis::data::SelectDocumentReply reply;
        if (!dispatcher.dispatch() || !reply.ParseFromString(dispatcher.getReply())
            || reply.document_size() != RESTORE_BENCH_REVISIONS) {
            state.SkipWithError("the listing failed");
            break;
        }
    }
}
BENCHMARK(BM_DeletedDocumentsExchange10000)->Unit(benchmark::kMillisecond);

// The document page listing the deleted documents of the last day.
void BM_RestoreDocumentPage10000(benchmark::State& state)
{
    SearchBenchWorld::Instance();
    RestoreDocumentWizard wizard(nullptr);
    QWizardPage* page = wizard.page(1);
    QTableWidget* documents = wizard.findChild<QTableWidget*>(QStringLiteral("documentsTableWidget"));
    for (auto _ : state)
        page->initializePage();
    if (documents->rowCount() != RESTORE_BENCH_DOCUMENTS)
        state.SkipWithError("the deleted documents are not all there");
    state.counters["rows"] = documents->rowCount();
}
BENCHMARK(BM_RestoreDocumentPage10000)->Unit(benchmark::kMillisecond);

void BM_BareTable2000(benchmark::State& state) { BareTable(state, RESTORE_BENCH_DOCUMENTS, 2); }
BENCHMARK(BM_BareTable2000)->Unit(benchmark::kMillisecond);

} // namespace
