#ifndef QUILLON_TEST_CORE_PROXY_KEYLOGCAPTURE_H
#define QUILLON_TEST_CORE_PROXY_KEYLOGCAPTURE_H

#include <sstream>
#include <string>

#include <ace/Log_Msg.h>

namespace keys_testing {

// Sends this thread's event-log lines to a string for the lifetime of the
// object, so that a test can see which internal checks failed.
class KeyLogCapture
{
public:
    KeyLogCapture()
        : m_log(ACE_Log_Msg::instance())
        , m_previousStream(m_log->msg_ostream())
        , m_previousFlags(m_log->flags())
    {
        m_log->msg_ostream(&m_stream, false);
        m_log->clr_flags(m_previousFlags);
        m_log->set_flags(ACE_Log_Msg::OSTREAM);
    }

    ~KeyLogCapture()
    {
        m_log->clr_flags(m_log->flags());
        m_log->set_flags(m_previousFlags);
        m_log->msg_ostream(m_previousStream, false);
    }

    KeyLogCapture(const KeyLogCapture&) = delete;
    KeyLogCapture& operator=(const KeyLogCapture&) = delete;

    std::string text() const { return m_stream.str(); }

private:
    ACE_Log_Msg* m_log;
    ACE_OSTREAM_TYPE* m_previousStream;
    unsigned long m_previousFlags;
    std::ostringstream m_stream;
};

} // namespace keys_testing

#endif
