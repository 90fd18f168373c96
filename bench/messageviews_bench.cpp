// The message browser against the stand-in server on loopback: selecting the
// root with 2 000, 10 000 and 100 000 received messages (three bus requests;
// the rows join the list in one step and the To cells of the rows in view are
// looked up when shown), each against a bare QTreeWidget given the same rows
// in the same run.
#include <cstring>
#include <map>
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
#include "messagebrowserview.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "offbusexchange.h"
#include "readjudge.h"
#include "standinserver.h"
#include "useraccount.h"

namespace {

// A server whose reader holds `count` received messages, one per run size.
class MessageBenchWorld
{
public:
    explicit MessageBenchWorld(int count)
    {
        bench::EnsureApplication();
        m_server.start();
        standin::UserAccount sender;
        sender.name = "sender";
        sender.password = "sender";
        sender.firstName = "Mail";
        sender.lastName = "Sender";
        const int senderId = m_server.addUser(sender);
        standin::UserAccount reader;
        reader.name = "reader";
        reader.password = "reader";
        reader.firstName = "Mail";
        reader.lastName = "Reader";
        m_readerId = m_server.addUser(reader);
        const std::string n = std::to_string(count);
        m_server.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n
                       + ") INSERT INTO messages (message_user_id, message_subject, message_creation_date,"
                         " message_modification_date, message_body) SELECT "
                       + std::to_string(senderId)
                       + ", 'Message ' || i, '2025-01-01 00:00:00', printf('2025-01-01 %02d:%02d:%02d', i / 3600 % 24,"
                         " i / 60 % 60, i % 60), '<p>Body</p>' FROM n");
        m_server.query("INSERT INTO message_users (message_user_message_id, message_user_user_id,"
                       " message_user_message_folder_id, message_user_field, message_user_properties,"
                       " message_user_creation_date) SELECT message_id, user_id, user_message_folder_id, 0, 1,"
                       " '2025-01-01 00:00:00' FROM messages, users WHERE users.user_id = "
                       + std::to_string(m_readerId));
        m_session = benchworld::InstallSession(
            m_server, m_readerId, std::string("\x6d\x65\x73\x73\x61\x67\x65\x2d\x76\x69\x65\x77\x73\x2d\x62\x21", 16));
    }

    // Makes this world's reader the logged-on user of the process.
    void logOn() { m_session.enter(); }

    kvis::data::SelectMessageUserReply copies()
    {
        kvis::data::SelectMessageUserRequest request;
        request.set_message_user_user_id(m_readerId);
        kvis::data::SelectMessageUserReply reply;
        if (reads::ReadOffBus(47, 1, request, reply) != reads::Outcome::Read)
            reply.Clear();
        return reply;
    }

private:
    standin::StandinServer m_server;
    int m_readerId = 0;
    benchworld::Session m_session;
};

MessageBenchWorld& World(int count)
{
    static std::map<int, std::unique_ptr<MessageBenchWorld>> worlds;
    auto& world = worlds[count];
    if (!world)
        world = std::make_unique<MessageBenchWorld>(count);
    return *world;
}

// Each size once per run, three runs, the median reported: the first run of a
// size also pays for memory the process touches for the first time.
void ListingSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1)->Arg(2000)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}

template <class Request, class Reply>
void Answer(MessageBrowserView& view, int majorOpcode, int minorOpcode, const std::string& payload)
{
    Request request;
    Reply reply;
    if (request.ParseFromString(payload)
        && reads::ReadOffBus(majorOpcode, minorOpcode, request, reply) == reads::Outcome::Read)
        view.receiveReply(majorOpcode, minorOpcode, payload, 0, 0, reply.SerializeAsString());
}

// The browser's root selection, its three listing requests answered over
// loopback as the bus answers them.
void BM_MessageBrowserRoot(benchmark::State& state)
{
    MessageBenchWorld& world = World(int(state.range(0)));
    world.logOn();
    for (auto _ : state) {
        auto* view = new MessageBrowserView(nullptr);
        QObject::connect(view, &AbstractMainWindow::deliverRequest, view,
                         [view](int majorOpcode, int minorOpcode, const std::string& payload) {
                             if (majorOpcode == 45)
                                 Answer<kvis::data::SelectMessageFolderRequest,
                                        kvis::data::SelectMessageFolderReply>(*view, majorOpcode, minorOpcode,
                                                                              payload);
                             else if (majorOpcode == 46)
                                 Answer<kvis::data::SelectMessageRequest, kvis::data::SelectMessageReply>(
                                     *view, majorOpcode, minorOpcode, payload);
                             else if (majorOpcode == 47)
                                 Answer<kvis::data::SelectMessageUserRequest, kvis::data::SelectMessageUserReply>(
                                     *view, majorOpcode, minorOpcode, payload);
                         });
        view->show();
        view->messagesSelected();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (view->mainPane()->topLevelItemCount() != state.range(0))
            state.SkipWithError("not every message was listed");
        delete view;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MessageBrowserRoot)->Apply(ListingSizes);

// The yardstick: the (47) listing exchange and a bare tree given the same
// rows (five texts and an icon, the Permissions group with nine ticks), added
// in one step with sorting off and sorted once, as a bare tree is best filled,
// with the list's view settings (one row height).
void BM_BareMessageTree(benchmark::State& state)
{
    MessageBenchWorld& world = World(int(state.range(0)));
    world.logOn();
    const QIcon icon(QStringLiteral(":icons/32x32/mail_out.png"));
    for (auto _ : state) {
        const kvis::data::SelectMessageUserReply reply = world.copies();
        auto* tree = new QTreeWidget;
        tree->setColumnCount(5);
        tree->setUniformRowHeights(true);
        QList<QTreeWidgetItem*> rows;
        rows.reserve(reply.message_size());
        for (const kvis::data::Message& message : reply.message()) {
            auto* row = new QTreeWidgetItem({QStringLiteral("Reader, Mail"), QStringLiteral("Sender, Mail"),
                                             QString::fromStdString(message.message_subject()),
                                             QString::fromStdString(message.message_creation_date()),
                                             QString::fromStdString(message.message_modification_date())});
            row->setIcon(0, icon);
            auto* group = new QTreeWidgetItem(row, {QStringLiteral("Permissions")});
            for (int i = 0; i < 9; ++i)
                (new QTreeWidgetItem(group, {QStringLiteral("Row")}))->setCheckState(0, Qt::Checked);
            rows.append(row);
        }
        tree->addTopLevelItems(rows);
        tree->setSortingEnabled(true);
        tree->sortByColumn(4, Qt::DescendingOrder);
        tree->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareMessageTree)->Apply(ListingSizes);

// The (47) listing exchange alone, which both of the above make: the part of
// a listing that is the stand-in's query and the reply's transfer and parse.
void BM_MessageCopiesExchange(benchmark::State& state)
{
    MessageBenchWorld& world = World(int(state.range(0)));
    world.logOn();
    for (auto _ : state) {
        const kvis::data::SelectMessageUserReply reply = world.copies();
        if (reply.message_size() != state.range(0))
            state.SkipWithError("not every message was listed");
    }
}
BENCHMARK(BM_MessageCopiesExchange)->Apply(ListingSizes);

} // namespace
