#ifndef QUILLON_CORE_PROXY_MESSAGEREADER_H
#define QUILLON_CORE_PROXY_MESSAGEREADER_H

#include <string>

#include "message3.pb.h"
#include "messageproxy.h"
#include "user3.pb.h"

// Read-only view over one message record, as its sender wrote it or as one
// recipient's copy of it. Absent fields answer fixed defaults.
class MessageReader : public MessageProxy
{
public:
    explicit MessageReader(const kvis::data::Message& message);
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    MessageReader(const kvis::data::Message&&) = delete;
    ~MessageReader() override;

    operator const kvis::data::Message&() const;

    // The null record id when absent.
    int id() const;
    int userId() const;
    int parentId() const;
    // The folder of whoever holds this record: the recipient's folder for a
    // recipient's copy, the sender's otherwise; 0 when absent.
    int folderId() const;
    // -1 when absent.
    int parentRelation() const;
    std::string subject() const;
    std::string description() const;
    int properties() const;
    std::string creationDate() const;
    std::string creationDateDisplay() const;
    std::string modificationDate() const;
    std::string modificationDateDisplay() const;
    std::string body() const;
    int bodyFormat() const;

    int permissions() const;
    // Throws std::out_of_range for a bit above 31, present word or not.
    bool permission(MessageProxy::Permission n) const;

    bool messageUserIsSender() const;
    bool messageUserIsRecipient() const;

    kvis::data::User sender() const;
    std::string senderLastName() const;
    std::string senderFirstName() const;
    std::string senderMiddleName() const;
    int senderFolderId() const;
    int senderMessageFolderId() const;
    std::string senderDisplayName() const;
    std::string senderDisplayNameAlphabetical() const;

    kvis::data::User recipient() const;
    std::string recipientLastName() const;
    std::string recipientFirstName() const;
    std::string recipientMiddleName() const;
    int recipientFolderId() const;
    int recipientMessageFolderId() const;
    std::string recipientDisplayName() const;
    std::string recipientDisplayNameAlphabetical() const;

    // False once any of the three ids holds the null id (a record completed
    // by the writer and not yet given its ids); absent ids pass.
    bool isValid() const;

private:
    const kvis::data::Message& m_message;
};

#endif
