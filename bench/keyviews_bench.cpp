// The key views against the stand-in server on loopback: a keyring of 10 000
// keys filled as its manager fills it, the holder's list of 10 000 document
// keys (36, -27), each against a bare QTreeWidget given the same rows in the
// same run, and a message chain of 1 000 messages formatted (1 + 2n
// synchronous exchanges).
#include <cstring>
#include <memory>
#include <string>

#include <QApplication>
#include <QTreeWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"

#include "benchworld.h"
#include "cryptographer.h"
#include "documentkeyringview.h"
#include "documentkeyringwindowfactory.h"
#include "documentkeysview.h"
#include "keytables.h"
#include "messagechain.h"
#include "messagedispatcher.h"
#include "messagetables.h"
#include "recordtables.h"
#include "registry.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "standinserver.h"
#include "useraccount.h"

namespace {

const int KEYS = 10000;
const int CHAIN = 1000;

// One server with an owner's document and 10 000 holders, the holder's 10 000
// document keys and a chain of 1 000 messages, for the whole run.
class KeyBenchWorld
{
public:
    // Built once on the first call; every call, not only the first, also calls m_session.enter(),
    // so each benchmark runs in the holder's session whichever benchmark ran before it.
    static KeyBenchWorld& Instance()
    {
        static KeyBenchWorld world;
        world.m_session.enter();
        return world;
    }

    const kvis::data::SelectDocumentKeyReply& keyring() const { return m_keyring; }
    int lastMessageId() const { return m_lastMessageId; }

private:
    // The order matters: the application exists before any widget, the server is started before
    // users are added, and the session is installed only after all rows are in place.
    KeyBenchWorld()
    {
        bench::EnsureApplication();
        m_server.start();
        standin::UserAccount owner;
        owner.name = "owner";
        owner.password = "owner";
        owner.firstName = "Key";
        owner.lastName = "Owner";
        const int ownerId = m_server.addUser(owner);
        standin::RecordTables tables(m_server.store());
        const int home = tables.insertFolder(ownerId, standin::UserAccount::NullId, "Home");
        const int document = tables.insertDocument(ownerId, home, "Shared");
        // KEYS as text, spliced into each recursive query so that it counts i from 1 to KEYS, one
        // row per i.
        const std::string n = std::to_string(KEYS);
        // Holders and documents straight into the tables: hashing 10 000
        // passwords would only slow the set-up.
        m_server.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n
                       + ") INSERT INTO users (user_name, user_last_name, user_first_name, user_creation_date,"
                         " password) SELECT printf('%064d', i), 'Holder' || i, 'Given', '2025-01-01 00:00:00',"
                         " printf('%064d', i) FROM n");
        // One key on the shared document for each 'Holder' user. The owner ('Owner') and the
        // reader inserted next ('Reader') do not match the LIKE, so the document gets exactly KEYS
        // keys.
        m_server.query("INSERT INTO document_keys (document_key_document_id, document_key_user_id,"
                       " document_key_owner_id, document_key_creation_date, permissions, active_from, active_to,"
                       " active_region, session_duration) SELECT "
                       + std::to_string(document) + ", user_id, " + std::to_string(ownerId)
                       + ", '2025-01-01 00:00:00', 2051, '08:00:00', '17:30:00', 'Europe/Paris', 5400"
                         " FROM users WHERE user_last_name LIKE 'Holder%'");
        // The reader is inserted after the holders' keys so that it gets none of them;
        // front().front() is the first column of the first returned row, the new user_id.
        const int holderId = std::stoi(
            m_server
                .query("INSERT INTO users (user_name, user_last_name, user_first_name, user_creation_date, password)"
                       " VALUES (printf('%064d', 0), 'Reader', 'Key', '2025-01-01 00:00:00', printf('%064d', 0))"
                       " RETURNING user_id")
                .front()
                .front());
        // KEYS documents in the owner's home folder, named 'Document 1' to 'Document 10000'.
        m_server.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n
                       + ") INSERT INTO documents (document_user_id, document_folder_id, document_name,"
                         " document_creation_date, document_modification_date, sys_period_from) SELECT "
                       + std::to_string(ownerId) + ", " + std::to_string(home)
                       + ", 'Document ' || i, '2025-01-01 00:00:00', '2025-01-01 00:00:00', '2025-01-01 00:00:00'"
                         " FROM n");
        // One key per generated document for the reader. 'Shared' does not match 'Document %', so
        // the reader's list holds exactly KEYS keys.
        m_server.query("INSERT INTO document_keys (document_key_document_id, document_key_user_id,"
                       " document_key_owner_id, document_key_creation_date) SELECT document_id, "
                       + std::to_string(holderId) + ", " + std::to_string(ownerId)
                       + ", '2025-01-01 00:00:00' FROM documents WHERE document_name LIKE 'Document %'");
        // The shared document's keys are read from the store once and kept, so BM_KeyringFill10000
        // times only building the window, never an exchange.
        for (auto& key : standin::KeyTables(m_server.store()).documentKeysOf(document, ownerId))
            *m_keyring.add_document_key() = std::move(key);

        standin::MessageTables messages(m_server.store());
        // Each message's parent is the one inserted before it, so the messages form a single chain
        // of CHAIN; the first has no parent.
        int parent = standin::UserAccount::NullId;
        for (int i = 0; i < CHAIN; ++i) {
            parent = messages.insertMessage(ownerId, parent, "Message " + std::to_string(i),
                                            "<p>Paragraph " + std::to_string(i) + "</p>");
            messages.insertMessageUser(parent, holderId, 0);
        }
        // The chain's newest message; BM_MessageChain1000 starts from it and walks back through
        // every parent.
        m_lastMessageId = parent;

        // The key is passed with an explicit length of 16 so the bytes are taken as given, not cut
        // at a terminator.
        m_session = benchworld::InstallSession(
            m_server, holderId, std::string("\x6b\x65\x79\x2d\x76\x69\x65\x77\x73\x2d\x62\x65\x6e\x63\x68\x21", 16));

        // The heap grows to the size of a full tree once, before any timing:
        // otherwise whichever benchmark runs first pays for the page faults.
        WarmUp();
    }

    // Defined below FillBare, which it calls.
    static void WarmUp();

    standin::StandinServer m_server;
    benchworld::Session m_session;
    kvis::data::SelectDocumentKeyReply m_keyring;
    int m_lastMessageId = 0;
};

// The same rows as a key row of the trees, with its three groups of ticks.
void AddBareRow(QTreeWidget& tree, const QStringList& cells)
{
    // Parented to the tree, which owns and deletes the row. Each row has 3 group items under it,
    // with 8, 7 and 12 ticked children, so 31 items per row and 310 000 for KEYS rows.
    auto* row = new QTreeWidgetItem(&tree, cells);
    row->setCheckState(1, Qt::Checked);
    for (int group = 0; group < 3; ++group) {
        auto* groupItem = new QTreeWidgetItem(row, {QStringLiteral("Group")});
        const int children = group == 0 ? 8 : group == 1 ? 7 : 12;
        for (int child = 0; child < children; ++child)
            (new QTreeWidgetItem(groupItem, {QStringLiteral("Row")}))->setCheckState(0, Qt::Checked);
    }
}

// The columns are fitted only after every row is in, so each column is measured once over all
// rows.
void FillBare(QTreeWidget& tree, int rows, int columns)
{
    for (int i = 0; i < rows; ++i)
        AddBareRow(tree, {QStringLiteral("Holder%1, Given").arg(i), QString(), QString(),
                          QStringLiteral("08:00 AM - 05:30 PM"), QStringLiteral("Europe/Paris"),
                          QStringLiteral("90 minutes"), QStringLiteral("9999-12-31 00:00:00")});
    for (int column = 0; column < columns; ++column)
        tree.resizeColumnToContents(column);
}

// Bare yardstick for BM_KeyringFill10000: the same 7 columns and rows, with no exchange.
void BM_BareTreeFill10000(benchmark::State& state)
{
    KeyBenchWorld::Instance();
    for (auto _ : state) {
        auto* tree = new QTreeWidget;
        tree->setColumnCount(7);
        FillBare(*tree, KEYS, 7);
        tree->show();
        QCoreApplication::processEvents();
        // Deleting the tree is left out of the timing; only building it, showing it and one pass
        // of the event loop are timed.
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
}
// A fixed 3 iterations, since each one builds 310 000 items.
BENCHMARK(BM_BareTreeFill10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void KeyBenchWorld::WarmUp()
{
    // An 8-column tree, as large as the widest one timed below. It is destroyed on return, leaving
    // the heap grown.
    QTreeWidget tree;
    tree.setColumnCount(8);
    FillBare(tree, KEYS, 8);
}

// What the document keyring manager does with the reply: make the keyring,
// add every key, show it (the columns are fitted when the event loop runs).
void BM_KeyringFill10000(benchmark::State& state)
{
    const KeyBenchWorld& world = KeyBenchWorld::Instance();
    // The factory the application would use to make the keyring window; 7 is passed as the number
    // of columns.
    const DocumentKeyringWindowFactory& factory = DocumentKeyringWindowFactory::current();
    for (auto _ : state) {
        AbstractViewWindow* keyring = factory.create(7, QStringLiteral("Shared"));
        for (const kvis::data::DocumentKey& key : world.keyring().document_key())
            factory.addDocumentKey(keyring, key);
        keyring->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete keyring;
        state.ResumeTiming();
    }
    // Reported with the result to show how many keys each fill added.
    state.counters["keys"] = world.keyring().document_key_size();
}
BENCHMARK(BM_KeyringFill10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick of the listing: the same exchange, then a bare tree.
void BM_BareKeyListing10000(benchmark::State& state)
{
    KeyBenchWorld::Instance();
    // The request names the user of the current session, the reader, and is serialised once
    // outside the loop.
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id());
    const std::string payload = request.SerializeAsString();
    for (auto _ : state) {
        // A new dispatcher every iteration, so each one times a whole exchange over loopback.
        MessageDispatcher dispatcher(36, -27, payload);
        kvis::data::SelectDocumentKeyReply reply;
        // A failed exchange, a reply that does not parse or a key count other than KEYS stops the
        // benchmark instead of timing a short list.
        if (!dispatcher.dispatch() || !reply.ParseFromString(dispatcher.getReply())
            || reply.document_key_size() != KEYS) {
            state.SkipWithError("the listing failed");
            break;
        }
        auto* tree = new QTreeWidget;
        tree->setColumnCount(8);
        // One bare row per received key, with the 8 columns of the holder's list.
        FillBare(*tree, reply.document_key_size(), 8);
        tree->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareKeyListing10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The holder's list: the exchange over loopback and 10 000 rows.
void BM_DocumentKeyListing10000(benchmark::State& state)
{
    KeyBenchWorld::Instance();
    int listed = 0;
    for (auto _ : state) {
        auto* view = new DocumentKeysView(nullptr);
        view->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Counted while timing is paused and before the view is deleted; this takes the first
        // QTreeWidget child found.
        listed = view->findChild<QTreeWidget*>()->topLevelItemCount();
        delete view;
        state.ResumeTiming();
    }
    // Checked once after the loop, on the count from the last iteration.
    if (listed != KEYS)
        state.SkipWithError(("the keys are not all there: " + std::to_string(listed)).c_str());
    state.counters["keys"] = listed;
}
BENCHMARK(BM_DocumentKeyListing10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MessageChain1000(benchmark::State& state)
{
    const KeyBenchWorld& world = KeyBenchWorld::Instance();
    kvis::data::Message message;
    message.set_message_parent_id(world.lastMessageId());
    message.mutable_message_security_descriptor()->set_permissions(1);
    int rules = 0;
    for (auto _ : state) {
        // Each iteration walks the whole chain, one synchronous exchange at the start and two per
        // message.
        const auto chain = messagechain::GetMessageChain(message, false, false, false, false);
        // The chain's text is expected to hold one "<hr>" per message, so a chain cut short gives
        // fewer than CHAIN.
        rules = chain.first.count(QStringLiteral("<hr>"));
    }
    if (rules != CHAIN)
        state.SkipWithError("the chain is not whole");
}
BENCHMARK(BM_MessageChain1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
