#ifndef QUILLON_TEST_KEYWIZARD_SCRIPTEDEXCHANGER_H
#define QUILLON_TEST_KEYWIZARD_SCRIPTEDEXCHANGER_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "wizardpageexchanger.h"

// Answers the pages' server exchanges from a script while it is alive: per
// (major, minor) opcode a reply payload with its error codes, or no reply
// at all. Records every request it saw.
class ScriptedExchanger : public WizardPageExchanger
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
    ~ScriptedExchanger() override;

    void script(int majorOpcode, int minorOpcode, Answer answer);
    const std::vector<Request>& requests() const { return m_requests; }

    bool exchange(int majorOpcode, int minorOpcode, const std::string& request, std::string& reply,
                  int& majorErcode, int& minorErcode) const override;

private:
    std::map<std::pair<int, int>, Answer> m_answers;
    mutable std::vector<Request> m_requests;
};

#endif
