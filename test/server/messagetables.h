#ifndef QUILLON_STANDIN_MESSAGETABLES_H
#define QUILLON_STANDIN_MESSAGETABLES_H

#include <optional>
#include <string>
#include <vector>

#include "message3.pb.h"

#include "store.h"

namespace standin {

// Messages and their recipient copies. A message is seen by its sender and
// its recipients only. Every failing statement throws SqlError.
class MessageTables
{
public:
    explicit MessageTables(Store& store);

    // A message sent by `senderId`, answering `parentId` (none: the null id),
    // with the permission bits of its security descriptor.
    int insertMessage(int senderId, int parentId, const std::string& subject, const std::string& body,
                      int permissions = 2047);
    // A recipient copy in the field TO (0), CC (1) or BCC (2).
    void insertMessageUser(int messageId, int userId, int field);

    // The ancestors chain of `messageId`: that message, then its parent and so
    // on, nearest first; those `viewerId` may not see are left out.
    std::vector<kvis::data::Message> chain(int messageId, int viewerId) const;
    // The message alone, when `viewerId` may see it.
    std::vector<kvis::data::Message> message(int messageId, int viewerId) const;
    // The recipient copies of one field with message_recipient set, when
    // `viewerId` may see the message.
    std::vector<kvis::data::Message> recipients(int messageId, int field, int viewerId) const;

private:
    std::optional<kvis::data::Message> read(int messageId) const;
    bool maySee(int messageId, int viewerId) const;

    Store& m_store;
};

} // namespace standin

#endif
