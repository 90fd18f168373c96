/*
 * Supplies the security descriptor a new folder starts with: active, no password, permissions or
 * audits, and the largest expiration timestamp that DbTimestamp allows.
 */
#include "newfolderdescriptor.h"

#include "dbtimestamp.h"

kvis::data::SecurityDescriptor NewFolderDescriptor()
{
    kvis::data::SecurityDescriptor descriptor;
    descriptor.set_active(1);
    descriptor.set_active_region(std::string());
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_audits(0);
    descriptor.set_password(std::string());
    descriptor.set_permissions(0);
    descriptor.set_session_duration(0);
    // With the largest timestamp as its expiration date, a new folder does not expire on any
    // earlier date.
    descriptor.set_expiration_date(DbTimestamp::m_MaxTimestamp);
    descriptor.set_expiration_action(0);
    return descriptor;
}
