#include "timezonedatabase.h"

#include <exception>
#include <utility>

#include <QtGlobal>

#include <ace/Log_Msg.h>

TimeZoneDatabase::TimeZoneDatabase() = default;

TimeZoneDatabase::~TimeZoneDatabase() = default;

void TimeZoneDatabase::setLoader(std::function<void(TimeZoneDatabase&)> load)
{
    m_load = std::move(load);
}

void TimeZoneDatabase::loadPending() const
{
    if (!m_load)
        return;
    const std::function<void(TimeZoneDatabase&)> load = std::move(m_load);
    m_load = nullptr;
    // The table is filled in place: const access still sees a loaded table.
    load(const_cast<TimeZoneDatabase&>(*this));
}

void TimeZoneDatabase::loadFromFile(const std::string& fileName)
{
    m_load = nullptr;
    if (fileName.empty()) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("!fileName.empty()")));
        return;
    }
    // Read into a fresh table so that a bad line half way leaves no half
    // table behind; the client runs on without zones rather than not at all.
    try {
        Database loaded;
        loaded.load_from_file(fileName);
        m_timeZoneDatabase = std::move(loaded);
    } catch (const std::exception& e) {
        m_timeZoneDatabase = Database();
        qCritical("TimeZoneDatabase::loadFromFile: cannot load the time-zone table %s: %s", fileName.c_str(),
                  e.what());
    }
}

TimeZoneDatabase::Database& TimeZoneDatabase::getTimeZoneDatabase()
{
    loadPending();
    return m_timeZoneDatabase;
}

const TimeZoneDatabase::Database& TimeZoneDatabase::getTimeZoneDatabase() const
{
    loadPending();
    return m_timeZoneDatabase;
}

bool TimeZoneDatabase::setDefaultTimeZone(const std::string& region)
{
    loadPending();
    m_defaultTimeZoneRegion = region;
    m_defaultTimeZonePtr = m_timeZoneDatabase.time_zone_from_region(region);
    return static_cast<bool>(m_defaultTimeZonePtr);
}

std::string TimeZoneDatabase::getDefaultTimeZoneRegion() const
{
    return m_defaultTimeZoneRegion;
}

TimeZoneDatabase::TimeZonePtr TimeZoneDatabase::getDefaultTimeZonePtr() const
{
    if (!m_defaultTimeZonePtr)
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("m_defaultTimeZonePtr")));
    return m_defaultTimeZonePtr;
}
