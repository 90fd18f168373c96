/*
 * Builds the CEF audit line of an event and writes it to the ACE log. The constructor adds the
 * process, host and user pairs; subclasses fill the header fields and their own pairs before
 * logEvent is called. logEvent checks the header and the user's audit bit, adds the outcome and
 * logs a copy cut to one record by record and Shorten, while returning the full line.
 */
#include "logevent.h"

#include <cstdlib>

#include <ace/Log_Msg.h>
#include <ace/Log_Priority.h>
#include <ace/Null_Mutex.h>
#include <ace/OS_NS_unistd.h>
#include <ace/Singleton.h>

#include <QByteArray>
#include <QString>

#include "failedcheck.h"
#include "registry.h"

namespace {

const std::string LIST_SEPARATOR = ", ";
const std::string CUT_MARKER = "...";

std::string EnvironmentText(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name)).toUtf8().toStdString();
}

// Reserves key, value, '=' and a separator for each pair, one byte more than the joined text
// needs; the map yields the keys in ascending order.
std::string JoinPairs(const std::map<std::string, std::string>& pairs)
{
    std::size_t size = 0;
    for (const auto& pair : pairs)
        size += pair.first.size() + pair.second.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& pair : pairs) {
        if (!text.empty())
            text += ' ';
        text += pair.first;
        text += '=';
        text += pair.second;
    }
    return text;
}

// A value of only digits, minus signs, commas and spaces is taken for an id list and cut at
// separators.
bool IsIdList(const std::string& value)
{
    return value.find_first_not_of("0123456789-, ") == std::string::npos;
}

// `value` shortened to at most `length` bytes plus the marker. An id list
// keeps whole ids only; any other text is cut neither inside a UTF-8 sequence
// nor between a backslash and the character it escapes.
std::string Shorten(const std::string& value, std::size_t length)
{
    if (IsIdList(value)) {
        // Finds the last separator that ends within length: for "12, 345, 6789" and length 9 it is
        // at 7, giving "12, 345, ...".
        const std::size_t end = length < LIST_SEPARATOR.size()
            ? std::string::npos
            : value.rfind(LIST_SEPARATOR, length - LIST_SEPARATOR.size());
        if (end == std::string::npos)
            return CUT_MARKER;
        return value.substr(0, end + LIST_SEPARATOR.size()) + CUT_MARKER;
    }
    std::size_t keep = length;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) until the byte at the cut starts a
    // character.
    while (keep > 0 && (static_cast<unsigned char>(value[keep]) & 0xC0) == 0x80)
        --keep;
    std::size_t backslashes = 0;
    while (backslashes < keep && value[keep - 1 - backslashes] == '\\')
        ++backslashes;
    // An odd run of backslashes ends in one that escapes the byte at the cut, so it goes too:
    // "ab\=" with length 3 gives "ab...".
    if (backslashes % 2 == 1)
        --keep;
    return value.substr(0, keep) + CUT_MARKER;
}

// Severities 1 and 4 log as info; 2, 5, 7 and 9 as warnings; every other value as an error.
ACE_Log_Priority PriorityOf(cef::Severity severity)
{
    switch (severity) {
    case 1:
    case 4:
        return LM_INFO;
    case 2:
    case 5:
    case 7:
    case 9:
        return LM_WARNING;
    default:
        return LM_ERROR;
    }
}

} // namespace

LogEvent::LogEvent(QObject* parent)
    : QObject(parent)
    , m_cefVersion("CEF:0")
    , m_cefDeviceVendor("Orrelby Inc")
    , m_cefDeviceEventClassId(cef::NullClassId)
    , m_cefSeverity(cef::NullSeverity)
{
    addKeyValuePair("spid", static_cast<std::int32_t>(ACE_OS::getpid()));
    // A host name that cannot be read is written empty rather than failing
    // the event, and with it the reply it audits.
    addKeyValuePair("shost", cef::HostName());
    // USER first, then USERNAME, then the literal "unknown", so suser is never empty.
    std::string user = EnvironmentText("USER");
    if (user.empty())
        user = EnvironmentText("USERNAME");
    if (user.empty())
        user = "unknown";
    addKeyValuePair("suser", user);
}

LogEvent::~LogEvent() = default;

void LogEvent::addKeyValuePair(const std::string& key, const std::string& value)
{
    // The first value is kept, so a key set by the constructor or a subclass is not overwritten
    // later; emplace in the integer overloads also leaves an existing key alone.
    if (m_cefExtension.find(key) == m_cefExtension.end())
        m_cefExtension.emplace(key, cef::extension(value));
}

void LogEvent::addKeyValuePair(const std::string& key, std::int32_t value)
{
    m_cefExtension.emplace(key, std::to_string(value));
}

void LogEvent::addKeyValuePair(const std::string& key, std::uint32_t value)
{
    m_cefExtension.emplace(key, std::to_string(value));
}

std::string LogEvent::header() const
{
    if (m_cefVersion.empty() || m_cefDeviceVendor.empty() || m_cefDeviceProduct.empty()
        || m_cefDeviceVersion.empty() || m_cefName.empty())
        return std::string();
    std::string text;
    text += cef::headerField(m_cefVersion);
    text += '|';
    text += cef::headerField(m_cefDeviceVendor);
    text += '|';
    text += cef::headerField(m_cefDeviceProduct);
    text += '|';
    text += cef::headerField(m_cefDeviceVersion);
    text += '|';
    text += std::to_string(m_cefDeviceEventClassId);
    text += '|';
    text += cef::headerField(m_cefName);
    text += '|';
    text += std::to_string(static_cast<int>(m_cefSeverity));
    text += '|';
    return text;
}

std::string LogEvent::extension() const
{
    return JoinPairs(m_cefExtension);
}

std::string LogEvent::logEvent(cef::Outcome outcome)
{
    // The condition texts are what the event log shows of a failed check.
    QUILLON_NETWORK_CHECK(! m_cefVersion.empty());
    QUILLON_NETWORK_CHECK(! m_cefDeviceVendor.empty());
    QUILLON_NETWORK_CHECK(! m_cefDeviceProduct.empty());
    QUILLON_NETWORK_CHECK(! m_cefDeviceVersion.empty());
    QUILLON_NETWORK_CHECK(cef::NullClassId != m_cefDeviceEventClassId);
    QUILLON_NETWORK_CHECK(! m_cefName.empty());
    QUILLON_NETWORK_CHECK(cef::NullSeverity != m_cefSeverity);
    QUILLON_NETWORK_CHECK(auditEvent());

    // The outcome goes through the first-value-wins addKeyValuePair, so calling logEvent again
    // keeps the first outcome.
    if (outcome == cef::SuccessOutcome)
        addKeyValuePair("outcome", std::string("success"));
    else if (outcome == cef::FailureOutcome)
        addKeyValuePair("outcome", std::string("failure"));

    const std::string line = header() + extension();
    // Lines of a severity outside 1 to 10 are returned but not written to the log.
    if (m_cefSeverity >= 1 && m_cefSeverity <= 10) {
        // No line terminator: the system-log backend would start a new
        // record at every line break.
        const std::string text = record(line);
        ACE_LOG_MSG->log(PriorityOf(m_cefSeverity), ACE_TEXT("%C"), text.c_str());
    }
    return line;
}

bool LogEvent::auditSeverity(cef::Severity bit) const
{
    if (bit < 0 || bit > 31)
        return false;
    const kvis::data::User& user = ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
    if (!user.has_user_security_descriptor()
        || !user.user_security_descriptor().has_audits())
        return false;
    const std::uint32_t audits =
        static_cast<std::uint32_t>(user.user_security_descriptor().audits());
    // For audits 0x6, bits 1 and 2 are set, so events of severity 1 and 2 are logged.
    return ((audits >> bit) & 1U) != 0;
}

bool LogEvent::auditEvent() const
{
    if (m_cefSeverity < 1 || m_cefSeverity > 10)
        return false;
    return auditSeverity(m_cefSeverity);
}

bool LogEvent::addEventDetails() const
{
    if (m_cefSeverity < 1 || m_cefSeverity > 10)
        return false;
    // The details bit sits ten above the severity: for severity 3, bit 13 decides.
    return auditSeverity(static_cast<cef::Severity>(m_cefSeverity + 10));
}

bool LogEvent::handleEvent()
{
    return true;
}

std::string LogEvent::record(const std::string& line) const
{
    if (line.size() <= cef::MaxRecordLength)
        return line;
    const std::string head = header();
    std::map<std::string, std::string> pairs = m_cefExtension;
    // Each round shortens the longest value, the first such key on a tie, by what the record is
    // over, then measures again, since Shorten may cut more.
    for (;;) {
        const std::size_t size = head.size() + JoinPairs(pairs).size();
        if (size <= cef::MaxRecordLength)
            break;
        auto longest = pairs.end();
        for (auto it = pairs.begin(); it != pairs.end(); ++it)
            if (longest == pairs.end() || it->second.size() > longest->second.size())
                longest = it;
        const std::size_t overflow = size - cef::MaxRecordLength;
        // When no value is longer than the marker, nothing is left to shorten, and the joined line
        // is cut at the limit.
        if (longest == pairs.end() || longest->second.size() <= CUT_MARKER.size())
            return (head + JoinPairs(pairs)).substr(0, cef::MaxRecordLength);
        // If the record is 40 bytes over and the longest value is 100 bytes, room is 57, so the
        // value becomes at most 57 bytes plus "...", 40 fewer.
        const std::size_t room = longest->second.size() > overflow + CUT_MARKER.size()
            ? longest->second.size() - overflow - CUT_MARKER.size()
            : 0;
        longest->second = Shorten(longest->second, room);
    }
    return head + JoinPairs(pairs);
}
