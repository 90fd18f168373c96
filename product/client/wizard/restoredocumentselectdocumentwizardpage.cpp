/*
 * Lets the user find their own documents deleted within a from–to span, pick one revision and
 * choose where it goes back. Entering the page or changing either date edit lists the deleted
 * documents from the server, one row per document with its latest deletion time; clicking a row's
 * name lists that document's revisions. A failed read keeps the old rows and raises the
 * out-of-date bar, whose refresh re-reads either the revisions of the document kept in
 * m_revisionsNotReadOf or the whole document list. validatePage clears and then sets the wizard
 * properties that the later pages read, and nextId skips the folder page when the original folder
 * is chosen.
 */
#include "restoredocumentselectdocumentwizardpage.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <QWizard>

#include "arenareply.h"
#include "buscodes.h"
#include "clock.h"
#include "dbid.h"
#include "dbtimestamp.h"
#include "document3.pb.h"
#include "documentrevisiondialog.h"
#include "failurenotice.h"
#include "folder3.pb.h"
#include "loggedonuser.h"
#include "metatypes.h"
#include "restoredocumentwizard.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "outofdatebar.h"
#include "readjudge.h"
#include "waitcursor.h"

namespace {

// Page ids returned by nextId; they must match the ids under which the wizard holds the
// confirmation and folder-selection pages.
constexpr int CONFIRMATION_PAGE = 3;
constexpr int SELECT_FOLDER_PAGE = 2;

// One format serves both the edits' display and the text that UtcText hands to DbTimestamp, so the
// two stay alike.
const QString DATE_TIME_FORMAT = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime Now()
{
    // The current time is taken from utils::Clock as seconds since the epoch.
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(utils::Clock::Time()));
}

// An edit's date-time as the server's UTC text.
std::string UtcText(const QDateTimeEdit* edit)
{
    // The edit shows local time; converting to UTC before formatting, and then passing the text
    // through DbTimestamp, gives the form the period request is filled with.
    const std::string text = edit->dateTime().toUTC().toString(DATE_TIME_FORMAT).toStdString();
    return DbTimestamp(text).toDbString();
}

std::string End(const kvis::data::Document& document)
{
    // This is used both as the deletion time shown and as the sort key for the listing.
    return document.sys_period().to();
}

QString LocalText(const std::string& text)
{
    const DbTimestamp timestamp(text);
    // Text that DbTimestamp can't parse gives an empty cell rather than the raw text.
    return timestamp.isValid() ? QString::fromStdString(timestamp.toLocalDbString()) : QString();
}

// Only the user's own deleted documents may come back, and come back as his
// or hers: the period query names no user.
bool IsOwnRecord(const kvis::data::Document& document)
{
    // A record with no user id set counts as the user's own.
    return !document.has_document_user_id() || document.document_user_id() == loggedonuser::UserId();
}

// The deleted documents and their revisions, as far as they are the user's own.
bool SelectDeleted(kvis::data::SelectDocumentRequest& request, std::vector<kvis::data::Document>& documents)
{
    // Sets the flag on the caller's request, so both the document listing and the revision listing
    // ask for deleted documents.
    request.set_select_deleted_documents(true);
    data::ArenaReply<kvis::data::SelectDocumentReply> reply;
    // On any outcome other than Read, the vector is left untouched and false tells the caller the
    // listing failed, which is not the same as an empty reply.
    if (reads::ReadOffBus(common::op::SELECT_DOCUMENT, common::tag::DEFAULT, request, reply) != reads::Outcome::Read)
        return false;
    documents.reserve(static_cast<std::size_t>(reply->document_size()));
    for (const kvis::data::Document& document : reply->document()) {
        if (IsOwnRecord(document))
            documents.push_back(document);
    }
    return true;
}

} // namespace

RestoreDocumentSelectDocumentWizardPage::RestoreDocumentSelectDocumentWizardPage(QWidget* parent)
    : QWizardPage(parent),
      m_fromDateTimeEdit(new QDateTimeEdit(this)),
      m_toDateTimeEdit(new QDateTimeEdit(this)),
      m_documentsTableWidget(new QTableWidget(this)),
      m_revisionsListWidget(new QListWidget(this)),
      m_originalFolderRadioButton(new QRadioButton(this)),
      m_selectedFolderRadioButton(new QRadioButton(this)),
      m_outOfDateBar(new OutOfDateBar(this))
{
    m_fromDateTimeEdit->setObjectName(QStringLiteral("fromDateTimeEdit"));
    m_toDateTimeEdit->setObjectName(QStringLiteral("toDateTimeEdit"));
    m_documentsTableWidget->setObjectName(QStringLiteral("documentsTableWidget"));
    m_revisionsListWidget->setObjectName(QStringLiteral("revisionsListWidget"));
    m_originalFolderRadioButton->setObjectName(QStringLiteral("originalFolderRadioButton"));
    m_selectedFolderRadioButton->setObjectName(QStringLiteral("selectedFolderRadioButton"));
    m_revisionsListWidget->setSortingEnabled(false);

    // Registered fields keep their values under these names, so any page of the wizard can look
    // them up through field().
    registerField(QStringLiteral("fromDateTimeEdit"), m_fromDateTimeEdit);
    registerField(QStringLiteral("toDateTimeEdit"), m_toDateTimeEdit);
    registerField(QStringLiteral("revisionsListWidget"), m_revisionsListWidget);
    registerField(QStringLiteral("originalFolderRadioButton"), m_originalFolderRadioButton);
    registerField(QStringLiteral("selectedFolderRadioButton"), m_selectedFolderRadioButton);

    setTitle(tr("RestoreDocumentSelectDocumentWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentSelectDocumentWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/recycle.png")));

    // The default span is the last day, and neither edit can go past the time the page was built.
    const QDateTime now = Now();
    m_fromDateTimeEdit->setDateTime(now.addDays(-1));
    m_fromDateTimeEdit->setMaximumDateTime(now);
    m_fromDateTimeEdit->setCalendarPopup(true);
    m_fromDateTimeEdit->setDisplayFormat(DATE_TIME_FORMAT);
    connect(m_fromDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &RestoreDocumentSelectDocumentWizardPage::fromDateTimeChanged);
    m_toDateTimeEdit->setDateTime(now);
    m_toDateTimeEdit->setMaximumDateTime(now);
    m_toDateTimeEdit->setCalendarPopup(true);
    m_toDateTimeEdit->setDisplayFormat(DATE_TIME_FORMAT);
    connect(m_toDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this,
            &RestoreDocumentSelectDocumentWizardPage::toDateTimeChanged);

    // Column 0 carries the name and the record, and column 1 the deletion time; sorting stays off
    // while the rows are filled and is done once by sortItems.
    m_documentsTableWidget->setColumnCount(2);
    m_documentsTableWidget->setHorizontalHeaderLabels({tr("TableWidgetHeader1"), tr("TableWidgetHeader2")});
    m_documentsTableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_documentsTableWidget->setSortingEnabled(false);
    m_documentsTableWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_documentsTableWidget->horizontalHeader()->show();
    m_documentsTableWidget->verticalHeader()->hide();
    connect(m_documentsTableWidget, &QTableWidget::itemClicked, this,
            &RestoreDocumentSelectDocumentWizardPage::documentsTableWidgetItemClicked);
    connect(m_revisionsListWidget, &QListWidget::itemDoubleClicked, this,
            &RestoreDocumentSelectDocumentWizardPage::revisionsListWidgetItemDoubleClicked);
    connect(m_outOfDateBar, &OutOfDateBar::refreshRequested, this, &RestoreDocumentSelectDocumentWizardPage::relist);

    m_originalFolderRadioButton->setText(tr("OriginalFolder"));
    m_selectedFolderRadioButton->setText(tr("SelectedFolder"));

    QGroupBox* searchGroupBox = new QGroupBox(tr("SearchGroupBox"), this);
    QHBoxLayout* searchLayout = new QHBoxLayout(searchGroupBox);
    searchLayout->addWidget(new QLabel(tr("SearchGroupLabel"), searchGroupBox));
    searchLayout->addWidget(m_fromDateTimeEdit);
    searchLayout->addWidget(new QLabel(tr("SearchGroupConjunctionLabel"), searchGroupBox));
    searchLayout->addWidget(m_toDateTimeEdit);
    searchLayout->addStretch();

    QGroupBox* documentGroupBox = new QGroupBox(tr("DocumentGroupBox"), this);
    QHBoxLayout* documentLayout = new QHBoxLayout(documentGroupBox);
    // The 7:3 stretch gives the documents table most of the width.
    documentLayout->addWidget(m_documentsTableWidget, 7);
    documentLayout->addWidget(m_revisionsListWidget, 3);

    QGroupBox* folderGroupBox = new QGroupBox(tr("DocumentFolderGroupBox"), this);
    QVBoxLayout* folderLayout = new QVBoxLayout(folderGroupBox);
    // One parent box makes the two options exclusive.
    m_originalFolderRadioButton->setParent(folderGroupBox);
    m_selectedFolderRadioButton->setParent(folderGroupBox);
    folderLayout->addWidget(m_originalFolderRadioButton);
    folderLayout->addWidget(m_selectedFolderRadioButton);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(searchGroupBox);
    layout->addWidget(m_outOfDateBar);
    // Only the document box grows with the page.
    layout->addWidget(documentGroupBox, 1);
    layout->addWidget(folderGroupBox);
}

RestoreDocumentSelectDocumentWizardPage::~RestoreDocumentSelectDocumentWizardPage() = default;

void RestoreDocumentSelectDocumentWizardPage::initializePage()
{
    // Each visit starts with the original folder chosen and both options enabled, which undoes any
    // disable left by isComplete, and then lists again with the span shown.
    m_originalFolderRadioButton->setEnabled(true);
    m_originalFolderRadioButton->setChecked(true);
    m_selectedFolderRadioButton->setEnabled(true);
    listDocuments();
}

void RestoreDocumentSelectDocumentWizardPage::listDocuments()
{
    kvis::data::SelectDocumentRequest request;
    request.mutable_sys_period()->set_from(UtcText(m_fromDateTimeEdit));
    request.mutable_sys_period()->set_to(UtcText(m_toDateTimeEdit));
    utils::WaitCursor waitCursor(true);
    std::vector<kvis::data::Document> records;
    // Zero means that the bar, if this listing raises it, speaks of the documents, so relist reads
    // the whole list again.
    m_revisionsNotReadOf = 0;
    const bool listed = SelectDeleted(request, records);
    showListed(listed);
    // A refused or lost listing is no empty one: the documents shown, and
    // the revisions of the one selected, stay under the bar.
    if (!listed)
        return;
    // clearContents followed by setRowCount(0) empties the table; the revision list goes too,
    // since its document may no longer be listed.
    m_documentsTableWidget->clearContents();
    m_documentsTableWidget->setRowCount(0);
    m_revisionsListWidget->clear();

    // The latest end of each document is when it was deleted.
    std::stable_sort(records.begin(), records.end(),
                     [](const kvis::data::Document& a, const kvis::data::Document& b) { return End(a) > End(b); });
    // The sort puts each document's latest end first, so the first insert of an id keeps that
    // record: two records of document 7 ending at 10:00:00 and 12:00:00 on one day leave only the
    // 12:00:00 one.
    std::unordered_set<int> seen;
    // Pointers into records stay valid because records is not changed after this point.
    std::vector<const kvis::data::Document*> kept;
    for (const kvis::data::Document& record : records) {
        if (seen.insert(record.document_id()).second)
            kept.push_back(&record);
    }

    const QIcon documentIcon(QStringLiteral(":icons/32x32/document_empty_clock_back.png"));
    const QIcon clockIcon(QStringLiteral(":icons/32x32/clock_back.png"));
    // Rows are set up front and filled by index; with the table's sorting off, items stay in the
    // rows they are put in.
    m_documentsTableWidget->setRowCount(static_cast<int>(kept.size()));
    for (int row = 0; row < static_cast<int>(kept.size()); ++row) {
        const kvis::data::Document& record = *kept[static_cast<std::size_t>(row)];
        QTableWidgetItem* name =
            new QTableWidgetItem(documentIcon, QString::fromStdString(record.document_name()));
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // listRevisions and relist read the record back from this role.
        name->setData(DocumentRevisionDataRole, QVariant::fromValue(record));
        m_documentsTableWidget->setItem(row, 0, name);
        QTableWidgetItem* deleted = new QTableWidgetItem(clockIcon, LocalText(End(record)));
        deleted->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        m_documentsTableWidget->setItem(row, 1, deleted);
    }
    // Stable: equal names keep the latest deletion first.
    m_documentsTableWidget->sortItems(0, Qt::AscendingOrder);
}

void RestoreDocumentSelectDocumentWizardPage::documentsTableWidgetItemClicked(QTableWidgetItem* tableWidgetItem)
{
    // Only column 0 holds the record that listRevisions needs, and an item no longer in a table is
    // ignored.
    if (tableWidgetItem == nullptr || tableWidgetItem->tableWidget() == nullptr || tableWidgetItem->column() != 0)
        return;
    // A new document resets the folder choice, since isComplete may have disabled the original
    // folder for the previous one.
    m_originalFolderRadioButton->setEnabled(true);
    m_originalFolderRadioButton->setChecked(true);
    m_selectedFolderRadioButton->setEnabled(true);
    listRevisions(tableWidgetItem);
    // The revision list changed, so the state of Next is computed again.
    emit completeChanged();
}

void RestoreDocumentSelectDocumentWizardPage::listRevisions(const QTableWidgetItem* tableWidgetItem)
{
    // The revisions shown are another document's: they never stay.
    m_revisionsListWidget->clear();

    // An item without a Document record leaves the revision list empty.
    const QVariant value = tableWidgetItem->data(DocumentRevisionDataRole);
    if (value.userType() == qMetaTypeId<kvis::data::Document>()) {
        const int documentId = value.value<kvis::data::Document>().document_id();
        kvis::data::SelectDocumentRequest request;
        request.set_document_id(documentId);
        // The span runs from DbTimestamp's minimum to its maximum, so every deleted revision of
        // this document is asked for, whatever the dates shown.
        request.mutable_sys_period()->set_from(DbTimestamp(DbTimestamp::m_MinTimestamp).toDbString());
        request.mutable_sys_period()->set_to(DbTimestamp(DbTimestamp::m_MaxTimestamp).toDbString());
        utils::WaitCursor waitCursor(true);
        std::vector<kvis::data::Document> revisions;
        const bool listed = SelectDeleted(request, revisions);
        showListed(listed);
        // A failed read remembers the document so that the bar's refresh re-reads just its
        // revisions; success clears it.
        m_revisionsNotReadOf = listed ? 0 : documentId;
        if (listed) {
            const QIcon clockIcon(QStringLiteral(":icons/32x32/clock_forward.png"));
            for (const kvis::data::Document& revision : revisions) {
                QListWidgetItem* item = new QListWidgetItem(clockIcon, LocalText(End(revision)));
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
                item->setData(DocumentRevisionDataRole, QVariant::fromValue(revision));
                m_revisionsListWidget->addItem(item);
            }
        }
        if (m_revisionsListWidget->count() > 0) {
            // The revisions are sorted descending on their local-time text and the top one is
            // selected, so Next can be enabled without a further click.
            m_revisionsListWidget->sortItems(Qt::DescendingOrder);
            m_revisionsListWidget->setCurrentRow(0);
        }
    }
}

void RestoreDocumentSelectDocumentWizardPage::relist()
{
    // A remembered document is read again only if its row is still listed; otherwise, or when the
    // document listing failed, the whole list is read again.
    if (m_revisionsNotReadOf != 0) {
        for (int row = 0; row < m_documentsTableWidget->rowCount(); ++row) {
            const QTableWidgetItem* item = m_documentsTableWidget->item(row, 0);
            if (item != nullptr
                && item->data(DocumentRevisionDataRole).value<kvis::data::Document>().document_id()
                       == m_revisionsNotReadOf) {
                listRevisions(item);
                emit completeChanged();
                return;
            }
        }
    }
    listDocuments();
    emit completeChanged();
}

void RestoreDocumentSelectDocumentWizardPage::revisionsListWidgetItemDoubleClicked(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    const QVariant value = item->data(DocumentRevisionDataRole);
    if (value.userType() != qMetaTypeId<kvis::data::Document>())
        return;
    const kvis::data::Document revision = value.value<kvis::data::Document>();
    // A double-click only previews the revision; the dialog gets the raw end text, not the local
    // text the list shows.
    DocumentRevisionDialog dialog(QString::fromStdString(revision.document_name()),
                                  QString::fromStdString(End(revision)),
                                  QString::fromStdString(revision.document_body()), this);
    dialog.exec();
}

void RestoreDocumentSelectDocumentWizardPage::fromDateTimeChanged(QDateTime dateTime)
{
    // When from reaches or passes to, to moves one day past from if that is still before to's
    // maximum; otherwise the span becomes the last day before the maximum. With the maximum at
    // 12:00, to at 09:00 and from set to 10:00 today, to would be 10:00 tomorrow, past the
    // maximum, so from becomes 12:00 yesterday and to becomes 12:00 today.
    if (dateTime >= m_toDateTimeEdit->dateTime()) {
        const QDateTime later = dateTime.addDays(1);
        if (later < m_toDateTimeEdit->maximumDateTime()) {
            m_toDateTimeEdit->setDateTime(later);
        } else {
            m_fromDateTimeEdit->setDateTime(m_toDateTimeEdit->maximumDateTime().addDays(-1));
            m_toDateTimeEdit->setDateTime(m_toDateTimeEdit->maximumDateTime());
        }
    }
    // Setting an edit above emits dateTimeChanged again, so a handler can run nested; each run
    // ends by resetting the folder choice and listing again through initializePage.
    initializePage();
    emit completeChanged();
}

void RestoreDocumentSelectDocumentWizardPage::toDateTimeChanged(QDateTime dateTime)
{
    // Moving to onto or before from pushes from to one day before it.
    if (dateTime <= m_fromDateTimeEdit->dateTime())
        m_fromDateTimeEdit->setDateTime(dateTime.addDays(-1));
    initializePage();
    emit completeChanged();
}

QVariant RestoreDocumentSelectDocumentWizardPage::selectedRevision() const
{
    if (m_documentsTableWidget->selectedItems().isEmpty())
        return QVariant();
    const QList<QListWidgetItem*> revisions = m_revisionsListWidget->selectedItems();
    if (revisions.isEmpty())
        return QVariant();
    const QVariant value = revisions.first()->data(DocumentRevisionDataRole);
    // Data of any other type counts as no selection.
    return value.userType() == qMetaTypeId<kvis::data::Document>() ? value : QVariant();
}

bool RestoreDocumentSelectDocumentWizardPage::isComplete() const
{
    const QVariant value = selectedRevision();
    if (!value.isValid())
        return false;
    // A folder chosen on the next page settles the target there, so the revision alone completes
    // this page.
    if (m_selectedFolderRadioButton->isChecked())
        return true;
    const int folderId = value.value<kvis::data::Document>().document_folder_id();
    if (folderId == loggedonuser::HomeFolderId())
        return true;
    bool read = false;
    // A look-up that failed says nothing of the folder: Next looks again.
    if (!RestoreDocumentWizard::GetFolder(folderId, &read).folder_name().empty() || !read)
        return true;
    // The folder that held the document is gone: the next page asks for one.
    m_originalFolderRadioButton->setEnabled(false);
    // Checking the other option sends nextId to the folder page, and the page still counts as
    // complete.
    m_selectedFolderRadioButton->setChecked(true);
    return true;
}

bool RestoreDocumentSelectDocumentWizardPage::validatePage()
{
    // The properties are cleared first, so a rejected Next leaves none of an earlier choice behind
    // for the later pages.
    wizard()->setProperty("document", QVariant());
    wizard()->setProperty("documentFolderId", QVariant());
    wizard()->setProperty("documentFolderName", QVariant());

    const QVariant value = selectedRevision();
    if (!value.isValid())
        return false;
    const kvis::data::Document revision = value.value<kvis::data::Document>();
    // Another user's record is refused even if it reached the lists.
    if (!IsOwnRecord(revision))
        return false;

    if (m_selectedFolderRadioButton->isChecked()) {
        // Only the document is set here; the folder page sets the folder id and name.
        wizard()->setProperty("document", value);
        return true;
    }

    const DbId folderId(revision.document_folder_id());
    // A null folder id or a nameless document can't be put back where it was.
    if (folderId.null() || revision.document_name().empty())
        return false;
    bool read = false;
    const kvis::data::Folder folder = RestoreDocumentWizard::GetFolder(folderId, &read);
    if (!read) {
        // A refusal or a lost answer is no missing folder.
        warn(FailureNotice::withSessionCause(tr("FolderNotRead")));
        return false;
    }
    if (folder.folder_name().empty()) {
        warn(tr("FolderDoesNotExist"));
        return false;
    }
    // Checks whether the folder already holds a document of this name; only Free lets Next
    // through.
    switch (RestoreDocumentWizard::LookUpDocumentName(folder.folder_id(), revision.document_name())) {
    case RestoreDocumentWizard::NameLookup::Taken:
        warn(tr("FolderIsParentOfDocumentWithNameOfDocumentToBeRestored"));
        return false;
    case RestoreDocumentWizard::NameLookup::Failed:
        // Unread is not free: the restore would fail, or clash, later.
        warn(FailureNotice::withSessionCause(tr("FolderDocumentsNotRead")));
        return false;
    case RestoreDocumentWizard::NameLookup::Free:
        break;
    }
    // These are the three properties the confirmation page requires, and they are set only once
    // every check has passed.
    wizard()->setProperty("documentFolderId", folder.folder_id());
    wizard()->setProperty("documentFolderName", QString::fromStdString(folder.folder_name()));
    wizard()->setProperty("document", value);
    return true;
}

int RestoreDocumentSelectDocumentWizardPage::nextId() const
{
    // Follows the option that is checked, which isComplete may have switched to the chosen folder.
    return m_originalFolderRadioButton->isChecked() ? CONFIRMATION_PAGE : SELECT_FOLDER_PAGE;
}

void RestoreDocumentSelectDocumentWizardPage::showListed(bool listed)
{
    if (listed)
        m_outOfDateBar->markRead();
    else
        m_outOfDateBar->markOutOfDate();
}

void RestoreDocumentSelectDocumentWizardPage::warn(const QString& text)
{
    QMessageBox::warning(this, tr("RestoreDocumentSelectFolderWizardPageTitle"), text, QMessageBox::Ok);
}
