/*
 * Builds the tables of rows that hang under each key and applies them to Qt trees.
 * DocumentKeyGroups and FolderKeyGroups each return a Permissions, a Days and a Months group, in
 * that order. Every group and row carries a kind, and each row names a descriptor field and bit.
 * AddGroups creates the tree items from a table, UpdateGroups rewrites only their ticks, and
 * ToggleGroups folds or unfolds them by the kind stored under the caller's role. ResizeColumnsSoon
 * merges many column-refit requests into one queued pass.
 */
#include "keytreerows.h"

#include <QMetaObject>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "keyreader.h"
#include "linguist.h"

namespace keytreerows {

namespace {

// Monday first, as the week is read, although Sunday is bit 13.
std::vector<Row> DayRows(int firstKind)
{
    // Kinds run on from firstKind in display order: Monday gets firstKind and Sunday gets
    // firstKind + 6, while the active bits read are 14 to 19 and then 13.
    return {
        {firstKind, Linguist::tr("Monday"), Field::Active, 14},
        {firstKind + 1, Linguist::tr("Tuesday"), Field::Active, 15},
        {firstKind + 2, Linguist::tr("Wednesday"), Field::Active, 16},
        {firstKind + 3, Linguist::tr("Thursday"), Field::Active, 17},
        {firstKind + 4, Linguist::tr("Friday"), Field::Active, 18},
        {firstKind + 5, Linguist::tr("Saturday"), Field::Active, 19},
        {firstKind + 6, Linguist::tr("Sunday"), Field::Active, 13},
    };
}

std::vector<Row> MonthRows(int firstKind)
{
    // January to December take kinds firstKind to firstKind + 11 and read active bits 1 to 12 in
    // step.
    return {
        {firstKind, Linguist::tr("January"), Field::Active, 1},
        {firstKind + 1, Linguist::tr("February"), Field::Active, 2},
        {firstKind + 2, Linguist::tr("March"), Field::Active, 3},
        {firstKind + 3, Linguist::tr("April"), Field::Active, 4},
        {firstKind + 4, Linguist::tr("May"), Field::Active, 5},
        {firstKind + 5, Linguist::tr("June"), Field::Active, 6},
        {firstKind + 6, Linguist::tr("July"), Field::Active, 7},
        {firstKind + 7, Linguist::tr("August"), Field::Active, 8},
        {firstKind + 8, Linguist::tr("September"), Field::Active, 9},
        {firstKind + 9, Linguist::tr("October"), Field::Active, 10},
        {firstKind + 10, Linguist::tr("November"), Field::Active, 11},
        {firstKind + 11, Linguist::tr("December"), Field::Active, 12},
    };
}

void SetTick(QTreeWidgetItem* item, int column, const Row& row,
             const kvis::data::SecurityDescriptor* descriptor)
{
    // The tick is on or off, straight from the row's bit, with no partial state.
    item->setCheckState(column, CheckState(IsSet(descriptor, row.field, row.bit)));
}

} // namespace

std::vector<Group> DocumentKeyGroups(int daysColumn)
{
    // Kinds must not clash within one tree. Document keys use 2 for Permissions with rows 3, 4 and
    // 9 to 14, then 15 for Days with rows 16 to 22, and 23 for Months with rows 24 to 35. The
    // permission rows read bits 0, 1, 7 to 11 and 6, so their order is not bit order.
    return {
        {2, 0, Linguist::tr("Permissions"),
         {
             {3, Linguist::tr("View"), Field::Permission, 0},
             {4, Linguist::tr("Update"), Field::Permission, 1},
             {9, Linguist::tr("CopyFromClipboard"), Field::Permission, 7},
             {10, Linguist::tr("CopyToClipboard"), Field::Permission, 8},
             {11, Linguist::tr("ExportToTextFile"), Field::Permission, 9},
             {12, Linguist::tr("ExportToPdfFile"), Field::Permission, 10},
             {13, Linguist::tr("Print"), Field::Permission, 11},
             {14, Linguist::tr("Search"), Field::Permission, 6},
         }},
        {15, daysColumn, Linguist::tr("Days"), DayRows(16)},
        {23, daysColumn, Linguist::tr("Months"), MonthRows(24)},
    };
}

std::vector<Group> FolderKeyGroups(int daysColumn)
{
    // Folder keys use 2 for Permissions with rows 3 and 4, then 5 for Days with rows 6 to 12, and
    // 13 for Months with rows 14 to 25. Bits 0 and 6 match the document table's View and Search.
    return {
        {2, 0, Linguist::tr("Permissions"),
         {
             {3, Linguist::tr("View"), Field::Permission, 0},
             {4, Linguist::tr("Search"), Field::Permission, 6},
         }},
        {5, daysColumn, Linguist::tr("Days"), DayRows(6)},
        {13, daysColumn, Linguist::tr("Months"), MonthRows(14)},
    };
}

bool IsSet(const kvis::data::SecurityDescriptor* descriptor, Field field, int bit)
{
    // Field::None, and any value outside the enum, falls through to false.
    switch (field) {
    case Field::Permission:
        return proxy::PermissionBit(descriptor, static_cast<std::size_t>(bit));
    case Field::Active:
        return proxy::ActiveBit(descriptor, static_cast<std::size_t>(bit));
    case Field::None:
        break;
    }
    return false;
}

int DaysKind(const std::vector<Group>& groups)
{
    // Relies on the table order Permissions, Days, Months. `at` throws std::out_of_range on a
    // table with too few groups.
    return groups.at(1).kind;
}

int MonthsKind(const std::vector<Group>& groups)
{
    return groups.at(2).kind;
}

Qt::CheckState CheckState(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

void AddGroups(QTreeWidgetItem* keyRow, const std::vector<Group>& groups, int kindRole,
               const kvis::data::SecurityDescriptor* descriptor)
{
    // Each group item sits under the key row and each row item under its group. Text and kind are
    // set in the group's column only, so Permissions rows show in column 0 and Days and Months
    // rows in daysColumn. Nothing is expanded here.
    for (const Group& group : groups) {
        QTreeWidgetItem* groupItem = new QTreeWidgetItem(keyRow);
        groupItem->setText(group.column, group.text);
        groupItem->setData(group.column, kindRole, group.kind);
        for (const Row& row : group.rows) {
            QTreeWidgetItem* item = new QTreeWidgetItem(groupItem);
            item->setText(group.column, row.text);
            item->setData(group.column, kindRole, row.kind);
            SetTick(item, group.column, row, descriptor);
        }
    }
}

void UpdateGroups(QTreeWidgetItem* keyRow, const std::vector<Group>& groups, int kindRole,
                  const kvis::data::SecurityDescriptor* descriptor)
{
    // Matches by position: child g must be group g, and its stored kind confirms this. A key row
    // with other children at those places keeps its old ticks.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        QTreeWidgetItem* groupItem = keyRow->child(static_cast<int>(g));
        if (groupItem == nullptr)
            continue;
        const QVariant kind = groupItem->data(group.column, kindRole);
        // A missing or non-integer kind counts as a mismatch.
        if (!kind.canConvert<int>() || kind.toInt() != group.kind)
            continue;
        for (std::size_t r = 0; r < group.rows.size(); ++r) {
            // Rows are matched by position only, without checking their kind; missing children are
            // skipped.
            if (QTreeWidgetItem* item = groupItem->child(static_cast<int>(r)))
                SetTick(item, group.column, group.rows[r], descriptor);
        }
    }
}

const Row* FindRow(const std::vector<Group>& groups, int column, int kind)
{
    // Returns the first match. The pointer points into `groups`, so it stays valid only while that
    // vector lives unchanged, as the static tables of GroupsOf do.
    for (const Group& group : groups) {
        if (group.column != column)
            continue;
        for (const Row& row : group.rows) {
            if (row.kind == kind)
                return &row;
        }
    }
    return nullptr;
}

void ToggleGroups(QTreeWidget* tree, int column, int kind, bool view, int kindRole)
{
    // The iterator visits every item at every depth, parents before children.
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        QTreeWidgetItem* item = *it;
        // Top-level items are key rows. Unfolding them lets their groups be seen; folding (view
        // false) leaves key rows as they are.
        if (view && item->parent() == nullptr)
            item->setExpanded(true);
        const QVariant itemKind = item->data(column, kindRole);
        // Only an item whose value in `column` under kindRole is stored as an int equal to `kind`
        // matches. For example, with document keys, kind 15 in the Days column is the Days group.
        if (itemKind.typeId() == QMetaType::Int && itemKind.toInt() == kind)
            item->setExpanded(view);
    }
}

const QIcon& KeyIcon()
{
    // Built on the first call and kept for the life of the program; every caller gets the same
    // icon.
    static const QIcon icon(QStringLiteral(":icons/32x32/key.png"));
    return icon;
}

const QIcon& KeyEditIcon()
{
    static const QIcon icon(QStringLiteral(":icons/32x32/key_edit.png"));
    return icon;
}

void ResizeColumnsSoon(QTreeWidget* tree, int columnCount)
{
    // The pending flag is a dynamic property of the tree itself, so each tree has its own flag and
    // no other state is kept.
    static const char* const Pending = "keyTreeResizePending";
    // A second call before the queued pass runs does nothing. For example, 3000 rows added in one
    // go queue one pass, not 3000.
    if (tree->property(Pending).toBool())
        return;
    tree->setProperty(Pending, true);
    // The functor is queued with the tree as its context. It runs at the next turn of the tree's
    // thread's event loop, and it is dropped if the tree is destroyed first.
    QMetaObject::invokeMethod(
        tree,
        [tree, columnCount]() {
            // The flag is cleared before measuring, so a request made after this point queues a
            // fresh pass.
            tree->setProperty(Pending, false);
            // columnCount is the value captured at the call, not read from the tree when the pass
            // runs.
            for (int column = 0; column < columnCount; ++column)
                tree->resizeColumnToContents(column);
        },
        Qt::QueuedConnection);
}

} // namespace keytreerows
