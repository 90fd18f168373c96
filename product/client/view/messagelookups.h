#ifndef QUILLON_CLIENT_VIEW_MESSAGELOOKUPS_H
#define QUILLON_CLIENT_VIEW_MESSAGELOOKUPS_H

#include <functional>
#include <optional>
#include <string>

#include <QSet>

#include "arenareply.h"
#include "message3.pb.h"
#include "selectmessagereply3.pb.h"
#include "unsettledchange.h"

// What the server holds of the user's messages, read outside the bus through
// the read judge: how a change of unknown outcome is read back or looked up
// before it is asked for again. Each is false (or Unknown) when the server
// could not be read, a refusal included.
namespace messagelookups {

// The user's own messages of a folder, read whole.
bool ReadOwnMessages(int folderId, data::ArenaReply<kvis::data::SelectMessageReply>& messages);

// Whether `found` is the record `known` was read from: the same id, and, where
// `known` has them, the same sender and the same creation date or subject. A
// server may give a deleted message's id to the next message; that one is
// another record.
bool SameMessage(const kvis::data::Message& found, const kvis::data::Message& known);

// The server's record of the message as a listing of that folder (none:
// every folder) shows it, or none (also when its id now names another
// message).
bool ReadMessage(const kvis::data::Message& message, std::optional<int> folderId,
                 std::optional<kvis::data::Message>& fresh);

// The ids of the user's own messages of a folder, read right before an
// insert; none when they could not be read.
std::optional<QSet<int>> OwnMessageIds(int folderId);

// After an insert whose outcome is unknown: the message of that folder that
// `same` takes for the one sent and that was not among `before`, as the
// server created it. A message that was there before proves nothing, however
// alike; without `before`, any such message leaves it Unknown.
changes::Found FindCreated(int folderId, const std::function<bool(const kvis::data::Message&)>& same,
                           const std::optional<QSet<int>>& before, std::optional<kvis::data::Message>& created);

} // namespace messagelookups

#endif
