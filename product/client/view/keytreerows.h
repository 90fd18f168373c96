#ifndef QUILLON_CLIENT_VIEW_KEYTREEROWS_H
#define QUILLON_CLIENT_VIEW_KEYTREEROWS_H

#include <vector>

#include <QIcon>
#include <QString>
#include <QStringList>

#include "securitydescriptor3.pb.h"

class QTreeWidget;
class QTreeWidgetItem;

// The rows that hang under a key in the keyring trees and the key listing
// trees: a Permissions, a Days and a Months group, each with one ticked row per
// bit of the key's security descriptor. The four trees differ only in the
// kinds they number the rows with, the columns the groups sit in and the role
// that holds the kind, so each describes its rows once in a table.
namespace keytreerows {

enum class Field { None, Permission, Active };

struct Row
{
    int kind;
    QString text;
    Field field;
    int bit;
};

struct Group
{
    int kind;
    int column;
    QString text;
    std::vector<Row> rows;
};

// The rows of a document key (8 permissions) or a folder key (View and
// Search), with the kind numbers the trees share.
std::vector<Group> DocumentKeyGroups(int daysColumn);
std::vector<Group> FolderKeyGroups(int daysColumn);

// The groups of the kind of key that `Traits` describes (its groupsIn), with
// the Days and Months in `DaysColumn`: built once, shared by every row.
template <class Traits, int DaysColumn>
const std::vector<Group>& GroupsOf()
{
    static const std::vector<Group> groups = Traits::groupsIn(DaysColumn);
    return groups;
}

// The kinds of the Days and the Months groups of a table (the tables give
// Permissions, Days and Months in that order).
int DaysKind(const std::vector<Group>& groups);
int MonthsKind(const std::vector<Group>& groups);

// A key's conditions as every tree shows them, in this order: its active
// hours, region, session duration and expiration date.
template <class Reader>
QStringList ConditionCells(const Reader& reader)
{
    return {QString::fromStdString(reader.activeHoursDisplay()), QString::fromStdString(reader.activeRegion()),
            QString::fromStdString(reader.sessionDurationDisplay()),
            QString::fromStdString(reader.expirationDateDisplay())};
}

// Whether the bit that a row shows is set in the descriptor (false when absent).
bool IsSet(const kvis::data::SecurityDescriptor* descriptor, Field field, int bit);
Qt::CheckState CheckState(bool on);

// Appends the groups under `keyRow` (groups start folded), with the kinds in `kindRole`
// and the ticks read from `descriptor`.
void AddGroups(QTreeWidgetItem* keyRow, const std::vector<Group>& groups, int kindRole,
               const kvis::data::SecurityDescriptor* descriptor);
// Rewrites the ticks of the groups under `keyRow` from `descriptor`; a child
// that is not the expected group is left alone.
void UpdateGroups(QTreeWidgetItem* keyRow, const std::vector<Group>& groups, int kindRole,
                  const kvis::data::SecurityDescriptor* descriptor);
// The row of the tables with this kind in this column, or null.
const Row* FindRow(const std::vector<Group>& groups, int column, int kind);
// Walks the whole tree: with `view` every key row unfolds; every group of
// `kind` in `column` unfolds or folds with `view`.
void ToggleGroups(QTreeWidget* tree, int column, int kind, bool view, int kindRole);

// The key icons, loaded once: every row shares their pixmaps.
const QIcon& KeyIcon();
const QIcon& KeyEditIcon();

// Rows added one by one refit the columns once, when the event loop next
// runs, rather than after every row: a fill of thousands of keys would
// otherwise measure the whole tree thousands of times.
void ResizeColumnsSoon(QTreeWidget* tree, int columnCount);

} // namespace keytreerows

#endif
