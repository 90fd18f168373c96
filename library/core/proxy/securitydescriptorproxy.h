#ifndef QUILLON_CORE_PROXY_SECURITYDESCRIPTORPROXY_H
#define QUILLON_CORE_PROXY_SECURITYDESCRIPTORPROXY_H

#include "securitydescriptor3.pb.h"

// Scope of the writer modes of the security descriptor writer.
class SecurityDescriptorProxy
{
public:
    // 0 leaves the descriptor alone; 1 gives permissive defaults that never
    // expire, 2 defaults that allow nothing and have expired; any other value
    // only resets the common fields.
    enum Initialization : int { InitializationNone = 0, InitializationAllow = 1, InitializationDeny = 2 };

    virtual ~SecurityDescriptorProxy();
};

// Field-by-field comparison of two sets of access conditions. An absent field
// counts as 0 or "", so presence alone never makes two descriptors differ;
// texts compare byte for byte, without normalising timestamps.
bool operator==(const kvis::data::SecurityDescriptor& lhs, const kvis::data::SecurityDescriptor& rhs);
bool operator!=(const kvis::data::SecurityDescriptor& lhs, const kvis::data::SecurityDescriptor& rhs);

#endif
