// The keyring trees and the key listing trees: rows, ticks, the modified
// state, the inactive font and the View toggles.
#include <QFont>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidgetItem>

#include "documentkeyringpanetreewidget.h"
#include "documentkeyspanetreewidget.h"
#include "folderkeyringpanetreewidget.h"
#include "folderkeyspanetreewidget.h"
#include "keyfixtures.h"
#include "metatypes.h"
#include "scopedtimezone.h"
#include "securitydescriptorproxy.h"

using keyfixtures::DocumentKey;
using keyfixtures::FolderKey;

namespace {

// The row under a key row: group g (0 Permissions, 1 Days, 2 Months), child r.
QTreeWidgetItem* Row(QTreeWidget& tree, int key, int group, int row)
{
    // Walks three levels down: the key's index among the top-level rows, then the group under it,
    // then the row in that group; for example Row(tree, 0, 0, 6) is the Print tick of the first
    // key.
    return tree.topLevelItem(key)->child(group)->child(row);
}

// A key row counts as modified while its edited copy's security descriptor differs from its base
// copy's. Toggling a tick twice therefore makes the row unmodified again, with no flag to reset.
bool Modified(QTreeWidgetItem* keyRow)
{
    return GetDocumentKey(keyRow).document_key_security_descriptor()
           != GetDocumentKeyBase(keyRow).document_key_security_descriptor();
}

// Builds the model index by recursion. A top-level item is indexed directly; a child is indexed by
// its position under its parent, with the parent's column-0 index as the model parent.
QModelIndex IndexOf(QTreeWidget& tree, QTreeWidgetItem* item, int column)
{
    QTreeWidgetItem* parent = item->parent();
    if (parent == nullptr)
        return tree.model()->index(tree.indexOfTopLevelItem(item), column);
    return tree.model()->index(parent->indexOfChild(item), column, IndexOf(tree, parent, 0));
}

// Reads a cell's style options as the view's delegate does.
class CellOptions : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::initStyleOption;
};

// The cell of `item` in `column`, on screen: the tree shown, the item
// unfolded and scrolled to.
QRect Cell(QTreeWidget& tree, QTreeWidgetItem* item, int column)
{
    // Shows the tree only once, at a fixed size, so the later visualRect calls and clicks work on
    // laid-out cells.
    if (!tree.isVisible()) {
        tree.resize(900, 700);
        tree.show();
    }
    // Every ancestor is unfolded, because a row under a collapsed parent has no visual rect to
    // click.
    for (QTreeWidgetItem* up = item->parent(); up != nullptr; up = up->parent())
        up->setExpanded(true);
    // Scrolls so that the cell lies inside the viewport, where the click coordinates can reach it.
    tree.scrollToItem(item);
    return tree.visualRect(IndexOf(tree, item, column));
}

// A left click on the tick box of the cell, where the style draws it.
void Click(QTreeWidget& tree, QTreeWidgetItem* item, int column)
{
    // Builds the same style option the delegate builds when it paints the cell, so the style
    // reports the tick box where it is actually drawn.
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.rect = Cell(tree, item, column);
    option.widget = &tree;
    // CellOptions makes initStyleOption callable here. It copies the check state and item features
    // from the model into the option before the style is asked for the box.
    CellOptions().initStyleOption(&option, IndexOf(tree, item, column));
    // Only a click inside the check indicator toggles the tick, so the click goes to this rect's
    // centre and not to the cell text.
    const QRect box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
}

} // namespace

// Each slot builds its own tree from keyfixtures keys, so no state is shared between the test
// functions.
class KeyTreesTest : public QObject
{
    Q_OBJECT

private slots:
    // Labels such as "Days" and "90 minutes" are compared as English text, so the English
    // catalogue must be installed before any slot runs.
    void initTestCase() { QVERIFY(keyfixtures::InstallEnglishCatalogue()); }

    // Checks every column of a new key row, the ticks under its Permissions group, and the Days
    // and Months rows.
    void keyRowShowsTheKey()
    {
        // Pins the time zone while the test runs, so the active hours shown do not depend on the
        // machine's zone.
        testing_support::ScopedTimeZone zone("UTC");
        DocumentKeyringPaneTreeWidget tree(nullptr);
        // Permissions 0x801 is 0x800 | 0x1: exactly two ticks are set, View in row 0 and Print in
        // row 6.
        kvis::data::DocumentKey key = DocumentKey(7, 3, "Chen", "Wei", 0x801);
        key.mutable_document_key_security_descriptor()->set_active_from("08:00:00");
        key.mutable_document_key_security_descriptor()->set_active_to("17:30:00");
        key.mutable_document_key_security_descriptor()->set_active_region("Europe/Paris");
        // 5400 seconds is not a whole number of hours, so column 5 shows it in minutes, 5400 / 60
        // = 90.
        key.mutable_document_key_security_descriptor()->set_session_duration(5400);
        tree.addDocumentKey(key);
        QTreeWidgetItem* row = tree.topLevelItem(0);
        QCOMPARE(tree.columnCount(), 7);
        QCOMPARE(row->text(0), QStringLiteral("Chen, Wei"));
        // Column 1 holds the key's active tick; a new key starts ticked.
        QCOMPARE(row->checkState(1), Qt::Checked);
        QCOMPARE(row->text(2), QString()); // the current revision
        QCOMPARE(row->text(3), QStringLiteral("08:00 AM - 05:30 PM"));
        QCOMPARE(row->text(4), QStringLiteral("Europe/Paris"));
        QCOMPARE(row->text(5), QStringLiteral("90 minutes"));
        // An active key's name is bold; inactiveKeysAreStruckOut checks the struck-out,
        // normal-weight form.
        QVERIFY(row->font(0).bold());
        // Permissions View .. Search: View and Print are on.
        const QList<Qt::CheckState> ticks = {Qt::Checked,   Qt::Unchecked, Qt::Unchecked, Qt::Unchecked,
                                             Qt::Unchecked, Qt::Unchecked, Qt::Checked,   Qt::Unchecked};
        // There are eight permission rows whatever bits the key sets; rows follow the permissions
        // that have a row, not bit positions.
        QCOMPARE(row->child(0)->childCount(), 8);
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(Row(tree, 0, 0, i)->checkState(0), ticks.at(i));
        QCOMPARE(row->child(1)->text(1), QStringLiteral("Days"));
        // Day rows start at Monday: row 2 is Wednesday and row 6 is Sunday.
        QCOMPARE(Row(tree, 0, 1, 2)->text(1), QStringLiteral("Wednesday"));
        QCOMPARE(Row(tree, 0, 1, 6)->text(1), QStringLiteral("Sunday"));
        QCOMPARE(row->child(2)->childCount(), 12);

        // Changing the user id gives a second top-level row, at index 1, whose column 2 shows the
        // revision text as set.
        key.set_document_key_document_revision("2026-03-04 05:06:07");
        key.mutable_document_key_user()->set_user_id(4);
        tree.addDocumentKey(key);
        QCOMPARE(tree.topLevelItem(1)->text(2), QStringLiteral("2026-03-04 05:06:07"));
    }

    // A click on a tick box and another leave the key as it was; ticks by
    // the keyboard count like clicks.
    void ticksEditTheEditedCopy()
    {
        DocumentKeyringPaneTreeWidget tree(nullptr);
        tree.addDocumentKey(DocumentKey(7, 3, "Chen", "Wei"));
        QTreeWidgetItem* keyRow = tree.topLevelItem(0);
        // Row 1 of Permissions is the 0x2 bit, which the default fixture key has set.
        QTreeWidgetItem* update = Row(tree, 0, 0, 1);
        Click(tree, update, 0);
        // One click clears 0x2 in the edited copy only, so the row turns modified.
        QVERIFY(Modified(keyRow));
        QVERIFY(!(GetDocumentKey(keyRow).document_key_security_descriptor().permissions() & 0x2));
        Click(tree, update, 0);
        QVERIFY(!Modified(keyRow));

        // Space on the Print row.
        tree.show();
        // The key row and its Permissions group are unfolded, so the Print row can take the
        // keyboard focus.
        keyRow->setExpanded(true);
        keyRow->child(0)->setExpanded(true);
        QTreeWidgetItem* print = Row(tree, 0, 0, 6);
        tree.setCurrentItem(print, 0);
        tree.setFocus();
        // With Print as the current item in column 0, Space toggles its tick just as a click
        // would.
        QTest::keyClick(tree.viewport(), Qt::Key_Space);
        QCOMPARE(print->checkState(0), Qt::Checked);
        // The Print row drives bit 11, that is 0x800.
        QVERIFY(GetDocumentKey(keyRow).document_key_security_descriptor().permissions() & (1 << 11));
        QVERIFY(Modified(keyRow));
        // A group's row holds no tick.
        const int ticked = GetDocumentKey(keyRow).document_key_security_descriptor().permissions();
        // Clicks the Permissions group row itself in both of its columns.
        for (int column : {0, 1})
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, Cell(tree, keyRow->child(0), column).center());
        QCOMPARE(GetDocumentKey(keyRow).document_key_security_descriptor().permissions(), ticked);
    }

    // A group of -1 means the key row's own active tick. Groups 0 to 2 untick every one of their
    // rows; rows is how many ticks are cleared.
    void inactiveKeysAreStruckOut_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("rows");
        QTest::newRow("active status") << -1 << 1;
        QTest::newRow("every permission") << 0 << 8;
        QTest::newRow("every day") << 1 << 7;
        QTest::newRow("every month") << 2 << 12;
    }

    void inactiveKeysAreStruckOut()
    {
        QFETCH(int, group);
        QFETCH(int, rows);
        DocumentKeyringPaneTreeWidget tree(nullptr);
        // Every permission that has a row.
        tree.addDocumentKey(DocumentKey(7, 3, "Chen", "Wei", 0xFC3));
        QTreeWidgetItem* keyRow = tree.topLevelItem(0);
        // The font stays normal until the last tick of the group is cleared. Only an empty group,
        // or a cleared active tick, makes the key inactive.
        for (int r = 0; r < rows; ++r) {
            QVERIFY(!keyRow->font(0).strikeOut());
            if (group < 0)
                Click(tree, keyRow, 1);
            else
                Click(tree, Row(tree, 0, group, r), group == 0 ? 0 : 1);
        }
        QVERIFY(keyRow->font(0).strikeOut());
        QCOMPARE(keyRow->font(0).weight(), QFont::Normal);
        // Re-ticks one row: column 1 for the key row (group -1), column 0 for a permission (group
        // 0), column 1 for a day or month (groups 1 and 2). One tick restores the bold, unstruck
        // font.
        Click(tree, group < 0 ? keyRow : Row(tree, 0, group, 0), group <= 0 ? (group < 0 ? 1 : 0) : 1);
        QVERIFY(!keyRow->font(0).strikeOut());
        QVERIFY(keyRow->font(0).bold());
    }

    void updateRevertAndDeleteFindTheUser()
    {
        DocumentKeyringPaneTreeWidget tree(nullptr);
        tree.addDocumentKey(DocumentKey(7, 3, "Chen", "Wei"));
        tree.addDocumentKey(DocumentKey(7, 5, "Lovelace", "Ada"));
        // Unticks 0x2 on the second key (user 5) only.
        Click(tree, Row(tree, 1, 0, 1), 0);
        QVERIFY(Modified(tree.topLevelItem(1)));
        // Updating with the edited copy makes it the new base, so the row is unmodified but keeps
        // the cleared tick.
        tree.updateDocumentKey(GetDocumentKey(tree.topLevelItem(1)));
        QVERIFY(!Modified(tree.topLevelItem(1)));
        QCOMPARE(Row(tree, 1, 0, 1)->checkState(0), Qt::Unchecked);

        // Unticks Monday on the first key; reverting with its base brings the tick back and clears
        // the modified state.
        Click(tree, Row(tree, 0, 1, 0), 1);
        tree.revertDocumentKey(GetDocumentKeyBase(tree.topLevelItem(0)));
        QVERIFY(!Modified(tree.topLevelItem(0)));
        QCOMPARE(Row(tree, 0, 1, 0)->checkState(1), Qt::Checked);

        // An update and a delete for user 99, who has no row, change nothing; the count stays at
        // 2.
        tree.updateDocumentKey(DocumentKey(7, 99, "Nobody", "Here", 0));
        tree.deleteDocumentKey(99);
        QCOMPARE(tree.topLevelItemCount(), 2);
        // Deleting by user id 3 removes the Chen row and leaves Lovelace as the only row.
        tree.deleteDocumentKey(3);
        QCOMPARE(tree.topLevelItemCount(), 1);
        QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("Lovelace, Ada"));
    }

    void viewTogglesUnfoldAndFold()
    {
        FolderKeyringPaneTreeWidget tree(nullptr);
        // With no rows, the toggle has nothing to unfold; it must simply return.
        tree.viewDaysToggled(true); // an empty tree: nothing happens
        tree.addFolderKey(FolderKey(9, 3, "Chen", "Wei"));
        tree.addFolderKey(FolderKey(9, 5, "Lovelace", "Ada"));
        // Folder trees have six columns, and their keys carry only two permission rows.
        QCOMPARE(tree.columnCount(), 6);
        QCOMPARE(tree.topLevelItem(0)->child(0)->childCount(), 2);
        // The Permissions toggle unfolds every key row and its Permissions group, and leaves Days
        // folded.
        tree.viewPermissionsToggled(true);
        for (int k = 0; k < 2; ++k) {
            QVERIFY(tree.topLevelItem(k)->isExpanded());
            QVERIFY(tree.topLevelItem(k)->child(0)->isExpanded());
            QVERIFY(!tree.topLevelItem(k)->child(1)->isExpanded());
        }
        tree.viewDaysToggled(true);
        // Folding Permissions while Days is on leaves the key rows open, because Days still needs
        // them open.
        tree.viewPermissionsToggled(false);
        for (int k = 0; k < 2; ++k) {
            QVERIFY(tree.topLevelItem(k)->isExpanded());
            QVERIFY(!tree.topLevelItem(k)->child(0)->isExpanded());
            QVERIFY(tree.topLevelItem(k)->child(1)->isExpanded());
            QVERIFY(!tree.topLevelItem(k)->child(2)->isExpanded());
        }
    }

    // Whole hours are shown in hours. Anything else is shown in whole minutes, rounded down: 30
    // seconds shows "0 minutes". Zero shows nothing, and singular forms are used for 1.
    void listingRowsShowDurationsAndHours_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("7200") << 7200 << QStringLiteral("2 hours");
        QTest::newRow("3600") << 3600 << QStringLiteral("1 hour");
        QTest::newRow("5400") << 5400 << QStringLiteral("90 minutes");
        QTest::newRow("60") << 60 << QStringLiteral("1 minute");
        QTest::newRow("30") << 30 << QStringLiteral("0 minutes");
        QTest::newRow("0") << 0 << QString();
    }

    void listingRowsShowDurationsAndHours()
    {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        DocumentKeysPaneTreeWidget documents(nullptr);
        FolderKeysPaneTreeWidget folders(nullptr);
        kvis::data::DocumentKey documentKey = DocumentKey(7, 3, "Chen", "Wei");
        documentKey.mutable_document_key_security_descriptor()->set_session_duration(seconds);
        documentKey.mutable_document_key_security_descriptor()->set_active_from("08:00:00");
        documentKey.mutable_document_key_security_descriptor()->set_active_to("17:30:00");
        kvis::data::FolderKey folderKey = FolderKey(9, 3, "Chen", "Wei");
        folderKey.mutable_folder_key_security_descriptor()->set_session_duration(seconds);
        documents.addDocumentKey(documentKey);
        folders.addFolderKey(folderKey);
        // The document listing has eight columns and the folder listing seven. The active tick is
        // in column 3 and column 2, and the duration in column 6 and column 5.
        QCOMPARE(documents.columnCount(), 8);
        QCOMPARE(folders.columnCount(), 7);
        QCOMPARE(documents.topLevelItem(0)->text(0), QStringLiteral("User, Demo"));
        QCOMPARE(documents.topLevelItem(0)->text(1), QStringLiteral("Welcome"));
        QCOMPARE(documents.topLevelItem(0)->text(4), QStringLiteral("08:00 AM - 05:30 PM"));
        QCOMPARE(documents.topLevelItem(0)->text(6), shown);
        QCOMPARE(folders.topLevelItem(0)->text(5), shown);
        QCOMPARE(documents.topLevelItem(0)->checkState(3), Qt::Checked);
        QCOMPARE(folders.topLevelItem(0)->checkState(2), Qt::Checked);
        // Wednesday under Days, in the Active column.
        QCOMPARE(documents.topLevelItem(0)->child(1)->child(2)->text(3), QStringLiteral("Wednesday"));
        QCOMPARE(folders.topLevelItem(0)->child(1)->child(2)->text(2), QStringLiteral("Wednesday"));
        QCOMPARE(folders.topLevelItem(0)->child(0)->childCount(), 2);
        // Folding Months back leaves the key row itself expanded.
        documents.viewMonthsToggled(true);
        QVERIFY(documents.topLevelItem(0)->child(2)->isExpanded());
        documents.viewMonthsToggled(false);
        QVERIFY(!documents.topLevelItem(0)->child(2)->isExpanded());
        QVERIFY(documents.topLevelItem(0)->isExpanded());
    }
};

QTEST_MAIN(KeyTreesTest)
#include "keytrees_test.moc"
