/*
 * Wraps one protobuf User record. The getters turn absent fields into empty strings, the two
 * setters refuse empty text with an ACE error line, and setUser and clear replace or empty the
 * whole record.
 */
#include "registry.h"

#include <ace/Log_Msg.h>

Registry::Registry() = default;

Registry::~Registry() = default;

const kvis::data::User& Registry::getUser() const
{
    return m_user;
}

std::string Registry::getUserName() const
{
    return m_user.has_user_name() ? m_user.user_name() : std::string();
}

std::string Registry::getUserPassword() const
{
    if (!m_user.has_user_security_descriptor())
        return std::string();
    const kvis::data::SecurityDescriptor& descriptor = m_user.user_security_descriptor();
    return descriptor.has_password() ? descriptor.password() : std::string();
}

void Registry::setUser(const kvis::data::User& user)
{
    // CopyFrom first clears this record, so any field absent in user becomes absent here too.
    m_user.CopyFrom(user);
}

void Registry::setUserName(const std::string& userName)
{
    if (userName.empty()) {
        // The log line carries the process id, thread id, source file and line.
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %N:%l: %s\n"), ACE_TEXT("! userName.empty()")));
        return;
    }
    m_user.set_user_name(userName);
}

void Registry::setUserPassword(const std::string& userPassword)
{
    if (userPassword.empty()) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %N:%l: %s\n"), ACE_TEXT("! userPassword.empty()")));
        return;
    }
    // Creates the descriptor when absent and keeps its other fields.
    m_user.mutable_user_security_descriptor()->set_password(userPassword);
}

void Registry::clear()
{
    m_user.Clear();
}
