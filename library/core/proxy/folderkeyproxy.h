#ifndef QUILLON_CORE_PROXY_FOLDERKEYPROXY_H
#define QUILLON_CORE_PROXY_FOLDERKEYPROXY_H

#include "keyproxy.h"

// Scope of the enumerations that the folder key reader and writer take: those
// of every key (KeyProxy), the folder permissions and the whole value of
// `expiration_action` that the writer takes.
class FolderKeyProxy : public KeyProxy
{
public:
    // Bit numbers of the descriptor's `permissions`.
    enum Permission : int {
        PermissionViewFolderContents = 0,
        PermissionSearchFolderContents = 6
    };

    // Whole value of the descriptor's `expiration_action` (writer side).
    enum ExpirationAction : int { ExpirationActionNone = 0 };

    ~FolderKeyProxy() override;
};

#endif
