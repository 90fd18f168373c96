#ifndef QUILLON_TEST_SUPPORT_OUTCOMEPRINTERS_H
#define QUILLON_TEST_SUPPORT_OUTCOMEPRINTERS_H

// GoogleTest printers for the outcome enums and table rows of the client, so
// that a failed comparison names the value instead of dumping its bytes. Each
// printer is defined when its type's header was included before this one
// (include this header after them; in sorted includes it comes after all of
// them), so a test pays only for the types it uses.

#include <ostream>

#ifdef QUILLON_GUI_CHANGEJUDGE_H
namespace changes {
inline void PrintTo(Outcome outcome, std::ostream* os)
{
    switch (outcome) {
    case Outcome::Made:
        *os << "Made";
        return;
    case Outcome::Refused:
        *os << "Refused";
        return;
    case Outcome::Unknown:
        *os << "Unknown";
        return;
    }
    *os << "Outcome(" << static_cast<int>(outcome) << ")";
}
} // namespace changes
#endif

#ifdef QUILLON_GUI_READJUDGE_H
namespace reads {
inline void PrintTo(Outcome outcome, std::ostream* os)
{
    switch (outcome) {
    case Outcome::Read:
        *os << "Read";
        return;
    case Outcome::NoReply:
        *os << "NoReply";
        return;
    case Outcome::Refused:
        *os << "Refused";
        return;
    case Outcome::Unreadable:
        *os << "Unreadable";
        return;
    }
    *os << "Outcome(" << static_cast<int>(outcome) << ")";
}
} // namespace reads
#endif

#ifdef QUILLON_CLIENT_COMPONENT_LOGONSESSION_H
namespace logon {
inline void PrintTo(Outcome outcome, std::ostream* os)
{
    switch (outcome) {
    case Outcome::Installed:
        *os << "Installed";
        return;
    case Outcome::NotLoggedOn:
        *os << "NotLoggedOn";
        return;
    case Outcome::Refused:
        *os << "Refused";
        return;
    }
    *os << "Outcome(" << static_cast<int>(outcome) << ")";
}
} // namespace logon
#endif

#ifdef QUILLON_CLIENT_VIEW_DROPRULES_H
namespace droprules {
inline void PrintTo(Outcome outcome, std::ostream* os)
{
    switch (outcome) {
    case Outcome::Refuse:
        *os << "Refuse";
        return;
    case Outcome::Accept:
        *os << "Accept";
        return;
    case Outcome::MoveDocumentInto:
        *os << "MoveDocumentInto";
        return;
    case Outcome::MoveDocumentHere:
        *os << "MoveDocumentHere";
        return;
    case Outcome::MoveFolderInto:
        *os << "MoveFolderInto";
        return;
    case Outcome::MoveFolderHere:
        *os << "MoveFolderHere";
        return;
    }
    *os << "Outcome(" << static_cast<int>(outcome) << ")";
}
} // namespace droprules
#endif

#ifdef QUILLON_GUI_LOG_AUDITCATALOGUE_H
namespace audit {
inline void PrintTo(const AuditedOperation& operation, std::ostream* os)
{
    *os << "{major " << operation.majorOpcode << ", kind " << operation.kind << ", class id "
        << operation.classId << ", severity " << static_cast<int>(operation.severity)
        << (operation.auditedOffBus ? ", audited off the bus}" : "}");
}
} // namespace audit
#endif

#ifdef QUILLON_STANDIN_FAULTSWITCHES_H
namespace standin {
inline void PrintTo(ReplyFault fault, std::ostream* os)
{
    static const char* const names[] = {"None",    "CloseWithoutReply",   "NeverAnswer", "WrongTag",
                                        "Trickle", "AnnounceThenSilence", "CutHalfWay"};
    const int index = static_cast<int>(fault);
    if (index >= 0 && index < static_cast<int>(sizeof names / sizeof names[0]))
        *os << names[index];
    else
        *os << "ReplyFault(" << index << ")";
}
} // namespace standin
#endif

#endif
