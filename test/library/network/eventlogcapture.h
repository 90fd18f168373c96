/*
 * Redirects the calling thread's ACE log output into an in-memory list for as long as an
 * EventLogCapture lives, so tests can check what was logged. The constructor installs the object
 * as the ACE message callback and turns console output off. log() stores each record's priority
 * and text, the query methods search or join those lines, and the destructor puts the earlier
 * callback and flags back.
 */
#ifndef QUILLON_TEST_NETWORK_EVENTLOGCAPTURE_H
#define QUILLON_TEST_NETWORK_EVENTLOGCAPTURE_H

#include <string>
#include <utility>
#include <vector>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Priority.h>
#include <ace/Log_Record.h>

namespace networktest {

// Collects the event-log lines of the calling thread for the lifetime of the
// object, instead of writing them out.
class EventLogCapture : public ACE_Log_Msg_Callback
{
public:
    EventLogCapture()
    {
        ACE_Log_Msg* log = ACE_LOG_MSG;
        m_previousFlags = log->flags();
        m_previousCallback = log->msg_callback(this);
        // Clearing STDERR keeps captured lines off the console; MSG_CALLBACK makes ACE hand each
        // record to log().
        log->clr_flags(ACE_Log_Msg::STDERR);
        log->set_flags(ACE_Log_Msg::MSG_CALLBACK);
    }

    ~EventLogCapture() override
    {
        ACE_Log_Msg* log = ACE_LOG_MSG;
        log->msg_callback(m_previousCallback);
        // Both flags are cleared before the saved set is OR-ed back in, because set_flags only
        // adds bits; a flag that was off before the capture ends up off again.
        log->clr_flags(ACE_Log_Msg::MSG_CALLBACK | ACE_Log_Msg::STDERR);
        log->set_flags(m_previousFlags);
    }

    EventLogCapture(const EventLogCapture&) = delete;
    EventLogCapture& operator=(const EventLogCapture&) = delete;

    void log(ACE_Log_Record& record) override
    {
        // The message text is copied into the list, so the lines stay readable after ACE reuses
        // the record.
        m_lines.emplace_back(static_cast<ACE_Log_Priority>(record.type()), record.msg_data());
    }

    // True when some line of the given priority contains `text`.
    bool contains(ACE_Log_Priority priority, const std::string& text) const
    {
        for (const auto& line : m_lines)
            if (line.first == priority && line.second.find(text) != std::string::npos)
                return true;
        return false;
    }

    bool contains(const std::string& text) const
    {
        for (const auto& line : m_lines)
            if (line.second.find(text) != std::string::npos)
                return true;
        return false;
    }

    std::string all() const
    {
        std::string out;
        for (const auto& line : m_lines)
            out += line.second;
        return out;
    }

private:
    std::vector<std::pair<ACE_Log_Priority, std::string>> m_lines;
    unsigned long m_previousFlags = 0;
    ACE_Log_Msg_Callback* m_previousCallback = nullptr;
};

} // namespace networktest

#endif
