#ifndef QUILLON_GUI_READJUDGE_H
#define QUILLON_GUI_READJUDGE_H

#include <string>

#include <google/protobuf/message_lite.h>

#include "arenareply.h"
#include "buscodes.h"
#include "offbusexchange.h"
#include "parsereply.h"

// Decides whether a select (a listing, a look-up, a record that opens a
// window) was read, the one rule for every window: the error pair is (0, 0),
// the payload parses and the server's SQL diagnostic is clean. Anything else
// is a failed read, and a pane filled from it must not pass for complete.
namespace reads {

enum class Outcome {
    Read,       // the whole answer is at hand
    NoReply,    // nothing came back (the client's own pair (-1, 1))
    Refused,    // the server's error pair, or its SQL diagnostic, says it failed
    Unreadable, // (0, 0), but the bytes that came cannot be read
};

inline bool NoReply(common::Ercode majorErcode, common::Ercode minorErcode)
{
    return majorErcode == common::er::NO_REPLY_MAJOR && minorErcode == common::er::NO_REPLY_MINOR;
}

// What a read that met no usable reply (the pair (-1, 1)) was told, judged
// right after its exchange: a reply came that could not be read (spoilt, or
// broken off after its header), or none came.
Outcome Unusable();

// Judges the answer to a select; `reply` holds the parsed answer afterwards
// (emptied unless it parsed).
template <class Reply>
Outcome Judge(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& payload, Reply& reply)
{
    if (NoReply(majorErcode, minorErcode)) {
        reply.Clear();
        return Unusable();
    }
    if (majorErcode != common::er::SUCCESS || minorErcode != common::er::SUCCESS) {
        reply.Clear();
        return Outcome::Refused;
    }
    if (!data::ParseReply(payload, reply))
        return Outcome::Unreadable;
    return reply.sql_diag_rec().sqlc() == 0 ? Outcome::Read : Outcome::Refused;
}

// The same for a listing parsed on an arena of its own.
template <class Reply>
Outcome Judge(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& payload,
              data::ArenaReply<Reply>& reply)
{
    return Judge(majorErcode, minorErcode, payload, reply.mutableReply());
}

// True when the select was read whole.
template <class Reply>
bool Read(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& payload, Reply& reply)
{
    return Judge(majorErcode, minorErcode, payload, reply) == Outcome::Read;
}

template <class Reply>
bool Read(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& payload)
{
    Reply reply;
    return Read(majorErcode, minorErcode, payload, reply);
}

// A select sent outside the bus (a look-up of a record by what identifies it,
// a re-read of a dialog's own): exchanged through the exchange in use, shown
// to the auditor as every exchange outside the bus is, and judged by the same
// rule.
template <class Reply>
Outcome ReadOffBus(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request, Reply& reply)
{
    const OffBusExchange::Reply answer = OffBusExchange::Audited(majorOpcode, minorOpcode, request);
    if (!answer.arrived) {
        reply.Clear();
        return Unusable();
    }
    return Judge(answer.majorErcode, answer.minorErcode, answer.payload, reply);
}

template <class Reply>
Outcome ReadOffBus(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request,
                   data::ArenaReply<Reply>& reply)
{
    return ReadOffBus(majorOpcode, minorOpcode, request, reply.mutableReply());
}

// The same for a request record: one that cannot be serialized is never sent,
// and nothing was read (NoReply).
template <class Reply>
Outcome ReadOffBus(common::Opcode majorOpcode, common::Opcode minorOpcode,
                   const google::protobuf::MessageLite& request, Reply& reply)
{
    std::string payload;
    if (!request.SerializeToString(&payload)) {
        reply.Clear();
        return Outcome::NoReply;
    }
    return ReadOffBus(majorOpcode, minorOpcode, payload, reply);
}

template <class Reply>
Outcome ReadOffBus(common::Opcode majorOpcode, common::Opcode minorOpcode,
                   const google::protobuf::MessageLite& request, data::ArenaReply<Reply>& reply)
{
    return ReadOffBus(majorOpcode, minorOpcode, request, reply.mutableReply());
}

} // namespace reads

#endif
