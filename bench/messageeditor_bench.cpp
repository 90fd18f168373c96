// The message editor against the stand-in server on loopback: opening it on a
// message with 10 000 recipients (three synchronous (47) listings, each line
// written by FormatUserNames, and the attachment listing), against the same
// three listings written into three bare line edits in the same run; and
// pasting a 1 MiB run without blanks into its body, against a bare QTextEdit.
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTextEdit>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"

#include "benchworld.h"
#include "cryptographer.h"
#include "messagedispatcher.h"
#include "messageeditorview.h"
#include "messagefunctions.h"
#include "messagetables.h"
#include "registry.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "offbusexchange.h"
#include "readjudge.h"
#include "standinserver.h"
#include "useraccount.h"

namespace {

constexpr int Recipients = 10000;

// A sender whose one message has 10 000 recipients, a third in each field.
class EditorBenchWorld
{
public:
    EditorBenchWorld()
    {
        bench::EnsureApplication();
        m_server.start();
        standin::UserAccount sender;
        sender.name = "writer";
        sender.password = "writer";
        sender.firstName = "Mail";
        sender.lastName = "Writer";
        m_senderId = m_server.addUser(sender);
        m_server.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       + std::to_string(Recipients)
                       + ") INSERT INTO users (user_name, user_last_name, user_first_name, user_creation_date,"
                         " password) SELECT printf('%064d', i), 'Recipient' || i, 'Mail', '2025-01-01 00:00:00',"
                         " printf('%064d', i) FROM n");
        m_message.set_message_id(standin::MessageTables(m_server.store())
                                     .insertMessage(m_senderId, standin::UserAccount::NullId, "Everyone",
                                                    "<p>To every recipient.</p>"));
        m_message.set_message_user_id(m_senderId);
        m_message.set_message_subject("Everyone");
        m_message.set_message_body("<p>To every recipient.</p>");
        m_message.set_message_parent_id(standin::UserAccount::NullId);
        m_server.query("INSERT INTO message_users (message_user_message_id, message_user_user_id,"
                       " message_user_field, message_user_creation_date) SELECT "
                       + std::to_string(m_message.message_id())
                       + ", user_id, user_id % 3, '2025-01-01 00:00:00' FROM users WHERE user_id <> "
                       + std::to_string(m_senderId));
        m_session = benchworld::InstallSession(
            m_server, m_senderId, std::string("\x6d\x65\x73\x73\x61\x67\x65\x2d\x65\x64\x69\x74\x6f\x72\x2d\x21", 16));
    }

    const kvis::data::Message& message() const { return m_message; }
    void enter() const { m_session.enter(); }

private:
    standin::StandinServer m_server;
    benchworld::Session m_session;
    kvis::data::Message m_message;
    int m_senderId = 0;
};

EditorBenchWorld& World()
{
    static EditorBenchWorld world;
    world.enter();
    return world;
}

void BM_MessageEditorTenThousandRecipients(benchmark::State& state)
{
    EditorBenchWorld& world = World();
    for (auto _ : state) {
        auto* editor = new MessageEditorView(world.message(), nullptr);
        editor->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        int names = 0;
        for (const char* line : {"toLineEdit", "ccLineEdit", "bccLineEdit"})
            names += editor->findChild<QLineEdit*>(QLatin1String(line))->text().count(QLatin1Char(';')) + 1;
        delete editor;
        if (names != Recipients) {
            std::fprintf(stderr, "%d recipients listed\n", names);
            state.SkipWithError("not every recipient was listed");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MessageEditorTenThousandRecipients)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick: the same three listings, each written into a bare line edit.
void BM_BareRecipientLines(benchmark::State& state)
{
    EditorBenchWorld& world = World();
    for (auto _ : state) {
        QWidget window;
        for (int field = 0; field < 3; ++field) {
            kvis::data::SelectMessageUserRequest request;
            request.set_message_user_message_id(world.message().message_id());
            request.set_message_user_field(field);
            kvis::data::SelectMessageUserReply reply;
            if (reads::ReadOffBus(47, 1, request, reply) != reads::Outcome::Read)
                state.SkipWithError("the recipients were not read");
            QStringList names;
            for (const kvis::data::Message& copy : reply.message())
                names << QString::fromStdString(copy.message_recipient().user_last_name()) + QStringLiteral(", ")
                             + QString::fromStdString(copy.message_recipient().user_first_name());
            auto* line = new QLineEdit(&window);
            line->setReadOnly(true);
            line->setMaxLength(std::numeric_limits<int>::max());
            line->setText(names.join(QStringLiteral("; ")));
        }
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BareRecipientLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// Pasting a run of 1 MiB without a blank into the body of the shown editor,
// against a bare QTextEdit wrapping anywhere that takes the same text. The
// run is 4 KiB short of the mebibyte: the frame of the HTML a save writes
// around it, which a paste leaves room for (a paste past it takes nothing).
void BM_MessageEditorPasteOneMebibyteRun(benchmark::State& state)
{
    EditorBenchWorld& world = World();
    const QString run(1048576 - 4096, QLatin1Char('x'));
    for (auto _ : state) {
        state.PauseTiming();
        auto* editor = new MessageEditorView(world.message(), nullptr);
        editor->show();
        QCoreApplication::processEvents();
        auto* body = editor->findChild<QTextEdit*>(QStringLiteral("messageEditor"));
        body->setFocus();
        body->selectAll();
        QGuiApplication::clipboard()->setText(run);
        state.ResumeTiming();
        editor->pasteMessageFromClipboard();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (body->toPlainText().size() != run.size())
            state.SkipWithError("the run was not pasted");
        body->document()->setModified(false);
        delete editor;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MessageEditorPasteOneMebibyteRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareTextEditOneMebibyteRun(benchmark::State& state)
{
    const QString run(1048576 - 4096, QLatin1Char('x'));
    for (auto _ : state) {
        QTextEdit edit;
        edit.setWordWrapMode(QTextOption::WrapAnywhere);
        edit.resize(800, 600);
        edit.show();
        edit.insertPlainText(run);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BareTextEditOneMebibyteRun)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
