/*
 * Builds a frame header with protocol 1.0, opcodes (2, 2) and error codes (1, 1), stamped with
 * utils::Clock's time broken into UTC calendar fields; setOpcode and setErcode set a major code
 * and reset its minor partner.
 */
#include "messageheader.h"

#include <ctime>

#include <boost/date_time/c_time.hpp>

#include "clock.h"
#include "dbid.h"

MessageHeader::MessageHeader()
    : m_byteOrder(1)
    , m_messageId(0)
    , m_majorProtocol(1)
    , m_minorProtocol(0)
    , m_majorOpcode(2)
    , m_minorOpcode(2)
    , m_majorErcode(1)
    , m_minorErcode(1)
    , m_year(0)
    , m_month(0)
    , m_day(0)
    , m_hour(0)
    , m_minute(0)
    , m_second(0)
    , m_sessionId(DbId::m_NullId)
    , m_userId(DbId::m_NullId)
{
    const std::time_t now = utils::Clock::Time();
    std::tm utc{};
    // Throws std::runtime_error("could not convert calendar time to UTC time").
    boost::date_time::c_time::gmtime(&now, &utc);
    // std::tm counts years from 1900 and months from 0, so both are shifted to calendar numbering
    // (tm_mon 0 becomes month 1).
    m_year = utc.tm_year + 1900;
    m_month = utc.tm_mon + 1;
    m_day = utc.tm_mday;
    m_hour = utc.tm_hour;
    m_minute = utc.tm_min;
    m_second = utc.tm_sec;
}

MessageHeader::~MessageHeader() = default;

void MessageHeader::setOpcode(int majorOpcode)
{
    m_majorOpcode = majorOpcode;
    m_minorOpcode = 1;
}

void MessageHeader::setErcode(int majorErcode)
{
    m_majorErcode = majorErcode;
    m_minorErcode = 0;
}
