/*
 * Hand-written scanners for clock and date texts. A digit reader and a separator test feed the two
 * public checks, which walk one index through the text and refuse at the first character out of
 * place.
 */
#include "clocktext.h"

#include <cstddef>

namespace utils {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads one to `most` digits at `i` into `value`.
bool ReadNumber(const std::string& text, std::size_t& i, std::size_t most, int& value)
{
    const std::size_t start = i;
    value = 0;
    while (i < text.size() && IsDigit(text[i]) && i - start < most) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    return i > start;
}

bool IsOneOf(const std::string& text, std::size_t i, const char* separators)
{
    if (i >= text.size())
        return false;
    for (const char* s = separators; *s != '\0'; ++s)
        if (text[i] == *s)
            return true;
    return false;
}

} // namespace

bool IsClockTime(const std::string& text)
{
    const char* const separators = ":,-.";
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    int value = 0;
    if (!ReadNumber(text, i, 2, value))
        return false;
    // Minutes, then seconds, each optional: "5" and "5:07" both pass.
    for (int field = 0; field < 2 && i < text.size(); ++field) {
        if (!IsOneOf(text, i, separators))
            return false;
        ++i;
        if (!ReadNumber(text, i, 2, value) || value > 59)
            return false;
    }
    // Text left here means both fields were read, so only a fraction remains, as in "1:02:03.5".
    if (i < text.size()) {
        if (!IsOneOf(text, i, separators))
            return false;
        ++i;
        if (!ReadNumber(text, i, 9, value))
            return false;
    }
    // Refuses leftovers such as a tenth fraction digit.
    return i == text.size();
}

std::string LeadingDate(const std::string& text)
{
    const char* const separators = ",-. /";
    const std::size_t most[] = {4, 2, 2};
    std::size_t i = 0;
    std::string date;
    // Separators become "-" and digits are copied as written: "12.3.4 rest" gives "12-3-4".
    for (std::size_t field = 0; field < 3; ++field) {
        if (field > 0) {
            if (!IsOneOf(text, i, separators))
                return std::string();
            ++i;
            date += '-';
        }
        const std::size_t start = i;
        int value = 0;
        if (!ReadNumber(text, i, most[field], value))
            return std::string();
        date.append(text, start, i - start);
    }
    // The day must end the text or meet a separator: "12.3.456" is refused rather than cut short.
    if (i < text.size() && !IsOneOf(text, i, separators))
        return std::string();
    return date;
}

} // namespace utils
