#ifndef QUILLON_CORE_PROXY_SECURITYDESCRIPTORWRITER_H
#define QUILLON_CORE_PROXY_SECURITYDESCRIPTORWRITER_H

#include "securitydescriptor3.pb.h"
#include "securitydescriptorproxy.h"

// Gives a descriptor one of the two complete sets of default conditions, or
// leaves it alone; all of its work happens in the constructor.
class SecurityDescriptorWriter : public SecurityDescriptorProxy
{
public:
    SecurityDescriptorWriter(kvis::data::SecurityDescriptor& descriptor,
                             SecurityDescriptorProxy::Initialization initialization);
    ~SecurityDescriptorWriter() override;

private:
    kvis::data::SecurityDescriptor& m_descriptor;
};

#endif
