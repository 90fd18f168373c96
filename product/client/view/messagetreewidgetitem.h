#ifndef QUILLON_CLIENT_VIEW_MESSAGETREEWIDGETITEM_H
#define QUILLON_CLIENT_VIEW_MESSAGETREEWIDGETITEM_H

#include <memory>

#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

#include "message3.pb.h"

class MessageBrowserMainPaneTreeWidget;

// A message row of the message list. It keeps the record last received from
// the server and, once the owner changes a permission, the edited copy as
// plain members, read in place: a listing copies each record once instead of
// in and out of item roles at every look-up. The two roles of the list still
// answer with copies for callers that ask for them.
//
// The To cell costs a server exchange of its own, so it is looked up when it
// is first shown or read (a painted row, a sort or a search by that column),
// not for every row of a listing.
class MessageTreeWidgetItem : public QTreeWidgetItem
{
public:
    MessageTreeWidgetItem(const kvis::data::Message& message, MessageBrowserMainPaneTreeWidget* list);
    ~MessageTreeWidgetItem() override;

    MessageTreeWidgetItem(const MessageTreeWidgetItem&) = delete;
    MessageTreeWidgetItem& operator=(const MessageTreeWidgetItem&) = delete;

    int messageId() const { return m_messageId; }
    const kvis::data::Message& base() const { return m_base; }
    const kvis::data::Message& edited() const { return m_edited ? *m_edited : m_base; }
    // Both copies become `message`: the row is unmodified again.
    void setBase(const kvis::data::Message& message);
    void setEdited(const kvis::data::Message& message);
    // The To cell is looked up again when next shown.
    void forgetRecipients();
    // Cut off from its list, which is going away before its items.
    void detach() { m_list = nullptr; }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    MessageBrowserMainPaneTreeWidget* m_list;
    int m_messageId;
    kvis::data::Message m_base;
    // Null while equal to the base copy.
    std::unique_ptr<kvis::data::Message> m_edited;
    mutable bool m_recipientsKnown = false;
    mutable QString m_recipients;
};

#endif
