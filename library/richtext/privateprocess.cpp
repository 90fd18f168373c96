#include "privateprocess.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace privateprocess {

bool MakePrivate()
{
    // Both limits to 0: a process cannot raise its hard limit again.
    const rlimit noCore{0, 0};
    const bool noCoreFile = ::setrlimit(RLIMIT_CORE, &noCore) == 0;
    const bool notDumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return noCoreFile && notDumpable;
}

} // namespace privateprocess
