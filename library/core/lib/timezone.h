#ifndef QUILLON_CORE_LIB_TIMEZONE_H
#define QUILLON_CORE_LIB_TIMEZONE_H

#include <string>

#include <boost/date_time/local_time/local_time_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

// One region of the time-zone table, with the table's zone for it (shared
// with the table; null when the table has no such region). A region the
// table lacks answers "" and false to every question.
class TimeZone
{
public:
    enum Region
    {
        Universal = 0, // "Atlantic/Reykjavik"
        Default = 1    // the database's default region
    };

    explicit TimeZone(const std::string& region);
    explicit TimeZone(TimeZone::Region region);

    const std::string& getRegion() const;
    const boost::local_time::time_zone_ptr& getTimeZone() const;

    std::string getTimeZoneStandardAbbrev() const;
    std::string getTimeZoneDaylightSavingTimeAbbrev() const;
    bool hasDaylightSavingTime() const;
    // The abbreviation in force today.
    std::string getTimeZoneAbbrev() const;
    // This year's daylight-saving period, "03/09/25 - 11/02/25".
    std::string getDaylightSavingTimePeriod() const;
    bool daylightSavingTimeContains(const boost::posix_time::ptime& time) const;

private:
    std::string m_region;
    boost::local_time::time_zone_ptr m_timeZone;
};

#endif
