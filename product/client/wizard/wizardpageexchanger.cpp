/*
 * Routes the requests of wizard pages through a replaceable exchanger. Exchange serializes a
 * protobuf request, passes it to current() and parses the reply, while the default exchange makes
 * one MessageDispatcher round trip. install() sets the one file-level pointer that current()
 * consults.
 */
#include "wizardpageexchanger.h"

#include <exception>

#include <google/protobuf/message_lite.h>

#include "messagedispatcher.h"
#include "parsereply.h"

namespace {

// The pointer is neither owned nor locked, so an installed exchanger must stay alive until it is
// replaced or nullptr is installed.
const WizardPageExchanger* Installed = nullptr;

} // namespace

WizardPageExchanger::~WizardPageExchanger() = default;

bool WizardPageExchanger::exchange(int majorOpcode, int minorOpcode, const std::string& request,
                                   std::string& reply, int& majorErcode, int& minorErcode) const
{
    // Only std::exception is caught; anything else still propagates.
    try {
        MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
        // On failure, reply and both error codes are left as they were.
        if (!dispatcher.dispatch())
            return false;
        reply = dispatcher.getReply();
        majorErcode = dispatcher.getMajorErcode();
        minorErcode = dispatcher.getMinorErcode();
        return true;
    } catch (const std::exception&) {
        // A cipher failure must not escape into the event loop.
        return false;
    }
}

bool WizardPageExchanger::Exchange(int majorOpcode, int minorOpcode, const google::protobuf::MessageLite& request,
                                   google::protobuf::MessageLite& reply, int& majorErcode, int& minorErcode)
{
    std::string payload;
    if (!request.SerializeToString(&payload))
        return false;
    std::string answer;
    if (!current().exchange(majorOpcode, minorOpcode, payload, answer, majorErcode, minorErcode))
        return false;
    // The error codes are already written even when parsing then fails.
    return data::ParseReply(answer, reply);
}

const WizardPageExchanger& WizardPageExchanger::current()
{
    static const WizardPageExchanger dispatcher;
    return Installed ? *Installed : dispatcher;
}

void WizardPageExchanger::install(const WizardPageExchanger* exchanger)
{
    Installed = exchanger;
}
