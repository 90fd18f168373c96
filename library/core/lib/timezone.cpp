/*
 * Pairs a region name with the boost time zone looked up for it in the process-wide
 * TimeZoneDatabase. An unknown region leaves the zone null, and every query then reads as empty or
 * as having no daylight saving time. The daylight saving queries take the local start and end of
 * one year's period, treat a start that is not before the end as no period, and test a half-open
 * range from start to end.
 */
#include "timezone.h"

#include <locale>
#include <sstream>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "clock.h"
#include "timezonedatabase.h"

namespace {

using boost::posix_time::ptime;

const char* const UniversalRegion = "Atlantic/Reykjavik";

boost::local_time::time_zone_ptr FindZone(const std::string& region)
{
    return ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getTimeZoneDatabase().time_zone_from_region(
        region);
}

std::string RegionOf(TimeZone::Region region)
{
    if (region == TimeZone::Universal)
        return UniversalRegion;
    // Every value other than Universal maps to the database's default region.
    return ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getDefaultTimeZoneRegion();
}

} // namespace

TimeZone::TimeZone(const std::string& region) : m_region(region), m_timeZone(FindZone(region)) {}

TimeZone::TimeZone(TimeZone::Region region) : TimeZone(RegionOf(region)) {}

const std::string& TimeZone::getRegion() const
{
    return m_region;
}

const boost::local_time::time_zone_ptr& TimeZone::getTimeZone() const
{
    return m_timeZone;
}

std::string TimeZone::getTimeZoneStandardAbbrev() const
{
    return m_timeZone ? m_timeZone->std_zone_abbrev() : std::string();
}

std::string TimeZone::getTimeZoneDaylightSavingTimeAbbrev() const
{
    return m_timeZone ? m_timeZone->dst_zone_abbrev() : std::string();
}

bool TimeZone::hasDaylightSavingTime() const
{
    return m_timeZone && m_timeZone->has_dst();
}

std::string TimeZone::getTimeZoneAbbrev() const
{
    if (!hasDaylightSavingTime())
        return getTimeZoneStandardAbbrev();

    // The date is the universal one, and only its midnight is tested. On a day whose period starts
    // at 02:00 local time, midnight precedes the start, so that whole day reads as standard.
    const boost::gregorian::date today = utils::Clock::UniversalTime().date();
    const ptime start = m_timeZone->dst_local_start_time(today.year());
    const ptime end = m_timeZone->dst_local_end_time(today.year());
    // Zones whose summer spans the turn of the year count as standard time.
    if (!(start < end))
        return m_timeZone->std_zone_abbrev();

    const ptime midnight(today);
    if (start <= midnight && midnight < end)
        return m_timeZone->dst_zone_abbrev();
    return m_timeZone->std_zone_abbrev();
}

std::string TimeZone::getDaylightSavingTimePeriod() const
{
    if (!hasDaylightSavingTime())
        return std::string();

    const auto year = utils::Clock::LocalToday().year();
    const ptime start = m_timeZone->dst_local_start_time(year);
    const ptime end = m_timeZone->dst_local_end_time(year);
    if (!(start < end))
        return std::string();

    std::ostringstream stream;
    // The locale owns and frees the facet. The format prints dates only, giving text of the form
    // MM/DD/YY - MM/DD/YY.
    stream.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet("%m/%d/%y")));
    stream << start << " - " << end;
    return stream.str();
}

bool TimeZone::daylightSavingTimeContains(const ptime& time) const
{
    // Special values such as not_a_date_time carry no date, so they are refused before time.date()
    // is taken.
    if (!hasDaylightSavingTime() || time.is_special())
        return false;

    const auto year = time.date().year();
    const ptime start = m_timeZone->dst_local_start_time(year);
    const ptime end = m_timeZone->dst_local_end_time(year);
    if (!(start < end))
        return false;
    // The time is compared as local wall time against local bounds; the start counts as inside and
    // the end does not.
    return start <= time && time < end;
}
