#ifndef QUILLON_CORE_PROXY_MESSAGEWRITER_H
#define QUILLON_CORE_PROXY_MESSAGEWRITER_H

#include <string>

#include "message3.pb.h"
#include "messageproxy.h"
#include "user3.pb.h"

class MessageReader;

// Edits one message record in place and completes it: both constructors give
// every absent field its default, so that a message the client builds always
// carries a full set of fields and a full security descriptor. Fields that are
// present are never changed by the completion.
class MessageWriter : public MessageProxy
{
public:
    explicit MessageWriter(kvis::data::Message& message);
    // Makes `sender` the message's sender and, unless the record already has
    // one, its user id.
    MessageWriter(kvis::data::Message& message, const kvis::data::User& sender);
    ~MessageWriter() override;

    // Replaces the whole record by a copy of the reader's record.
    MessageWriter& operator=(const MessageReader& reader);

    void setId(int id);
    void setUserId(int userId);
    // A recipient's copy keeps its folder in the recipient fields.
    void setFolderId(int folderId);
    void setParentId(int parentId);
    void setParentRelation(kvis::data::Message_rfield relation);
    void setSubject(const std::string& subject);
    void setDescription(const std::string& description);
    void setProperties(int properties);
    void setCreationDate(const std::string& date);
    void setModificationDate(const std::string& date);
    void setBody(const std::string& body);
    void setBodyFormat(MessageProxy::TextFormat format);

    // Bit 0 of `active`, keeping the other bits when the field is present.
    void setActive(bool active);
    void setActiveRegion(const std::string& region);
    void setActiveFrom(const std::string& from);
    void setActiveTo(const std::string& to);
    void setAudits(int audits);
    void setPassword(const std::string& password);
    void setPermissions(int permissions);
    // Throws std::out_of_range for a bit above 31 before anything changes.
    void setPermission(MessageProxy::Permission n, bool on);
    void setSessionDuration(int seconds);
    void setExpirationDate(const std::string& date);
    void setExpirationAction(int action);

    // Gives every absent field its default.
    void initialize();

private:
    kvis::data::Message& m_message;
};

#endif
