#ifndef QUILLON_CORE_PROXY_KEYPROXY_H
#define QUILLON_CORE_PROXY_KEYPROXY_H

// Scope of the enumerations that every document and folder key reader and
// writer take; their values are bit numbers. DocumentKeyProxy and
// FolderKeyProxy add the permissions of their kind.
class KeyProxy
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

    // Bit numbers of the descriptor's `audits`: 1 to 10 ask for the events of
    // that severity, 11 to 20 for their details.
    enum Audit : int { AuditSeverityFirst = 1, AuditSeverityLast = 10, AuditDetailsFirst = 11, AuditDetailsLast = 20 };

    // Bit numbers of the descriptor's `expiration_action` on the reader side.
    enum Action : int { ActionNone = 0 };

    // Bit numbers of the key's properties.
    enum Property : int { PropertyEmphasizeName = 0 };

    virtual ~KeyProxy();
};

#endif
