#include "keyvalidator.h"

#include <ctime>
#include <exception>
#include <string>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "clock.h"
#include "clocktext.h"
#include "documentkeyreader.h"
#include "folderkeyreader.h"
#include "keyreader.h"

namespace {

using boost::local_time::local_date_time;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

// Now in UTC, to the whole second.
ptime UniversalSecond()
{
    const ptime now = utils::Clock::UniversalTime();
    return ptime(now.date(), boost::posix_time::seconds(now.time_of_day().total_seconds()));
}

// Both ends of the window belong to it. A start that does not exist on the
// day (skipped or repeated by a daylight-saving change) admits nothing; such
// an end leaves the window open towards the evening.
template <typename Point>
bool OutsideWindow(const Point& now, const Point& start, const Point& end)
{
    if (start.is_special() || now < start)
        return true;
    return !end.is_special() && end < now;
}

} // namespace

template <typename Reader>
KeyValidator<Reader>::KeyValidator(const Reader& reader, const TimeZoneDatabase::Database& timeZoneDatabase)
    : m_conditions(0)
    , m_timeZoneDatabase(timeZoneDatabase)
{
    if (!reader.active(static_cast<typename Reader::Active>(0)))
        m_conditions |= ConditionKeyNotActive;
    checkMonthAndDay(reader);
    checkHours(reader);
    checkExpiration(reader);
}

template <typename Reader>
KeyValidator<Reader>::~KeyValidator() = default;

template <typename Reader>
std::uint64_t KeyValidator<Reader>::conditions() const
{
    return m_conditions;
}

template <typename Reader>
void KeyValidator<Reader>::checkMonthAndDay(const Reader& reader)
{
    // The user's own calendar decides the month and the day, whatever the
    // region of the key's hours.
    const std::time_t now = utils::Clock::Time();
    std::tm local{};
    if (!::localtime_r(&now, &local)) {
        m_conditions |= ConditionKeyNotActiveMonth | ConditionKeyNotActiveDay;
        return;
    }

    bool month = false;
    switch (local.tm_mon) {
    case 0: month = reader.activeDuringJanuary(); break;
    case 1: month = reader.activeDuringFebruary(); break;
    case 2: month = reader.activeDuringMarch(); break;
    case 3: month = reader.activeDuringApril(); break;
    case 4: month = reader.activeDuringMay(); break;
    case 5: month = reader.activeDuringJune(); break;
    case 6: month = reader.activeDuringJuly(); break;
    case 7: month = reader.activeDuringAugust(); break;
    case 8: month = reader.activeDuringSeptember(); break;
    case 9: month = reader.activeDuringOctober(); break;
    case 10: month = reader.activeDuringNovember(); break;
    case 11: month = reader.activeDuringDecember(); break;
    default: break;
    }
    if (!month)
        m_conditions |= ConditionKeyNotActiveMonth;

    bool day = false;
    switch (local.tm_wday) {
    case 0: day = reader.activeOnSunday(); break;
    case 1: day = reader.activeOnMonday(); break;
    case 2: day = reader.activeOnTuesday(); break;
    case 3: day = reader.activeOnWednesday(); break;
    case 4: day = reader.activeOnThursday(); break;
    case 5: day = reader.activeOnFriday(); break;
    case 6: day = reader.activeOnSaturday(); break;
    default: break;
    }
    if (!day)
        m_conditions |= ConditionKeyNotActiveDay;
}

template <typename Reader>
void KeyValidator<Reader>::checkHours(const Reader& reader)
{
    const std::string from = reader.activeFrom();
    const std::string to = reader.activeTo();
    if (from == to || reader.activeRegion().empty())
        return;

    // Hours that cannot be read deny the key rather than open it around the
    // clock.
    if (!proxy::IsClockTime(from) || !proxy::IsClockTime(to)) {
        m_conditions |= ConditionKeyNotActiveNow;
        return;
    }
    try {
        const ptime universal = UniversalSecond();
        const time_duration start = boost::posix_time::duration_from_string(from);
        const time_duration end = boost::posix_time::duration_from_string(to);
        if (start.is_special() || end.is_special()) {
            m_conditions |= ConditionKeyNotActiveNow;
            return;
        }

        // A region the table lacks reads the hours in UTC.
        const boost::local_time::time_zone_ptr zone = m_timeZoneDatabase.time_zone_from_region(reader.activeRegion());
        bool outside = false;
        if (!zone) {
            const boost::gregorian::date today = universal.date();
            outside = OutsideWindow(universal, ptime(today, start), ptime(today, end));
        } else {
            const local_date_time now(universal, zone);
            const boost::gregorian::date today = now.local_time().date();
            const local_date_time first(today, start, zone, local_date_time::NOT_DATE_TIME_ON_ERROR);
            const local_date_time last(today, end, zone, local_date_time::NOT_DATE_TIME_ON_ERROR);
            outside = OutsideWindow(now, first, last);
        }
        if (outside)
            m_conditions |= ConditionKeyNotActiveNow;
    } catch (const std::exception&) {
        m_conditions |= ConditionKeyNotActiveNow;
    }
}

template <typename Reader>
void KeyValidator<Reader>::checkExpiration(const Reader& reader)
{
    // The key expires at the start of its UTC expiration day. An expiration
    // that cannot be read counts as come: a key must not live for ever
    // because its date is garbled.
    try {
        const boost::gregorian::date today = UniversalSecond().date();
        // Only a whole numeric date reaches the date reader.
        const std::string date = utils::LeadingDate(reader.expirationDate());
        if (date.empty()) {
            m_conditions |= ConditionKeyHasExpiredDate;
            return;
        }
        const boost::gregorian::date expiration = boost::date_time::parse_date<boost::gregorian::date>(date);
        if (expiration.is_special() || today >= expiration)
            m_conditions |= ConditionKeyHasExpiredDate;
    } catch (const std::exception&) {
        m_conditions |= ConditionKeyHasExpiredDate;
    }
}

template class KeyValidator<DocumentKeyReader>;
template class KeyValidator<FolderKeyReader>;
