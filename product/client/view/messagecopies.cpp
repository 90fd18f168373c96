/*
 * Reads three facts from a listed message. An absent id gives 0, and a copy is unread only when it
 * is received and its lowest property bit is set.
 */
#include "messagecopies.h"

namespace messagecopies {

int MessageIdOf(const kvis::data::Message& message)
{
    return message.has_message_id() ? message.message_id() : 0;
}

bool IsReceivedCopy(const kvis::data::Message& message)
{
    return message.has_message_user_is_recipient() && message.message_user_is_recipient();
}

bool IsUnreadCopy(const kvis::data::Message& message)
{
    return IsReceivedCopy(message) && message.has_message_user_properties()
           && (message.message_user_properties() & 1) != 0;
}

} // namespace messagecopies
