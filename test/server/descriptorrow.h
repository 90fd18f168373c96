#ifndef QUILLON_STANDIN_DESCRIPTORROW_H
#define QUILLON_STANDIN_DESCRIPTORROW_H

#include <cstddef>
#include <string>
#include <vector>

#include "securitydescriptor3.pb.h"

#include "sqltext.h"

namespace standin {
namespace descriptorrow {

// Every table that embeds a security descriptor keeps it in these columns.
const char* const DescriptorColumns = "active, active_region, active_from, active_to, audits, password, permissions,"
                                      " session_duration, expiration_date, expiration_action";

// The same columns of the table named `alias` in a join.
inline std::string DescriptorColumnsOf(const std::string& alias)
{
    std::string columns = alias + ".";
    for (const char* c = DescriptorColumns; *c != '\0'; ++c) {
        columns += *c;
        if (*c == ' ')
            columns += alias + ".";
    }
    return columns;
}

// Reads the columns of DescriptorColumns from `first` on.
inline void ReadDescriptor(const std::vector<std::string>& row, std::size_t first,
                           kvis::data::SecurityDescriptor& descriptor)
{
    descriptor.set_active(sqltext::ToInt(row[first]));
    descriptor.set_active_region(row[first + 1]);
    descriptor.set_active_from(row[first + 2]);
    descriptor.set_active_to(row[first + 3]);
    descriptor.set_audits(sqltext::ToInt(row[first + 4]));
    descriptor.set_password(row[first + 5]);
    descriptor.set_permissions(sqltext::ToInt(row[first + 6]));
    descriptor.set_session_duration(sqltext::ToInt(row[first + 7]));
    descriptor.set_expiration_date(row[first + 8]);
    descriptor.set_expiration_action(sqltext::ToInt(row[first + 9]));
}

} // namespace descriptorrow
} // namespace standin

#endif
