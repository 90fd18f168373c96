#include "seed.h"

#include "hashing.h"

#include "standinserver.h"
#include "useraccount.h"

namespace standin {
namespace seed {

int Demo(StandinServer& server)
{
    if (const auto existing = server.store().findUserByName(HashUserName("demo")))
        return existing->user_id();
    UserAccount demo;
    demo.name = "demo";
    demo.password = "demo";
    demo.lastName = "User";
    demo.firstName = "Demo";
    demo.description = "Demonstration account";
    // Audit every severity, with details.
    demo.audits = 0x1FFFFE;
    const int userId = server.addUser(demo);
    for (const char* word : {"Orrelby", "passcode", "keyring"})
        server.addDictionaryWord(userId, word);
    return userId;
}

} // namespace seed
} // namespace standin
