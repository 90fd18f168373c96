#ifndef QUILLON_STANDIN_SQLTEXT_H
#define QUILLON_STANDIN_SQLTEXT_H

#include <cstdlib>
#include <string>

namespace standin {
namespace sqltext {

// A text as an SQL literal. SQLite knows no backslash escapes: doubling the
// quote is all it takes.
inline std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += '\'';
        quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// A number as an SQL literal.
inline std::string Number(int value)
{
    return std::to_string(value);
}

// A column's text read as a number; NULL and junk read 0.
inline int ToInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace sqltext
} // namespace standin

#endif
