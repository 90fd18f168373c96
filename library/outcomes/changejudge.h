#ifndef QUILLON_GUI_CHANGEJUDGE_H
#define QUILLON_GUI_CHANGEJUDGE_H

#include <string>

#include "buscodes.h"
#include "parsereply.h"

// Decides what became of an insert, update or delete from its reply. A change
// has three outcomes: the server made it, the server refused it, or nobody can
// tell (no reply arrived, or what arrived cannot be read). The last is never a
// refusal: the server may well have made the change, so the window says so and
// reads the record or listing again to show what is true.
namespace changes {

enum class Outcome { Made, Refused, Unknown };

// The error pair the client itself puts on a reply when the exchange failed:
// nothing, or nothing readable, came back.
using common::er::NO_REPLY_MAJOR;
using common::er::NO_REPLY_MINOR;

inline bool NoReply(common::Ercode majorErcode, common::Ercode minorErcode)
{
    return majorErcode == NO_REPLY_MAJOR && minorErcode == NO_REPLY_MINOR;
}

// Inserts, updates and deletes that have a reply message: made on the error
// pair (0, 0), a reply that parses and a non-zero return code; any other error
// pair from the server, or a zero return code, is a refusal. `reply` holds the
// parsed reply afterwards (empty unless it parsed), so that an insert can also
// check its new id with JudgeInsert.
template <class Reply>
Outcome Judge(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& payload, Reply& reply)
{
    if (NoReply(majorErcode, minorErcode))
        return Outcome::Unknown;
    const bool parsed = data::ParseReply(payload, reply);
    if (majorErcode != common::er::SUCCESS || minorErcode != common::er::SUCCESS)
        return Outcome::Refused;
    if (!parsed)
        return Outcome::Unknown;
    return reply.return_code() != 0 ? Outcome::Made : Outcome::Refused;
}

template <class Reply>
Outcome Judge(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& payload)
{
    Reply reply;
    return Judge(majorErcode, minorErcode, payload, reply);
}

// An insert also needs a new id other than 0; `newId` is the id the reply
// carries (read it from `reply` after Judge, or pass it in).
inline Outcome WithNewId(Outcome outcome, long long newId)
{
    return outcome == Outcome::Made && newId == 0 ? Outcome::Refused : outcome;
}

// The requests without a reply message of their own (insert dictionary word,
// insert web link, delete folder key) and the insert of a message recipient:
// judged by the error pair and, where a payload parses, its SQL diagnostic
// (sqlc 0). Bytes that are there but cannot be read leave it open.
template <class Reply>
Outcome JudgeByErrorPair(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& payload)
{
    if (NoReply(majorErcode, minorErcode))
        return Outcome::Unknown;
    if (majorErcode != common::er::SUCCESS || minorErcode != common::er::SUCCESS)
        return Outcome::Refused;
    if (payload.empty())
        return Outcome::Made;
    Reply reply;
    if (!data::ParseReply(payload, reply))
        return Outcome::Unknown;
    return reply.sql_diag_rec().sqlc() == 0 ? Outcome::Made : Outcome::Refused;
}

// The user update is judged by its error pair alone.
inline Outcome JudgeErrorPairOnly(common::Ercode majorErcode, common::Ercode minorErcode)
{
    if (NoReply(majorErcode, minorErcode))
        return Outcome::Unknown;
    return majorErcode == common::er::SUCCESS && minorErcode == common::er::SUCCESS ? Outcome::Made : Outcome::Refused;
}

// Some windows also refuse a change the server reports made when its reply
// carries an SQL diagnostic other than 0; `sqlc` is the reply's (read it from
// the reply after Judge).
inline Outcome WithCleanDiagnostic(Outcome outcome, int sqlc)
{
    return outcome == Outcome::Made && sqlc != 0 ? Outcome::Refused : outcome;
}

} // namespace changes

#endif
