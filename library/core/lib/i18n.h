#ifndef QUILLON_CORE_LIB_I18N_H
#define QUILLON_CORE_LIB_I18N_H

#include <string>

namespace i18n {

// The locale whose conventions (English month and day names, "AM"/"PM") the
// time texts use.
std::string GetLocale();
// The abbreviation now in force in the default region.
std::string GetTimeZoneAbbrev();

} // namespace i18n

#endif
