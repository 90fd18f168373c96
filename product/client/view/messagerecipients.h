#ifndef QUILLON_CLIENT_VIEW_MESSAGERECIPIENTS_H
#define QUILLON_CLIENT_VIEW_MESSAGERECIPIENTS_H

#include <optional>
#include <string>
#include <vector>

#include "deletemessageuserrequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "message3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "user3.pb.h"
#include "users3.pb.h"

// Who receives a message in each of its three fields (To, Cc, Bcc), what it
// takes to make one field hold the users chosen for it, and which recipients
// hold no key to an attached document. Users are told apart by user_id, an
// unset id counting as 0. No widgets and no bus: the message editor runs the
// dialogs and sends the requests.
class MessageRecipients
{
public:
    // The inserts and deletes that make a field hold the users chosen: each
    // user once, in ascending id order.
    struct Change
    {
        std::vector<kvis::data::User> inserted;
        std::vector<kvis::data::User> deleted;
    };

    MessageRecipients(const kvis::data::Users& to, const kvis::data::Users& cc, const kvis::data::Users& bcc);

    // The three fields as the server lists them; none when any of them could
    // not be read (a field unread is no field without recipients).
    static std::optional<MessageRecipients> read(const kvis::data::Message& message);

    const kvis::data::Users& users(kvis::data::Message_ufield field) const;
    // The ids of the recipients of the two other fields, in field order: one
    // user is a recipient in one field only.
    std::vector<int> otherFieldIds(kvis::data::Message_ufield field) const;
    // Every insert the field lacks and every delete it has too many. A user
    // listed twice, on either side, is still inserted or deleted once, and a
    // user chosen is never deleted.
    Change change(kvis::data::Message_ufield field, const kvis::data::Users& chosen) const;

    // The recipient row that makes `user` a recipient of `message` in `field`,
    // and the request that removes it.
    static kvis::data::InsertMessageUserRequest insertRequest(const kvis::data::Message& message,
                                                              const kvis::data::User& user,
                                                              kvis::data::Message_ufield field,
                                                              const std::string& creationDate);
    static kvis::data::DeleteMessageUserRequest deleteRequest(const kvis::data::Message& message,
                                                              const kvis::data::User& user);

    // Of the recipient rows (every field), the recipients whose id is no key
    // holder's, in the order the rows list them. No rows: nobody; no keys:
    // every recipient.
    static kvis::data::Users withoutKey(const kvis::data::SelectMessageUserReply* recipients,
                                        const kvis::data::SelectDocumentKeyReply* keys);
    // The same with the recipients of the message and the keys to the
    // document read from the server; none when either could not be read.
    static std::optional<kvis::data::Users> withoutDocumentKey(int messageId, int documentId);

private:
    kvis::data::Users m_fields[3];
};

#endif
