#ifndef QUILLON_CLIENT_VIEW_KEYLISTTREE_H
#define QUILLON_CLIENT_VIEW_KEYLISTTREE_H

#include <vector>

#include <QIcon>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVariant>

#include "keytreerows.h"
#include "metatypes.h"

// What the document-keys and the folder-keys trees do alike: one read-only
// row per key given to the user, with its Permissions, Days and Months marks
// underneath. `Traits` says how one kind of key is shown.
namespace keylisttree {

enum Role
{
    KeyRole = Qt::UserRole,         // 256: the key
    KindRole = Qt::UserRole + 1     // 257: the kind of the row
};

constexpr int ActiveKind = 1;

// The rows under a key row, with the days and months in the Active column.
template <class Traits>
const std::vector<keytreerows::Group>& Groups()
{
    return keytreerows::GroupsOf<Traits, Traits::activeColumn>();
}

template <class Traits>
void Add(QTreeWidget* tree, const typename Traits::Key& key)
{
    // Built whole before it joins the tree: one insertion for the row and all
    // its children, which start folded.
    QTreeWidgetItem* item = new QTreeWidgetItem;
    const QStringList cells = Traits::cells(key);
    for (int column = 0; column < cells.size(); ++column) {
        if (column != Traits::activeColumn)
            item->setText(column, cells.at(column));
    }
    item->setIcon(0, keytreerows::KeyIcon());
    item->setData(0, KindRole, 0);
    item->setData(0, KeyRole, QVariant::fromValue(key));
    const kvis::data::SecurityDescriptor& descriptor = Traits::descriptor(key);
    item->setData(Traits::activeColumn, KindRole, ActiveKind);
    item->setCheckState(Traits::activeColumn,
                        keytreerows::CheckState(keytreerows::IsSet(&descriptor, keytreerows::Field::Active, 0)));
    keytreerows::AddGroups(item, Groups<Traits>(), KindRole, &descriptor);
    // Group and mark rows carry no flags until the window sets them all.
    for (int g = 0; g < item->childCount(); ++g) {
        QTreeWidgetItem* group = item->child(g);
        for (int r = 0; r < group->childCount(); ++r)
            group->child(r)->setFlags(Qt::NoItemFlags);
    }
    tree->addTopLevelItem(item);
    keytreerows::ResizeColumnsSoon(tree, tree->columnCount());
}

} // namespace keylisttree

#endif
