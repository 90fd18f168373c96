#include "documentkeyspanetreewidget.h"

#include <QStringList>

#include "dbtimestamp.h"
#include "documentkeyreader.h"
#include "keylisttree.h"
#include "linguist.h"

namespace {

constexpr int ActiveColumn = 3;
constexpr int DaysKind = 15;
constexpr int MonthsKind = 23;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

struct Traits
{
    using Key = kvis::data::DocumentKey;
    static constexpr int columnCount = 8;
    static constexpr int activeColumn = ActiveColumn;

    static const kvis::data::SecurityDescriptor& descriptor(const Key& key)
    {
        return key.document_key_security_descriptor();
    }
    static QStringList cells(const Key& key)
    {
        const DocumentKeyReader reader(key);
        const std::string revision = reader.documentRevision();
        return {Text(reader.ownerDisplayNameAlphabetical()),
                Text(reader.documentName()),
                revision.empty() ? QString() : Text(DbTimestamp(revision).toLocalRfcStringExcMinMax()),
                QString(),
                Text(reader.activeHoursDisplay()),
                Text(reader.activeRegion()),
                Text(reader.sessionDurationDisplay()),
                Text(reader.expirationDateDisplay())};
    }
    static const std::vector<keytreerows::Group>& groups()
    {
        static const std::vector<keytreerows::Group> rows = keytreerows::DocumentKeyGroups(ActiveColumn);
        return rows;
    }
};

} // namespace

DocumentKeysPaneTreeWidget::DocumentKeysPaneTreeWidget(QWidget* parent)
    : KeysPaneTreeWidget(parent,
                         {Linguist::tr("Owner"), Linguist::tr("Document"), Linguist::tr("Revision"),
                          Linguist::tr("Active"), Linguist::tr("Hours"), Linguist::tr("Region"),
                          Linguist::tr("Duration"), Linguist::tr("Expiration")},
                         ActiveColumn, DaysKind, MonthsKind)
{
}

DocumentKeysPaneTreeWidget::~DocumentKeysPaneTreeWidget() = default;

void DocumentKeysPaneTreeWidget::addDocumentKey(kvis::data::DocumentKey documentKey)
{
    keylisttree::Add<Traits>(this, documentKey);
}
