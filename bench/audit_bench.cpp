// The cost of the audit trail on the GUI thread: every audited reply builds
// an event, whether or not its line is written.
#include <string>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Record.h>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <QCoreApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include "messagedispatcher.h"
#include "registry.h"
#include "selectdocumentlogevent.h"
#include "selectdocumentreply3.pb.h"

namespace {

// Takes the records instead of the system log, so that the figures are the
// event's own and no terminal or daemon is measured.
class DiscardingLog : public ACE_Log_Msg_Callback
{
public:
    DiscardingLog()
    {
        ACE_Log_Msg* log = ACE_LOG_MSG;
        m_previousFlags = log->flags();
        m_previousCallback = log->msg_callback(this);
        log->clr_flags(ACE_Log_Msg::STDERR | ACE_Log_Msg::SYSLOG);
        log->set_flags(ACE_Log_Msg::MSG_CALLBACK);
    }
    ~DiscardingLog() override
    {
        ACE_Log_Msg* log = ACE_LOG_MSG;
        log->msg_callback(m_previousCallback);
        log->clr_flags(ACE_Log_Msg::MSG_CALLBACK);
        log->set_flags(m_previousFlags);
    }
    void log(ACE_Log_Record& record) override { m_bytes += record.msg_data_len(); }

private:
    unsigned long m_previousFlags = 0;
    ACE_Log_Msg_Callback* m_previousCallback = nullptr;
    std::size_t m_bytes = 0;
};

void SetIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orrelby Inc"));
    QCoreApplication::setApplicationName(QStringLiteral("QuillonClient"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    MessageDispatcher::setServerPort(7000);
    MessageDispatcher::setSessionId(77);
}

void SetAudits(int audits)
{
    Registry* registry = ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
    registry->clear();
    if (audits == 0)
        return;
    kvis::data::User user;
    user.set_user_id(5);
    user.mutable_user_security_descriptor()->set_audits(audits);
    registry->setUser(user);
}

std::string SelectedDocuments(int count)
{
    kvis::data::SelectDocumentReply reply;
    for (int i = 0; i < count; ++i) {
        kvis::data::Document* document = reply.add_document();
        document->set_document_id(1000000 + i);
        document->set_document_name("Plan A");
    }
    std::string bytes;
    reply.SerializeToString(&bytes);
    return bytes;
}

// A selection of 10 000 documents with auditing on: parsing the reply,
// building the id list, escaping it, writing the capped record and
// returning the whole line.
void BM_AuditSelectLine(benchmark::State& state)
{
    SetIdentity();
    MessageDispatcher::setServerName("127.0.0.1");
    SetAudits(1 << 1);
    DiscardingLog sink;
    const std::string reply = SelectedDocuments(static_cast<int>(state.range(0)));
    std::size_t lineBytes = 0;
    for (auto _ : state) {
        SelectDocumentLogEvent event(37, -35, std::string(), 0, 0, reply, nullptr);
        const std::string line = event();
        lineBytes = line.size();
        if (line.find("1000000") == std::string::npos) {
            state.SkipWithError("the line does not name the first document");
            break;
        }
    }
    state.counters["line_bytes"] = static_cast<double>(lineBytes);
    SetAudits(0);
}
BENCHMARK(BM_AuditSelectLine)->Arg(10000)->Unit(benchmark::kMicrosecond);

// An audited reply while nobody audits: the event is built and counted and
// returns nothing. The server name would need the name service, so any
// look-up would show at once.
void BM_AuditReplyAuditingOff(benchmark::State& state)
{
    SetIdentity();
    MessageDispatcher::setServerName("audit-bench.invalid");
    SetAudits(0);
    DiscardingLog sink;
    const std::string reply = SelectedDocuments(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SelectDocumentLogEvent event(37, -35, std::string(), 0, 0, reply, nullptr);
        if (!event().empty()) {
            state.SkipWithError("a line was written with auditing off");
            break;
        }
    }
}
BENCHMARK(BM_AuditReplyAuditingOff)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
