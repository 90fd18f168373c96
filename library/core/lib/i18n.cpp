/*
 * A fixed "C" locale, and the zone abbreviation read afresh from a default-region TimeZone on each
 * call.
 */
#include "i18n.h"

#include "timezone.h"

namespace i18n {

std::string GetLocale()
{
    return "C";
}

std::string GetTimeZoneAbbrev()
{
    return TimeZone(TimeZone::Default).getTimeZoneAbbrev();
}

} // namespace i18n
