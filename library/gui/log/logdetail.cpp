/*
 * Writes payload warnings to the Qt log and adds catalogue-labelled id and text pairs to events.
 */
#include "logdetail.h"

#include <QtGlobal>

#include "clientlogevent.h"

namespace logdetail {

void Warn(const char* text)
{
    // The text is passed as the argument to "%s", so a percent sign in it is printed, not read as
    // a format.
    qWarning("%s", text);
}

void AddId(LogEvent& event, const std::string& key, const char* labelKey, int id)
{
    event.addKeyValuePair(key + "Label", ClientLogEvent::label(labelKey));
    event.addKeyValuePair(key, static_cast<std::int32_t>(id));
}

void AddText(LogEvent& event, const std::string& key, const char* labelKey, const std::string& text)
{
    if (text.empty())
        return;
    event.addKeyValuePair(key + "Label", ClientLogEvent::label(labelKey));
    event.addKeyValuePair(key, text);
}

} // namespace logdetail
