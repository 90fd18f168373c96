#ifndef QUILLON_CLIENT_VIEW_NEWFOLDERDESCRIPTOR_H
#define QUILLON_CLIENT_VIEW_NEWFOLDERDESCRIPTOR_H

#include "securitydescriptor3.pb.h"

// The descriptor a folder is created with, a document folder or a message
// folder alike: active, no passcode, no permissions granted, no audits, no
// session limit, never expiring.
kvis::data::SecurityDescriptor NewFolderDescriptor();

#endif
