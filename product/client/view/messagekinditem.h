#ifndef QUILLON_CLIENT_VIEW_MESSAGEKINDITEM_H
#define QUILLON_CLIENT_VIEW_MESSAGEKINDITEM_H

#include <QTreeWidgetItem>
#include <QVariant>

// A Permissions group or permission row of the message list. Its kind is a
// plain member answered through the list's kind role rather than an item
// value of its own: a listing of a hundred thousand messages has ten such
// items per message. A kind set through the role is kept, and wins.
class MessageKindItem : public QTreeWidgetItem
{
public:
    explicit MessageKindItem(int kind) : m_kind(kind) {}

    QVariant data(int column, int role) const override;

private:
    int m_kind;
};

#endif
