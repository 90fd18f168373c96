#ifndef QUILLON_GUI_LOG_AUDITCATALOGUE_H
#define QUILLON_GUI_LOG_AUDITCATALOGUE_H

#include <cstddef>
#include <stdexcept>

#include "buscodes.h"
#include "cef.h"

// Every audited operation, described once: the major code of the server
// operation or local audit request, the kind its audit event carries, the
// CEF class id and severity of its line, and whether its reply is audited
// when a window reads it off the bus too. The event classes take their class
// id and severity from here; the service router its kinds.
namespace audit {

struct AuditedOperation
{
    common::Opcode majorOpcode;
    common::Evcode kind;
    int classId;
    cef::Severity severity;
    // Reads that tell who looked at what are audited whichever way they reach
    // the server; the changes all travel on the bus.
    bool auditedOffBus;
};

// The server operations audited from their replies.
inline constexpr AuditedOperation REPLIES[] = {
    {common::op::AUTHENTICATE_USER, common::kind::AUTHENTICATE_USER, 1, cef::Severity4, false},
    {common::op::TERMINATE_USER_SESSION, common::kind::TERMINATE_USER_SESSION, 54, cef::Severity4, false},
    {common::op::DELETE_DOCUMENT, common::kind::DELETE_DOCUMENT, 7, cef::Severity5, false},
    {common::op::DELETE_FOLDER, common::kind::DELETE_FOLDER, 9, cef::Severity5, false},
    {common::op::DELETE_MESSAGE_DOCUMENT, common::kind::DELETE_MESSAGE_DOCUMENT, 14, cef::Severity5, false},
    {common::op::DELETE_MESSAGE, common::kind::DELETE_MESSAGE, 13, cef::Severity5, false},
    {common::op::DELETE_MESSAGE_USER, common::kind::DELETE_MESSAGE_USER, 16, cef::Severity5, false},
    {common::op::INSERT_DOCUMENT_KEY, common::kind::INSERT_DOCUMENT_KEY, 25, cef::Severity4, false},
    {common::op::INSERT_DOCUMENT, common::kind::INSERT_DOCUMENT, 24, cef::Severity4, false},
    {common::op::INSERT_FOLDER_KEY, common::kind::INSERT_FOLDER_KEY, 27, cef::Severity4, false},
    {common::op::INSERT_FOLDER, common::kind::INSERT_FOLDER, 26, cef::Severity4, false},
    {common::op::INSERT_MESSAGE_DOCUMENT, common::kind::INSERT_MESSAGE_DOCUMENT, 31, cef::Severity4, false},
    {common::op::INSERT_MESSAGE, common::kind::INSERT_MESSAGE, 30, cef::Severity4, false},
    {common::op::INSERT_MESSAGE_USER, common::kind::INSERT_MESSAGE_USER, 33, cef::Severity4, false},
    {common::op::SELECT_DOCUMENT, common::kind::SELECT_DOCUMENT, 41, cef::Severity1, true},
    {common::op::SELECT_FOLDER, common::kind::SELECT_FOLDER, 43, cef::Severity1, true},
    {common::op::SELECT_MESSAGE, common::kind::SELECT_MESSAGE, 48, cef::Severity1, true},
    {common::op::SELECT_USER, common::kind::SELECT_USER, 52, cef::Severity1, true},
    {common::op::UPDATE_DOCUMENT, common::kind::UPDATE_DOCUMENT, 56, cef::Severity4, false},
    {common::op::UPDATE_FOLDER, common::kind::UPDATE_FOLDER, 58, cef::Severity4, false},
    {common::op::UPDATE_MESSAGE, common::kind::UPDATE_MESSAGE, 62, cef::Severity4, false},
};

// The local audit requests; they end at the router.
inline constexpr AuditedOperation REQUESTS[] = {
    {common::local::LOG_COPY_DOCUMENT, common::kind::COPY_DOCUMENT, 4, cef::Severity7, false},
    {common::local::LOG_COPY_MESSAGE, common::kind::COPY_MESSAGE, 5, cef::Severity7, false},
    {common::local::LOG_EXPORT_DOCUMENT_PDF, common::kind::EXPORT_DOCUMENT_PDF, 19, cef::Severity7, false},
    {common::local::LOG_EXPORT_DOCUMENT_TEXT, common::kind::EXPORT_DOCUMENT_TEXT, 20, cef::Severity7, false},
    {common::local::LOG_EXPORT_MESSAGE_PDF, common::kind::EXPORT_MESSAGE_PDF, 21, cef::Severity7, false},
    {common::local::LOG_EXPORT_MESSAGE_TEXT, common::kind::EXPORT_MESSAGE_TEXT, 22, cef::Severity7, false},
    {common::local::LOG_PASTE_DOCUMENT, common::kind::PASTE_DOCUMENT, 36, cef::Severity2, false},
    {common::local::LOG_PASTE_MESSAGE, common::kind::PASTE_MESSAGE, 37, cef::Severity2, false},
    {common::local::LOG_PRINT_DOCUMENT, common::kind::PRINT_DOCUMENT, 38, cef::Severity7, false},
    {common::local::LOG_PRINT_MESSAGE, common::kind::PRINT_MESSAGE, 39, cef::Severity7, false},
};

// The row of an audited major, or nullptr.
template <std::size_t N>
constexpr const AuditedOperation* Find(const AuditedOperation (&table)[N], common::Opcode majorOpcode)
{
    for (const AuditedOperation& operation : table)
        if (operation.majorOpcode == majorOpcode)
            return &operation;
    return nullptr;
}

// The row of an audited major, for an event class that knows its major:
// used in a constant expression, a major without a row does not compile.
constexpr const AuditedOperation& Of(common::Opcode majorOpcode)
{
    if (const AuditedOperation* reply = Find(REPLIES, majorOpcode))
        return *reply;
    if (const AuditedOperation* request = Find(REQUESTS, majorOpcode))
        return *request;
    throw std::logic_error("not an audited operation");
}

} // namespace audit

#endif
