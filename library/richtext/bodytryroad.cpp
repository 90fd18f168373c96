#include "bodytryroad.h"

#include "processbodytryroad.h"

namespace {

const BodyTryRoad* Installed = nullptr;

} // namespace

BodyTryRoad::~BodyTryRoad() = default;

void BodyTryRoad::prepare() const
{
}

const BodyTryRoad& BodyTryRoad::current()
{
    if (Installed != nullptr)
        return *Installed;
    // Built on first use, once the application knows its own folder.
    static const ProcessBodyTryRoad road;
    return road;
}

void BodyTryRoad::setCurrent(const BodyTryRoad* road)
{
    Installed = road;
}
