/*
 * Shows a folder's keyring as an editable tree by handing every operation to the keyringtree
 * templates with FolderKeyringTraits. The window's add, update, revert and delete signals land in
 * the slots here, and ticks changed in the tree come back through itemChanged to
 * keyringtree::Edit. Rows are looked up by user id, and the free functions read a row's key from
 * the data of its top-level row, either the saved copy under KeyBaseRole or the edited copy under
 * KeyEditRole.
 */
#include "folderkeyringpanetreewidget.h"

#include <QStringList>

#include "folderkeyringtraits.h"
#include "keyringtree.h"
#include "linguist.h"

namespace {

using Traits = FolderKeyringTraits;

} // namespace

FolderKeyringPaneTreeWidget::FolderKeyringPaneTreeWidget(QWidget* parent)
    : KeyPaneTreeWidget(parent,
                        {Linguist::tr("User"), Linguist::tr("Active"), Linguist::tr("Hours"),
                         Linguist::tr("Region"), Linguist::tr("Duration"), Linguist::tr("Expiration")},
                        keyringtree::ActiveColumn, keyringtree::Groups<Traits>(), keyringtree::KeyItemKindRole)
{
    // Every change of a tick, by the mouse or by the keyboard, is an edit.
    connect(this, &QTreeWidget::itemChanged, this, &FolderKeyringPaneTreeWidget::folderKeyChanged);
}

FolderKeyringPaneTreeWidget::~FolderKeyringPaneTreeWidget() = default;

void FolderKeyringPaneTreeWidget::addFolderKey(const kvis::data::FolderKey& folderKey)
{
    keyringtree::Add<Traits>(this, folderKey);
}

void FolderKeyringPaneTreeWidget::updateFolderKey(const kvis::data::FolderKey& folderKey)
{
    keyringtree::Update<Traits>(this, folderKey);
}

// Reverting reuses Update, fed with the base copy of the key instead of an edited one.
void FolderKeyringPaneTreeWidget::revertFolderKey(const kvis::data::FolderKey& folderKeyBase)
{
    keyringtree::Update<Traits>(this, folderKeyBase);
}

QTreeWidgetItem* FolderKeyringPaneTreeWidget::keyItemOf(int userId)
{
    return keyringtree::FindUser<Traits>(this, userId);
}

void FolderKeyringPaneTreeWidget::deleteFolderKey(int userId)
{
    keyringtree::Delete<Traits>(this, userId);
}

void FolderKeyringPaneTreeWidget::folderKeyChanged(QTreeWidgetItem* item, int column)
{
    keyringtree::Edit<Traits>(this, item, column);
}

bool IsFolderKeyTreeWidgetItem(const QTreeWidgetItem* item)
{
    return keyringtree::IsKeyItem(item);
}

QTreeWidgetItem* GetFolderKeyTreeWidgetItem(QTreeWidgetItem* item)
{
    return keyringtree::TopLevel(item);
}

kvis::data::FolderKey GetFolderKeyBase(QTreeWidgetItem* item)
{
    return keyringtree::Key<Traits>(item, keyringtree::KeyBaseRole);
}

kvis::data::FolderKey GetFolderKey(QTreeWidgetItem* item)
{
    return keyringtree::Key<Traits>(item, keyringtree::KeyEditRole);
}
