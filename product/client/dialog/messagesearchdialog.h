#ifndef QUILLON_CLIENT_DIALOG_MESSAGESEARCHDIALOG_H
#define QUILLON_CLIENT_DIALOG_MESSAGESEARCHDIALOG_H

#include "abstractsearchdialog.h"
#include "messages3.pb.h"
#include "messagesearchtableview.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"

// Searches the messages of one message folder: among the messages (46, 1),
// then among the recipients' copies (47, 1); both replies are listed.
class MessageSearchDialog : public AbstractSearchDialog<MessageSearchTableView>
{
    Q_OBJECT

public:
    MessageSearchDialog(int messageFolderId, int userId, QWidget* parent);
    ~MessageSearchDialog() override;

    kvis::data::Messages selectedMessages() const;
    kvis::data::SelectMessageRequest getSelectMessageRequest() const;
    kvis::data::SelectMessageUserRequest getSelectMessageUserRequest() const;

public slots:
    void search() override;
    void itemSelectionChanged() override;
    void reset() override;

private:
    // Adds a row per message after the rows already listed.
    void appendMessages(const google::protobuf::RepeatedPtrField<kvis::data::Message>& messages);

    // The rows each half of the search listed last: a half that cannot be
    // read keeps its rows beside the other half's new ones, under the bar.
    google::protobuf::RepeatedPtrField<kvis::data::Message> m_listedMessages;
    google::protobuf::RepeatedPtrField<kvis::data::Message> m_listedCopies;

    const int m_messageFolderId;
    const int m_userId;
};

#endif
