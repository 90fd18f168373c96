#ifndef QUILLON_STANDIN_DESCRIPTORROW_H
#define QUILLON_STANDIN_DESCRIPTORROW_H

#include <cstddef>
#include <string>
#include <utility>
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

// The descriptor's fields that are present, as (column, SQL value) pairs for
// an insert or an update; the columns of absent fields keep their values.
inline void DescriptorValues(const kvis::data::SecurityDescriptor& sd,
                             std::vector<std::pair<std::string, std::string>>& out)
{
    if (sd.has_active())
        out.emplace_back("active", std::to_string(sd.active()));
    if (sd.has_active_region())
        out.emplace_back("active_region", sqltext::Quote(sd.active_region()));
    if (sd.has_active_from())
        out.emplace_back("active_from", sqltext::Quote(sd.active_from()));
    if (sd.has_active_to())
        out.emplace_back("active_to", sqltext::Quote(sd.active_to()));
    if (sd.has_audits())
        out.emplace_back("audits", std::to_string(sd.audits()));
    if (sd.has_password())
        out.emplace_back("password", sqltext::Quote(sd.password()));
    if (sd.has_permissions())
        out.emplace_back("permissions", std::to_string(sd.permissions()));
    if (sd.has_session_duration())
        out.emplace_back("session_duration", std::to_string(sd.session_duration()));
    if (sd.has_expiration_date())
        out.emplace_back("expiration_date", sqltext::Quote(sd.expiration_date()));
    if (sd.has_expiration_action())
        out.emplace_back("expiration_action", std::to_string(sd.expiration_action()));
}

} // namespace descriptorrow
} // namespace standin

#endif
