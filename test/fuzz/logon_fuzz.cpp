// Installing the session of a log-on reply: all or nothing. Whatever the
// reply holds, a log-on that does not install leaves the session key, the
// logged-on user, the session id and the session date exactly as they were.
// An input whose first byte is even is taken as the reply payload itself; an
// odd one names reply items and their plain texts, which are then encrypted
// with the client's test key as a server would, so that decryption succeeds
// and the items' own checks are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include <ace/Log_Msg.h>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "fuzzinput.h"
#include "logonreplybuilder.h"
#include "logonsession.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "user3.pb.h"

namespace {

constexpr int PREVIOUS_SESSION_ID = -5;
const char* const PREVIOUS_DATE = "2001-02-03 04:05:06";

Cryptographer& TheCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

Registry& TheRegistry()
{
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

std::string Key()
{
    return std::string(TheCryptographer().getEkey(), 16);
}

// A state no reply could have made, so any change to it shows.
void SetPrevious(kvis::data::User& user)
{
    std::memset(TheCryptographer().getEkey(), 0xA5, 16);
    user.Clear();
    user.set_user_id(4242);
    user.set_user_last_name("previous");
    TheRegistry().setUser(user);
    MessageDispatcher::setSessionId(PREVIOUS_SESSION_ID);
    MessageDispatcher::setSessionCreationDate(PREVIOUS_DATE);
}

std::string BuiltPayload(fuzz::FuzzInput& input, std::uint8_t mode)
{
    logon_test::LogonReplyBuilder builder;
    builder.userNameFound = (mode & 2) == 0;
    builder.userPasswordDecoded = (mode & 4) == 0;
    builder.userSessionInserted = (mode & 8) == 0;
    const auto& names = logon_test::LogonReplyBuilder::ItemNames();
    while (!input.empty()) {
        const std::string& name = names[input.byte() % names.size()];
        // An RSA-2048 block with PKCS#1 padding holds at most 245 bytes.
        builder.items[name] = input.text().substr(0, 200);
    }
    return builder.buildPayload();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The log-on context comes up on the built-in keys, which match the test pair.
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
    ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
    ACE_LOG_MSG->priority_mask(0, ACE_Log_Msg::PROCESS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const std::uint8_t mode = input.byte();
    const std::string payload = (mode & 1) == 0 ? input.rest() : BuiltPayload(input, mode);

    kvis::data::User previousUser;
    SetPrevious(previousUser);
    const std::string previousKey = Key();

    logon::Outcome outcome = logon::Outcome::Refused;
    try {
        outcome = logon::InstallSession(payload);
    } catch (const std::exception&) {
        // Leaves the handler as the application object catches it; the
        // state must still be untouched.
    }
    if (outcome == logon::Outcome::Installed)
        return 0;
    fuzz::Require(Key() == previousKey, "a log-on that does not install keeps the session key");
    fuzz::Require(TheRegistry().getUser().SerializeAsString() == previousUser.SerializeAsString(),
                  "a log-on that does not install keeps the logged-on user");
    fuzz::Require(MessageDispatcher::getSessionId() == PREVIOUS_SESSION_ID,
                  "a log-on that does not install keeps the session id");
    fuzz::Require(MessageDispatcher::getSessionCreationDate() == PREVIOUS_DATE,
                  "a log-on that does not install keeps the session date");
    return 0;
}
