#ifndef QUILLON_CORE_LIB_TIMEZONEDATABASE_H
#define QUILLON_CORE_LIB_TIMEZONEDATABASE_H

#include <functional>
#include <string>

#include <boost/date_time/local_time/custom_time_zone.hpp>
#include <boost/date_time/local_time/local_time_types.hpp>
#include <boost/date_time/tz_db_base.hpp>

// The built-in table of time-zone regions, loaded once (start-up names where
// from; the first look at the table reads it), and the user's default region,
// set at every log-on. The process-wide instance is
// ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>.
class TimeZoneDatabase
{
public:
    using Database = boost::date_time::tz_db_base<boost::local_time::custom_time_zone_base<char>,
                                                  boost::date_time::day_calc_dst_rule<boost::local_time::nth_kday_rule_spec>>;
    using TimeZonePtr = boost::local_time::time_zone_ptr;

    TimeZoneDatabase();
    virtual ~TimeZoneDatabase();

    // Reads a table in the Boost date_time time-zone CSV layout. A table that
    // cannot be read or parsed leaves the table empty.
    void loadFromFile(const std::string& fileName);
    // Runs once, at the first look at the table (or at the default region),
    // to fill it; a process that never converts a time never reads it. An
    // explicit loadFromFile before then takes its place.
    void setLoader(std::function<void(TimeZoneDatabase&)> load);

    Database& getTimeZoneDatabase();
    const Database& getTimeZoneDatabase() const;

    // Keeps `region` whatever it is; true when the table knows it.
    bool setDefaultTimeZone(const std::string& region);
    std::string getDefaultTimeZoneRegion() const;
    TimeZonePtr getDefaultTimeZonePtr() const;

private:
    void loadPending() const;

    mutable std::function<void(TimeZoneDatabase&)> m_load;
    Database m_timeZoneDatabase;
    std::string m_defaultTimeZoneRegion;
    TimeZonePtr m_defaultTimeZonePtr;
};

#endif
