/*
 * Keeps the installed road as a bare, unowned pointer; current falls back to DefaultBodyTryRoad
 * while that pointer is null.
 */
#include "bodytryroad.h"

namespace {

const BodyTryRoad* Installed = nullptr;

} // namespace

BodyTryRoad::~BodyTryRoad() = default;

void BodyTryRoad::prepare() const
{
}

const BodyTryRoad& BodyTryRoad::current()
{
    return Installed != nullptr ? *Installed : DefaultBodyTryRoad();
}

void BodyTryRoad::setCurrent(const BodyTryRoad* road)
{
    Installed = road;
}
