#ifndef QUILLON_STANDIN_ROWREADING_H
#define QUILLON_STANDIN_ROWREADING_H

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "securitydescriptor3.pb.h"

namespace standin {

// A column read as text back to its number.
inline int ToInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Every table that embeds a security descriptor keeps it in these columns.
inline const char* const DescriptorColumns = "active, active_region, active_from, active_to, audits, password,"
                                             " permissions, session_duration, expiration_date, expiration_action";

// The descriptor from the row's DescriptorColumns, the first at `first`.
inline void ReadDescriptor(const std::vector<std::string>& row, std::size_t first,
                           kvis::data::SecurityDescriptor& descriptor)
{
    descriptor.set_active(ToInt(row[first]));
    descriptor.set_active_region(row[first + 1]);
    descriptor.set_active_from(row[first + 2]);
    descriptor.set_active_to(row[first + 3]);
    descriptor.set_audits(ToInt(row[first + 4]));
    descriptor.set_password(row[first + 5]);
    descriptor.set_permissions(ToInt(row[first + 6]));
    descriptor.set_session_duration(ToInt(row[first + 7]));
    descriptor.set_expiration_date(row[first + 8]);
    descriptor.set_expiration_action(ToInt(row[first + 9]));
}

} // namespace standin

#endif
