// The message reader and the message editor opening on a message whose chain
// holds 1 000 messages, no chain cached, against the stand-in server on
// loopback: the chain costs one (46) for the ancestors and two (47) per
// message (its To and Cc lines), 1 + 2n synchronous exchanges, with the
// window itself. The yardstick in the same run is one bare (47) exchange.
#include <string>

#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "benchworld.h"
#include "messagedispatcher.h"
#include "messageeditorview.h"
#include "messagereaderview.h"
#include "messagetables.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "standinserver.h"

namespace {

const int READER_BENCH_CHAIN = 1000;

// One user who wrote 1 000 messages to himself, each answering the one
// before, for the whole run.
class ReaderBenchWorld
{
public:
    static ReaderBenchWorld& Instance()
    {
        static ReaderBenchWorld world;
        world.m_session.enter();
        return world;
    }

    int userId() const { return m_userId; }
    int lastMessageId() const { return m_lastMessageId; }

private:
    ReaderBenchWorld()
    {
        bench::EnsureApplication();
        m_server.start();
        standin::UserAccount writer;
        writer.name = "writer";
        writer.password = "writer";
        writer.firstName = "Ada";
        writer.lastName = "Writer";
        m_userId = m_server.addUser(writer);
        standin::MessageTables messages(m_server.store());
        int parent = -2147483647 - 1;
        for (int i = 0; i < READER_BENCH_CHAIN; ++i) {
            parent = messages.insertMessage(m_userId, parent, "Message " + std::to_string(i),
                                            "<p>Body of message " + std::to_string(i) + "</p>");
            messages.insertMessageUser(parent, m_userId, 0);
        }
        m_lastMessageId = parent;
        m_session = benchworld::InstallSession(m_server, m_userId);
    }

    standin::StandinServer m_server;
    benchworld::Session m_session;
    int m_userId = 0;
    int m_lastMessageId = 0;
};

kvis::data::Message LastMessage(const ReaderBenchWorld& world)
{
    kvis::data::Message message;
    message.set_message_id(world.lastMessageId());
    message.set_message_user_id(world.userId());
    message.set_message_subject("Message 999");
    message.set_message_parent_id(world.lastMessageId() - 1);
    message.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_REPLY);
    message.mutable_message_security_descriptor()->set_permissions(0x7ff);
    message.mutable_message_sender()->set_user_id(world.userId());
    return message;
}

template <class Window>
void Close(Window* window)
{
    window->close();
    delete window;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The yardstick: one bare recipient exchange (request, one record over
// loopback, reply parsed).
void BM_BareRecipientExchange(benchmark::State& state)
{
    const ReaderBenchWorld& world = ReaderBenchWorld::Instance();
    kvis::data::SelectMessageUserRequest request;
    request.set_message_user_message_id(world.lastMessageId());
    request.set_message_user_field(0);
    const std::string payload = request.SerializeAsString();
    for (auto _ : state) {
        MessageDispatcher dispatcher(47, 1, payload);
        kvis::data::SelectMessageUserReply reply;
        if (!dispatcher.dispatch() || !reply.ParseFromString(dispatcher.getReply()) || reply.message_size() != 1) {
            state.SkipWithError("the exchange failed");
            break;
        }
    }
}
BENCHMARK(BM_BareRecipientExchange)->Unit(benchmark::kMicrosecond);

// The received copy of the last message opened in the reader and shown: the
// whole chain of 1 000, the reply-to-all line and the attachments.
void BM_MessageReaderOpenChain1000(benchmark::State& state)
{
    const ReaderBenchWorld& world = ReaderBenchWorld::Instance();
    kvis::data::Message copy = LastMessage(world);
    copy.set_message_user_is_recipient(true);
    copy.set_message_user_user_id(world.userId());
    qsizetype shown = 0;
    for (auto _ : state) {
        auto* reader = new MessageReaderView(copy, nullptr);
        reader->show();
        state.PauseTiming();
        shown = reader->findChild<QTextEdit*>(QStringLiteral("messageChainTextReader"))->toPlainText().size();
        Close(reader);
        state.ResumeTiming();
    }
    if (shown < READER_BENCH_CHAIN * 10)
        state.SkipWithError("the chain is not whole");
}
BENCHMARK(BM_MessageReaderOpenChain1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A new answer to the last message opened in the editor and shown: its
// parent read by id, then the parent's chain of 1 000.
void BM_MessageEditorOpenChain1000(benchmark::State& state)
{
    const ReaderBenchWorld& world = ReaderBenchWorld::Instance();
    kvis::data::Message answer;
    answer.set_message_id(world.lastMessageId() + 1);
    answer.set_message_user_id(world.userId());
    answer.set_message_subject("RE: Message 999");
    answer.set_message_parent_id(world.lastMessageId());
    answer.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_REPLY);
    qsizetype shown = 0;
    for (auto _ : state) {
        auto* editor = new MessageEditorView(answer, nullptr);
        editor->show();
        state.PauseTiming();
        shown = editor->findChild<QTextEdit*>(QStringLiteral("messageChainTextReader"))->toPlainText().size();
        Close(editor);
        state.ResumeTiming();
    }
    if (shown < READER_BENCH_CHAIN * 10)
        state.SkipWithError("the chain is not whole");
}
BENCHMARK(BM_MessageEditorOpenChain1000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
