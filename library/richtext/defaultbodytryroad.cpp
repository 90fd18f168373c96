#include "bodytryroad.h"
#include "processbodytryroad.h"

const BodyTryRoad& DefaultBodyTryRoad()
{
    // Built on first use, once the application knows its own folder.
    static const ProcessBodyTryRoad road;
    return road;
}
