/*
 * Builds the read-only tree of the folder keys given to the user. It has seven columns, with
 * Active third to match FolderKeysTraits::activeColumn of 2. Each key arrives through
 * addFolderKey, and keylisttree::Add makes its row.
 */
#include "folderkeyspanetreewidget.h"

#include "folderkeystraits.h"
#include "keylisttree.h"
#include "linguist.h"

namespace {

using Traits = FolderKeysTraits;

} // namespace

FolderKeysPaneTreeWidget::FolderKeysPaneTreeWidget(QWidget* parent)
    : KeyPaneTreeWidget(parent,
                        {Linguist::tr("Owner"), Linguist::tr("Folder"), Linguist::tr("Active"),
                         Linguist::tr("Hours"), Linguist::tr("Region"), Linguist::tr("Duration"),
                         Linguist::tr("Expiration")},
                        Traits::activeColumn, keylisttree::Groups<Traits>(), keylisttree::KindRole)
{
}

FolderKeysPaneTreeWidget::~FolderKeysPaneTreeWidget() = default;

void FolderKeysPaneTreeWidget::addFolderKey(kvis::data::FolderKey folderKey)
{
    keylisttree::Add<Traits>(this, folderKey);
}
