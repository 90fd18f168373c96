#ifndef QUILLON_CLIENT_VIEW_RECORDLISTITEM_H
#define QUILLON_CLIENT_VIEW_RECORDLISTITEM_H

#include <string>

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QListWidget>
#include <QListWidgetItem>
#include <QString>
#include <QVariant>

// A list row that keeps its record once, in the record's wire form, and makes
// its text, tool tip, icon and the record itself only when they are asked
// for: a listing of a hundred thousand rows then holds a hundred thousand
// short byte strings instead of a parsed record, a text and a tool tip each.
// Texts, tool tips and icons set on the row explicitly are kept, and win.
template <class Record>
class RecordListItem : public QListWidgetItem
{
public:
    using Text = QString (*)(const Record&);

    // `role` is the data role that carries the record; `toolTip` may be null.
    // `identity` is what the list knows the row by (an id of the record).
    RecordListItem(const Record& record, int identity, int type, int role, const QIcon& icon, Text text,
                   Text toolTip)
        : QListWidgetItem(nullptr, type), m_identity(identity), m_role(role), m_icon(icon), m_text(text),
          m_toolTip(toolTip)
    {
        record.SerializeToString(&m_bytes);
    }

    // Leaves the list while the record can still be read: the list tells
    // whoever follows its rows which row goes, and they ask the row for it.
    ~RecordListItem() override
    {
        if (QListWidget* list = listWidget())
            list->takeItem(list->row(this));
    }

    int identity() const { return m_identity; }

    Record record() const
    {
        Record record;
        record.ParseFromString(m_bytes);
        return record;
    }

    QVariant data(int role) const override
    {
        const QVariant own = QListWidgetItem::data(role);
        if (own.isValid())
            return own;
        if (role == m_role)
            return QVariant::fromValue(record());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return m_text(record());
        case Qt::ToolTipRole: {
            if (m_toolTip == nullptr)
                return own;
            const QString tip = m_toolTip(record());
            return tip.isEmpty() ? own : QVariant(tip);
        }
        case Qt::DecorationRole: return m_icon.isNull() ? own : QVariant(m_icon);
        default: return own;
        }
    }

    void setData(int role, const QVariant& value) override
    {
        if (role != m_role || !value.canConvert<Record>()) {
            QListWidgetItem::setData(role, value);
            return;
        }
        value.value<Record>().SerializeToString(&m_bytes);
        // The text and tool tip follow the record.
        if (QListWidget* list = listWidget()) {
            const QModelIndex index = list->model()->index(list->row(this), 0);
            emit list->model()->dataChanged(index, index, {Qt::DisplayRole, Qt::ToolTipRole, m_role});
        }
    }

    QListWidgetItem* clone() const override { return new RecordListItem(*this); }

private:
    RecordListItem(const RecordListItem&) = default;

    std::string m_bytes;
    int m_identity;
    int m_role;
    // Shared with every row of the kind: a copy is a reference.
    QIcon m_icon;
    Text m_text;
    Text m_toolTip;
};

#endif
