/*
 * Takes every body as safe at once and keeps no try.
 */
#include "inplacebodytryroad.h"

#include "bodytry.h"

std::unique_ptr<BodyTry> InPlaceBodyTryRoad::start(const Request&, const Done& done) const
{
    done(true);
    return nullptr;
}
