#ifndef QUILLON_CORE_PROXY_FOLDERKEYPROXY_H
#define QUILLON_CORE_PROXY_FOLDERKEYPROXY_H

// Scope of the enumerations that the folder key reader and writer take.
// Their values are bit numbers or, for ExpirationAction, a whole value.
class FolderKeyProxy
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
        PermissionViewFolderContents = 0,
        PermissionSearchFolderContents = 6
    };

    // Bit numbers of the descriptor's `audits`: 1 to 10 ask for the events of
    // that severity, 11 to 20 for their details.
    enum Audit : int { AuditSeverityFirst = 1, AuditSeverityLast = 10, AuditDetailsFirst = 11, AuditDetailsLast = 20 };

    // Bit numbers of the descriptor's `expiration_action` (reader side).
    enum Action : int { ActionNone = 0 };

    // Whole value of the descriptor's `expiration_action` (writer side).
    enum ExpirationAction : int { ExpirationActionNone = 0 };

    // Bit numbers of `folder_key_properties`.
    enum Property : int { PropertyEmphasizeName = 0 };

    virtual ~FolderKeyProxy();
};

#endif
