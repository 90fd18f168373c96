#ifndef QUILLON_GUI_LOG_LOGDETAIL_H
#define QUILLON_GUI_LOG_LOGDETAIL_H

#include <charconv>
#include <string>

#include "buscodes.h"
#include "logevent.h"

// Helpers the event classes share to read their payloads and add labelled
// details.
namespace logdetail {

// A payload problem, to the Qt message log as the bare text.
void Warn(const char* text);

// Parses a serialized record; warns "ParseFromString failed!" when the bytes
// are no valid encoding of it.
template <class Record>
bool Parse(Record& record, const std::string& bytes)
{
    if (record.ParseFromString(bytes))
        return true;
    Warn("ParseFromString failed!");
    return false;
}

// True when an insert's answer says nothing of the new record although the
// record may have been made: no reply came (the client's own pair), or the
// server's (0, 0) came with bytes that are no `Reply`, or that hold neither
// the new id nor a diagnostic (a refusal carries one). Such an insert is
// logged from its request.
template <class Reply, class HasId>
bool InsertAnswerUnread(int majorErcode, int minorErcode, const std::string& bytes, HasId hasId)
{
    if (majorErcode == common::er::NO_REPLY_MAJOR)
        return true;
    if (majorErcode != common::er::SUCCESS || minorErcode != common::er::SUCCESS)
        return false;
    Reply reply;
    return !reply.ParseFromString(bytes) || (!hasId(reply) && !reply.has_sql_diag_rec());
}

// Adds "<key>Label" = the catalogue text of `labelKey`, then `key` = the id.
void AddId(LogEvent& event, const std::string& key, const char* labelKey, int id);
// The same for a text, and only when the text is not empty.
void AddText(LogEvent& event, const std::string& key, const char* labelKey,
             const std::string& text);

// The ids of `records` in their order, joined by ", ", in one pass; `idOf`
// gives the id of one record.
template <class Records, class IdOf>
std::string IdList(const Records& records, IdOf idOf)
{
    std::string list;
    list.reserve(static_cast<std::size_t>(records.size()) * 8);
    char digits[16];
    bool first = true;
    for (const auto& record : records) {
        if (!first)
            list += ", ";
        first = false;
        const auto result = std::to_chars(digits, digits + sizeof digits, idOf(record));
        list.append(digits, result.ptr);
    }
    return list;
}

} // namespace logdetail

#endif
