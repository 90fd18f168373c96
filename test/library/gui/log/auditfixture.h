#ifndef QUILLON_TEST_GUI_LOG_AUDITFIXTURE_H
#define QUILLON_TEST_GUI_LOG_AUDITFIXTURE_H

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Priority.h>
#include <ace/Log_Record.h>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "cef.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "scopedserver.h"
#include "scopedsetting.h"

namespace audittest {

// One record as the event log's backend received it.
struct Record
{
    ACE_Log_Priority priority;
    std::string text;

    bool operator==(const Record& other) const
    {
        return priority == other.priority && text == other.text;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Record& record)
{
    return os << "(" << record.priority << ") " << record.text;
}

// Takes the place of the system log while it lives: every record the calling
// thread writes to the event log lands in `records`.
class RecordCapture : public ACE_Log_Msg_Callback
{
public:
    RecordCapture()
    {
        ACE_Log_Msg* log = ACE_LOG_MSG;
        m_previousFlags = log->flags();
        m_previousCallback = log->msg_callback(this);
        log->clr_flags(ACE_Log_Msg::STDERR | ACE_Log_Msg::SYSLOG);
        log->set_flags(ACE_Log_Msg::MSG_CALLBACK);
    }
    ~RecordCapture() override
    {
        ACE_Log_Msg* log = ACE_LOG_MSG;
        log->msg_callback(m_previousCallback);
        log->clr_flags(ACE_Log_Msg::MSG_CALLBACK);
        log->set_flags(m_previousFlags);
    }
    RecordCapture(const RecordCapture&) = delete;
    RecordCapture& operator=(const RecordCapture&) = delete;

    void log(ACE_Log_Record& record) override
    {
        records.push_back({static_cast<ACE_Log_Priority>(record.type()), record.msg_data()});
    }

    std::vector<Record> records;

private:
    unsigned long m_previousFlags = 0;
    ACE_Log_Msg_Callback* m_previousCallback = nullptr;
};

// Collects the Qt message log's warnings while it lives.
class WarningCapture
{
public:
    WarningCapture()
    {
        current() = this;
        m_previous = qInstallMessageHandler(&WarningCapture::handle);
    }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    QStringList warnings;

private:
    static WarningCapture*& current()
    {
        static WarningCapture* capture = nullptr;
        return capture;
    }
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (current() != nullptr && type == QtWarningMsg)
            current()->warnings << message;
    }
    QtMessageHandler m_previous = nullptr;
};

// The machine, the user and the server every audit test starts from: host
// "workstation", account "operator1", server "server.test" (which resolves to
// 192.0.2.10) on port 7000, session 77, nobody logged on.
class AuditTest : public ::testing::Test
{
protected:
    static constexpr int SERVER_PORT = 7000;
    static constexpr int SESSION_ID = 77;

    void SetUp() override
    {
        m_hostNameReader.emplace(&cef::SetHostNameReader, &FixedHostName);
        m_resolver.emplace(&cef::SetAddressResolver, &FixedResolver);
        lookups() = 0;
        hostNameFails() = false;
        SaveEnvironment("USER");
        SaveEnvironment("USERNAME");
        qputenv("USER", QByteArray("operator1"));
        qunsetenv("USERNAME");
        m_server.emplace("server.test", SERVER_PORT);
        MessageDispatcher::setSessionId(SESSION_ID);
        registry()->clear();
        m_records = new RecordCapture;
        m_warnings = new WarningCapture;
    }

    void TearDown() override
    {
        delete m_warnings;
        delete m_records;
        registry()->clear();
        for (const auto& saved : m_environment) {
            if (saved.second.first)
                qputenv(saved.first.c_str(), saved.second.second);
            else
                qunsetenv(saved.first.c_str());
        }
        m_server.reset();
        m_resolver.reset();
        m_hostNameReader.reset();
    }

    static Registry* registry() { return ACE_Singleton<Registry, ACE_Null_Mutex>::instance(); }

    // Logs a user on whose security descriptor carries these audit bits.
    static void setAudits(int audits)
    {
        kvis::data::User user;
        user.set_user_id(5);
        user.mutable_user_security_descriptor()->set_audits(audits);
        registry()->setUser(user);
    }

    // Bit n logs severity n; bit n + 10 adds its details.
    static int bits(int severity, bool details)
    {
        return (1 << severity) | (details ? 1 << (severity + 10) : 0);
    }

    // The line of an example with this process's id and the event's own
    // count in place of the neutral values.
    static std::string expected(std::string line, int cnt)
    {
        Replace(line, "{spid}", std::to_string(::getpid()));
        Replace(line, "{cnt}", std::to_string(cnt));
        return line;
    }

    const std::vector<Record>& records() const { return m_records->records; }
    QStringList warnings() const { return m_warnings->warnings; }
    void clearCaptures()
    {
        m_records->records.clear();
        m_warnings->warnings.clear();
    }

    // How often the fixture's resolver was asked since the test began.
    static int& lookups()
    {
        static int count = 0;
        return count;
    }
    static bool& hostNameFails()
    {
        static bool fails = false;
        return fails;
    }

private:
    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    static int FixedHostName(char* buffer, std::size_t size)
    {
        if (hostNameFails()) {
            errno = EFAULT;
            return -1;
        }
        std::strncpy(buffer, "workstation", size);
        return 0;
    }

    static bool FixedResolver(const std::string& serverName, std::string& numericAddress)
    {
        ++lookups();
        if (serverName != "server.test")
            return false;
        numericAddress = "192.0.2.10";
        return true;
    }

    void SaveEnvironment(const char* name)
    {
        m_environment[name] = {qEnvironmentVariableIsSet(name), qgetenv(name)};
    }

    RecordCapture* m_records = nullptr;
    WarningCapture* m_warnings = nullptr;
    std::optional<testing_support::ScopedSetting<cef::HostNameReader>> m_hostNameReader;
    std::optional<testing_support::ScopedSetting<cef::AddressResolver>> m_resolver;
    std::optional<testing_support::ScopedServer> m_server;
    std::map<std::string, std::pair<bool, QByteArray>> m_environment;
};

// Builds an event of a reply on the stack, as the router does, and keeps its
// line and the count it carries.
struct Outcome
{
    std::string line;
    int cnt;
};

template <class Event>
Outcome RunReply(int major, const std::string& request, int majorErcode,
                 const std::string& reply, int minor = 1)
{
    Event event(major, minor, request, majorErcode, 1, reply, nullptr);
    const int cnt = majorErcode != 0 ? event.getFailureOutcomeCnt() : event.getSuccessOutcomeCnt();
    return {event(), cnt};
}

template <class Event>
Outcome RunRequest(int major, const std::string& request)
{
    Event event(major, 1, request, nullptr);
    const int cnt = event.getCnt();
    return {event(), cnt};
}

template <class Record>
std::string Bytes(const Record& record)
{
    std::string bytes;
    record.SerializeToString(&bytes);
    return bytes;
}

} // namespace audittest

#endif
