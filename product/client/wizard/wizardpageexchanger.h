#ifndef QUILLON_CLIENT_WIZARD_WIZARDPAGEEXCHANGER_H
#define QUILLON_CLIENT_WIZARD_WIZARDPAGEEXCHANGER_H

#include <string>

namespace google {
namespace protobuf {
class MessageLite;
}
} // namespace google

// How the wizard pages that look something up talk to the server: one
// synchronous exchange outside the bus, so no window sees it and no audit
// line is written. The pages reach the server only through the exchanger in
// use, so that tests can script the replies.
class WizardPageExchanger
{
public:
    WizardPageExchanger() = default;
    virtual ~WizardPageExchanger();

    // True when a reply arrived; `reply` then holds its payload and the two
    // error codes the reply frame carried. A cipher failure counts as no reply.
    virtual bool exchange(int majorOpcode, int minorOpcode, const std::string& request, std::string& reply,
                          int& majorErcode, int& minorErcode) const;

    // One exchange through the exchanger in use, of serialized messages:
    // true when the request serialized, a reply arrived and it parsed into
    // `reply`; the frame's error codes go to the last two arguments.
    static bool Exchange(int majorOpcode, int minorOpcode, const google::protobuf::MessageLite& request,
                         google::protobuf::MessageLite& reply, int& majorErcode, int& minorErcode);

    // The exchanger in use: the one installed last, or the dispatcher's own.
    static const WizardPageExchanger& current();
    // Puts an exchanger in use (not owned); nullptr restores the dispatcher.
    static void install(const WizardPageExchanger* exchanger);
};

#endif
