#include "scriptedexchanger.h"

ScriptedExchanger::ScriptedExchanger()
{
    WizardPageExchanger::install(this);
}

ScriptedExchanger::~ScriptedExchanger()
{
    WizardPageExchanger::install(nullptr);
}

void ScriptedExchanger::script(int majorOpcode, int minorOpcode, Answer answer)
{
    m_answers[{majorOpcode, minorOpcode}] = std::move(answer);
}

bool ScriptedExchanger::exchange(int majorOpcode, int minorOpcode, const std::string& request, std::string& reply,
                                 int& majorErcode, int& minorErcode) const
{
    m_requests.push_back({majorOpcode, minorOpcode, request});
    const auto found = m_answers.find({majorOpcode, minorOpcode});
    if (found == m_answers.end() || !found->second.arrives)
        return false;
    reply = found->second.payload;
    majorErcode = found->second.majorErcode;
    minorErcode = found->second.minorErcode;
    return true;
}
