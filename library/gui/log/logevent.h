#ifndef QUILLON_GUI_LOG_LOGEVENT_H
#define QUILLON_GUI_LOG_LOGEVENT_H

#include <cstdint>
#include <map>
#include <string>

#include <QObject>

#include "cef.h"

// The base of every audit event: one CEF line made of a header and key=value
// pairs, gated by the logged-on user's audit bits (bit n logs the events of
// severity n, bit n + 10 adds their details), written to the event log as one
// record and returned to the caller.
class LogEvent : public QObject
{
    Q_OBJECT

public:
    // Adds spid, shost and suser.
    explicit LogEvent(QObject* parent = nullptr);
    ~LogEvent() override;

    LogEvent(const LogEvent&) = delete;
    LogEvent& operator=(const LogEvent&) = delete;

    // The first value given for a key stays; later ones are dropped. Texts
    // are escaped (cef::extension), integers written in decimal.
    void addKeyValuePair(const std::string& key, const std::string& value);
    void addKeyValuePair(const std::string& key, std::int32_t value);
    void addKeyValuePair(const std::string& key, std::uint32_t value);

    // Empty when a text field of the header is unset.
    std::string header() const;
    // The pairs in ascending byte order of their keys, one space apart.
    std::string extension() const;

    // Adds the outcome pair (none for cef::NoOutcome), writes the line to the
    // event log at the priority of the severity and returns it.
    std::string logEvent(cef::Outcome outcome);

    // Whether bit number `bit` (1 to 20) of the logged-on user's audit bits is
    // set; false when nobody is logged on.
    bool auditSeverity(cef::Severity bit) const;
    // Whether events of this severity are logged at all.
    bool auditEvent() const;
    // Whether the optional details are added.
    bool addEventDetails() const;

    // Reads the request or reply and adds the event's own pairs; false makes
    // the event unusable, so no line is written.
    virtual bool handleEvent();

protected:
    std::string m_cefVersion;
    std::string m_cefDeviceVendor;
    std::string m_cefDeviceProduct;
    std::string m_cefDeviceVersion;
    std::int32_t m_cefDeviceEventClassId;
    std::string m_cefName;
    cef::Severity m_cefSeverity;
    std::map<std::string, std::string> m_cefExtension;

private:
    // The line as the event log gets it: the line itself when it fits into one
    // record, otherwise the line with its longest values cut short and marked,
    // so that the record is neither truncated blindly nor split.
    std::string record(const std::string& line) const;
};

#endif
