#include "folderkeyspanetreewidget.h"

#include <QStringList>

#include "folderkeyreader.h"
#include "keylisttree.h"
#include "linguist.h"

namespace {

constexpr int ActiveColumn = 2;
constexpr int DaysKind = 5;
constexpr int MonthsKind = 13;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

struct Traits
{
    using Key = kvis::data::FolderKey;
    static constexpr int columnCount = 7;
    static constexpr int activeColumn = ActiveColumn;

    static const kvis::data::SecurityDescriptor& descriptor(const Key& key)
    {
        return key.folder_key_security_descriptor();
    }
    static QStringList cells(const Key& key)
    {
        const FolderKeyReader reader(key);
        return {Text(reader.ownerDisplayNameAlphabetical()),
                Text(reader.folderName()),
                QString(),
                Text(reader.activeHoursDisplay()),
                Text(reader.activeRegion()),
                Text(reader.sessionDurationDisplay()),
                Text(reader.expirationDateDisplay())};
    }
    static const std::vector<keytreerows::Group>& groups()
    {
        static const std::vector<keytreerows::Group> rows = keytreerows::FolderKeyGroups(ActiveColumn);
        return rows;
    }
};

} // namespace

FolderKeysPaneTreeWidget::FolderKeysPaneTreeWidget(QWidget* parent)
    : KeysPaneTreeWidget(parent,
                         {Linguist::tr("Owner"), Linguist::tr("Folder"), Linguist::tr("Active"),
                          Linguist::tr("Hours"), Linguist::tr("Region"), Linguist::tr("Duration"),
                          Linguist::tr("Expiration")},
                         ActiveColumn, DaysKind, MonthsKind)
{
}

FolderKeysPaneTreeWidget::~FolderKeysPaneTreeWidget() = default;

void FolderKeysPaneTreeWidget::addFolderKey(kvis::data::FolderKey folderKey)
{
    keylisttree::Add<Traits>(this, folderKey);
}
