#ifndef QUILLON_DATABASE_LIB_DBTIMESTAMP_H
#define QUILLON_DATABASE_LIB_DBTIMESTAMP_H

#include <string>

#include <boost/date_time/local_time/local_date_time.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/date_time/time_zone_base.hpp>
#include <boost/shared_ptr.hpp>

// A date-time column of the server's database: a UTC point with microsecond
// resolution, read leniently from the texts the server and users send, and
// written in fixed text forms. The local forms show the point in a zone of the
// time-zone table or, for a null zone, in the machine's own zone.
class DbTimestamp
{
public:
    using TimeZonePtr = boost::shared_ptr<boost::date_time::time_zone_base<boost::posix_time::ptime, char>>;

    // The start of an unbounded period.
    inline static const std::string m_MinTimestamp{"1400-01-01 00:00:00"};
    // An expiration that never comes, and the revision date of a key that
    // follows the current revision.
    inline static const std::string m_MaxTimestamp{"9999-12-31 00:00:00"};

    DbTimestamp(const boost::posix_time::ptime& source);
    // Text that cannot be read gives an invalid timestamp.
    DbTimestamp(const std::string& text);

    bool isValid() const;
    boost::posix_time::ptime toPosixTime() const;
    boost::posix_time::ptime toLocalPosixTime() const;
    boost::local_time::local_date_time toLocalDateTime(const TimeZonePtr& time_zone) const;
    bool isMaxTimestamp() const;
    bool isMinTimestamp() const;

    // Every text form of an invalid timestamp is "".
    std::string toDbString() const;
    std::string toDisplayString() const;
    std::string toRfcString() const;
    std::string toSimpleString() const;
    std::string toIsoString() const;
    std::string toIsoExtendedString() const;

    std::string toLocalDbString(const TimeZonePtr& time_zone = TimeZonePtr()) const;
    std::string toLocalDisplayString(const TimeZonePtr& time_zone = TimeZonePtr()) const;
    std::string toLocalRfcString(const TimeZonePtr& time_zone = TimeZonePtr()) const;
    // "" for the two sentinel dates as well.
    std::string toLocalRfcStringExcMinMax(const TimeZonePtr& time_zone = TimeZonePtr()) const;
    std::string toLocalSimpleString(const TimeZonePtr& time_zone = TimeZonePtr()) const;
    std::string toLocalIsoString(const TimeZonePtr& time_zone = TimeZonePtr()) const;
    std::string toLocalIsoExtendedString(const TimeZonePtr& time_zone = TimeZonePtr()) const;

private:
    friend bool operator==(const DbTimestamp& lhs, const DbTimestamp& rhs);
    friend bool operator!=(const DbTimestamp& lhs, const DbTimestamp& rhs);
    friend bool operator<(const DbTimestamp& lhs, const DbTimestamp& rhs);
    friend bool operator<=(const DbTimestamp& lhs, const DbTimestamp& rhs);
    friend bool operator>(const DbTimestamp& lhs, const DbTimestamp& rhs);
    friend bool operator>=(const DbTimestamp& lhs, const DbTimestamp& rhs);


    boost::posix_time::ptime wallClock(const TimeZonePtr& time_zone) const;

    boost::posix_time::ptime m_timestamp;
};

bool operator==(const DbTimestamp& lhs, const DbTimestamp& rhs);
bool operator!=(const DbTimestamp& lhs, const DbTimestamp& rhs);
bool operator<(const DbTimestamp& lhs, const DbTimestamp& rhs);
bool operator<=(const DbTimestamp& lhs, const DbTimestamp& rhs);
bool operator>(const DbTimestamp& lhs, const DbTimestamp& rhs);
bool operator>=(const DbTimestamp& lhs, const DbTimestamp& rhs);

#endif
