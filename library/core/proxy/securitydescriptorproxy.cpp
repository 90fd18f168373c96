/*
 * Supplies the descriptor proxy's virtual destructor and value comparison of two security
 * descriptors over their ten fields.
 */
#include "securitydescriptorproxy.h"

SecurityDescriptorProxy::~SecurityDescriptorProxy() = default;

// Covers every field the descriptor writer sets, so two descriptors given the same allow or deny
// mode compare equal.
bool operator==(const kvis::data::SecurityDescriptor& lhs, const kvis::data::SecurityDescriptor& rhs)
{
    // The generated getters already answer 0 or "" for an absent field.
    return lhs.active() == rhs.active()
        && lhs.active_region() == rhs.active_region()
        && lhs.active_from() == rhs.active_from()
        && lhs.active_to() == rhs.active_to()
        && lhs.audits() == rhs.audits()
        && lhs.password() == rhs.password()
        && lhs.permissions() == rhs.permissions()
        && lhs.session_duration() == rhs.session_duration()
        && lhs.expiration_date() == rhs.expiration_date()
        && lhs.expiration_action() == rhs.expiration_action();
}

// Defined through operator== so the two can never disagree.
bool operator!=(const kvis::data::SecurityDescriptor& lhs, const kvis::data::SecurityDescriptor& rhs)
{
    return !(lhs == rhs);
}
