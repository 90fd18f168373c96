#ifndef QUILLON_CLIENT_VIEW_MESSAGEFUNCTIONS_H
#define QUILLON_CLIENT_VIEW_MESSAGEFUNCTIONS_H

#include <QString>

#include "message3.pb.h"
#include "user3.pb.h"
#include "users3.pb.h"

// Reply subjects, recipient lists and message header blocks for the message
// windows. The look-ups are synchronous exchanges outside the bus; a failed
// exchange counts as an empty result.

// Which recipients SelectMessageUsers leaves out; the request is the same for
// both, so both return every recipient of the field.
enum ExcludeUserOption
{
    ExcludeNoUser = 0,
    ExcludeSessionUser = 1
};

// Users ordered by user_id (0 when absent).
bool operator<(const kvis::data::User& lhs, const kvis::data::User& rhs);

// "RE: " and the subject, also when the subject begins with it already.
QString FormatMessageReplySubject(const kvis::data::Message& message);

// The users' alphabetical names joined by "; "; a user without both names
// keeps an empty place.
QString FormatUserNames(const kvis::data::Users& users);

// The message as one HTML block: a header of sender, dates, subject, To and
// (when there is one) Cc, every header value escaped, then the body as it is.
// A recipient line whose look-up failed says that it could not be read.
QString FormatMessageReplyContent(const kvis::data::Message& message);

// The recipients of the message in one field (TO, CC or BCC), in the order the
// server lists them.
kvis::data::Users SelectMessageUsers(const kvis::data::Message& message,
                                     kvis::data::Message_ufield field, ExcludeUserOption option);
// The same into `users`; false (and `users` empty) when the exchange failed
// or its reply was unreadable, so that a caller can tell that from a field
// without recipients.
bool SelectMessageUsers(const kvis::data::Message& message, kvis::data::Message_ufield field,
                        kvis::data::Users& users);

// Every user other than the message's To and Cc recipients (and the session's
// user, whom the server leaves out).
kvis::data::Users SelectNonMessageUsers(const kvis::data::Message& message);

#endif
