/*
 * Answers exchanges from a table of scripted replies keyed by major and minor opcode, and records
 * each request it answers. When m_passUnscripted is set, an unscripted pair goes instead,
 * unrecorded, to the exchange that m_override holds as previous.
 */
#include "scriptedexchanger.h"

ScriptedExchanger::ScriptedExchanger()
    : m_override(*this)
{
}

void ScriptedExchanger::script(int majorOpcode, int minorOpcode, Answer answer)
{
    // Scripting the same pair again replaces its answer.
    m_answers[{majorOpcode, minorOpcode}] = std::move(answer);
}

OffBusExchange::Reply ScriptedExchanger::exchange(int majorOpcode, int minorOpcode, const std::string& request) const
{
    const auto found = m_answers.find({majorOpcode, minorOpcode});
    if (found == m_answers.end() && m_passUnscripted)
        return m_override.previous().exchange(majorOpcode, minorOpcode, request);
    m_requests.push_back({majorOpcode, minorOpcode, request});
    Reply reply;
    if (found == m_answers.end() || !found->second.arrives)
        return reply;
    reply.arrived = true;
    reply.payload = found->second.payload;
    reply.majorErcode = found->second.majorErcode;
    reply.minorErcode = found->second.minorErcode;
    return reply;
}
