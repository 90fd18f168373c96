/*
 * Writes each failed QUILLON_NETWORK_CHECK to the ACE log, tagged with the process and thread ids.
 */
#include "failedcheck.h"

#include <ace/Log_Msg.h>

namespace network {

void LogFailedCheck(const char* condition, const char* file, int line)
{
    ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %C:%d: check failed: %C\n"), file, line, condition));
}

} // namespace network
