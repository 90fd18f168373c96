#ifndef QUILLON_CORE_LIB_CLOCKTEXT_H
#define QUILLON_CORE_LIB_CLOCKTEXT_H

#include <string>

// Whole-text checks of the clock and date texts that come from the server or
// from stored keys. Boost's readers look at one field at a time and convert
// whatever they are given, so a malformed text must be turned away before it
// reaches them.
namespace utils {

// "[-]h[h][:mm[:ss[.f…]]]", the separators ":", ",", "-" or "." as the
// delimited duration reader takes them; minutes and seconds 0 to 59, at most
// nine fraction digits. Nothing before or after.
bool IsClockTime(const std::string& text);

// The calendar date that opens `text` (year, month and day of one to four,
// one or two and one or two digits, cut at ",", "-", ".", " " or "/") as
// "y-m-d"; empty when the text does not open with one. What follows the day
// is left unread.
std::string LeadingDate(const std::string& text);

} // namespace utils

#endif
