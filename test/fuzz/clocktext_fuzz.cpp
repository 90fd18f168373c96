// The time and clock texts that come from the server or from stored keys:
// database timestamps, wall-clock times, the key readers' hour display and
// the key validators' hours and expiration date. None may crash or reach
// undefined behaviour; a wall-clock time is refused exactly when its text is
// no clock time.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include <ace/Log_Msg.h>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "clocktext.h"
#include "dbtimestamp.h"
#include "documentkey3.pb.h"
#include "documentkeyvalidator.h"
#include "fuzzinput.h"
#include "keyreader.h"
#include "scopedclock.h"
#include "timezone.h"
#include "timezonedatabase.h"
#include "wallclocktime.h"

namespace {

// Two rows in the layout of the built-in table: one zone with daylight-saving
// time, one without.
const char* const ZONE_TABLE =
    "\"America/New_York\",\"EST\",\"Eastern Standard Time\",\"EDT\",\"Eastern Daylight Time\",\"-05:00:00\","
    "\"+01:00:00\",\"2;0;3\",\"+02:00:00\",\"1;0;11\",\"+02:00:00\"\n"
    "\"Asia/Tokyo\",\"JST\",\"JST\",\"\",\"\",\"+09:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n";

TimeZoneDatabase::Database& Zones()
{
    return ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getTimeZoneDatabase();
}

void Timestamp(const std::string& text)
{
    const DbTimestamp timestamp(text);
    if (timestamp.isValid()) {
        const DbTimestamp again(timestamp.toDbString());
        fuzz::Require(again.isValid(), "a valid timestamp reads back from its own text");
    }
}

void WallClock(const std::string& text)
{
    const TimeZone zone("America/New_York");
    bool refused = false;
    try {
        const Time time(text, zone);
        time.getLocalTime();
        time.getUniversalTime();
    } catch (const std::invalid_argument&) {
        refused = true;
    } catch (const std::exception&) {
        // Out of the library's range once read: a clock time all the same.
    }
    fuzz::Require(refused != utils::IsClockTime(text), "a wall-clock time is refused exactly when it is no clock time");
}

void KeyHours(const std::string& from, const std::string& to, const std::string& expiration, std::uint8_t zone)
{
    kvis::data::DocumentKey key;
    kvis::data::SecurityDescriptor* descriptor = key.mutable_document_key_security_descriptor();
    descriptor->set_active(0xFFFFF);
    descriptor->set_permissions(1);
    descriptor->set_active_from(from);
    descriptor->set_active_to(to);
    static const char* const regions[] = {"America/New_York", "Asia/Tokyo", "Nowhere/Else", ""};
    descriptor->set_active_region(regions[zone % 4]);
    descriptor->set_expiration_date(expiration);
    const std::uint64_t conditions = DocumentKeyValidator(key, Zones()).conditions();
    fuzz::Require((conditions & ~std::uint64_t{0x6F}) == 0, "only the validators' own bits are set");
    if (from != to && !std::string(regions[zone % 4]).empty() && !utils::IsClockTime(from))
        fuzz::Require((conditions & 0x08) != 0, "hours that are no clock time deny the key");
    if (utils::LeadingDate(expiration).empty())
        fuzz::Require((conditions & 0x20) != 0, "an expiration that is no date has come");
    proxy::GetActiveHoursDisplay(from, to);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::istringstream table(ZONE_TABLE);
    Zones().load_from_stream(table);
    ACE_LOG_MSG->priority_mask(0, ACE_Log_Msg::PROCESS);
    // Daylight-saving time in New York starts on this day.
    static testing_support::ScopedClock clock("2025-03-09 07:30:00");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const std::uint8_t zone = input.byte();
    const std::string first = input.text();
    const std::string second = input.text();
    const std::string third = input.rest();
    for (const std::string* text : {&first, &second, &third}) {
        Timestamp(*text);
        WallClock(*text);
        proxy::GetFormattedTime(*text);
    }
    KeyHours(first, second, third, zone);
    return 0;
}
