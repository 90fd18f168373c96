/*
 * Checks typed credentials against the logged-on user and stores a new password. Each function
 * reaches the process-wide Cryptographer and Registry singletons, which are created on first use.
 * The checks compare hashes with what the Registry holds. StorePassword sends the update and, only
 * once the server accepts it, writes the new encoding into the Registry, so later checks test the
 * new password.
 */
#include "passwordcheck.h"

#include <QString>

#include "cryptographer.h"
#include "registry.h"
#include "updateuserrequest3.pb.h"
#include "offbusexchange.h"

namespace passwordcheck {

namespace {

Cryptographer* TheCryptographer()
{
    return ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

Registry* TheRegistry()
{
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

} // namespace

bool IsLoggedOnUserName(const QString& userName)
{
    // The Registry's name is compared with the hash itself, so a name matches only if the Registry
    // holds it in this hashed form.
    return TheCryptographer()->hashUserName(userName.toUtf8().toStdString()) == TheRegistry()->getUserName();
}

bool IsLoggedOnUserPassword(const QString& password)
{
    const std::string hash = TheCryptographer()->hashPassword(password.toUtf8().toStdString());
    try {
        return TheCryptographer()->decodePassword(hash, TheRegistry()->getUserPassword());
    } catch (const CryptoLengthError&) {
        // A damaged stored encoding proves nothing: no password matches it.
        return false;
    }
}

changes::Outcome StorePassword(const QString& password)
{
    Cryptographer* cryptographer = TheCryptographer();
    // The password is hashed before it is encoded, the same hashing IsLoggedOnUserPassword applies
    // before it decodes.
    const std::string encoded = cryptographer->encodePassword(cryptographer->hashPassword(password.toUtf8().toStdString()));

    kvis::data::UpdateUserRequest request;
    kvis::data::User* user = request.mutable_user();
    const kvis::data::User& loggedOn = TheRegistry()->getUser();
    user->set_user_id(loggedOn.user_id());
    user->mutable_user_security_descriptor()->set_password(encoded);

    std::string payload;
    // Nothing went out.
    if (!request.SerializeToString(&payload))
        return changes::Outcome::Refused;
    // Only the error pair tells: the reply's payload is not read.
    const OffBusExchange::Reply reply =
        OffBusExchange::Audited(common::op::UPDATE_USER, common::tag::DEFAULT, payload);
    // Without a reply, the no-reply pair goes to the judge, so one function decides every outcome.
    int majorErcode = common::er::NO_REPLY_MAJOR;
    int minorErcode = common::er::NO_REPLY_MINOR;
    if (reply.arrived) {
        majorErcode = reply.majorErcode;
        minorErcode = reply.minorErcode;
    }
    const changes::Outcome outcome = changes::JudgeErrorPairOnly(majorErcode, minorErcode);
    if (outcome == changes::Outcome::Made)
        TheRegistry()->setUserPassword(encoded);
    return outcome;
}

} // namespace passwordcheck
