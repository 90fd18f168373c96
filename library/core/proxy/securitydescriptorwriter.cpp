/*
 * Overwrites a descriptor in its constructor according to the initialization mode: nothing for
 * none, seven common fields for any other mode, and then the active word, the permissions word and
 * the expiration date for allow or deny.
 */
#include "securitydescriptorwriter.h"

#include "dbtimestamp.h"

SecurityDescriptorWriter::SecurityDescriptorWriter(kvis::data::SecurityDescriptor& descriptor,
                                                   SecurityDescriptorProxy::Initialization initialization)
    : m_descriptor(descriptor)
{
    // The descriptor is left exactly as given, absent fields included.
    if (initialization == InitializationNone)
        return;

    // No daily window, no audit, no passcode, no session limit.
    m_descriptor.set_active_region("");
    m_descriptor.set_active_from("00:00:00");
    m_descriptor.set_active_to("00:00:00");
    m_descriptor.set_audits(0);
    m_descriptor.set_password("");
    m_descriptor.set_session_duration(0);
    m_descriptor.set_expiration_action(0);

    if (initialization == InitializationAllow) {
        // Bits 0 to 15: the status bit, every month and Sunday to Tuesday.
        m_descriptor.set_active(0xFFFF);
        // 0xFFFF sets bits 0 to 15, which covers every Permission bit, the highest being 10.
        m_descriptor.set_permissions(0xFFFF);
        m_descriptor.set_expiration_date(DbTimestamp(DbTimestamp::m_MaxTimestamp).toDbString());
    } else if (initialization == InitializationDeny) {
        m_descriptor.set_active(0);
        m_descriptor.set_permissions(0);
        // The minimum timestamp puts the expiration in the past, in line with the zero active and
        // permission words of the deny mode.
        m_descriptor.set_expiration_date(DbTimestamp(DbTimestamp::m_MinTimestamp).toDbString());
    }
}

SecurityDescriptorWriter::~SecurityDescriptorWriter() = default;
