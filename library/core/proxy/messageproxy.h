#ifndef QUILLON_CORE_PROXY_MESSAGEPROXY_H
#define QUILLON_CORE_PROXY_MESSAGEPROXY_H

// Scope of the enumerations that the message reader and writer take.
class MessageProxy
{
public:
    // Bit numbers of the message descriptor's `permissions`.
    enum Permission : int {
        PermissionViewMessageContents = 0,
        PermissionCopyMessageContentsToClipboard = 3,
        PermissionExportMessageContentsToTextFile = 4,
        PermissionExportMessageContentsToPdfFile = 5,
        PermissionPrintMessageContents = 6,
        PermissionSearchMessageContents = 7,
        PermissionReply = 8,
        PermissionReplyAll = 9,
        PermissionForward = 10
    };

    // Code of `message_body_format`; the editor stores rich text as HTML.
    enum TextFormat : int { TextFormatHtml = 0, TextFormatPlain = 1 };

    virtual ~MessageProxy();
};

#endif
