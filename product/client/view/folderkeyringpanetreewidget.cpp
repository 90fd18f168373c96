#include "folderkeyringpanetreewidget.h"

#include <QStringList>

#include "folderkeyringtraits.h"
#include "keyringtree.h"
#include "linguist.h"

namespace {

using Traits = FolderKeyringTraits;
constexpr int PermissionsKind = 2;

} // namespace

FolderKeyringPaneTreeWidget::FolderKeyringPaneTreeWidget(QWidget* parent)
    : AbstractPaneTreeWidget(parent)
{
    setHeaderLabels({Linguist::tr("User"), Linguist::tr("Active"), Linguist::tr("Hours"),
                     Linguist::tr("Region"), Linguist::tr("Duration"), Linguist::tr("Expiration")});
    setAlternatingRowColors(true);
    connect(this, &QTreeWidget::itemExpanded, this,
            &FolderKeyringPaneTreeWidget::resizeColumnsToContents);
    connect(this, &QTreeWidget::itemCollapsed, this,
            &FolderKeyringPaneTreeWidget::resizeColumnsToContents);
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

void FolderKeyringPaneTreeWidget::resizeColumnsToContents()
{
    keyringtree::ResizeColumns<Traits>(this);
}

void FolderKeyringPaneTreeWidget::folderKeyChanged(QTreeWidgetItem* item, int column)
{
    keyringtree::Edit<Traits>(this, item, column);
}

void FolderKeyringPaneTreeWidget::viewPermissionsToggled(bool view)
{
    keyringtree::Toggle<Traits>(this, 0, PermissionsKind, view);
}

void FolderKeyringPaneTreeWidget::viewDaysToggled(bool view)
{
    keyringtree::Toggle<Traits>(this, keyringtree::ActiveColumn, keytreerows::DaysKind(keyringtree::Groups<Traits>()), view);
}

void FolderKeyringPaneTreeWidget::viewMonthsToggled(bool view)
{
    keyringtree::Toggle<Traits>(this, keyringtree::ActiveColumn, keytreerows::MonthsKind(keyringtree::Groups<Traits>()), view);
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
