#ifndef QUILLON_CORE_PROXY_DOCUMENTKEYPROXY_H
#define QUILLON_CORE_PROXY_DOCUMENTKEYPROXY_H

// Scope of the enumerations that the document key reader and writer take.
// Their values are bit numbers (or, for Initialization, a writer mode).
class DocumentKeyProxy
{
public:
    // Bit numbers of the descriptor's `active`.
    enum Active : int {
        ActiveKey = 0,
        ActiveJanuary = 1, ActiveFebruary, ActiveMarch, ActiveApril, ActiveMay, ActiveJune,
        ActiveJuly, ActiveAugust, ActiveSeptember, ActiveOctober, ActiveNovember, ActiveDecember,
        ActiveSunday = 13, ActiveMonday, ActiveTuesday, ActiveWednesday, ActiveThursday, ActiveFriday,
        ActiveSaturday
    };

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

    // Bit numbers of the descriptor's `audits`: 1 to 10 ask for the events of
    // that severity, 11 to 20 for their details.
    enum Audit : int { AuditSeverityFirst = 1, AuditSeverityLast = 10, AuditDetailsFirst = 11, AuditDetailsLast = 20 };

    // Bit numbers of the descriptor's `expiration_action` on the reader side,
    // the whole value on the writer side.
    enum Action : int { ActionNone = 0 };

    // Bit numbers of `document_key_properties`.
    enum Property : int { PropertyEmphasizeName = 0 };

    // Writer modes: bind only, permissive defaults, nothing allowed.
    enum Initialization : int { InitializationNone = 0, InitializationAllow = 1, InitializationDeny = 2 };

    virtual ~DocumentKeyProxy();
};

#endif
