#ifndef QUILLON_STANDIN_SQLLITERAL_H
#define QUILLON_STANDIN_SQLLITERAL_H

#include <string>

namespace standin {

// A text as an SQL literal. SQLite knows no backslash escapes: doubling the
// quote is all it takes.
inline std::string SqlLiteral(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += '\'';
        quoted += c;
    }
    return quoted + "'";
}

} // namespace standin

#endif
