#ifndef QUILLON_CLIENT_VIEW_KEYRINGTREE_H
#define QUILLON_CLIENT_VIEW_KEYRINGTREE_H

#include <string>
#include <vector>

#include <QFont>
#include <QIcon>
#include <QSignalBlocker>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVariant>

#include "keytreerows.h"
#include "metatypes.h"
#include "securitydescriptorproxy.h"

// What the document and the folder keyring trees do alike with their rows.
// Each key row holds two copies of its key: the saved one, as the server last
// confirmed it, and the edited one that every tick changes; the key is
// modified while their descriptors differ. `Traits` says how to read and write
// one kind of key (see DocumentKeyringPaneTreeWidget and its folder twin).
namespace keyringtree {

enum Role
{
    KeyBaseRole = Qt::UserRole,         // 256: the saved copy
    KeyEditRole = Qt::UserRole + 1,     // 257: the edited copy
    KeyItemKindRole = Qt::UserRole + 2  // 258: the kind of the cell
};

// The Active cell of the key row, and the column the days and months sit in.
constexpr int ActiveColumn = 1;
constexpr int ActiveKind = 1;

template <class Traits>
typename Traits::Key Key(const QTreeWidgetItem* item, int role)
{
    const QVariant value = item != nullptr ? item->data(0, role) : QVariant();
    if (value.canConvert<typename Traits::Key>())
        return value.value<typename Traits::Key>();
    return typename Traits::Key();
}

inline QTreeWidgetItem* TopLevel(QTreeWidgetItem* item)
{
    while (item->parent() != nullptr)
        item = item->parent();
    return item;
}

inline bool IsKeyItem(const QTreeWidgetItem* item)
{
    if (item == nullptr || item->parent() != nullptr)
        return false;
    const QVariant kind = item->data(0, KeyItemKindRole);
    return kind.canConvert<int>() && kind.toInt() == 0;
}

template <class Traits>
bool IsModified(const QTreeWidgetItem* item)
{
    return Traits::descriptor(Key<Traits>(item, KeyEditRole))
           != Traits::descriptor(Key<Traits>(item, KeyBaseRole));
}

// The rows under a key row, with the days and months in the Active column.
template <class Traits>
const std::vector<keytreerows::Group>& Groups()
{
    return keytreerows::GroupsOf<Traits, ActiveColumn>();
}

// Struck out in normal weight while inactive, bold otherwise.
template <class Traits>
void UpdateFont(const typename Traits::Key& key, QTreeWidgetItem* item)
{
    QFont font = item->font(0);
    const bool inactive = Traits::inactive(key);
    font.setWeight(inactive ? QFont::Normal : QFont::Bold);
    font.setStrikeOut(inactive);
    item->setFont(0, font);
}

template <class Traits>
void UpdateIcon(QTreeWidgetItem* item)
{
    item->setIcon(0, IsModified<Traits>(item) ? keytreerows::KeyEditIcon() : keytreerows::KeyIcon());
}

// The cells of columns 1 onwards, both copies and the ticks of the groups.
template <class Traits>
void ShowKey(QTreeWidgetItem* item, const typename Traits::Key& key, bool ticksOfGroups = true)
{
    const QVariant value = QVariant::fromValue(key);
    item->setData(0, KeyEditRole, value);
    item->setData(0, KeyBaseRole, value);
    item->setIcon(0, keytreerows::KeyIcon());
    const kvis::data::SecurityDescriptor& descriptor = Traits::descriptor(key);
    item->setCheckState(ActiveColumn, keytreerows::CheckState(
                                          keytreerows::IsSet(&descriptor, keytreerows::Field::Active, 0)));
    const QStringList cells = Traits::cells(key);
    for (int i = 0; i < cells.size(); ++i)
        item->setText(ActiveColumn + 1 + i, cells.at(i));
    if (ticksOfGroups)
        keytreerows::UpdateGroups(item, Groups<Traits>(), KeyItemKindRole, &descriptor);
    UpdateFont<Traits>(key, item);
}

template <class Traits>
void ResizeColumns(QTreeWidget* tree)
{
    for (int column = 0; column < tree->columnCount(); ++column)
        tree->resizeColumnToContents(column);
}

template <class Traits>
void Add(QTreeWidget* tree, const typename Traits::Key& key)
{
    {
        // Filling a row is no edit of it.
        const QSignalBlocker blocker(tree);
        // Built whole before it joins the tree: one insertion for the row and
        // all its children, which start folded.
        QTreeWidgetItem* item = new QTreeWidgetItem;
        item->setText(0, QString::fromStdString(Traits::userName(key)));
        item->setData(0, KeyItemKindRole, 0);
        item->setData(ActiveColumn, KeyItemKindRole, ActiveKind);
        const kvis::data::SecurityDescriptor& descriptor = Traits::descriptor(key);
        keytreerows::AddGroups(item, Groups<Traits>(), KeyItemKindRole, &descriptor);
        ShowKey<Traits>(item, key, false);
        tree->addTopLevelItem(item);
    }
    keytreerows::ResizeColumnsSoon(tree, tree->columnCount());
}

// The first key row whose edited copy belongs to `userId`, or null.
template <class Traits>
QTreeWidgetItem* FindUser(QTreeWidget* tree, int userId)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        if (Traits::userId(Key<Traits>(item, KeyEditRole)) == userId)
            return item;
    }
    return nullptr;
}

// Both copies of the user's row become `key`; used after a confirmed save
// and to revert.
template <class Traits>
void Update(QTreeWidget* tree, const typename Traits::Key& key)
{
    QTreeWidgetItem* item = FindUser<Traits>(tree, Traits::userId(key));
    if (item == nullptr)
        return;
    {
        const QSignalBlocker blocker(tree);
        const QVariant kind = item->data(0, KeyItemKindRole);
        if (kind.canConvert<int>() && kind.toInt() == 0)
            ShowKey<Traits>(item, key);
    }
    ResizeColumns<Traits>(tree);
}

template <class Traits>
void Delete(QTreeWidget* tree, int userId)
{
    delete FindUser<Traits>(tree, userId);
}

// A tick of a permission, the Active cell, a day or a month changed, by the
// mouse or the keyboard: the edited copy takes the new bit.
template <class Traits>
void Edit(QTreeWidget* tree, QTreeWidgetItem* item, int column)
{
    if (item == nullptr || (column != 0 && column != ActiveColumn))
        return;
    const QVariant kindValue = item->data(column, KeyItemKindRole);
    if (kindValue.typeId() != QMetaType::Int)
        return;
    const int kind = kindValue.toInt();
    keytreerows::Field field = keytreerows::Field::None;
    int bit = 0;
    if (kind == ActiveKind && column == ActiveColumn && item->parent() == nullptr) {
        field = keytreerows::Field::Active;
    } else if (const keytreerows::Row* row = keytreerows::FindRow(Groups<Traits>(), column, kind)) {
        field = row->field;
        bit = row->bit;
    }
    if (field == keytreerows::Field::None)
        return;

    QTreeWidgetItem* keyItem = TopLevel(item);
    typename Traits::Key edited = Key<Traits>(keyItem, KeyEditRole);
    Traits::setBit(edited, field, bit, item->checkState(column) == Qt::Checked);
    {
        const QSignalBlocker blocker(tree);
        keyItem->setData(0, KeyEditRole, QVariant::fromValue(edited));
        UpdateIcon<Traits>(keyItem);
        UpdateFont<Traits>(edited, keyItem);
    }
    ResizeColumns<Traits>(tree);
}

} // namespace keyringtree

#endif
