#include "documentkeyringpanetreewidget.h"

#include <QStringList>

#include "dbtimestamp.h"
#include "documentkeyreader.h"
#include "documentkeywriter.h"
#include "keyringtree.h"
#include "linguist.h"

namespace {

constexpr int PermissionsKind = 2;
constexpr int DaysKind = 15;
constexpr int MonthsKind = 23;

// The pinned revision in local time; nothing for the current revision (and
// for text that is no timestamp).
std::string DocumentRevision(const kvis::data::DocumentKey& key)
{
    const std::string text = DocumentKeyReader(key).documentRevision();
    if (text.empty())
        return std::string();
    return DbTimestamp(text).toLocalRfcStringExcMinMax();
}

struct Traits
{
    using Key = kvis::data::DocumentKey;
    static constexpr int columnCount = 7;

    static const kvis::data::SecurityDescriptor& descriptor(const Key& key)
    {
        return key.document_key_security_descriptor();
    }
    static int userId(const Key& key) { return key.document_key_user().user_id(); }
    static std::string userName(const Key& key)
    {
        return DocumentKeyReader(key).userDisplayNameAlphabetical();
    }
    static bool inactive(const Key& key) { return DocumentKeyReader(key).inactive(); }
    static QStringList cells(const Key& key)
    {
        const DocumentKeyReader reader(key);
        return {QString::fromStdString(DocumentRevision(key)),
                QString::fromStdString(reader.activeHoursDisplay()),
                QString::fromStdString(reader.activeRegion()),
                QString::fromStdString(reader.sessionDurationDisplay()),
                QString::fromStdString(reader.expirationDateDisplay())};
    }
    static const std::vector<keytreerows::Group>& groups()
    {
        static const std::vector<keytreerows::Group> rows =
            keytreerows::DocumentKeyGroups(keyringtree::ActiveColumn);
        return rows;
    }
    static void setBit(Key& key, keytreerows::Field field, int bit, bool on)
    {
        DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
        if (field == keytreerows::Field::Permission)
            writer.setPermission(static_cast<DocumentKeyProxy::Permission>(bit), on);
        else
            writer.setActive(static_cast<DocumentKeyProxy::Active>(bit), on);
    }
};

} // namespace

DocumentKeyringPaneTreeWidget::DocumentKeyringPaneTreeWidget(QWidget* parent)
    : AbstractPaneTreeWidget(parent)
{
    setHeaderLabels({Linguist::tr("User"), Linguist::tr("Active"), Linguist::tr("Revision"),
                     Linguist::tr("Hours"), Linguist::tr("Region"), Linguist::tr("Duration"),
                     Linguist::tr("Expiration")});
    setAlternatingRowColors(true);
    connect(this, &QTreeWidget::itemExpanded, this,
            &DocumentKeyringPaneTreeWidget::resizeColumnsToContents);
    connect(this, &QTreeWidget::itemCollapsed, this,
            &DocumentKeyringPaneTreeWidget::resizeColumnsToContents);
    // Every change of a tick, by the mouse or by the keyboard, is an edit.
    connect(this, &QTreeWidget::itemChanged, this,
            &DocumentKeyringPaneTreeWidget::documentKeyChanged);
}

DocumentKeyringPaneTreeWidget::~DocumentKeyringPaneTreeWidget() = default;

void DocumentKeyringPaneTreeWidget::addDocumentKey(const kvis::data::DocumentKey& documentKey)
{
    keyringtree::Add<Traits>(this, documentKey);
}

void DocumentKeyringPaneTreeWidget::updateDocumentKey(const kvis::data::DocumentKey& documentKey)
{
    keyringtree::Update<Traits>(this, documentKey);
}

void DocumentKeyringPaneTreeWidget::revertDocumentKey(const kvis::data::DocumentKey& documentKeyBase)
{
    keyringtree::Update<Traits>(this, documentKeyBase);
}

QTreeWidgetItem* DocumentKeyringPaneTreeWidget::keyItemOf(int userId)
{
    return keyringtree::FindUser<Traits>(this, userId);
}

void DocumentKeyringPaneTreeWidget::deleteDocumentKey(int userId)
{
    keyringtree::Delete<Traits>(this, userId);
}

void DocumentKeyringPaneTreeWidget::resizeColumnsToContents()
{
    keyringtree::ResizeColumns<Traits>(this);
}

void DocumentKeyringPaneTreeWidget::documentKeyChanged(QTreeWidgetItem* item, int column)
{
    keyringtree::Edit<Traits>(this, item, column);
}

void DocumentKeyringPaneTreeWidget::viewPermissionsToggled(bool view)
{
    keyringtree::Toggle<Traits>(this, 0, PermissionsKind, view);
}

void DocumentKeyringPaneTreeWidget::viewDaysToggled(bool view)
{
    keyringtree::Toggle<Traits>(this, keyringtree::ActiveColumn, DaysKind, view);
}

void DocumentKeyringPaneTreeWidget::viewMonthsToggled(bool view)
{
    keyringtree::Toggle<Traits>(this, keyringtree::ActiveColumn, MonthsKind, view);
}

bool IsDocumentKeyTreeWidgetItem(const QTreeWidgetItem* item)
{
    return keyringtree::IsKeyItem(item);
}

QTreeWidgetItem* GetDocumentKeyTreeWidgetItem(QTreeWidgetItem* item)
{
    return keyringtree::TopLevel(item);
}

kvis::data::DocumentKey GetDocumentKeyBase(QTreeWidgetItem* item)
{
    return keyringtree::Key<Traits>(item, keyringtree::KeyBaseRole);
}

kvis::data::DocumentKey GetDocumentKey(QTreeWidgetItem* item)
{
    return keyringtree::Key<Traits>(item, keyringtree::KeyEditRole);
}
