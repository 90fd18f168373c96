#ifndef QUILLON_STANDIN_SEARCHCONDITIONS_H
#define QUILLON_STANDIN_SEARCHCONDITIONS_H

#include <string>
#include <vector>

#include "sqltext.h"

namespace standin {
namespace searchconditions {

// A date criterion names a day by the instant it starts (the client's local
// midnight in UTC): equal is within that day, less than before it, greater
// than after it.
inline std::string DayStart(const std::string& value)
{
    return sqltext::Quote(value);
}

inline std::string DayEnd(const std::string& value)
{
    return "datetime(" + sqltext::Quote(value) + ", '+1 day')";
}

template <class Field>
void AddDateConditions(const std::string& column, const Field& equal, const Field& notEqual, const Field& lessThan,
                       const Field& greaterThan, const Field& lessThanOrEqual, const Field& greaterThanOrEqual,
                       std::vector<std::string>& conditions)
{
    for (const std::string& v : equal)
        conditions.push_back("(" + column + " >= " + DayStart(v) + " AND " + column + " < " + DayEnd(v) + ")");
    for (const std::string& v : notEqual)
        conditions.push_back("(" + column + " < " + DayStart(v) + " OR " + column + " >= " + DayEnd(v) + ")");
    for (const std::string& v : lessThan)
        conditions.push_back(column + " < " + DayStart(v));
    for (const std::string& v : greaterThan)
        conditions.push_back(column + " >= " + DayEnd(v));
    for (const std::string& v : lessThanOrEqual)
        conditions.push_back(column + " < " + DayEnd(v));
    for (const std::string& v : greaterThanOrEqual)
        conditions.push_back(column + " >= " + DayStart(v));
}

// The four text comparisons of one column.
template <class Field>
void AddTextConditions(const std::string& column, const Field& equal, const Field& notEqual, const Field& like,
                       const Field& notLike, std::vector<std::string>& conditions)
{
    for (const std::string& v : equal)
        conditions.push_back(column + " = " + sqltext::Quote(v));
    for (const std::string& v : notEqual)
        conditions.push_back(column + " <> " + sqltext::Quote(v));
    for (const std::string& v : like)
        conditions.push_back(column + " LIKE " + sqltext::Quote(v));
    for (const std::string& v : notLike)
        conditions.push_back(column + " NOT LIKE " + sqltext::Quote(v));
}

// The conditions joined by AND or OR in parentheses; empty without any.
inline std::string JoinConditions(const std::vector<std::string>& conditions, bool any)
{
    if (conditions.empty())
        return std::string();
    const std::string joint = any ? " OR " : " AND ";
    std::string sql = "(";
    for (std::size_t i = 0; i < conditions.size(); ++i)
        sql += (i == 0 ? "" : joint) + conditions[i];
    return sql + ")";
}

} // namespace searchconditions
} // namespace standin

#endif
