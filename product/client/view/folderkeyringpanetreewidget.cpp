#include "folderkeyringpanetreewidget.h"

#include <QStringList>

#include "folderkeyreader.h"
#include "folderkeywriter.h"
#include "keyringtree.h"
#include "linguist.h"

namespace {

constexpr int PermissionsKind = 2;
constexpr int DaysKind = 5;
constexpr int MonthsKind = 13;

struct Traits
{
    using Key = kvis::data::FolderKey;
    static constexpr int columnCount = 6;

    static const kvis::data::SecurityDescriptor& descriptor(const Key& key)
    {
        return key.folder_key_security_descriptor();
    }
    static int userId(const Key& key) { return key.folder_key_user().user_id(); }
    static std::string userName(const Key& key)
    {
        return FolderKeyReader(key).userDisplayNameAlphabetical();
    }
    static bool inactive(const Key& key) { return FolderKeyReader(key).inactive(); }
    static QStringList cells(const Key& key)
    {
        const FolderKeyReader reader(key);
        return {QString::fromStdString(reader.activeHoursDisplay()),
                QString::fromStdString(reader.activeRegion()),
                QString::fromStdString(reader.sessionDurationDisplay()),
                QString::fromStdString(reader.expirationDateDisplay())};
    }
    static const std::vector<keytreerows::Group>& groups()
    {
        static const std::vector<keytreerows::Group> rows =
            keytreerows::FolderKeyGroups(keyringtree::ActiveColumn);
        return rows;
    }
    static void setBit(Key& key, keytreerows::Field field, int bit, bool on)
    {
        FolderKeyWriter writer(key);
        if (field == keytreerows::Field::Permission)
            writer.setPermission(static_cast<FolderKeyProxy::Permission>(bit), on);
        else
            writer.setActive(static_cast<FolderKeyProxy::Active>(bit), on);
    }
};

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
    keyringtree::Toggle<Traits>(this, keyringtree::ActiveColumn, DaysKind, view);
}

void FolderKeyringPaneTreeWidget::viewMonthsToggled(bool view)
{
    keyringtree::Toggle<Traits>(this, keyringtree::ActiveColumn, MonthsKind, view);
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
