/*
 * Asks the dispatcher whether the lost reply came unreadable or never came.
 */
#include "readjudge.h"

#include "messagedispatcher.h"

namespace reads {

Outcome Unusable()
{
    return MessageDispatcher::lastReplyUnreadable() ? Outcome::Unreadable : Outcome::NoReply;
}

} // namespace reads
