#ifndef QUILLON_CORE_PROXY_DOCUMENTKEYPROXY_H
#define QUILLON_CORE_PROXY_DOCUMENTKEYPROXY_H

#include "keyproxy.h"

// Scope of the enumerations that the document key reader and writer take:
// those of every key (KeyProxy), the document permissions and the writer's
// modes. The writer takes Action as the whole value of `expiration_action`.
class DocumentKeyProxy : public KeyProxy
{
public:
    // Bit numbers of the descriptor's `permissions`.
    enum Permission : int {
        PermissionViewDocumentContents = 0,
        PermissionUpdateDocument = 1,
        PermissionSearchDocumentContents = 6,
        PermissionCopyDocumentContentsFromClipboard = 7,
        PermissionCopyDocumentContentsToClipboard = 8,
        PermissionExportDocumentContentsToTextFile = 9,
        PermissionExportDocumentContentsToPdfFile = 10,
        PermissionPrintDocumentContents = 11
    };

    // Writer modes: bind only, permissive defaults, nothing allowed.
    enum Initialization : int { InitializationNone = 0, InitializationAllow = 1, InitializationDeny = 2 };

    ~DocumentKeyProxy() override;
};

#endif
