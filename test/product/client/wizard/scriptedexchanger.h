#ifndef QUILLON_TEST_KEYWIZARD_SCRIPTEDEXCHANGER_H
#define QUILLON_TEST_KEYWIZARD_SCRIPTEDEXCHANGER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "offbusexchange.h"
#include "scopedoverride.h"

// Answers the pages' server exchanges from a script while it is alive: per
// (major, minor) opcode a reply payload with its error codes, or no reply
// at all. Records every request it saw. What it has no script for gets no
// reply, or, once asked to, goes to the exchange in use before it.
class ScriptedExchanger : public OffBusExchange
{
public:
    struct Answer
    {
        bool arrives = true;
        std::string payload;
        int majorErcode = 0;
        int minorErcode = 0;
    };
    struct Request
    {
        int majorOpcode;
        int minorOpcode;
        std::string payload;
    };

    ScriptedExchanger();

    void script(int majorOpcode, int minorOpcode, Answer answer);
    void passUnscripted() { m_passUnscripted = true; }
    const std::vector<Request>& requests() const { return m_requests; }

    Reply exchange(int majorOpcode, int minorOpcode, const std::string& request) const override;

private:
    std::map<std::pair<int, int>, Answer> m_answers;
    mutable std::vector<Request> m_requests;
    bool m_passUnscripted = false;
    testing_support::ScopedOverride<OffBusExchange> m_override;
};

#endif
