/*
 * Builds the revision page: a current/earlier pair of radio buttons, a bar that flags a stale
 * listing, and a list of revisions read from the server. Choosing the earlier-revision button
 * calls fillRevisionHistory. It asks the bus for the document's revisions over the widest time
 * range, refills the list and selects the first entry, or sends the page back to the current
 * revision when nothing can be shown. The bar's refresh enters the same path through relist.
 * isComplete, re-run on every selection change, allows Next only for the current revision or a
 * selected entry with a readable start.
 */
#include "selectrevisionwizardpage.h"

#include <string>

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include "arenareply.h"
#include "buscodes.h"
#include "dbtimestamp.h"
#include "revisionhistorylistwidget.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "outofdatebar.h"
#include "readjudge.h"

namespace {

const char* const RevisionIcon = ":icons/32x32/document_empty_clock_back.png";

// Empty text is refused before parsing, so DbTimestamp is never built from an empty string here.
bool IsValidStart(const QString& text)
{
    return !text.isEmpty() && DbTimestamp(text.toStdString()).isValid();
}

} // namespace

SelectRevisionWizardPage::SelectRevisionWizardPage(QWidget* parent, int documentId)
    : QWizardPage(parent),
      m_documentId(documentId),
      m_currentRevisionRadioButton(new QRadioButton(this)),
      m_previousRevisionRadioButton(new QRadioButton(this)),
      m_revisionHistoryListWidget(new RevisionHistoryListWidget(this)),
      m_outOfDateBar(new OutOfDateBar(this))
{
    initializeWindow();
    initializeWidgets();
}

SelectRevisionWizardPage::~SelectRevisionWizardPage() = default;

void SelectRevisionWizardPage::initializeWindow()
{
    setTitle(tr("SelectRevisionWizardPageTitle"));
    setSubTitle(tr("SelectRevisionWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QString::fromLatin1(RevisionIcon)));
}

void SelectRevisionWizardPage::initializeWidgets()
{
    // The two fields read properties of the list and refresh on itemSelectionChanged, so they
    // follow whichever entry is selected.
    m_revisionHistoryListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_revisionHistoryListWidget->hide();
    registerField(QStringLiteral("revisionDateTime"), m_revisionHistoryListWidget, "revisionDateTime",
                  SIGNAL(itemSelectionChanged()));
    registerField(QStringLiteral("revisionSysStart"), m_revisionHistoryListWidget, "revisionSysStart",
                  SIGNAL(itemSelectionChanged()));
    m_currentRevisionRadioButton->setText(tr("CurrentRevision"));
    m_previousRevisionRadioButton->setText(tr("PreviousRevision"));
    // Checked from the start, so the page is complete before any listing has been tried.
    m_currentRevisionRadioButton->setChecked(true);
    registerField(QStringLiteral("currentRevision"), m_currentRevisionRadioButton);
    registerField(QStringLiteral("previousRevision"), m_previousRevisionRadioButton);

    auto* separator = new QLabel(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_currentRevisionRadioButton);
    layout->addWidget(m_previousRevisionRadioButton);
    layout->addWidget(separator);
    layout->addWidget(m_outOfDateBar);
    layout->addWidget(m_revisionHistoryListWidget);
    connect(m_outOfDateBar, &OutOfDateBar::refreshRequested, this, &SelectRevisionWizardPage::relist);

    connect(m_currentRevisionRadioButton, &QRadioButton::toggled, this,
            &SelectRevisionWizardPage::toggleCurrentRevision);
    // Every selection change re-runs isComplete, which enables or disables Next.
    connect(m_revisionHistoryListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectRevisionWizardPage::completeChanged);
}

void SelectRevisionWizardPage::cleanupPage()
{
}

bool SelectRevisionWizardPage::isComplete() const
{
    // With the earlier-revision button checked, a selected entry whose start parses gives true; no
    // selection or an unparsable start gives false.
    return m_currentRevisionRadioButton->isChecked()
        || IsValidStart(m_revisionHistoryListWidget->revisionSysStart());
}

QListWidgetItem* SelectRevisionWizardPage::revisionHistoryListWidgetItem() const
{
    const QList<QListWidgetItem*> items = m_revisionHistoryListWidget->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void SelectRevisionWizardPage::toggleCurrentRevision(bool state)
{
    if (state) {
        // The list stays filled: a later listing that fails still shows it.
        m_revisionHistoryListWidget->hide();
        // Clearing ensures that no hidden entry stays selected while the current revision is
        // chosen.
        m_revisionHistoryListWidget->clearSelection();
    } else if (fillRevisionHistory()) {
        m_revisionHistoryListWidget->show();
        m_revisionHistoryListWidget->setFocus();
    } else {
        m_revisionHistoryListWidget->hide();
        // Checking this button fires toggled(true) and re-enters this slot, which hides the list
        // and clears it again before this call emits completeChanged.
        m_currentRevisionRadioButton->setChecked(true);
        m_currentRevisionRadioButton->setFocus();
    }
    emit completeChanged();
}

void SelectRevisionWizardPage::relist()
{
    // If the button is already checked, setChecked would not fire toggled, so the listing is run
    // directly. Otherwise checking it unchecks the current button, whose toggled(false) lists.
    if (m_previousRevisionRadioButton->isChecked())
        toggleCurrentRevision(false);
    else
        m_previousRevisionRadioButton->setChecked(true);
}

bool SelectRevisionWizardPage::fillRevisionHistory()
{
    kvis::data::SelectDocumentRequest request;
    request.set_document_id(m_documentId);
    // Minimum to maximum timestamp, so the request's period covers every revision.
    request.mutable_sys_period()->set_from(DbTimestamp::m_MinTimestamp);
    request.mutable_sys_period()->set_to(DbTimestamp::m_MaxTimestamp);
    data::ArenaReply<kvis::data::SelectDocumentReply> reply;
    // Only revisions with a readable start are listed; a listing that did
    // not come, or that the server could not make, is said to have failed.
    const bool listed = reads::ReadOffBus(common::op::SELECT_DOCUMENT, common::tag::REVISION_HISTORY, request, reply)
                        == reads::Outcome::Read;
    // The bar shows the listing as stale and the old entries stay. The result is true if any
    // remain, with the first one selected again.
    if (!listed) {
        m_outOfDateBar->markOutOfDate();
        return m_revisionHistoryListWidget->count() > 0 && selectFirstRevision();
    }
    m_outOfDateBar->markRead();

    // The list is cleared only after a successful read, so a failed read never empties it.
    m_revisionHistoryListWidget->clear();
    const QIcon icon(QString::fromLatin1(RevisionIcon));
    for (const kvis::data::Document& document : reply->document()) {
        const std::string& from = document.sys_period().from();
        const DbTimestamp start(from);
        // An entry without a parsable start is skipped, since it could never satisfy isComplete.
        if (from.empty() || !start.isValid())
            continue;
        auto* item = new QListWidgetItem(icon, QString::fromStdString(start.toLocalRfcString()));
        // UserRole keeps the server's raw start string, while the shown text is the local RFC
        // form.
        item->setData(Qt::UserRole, QString::fromStdString(from));
        item->setToolTip(QString::fromStdString(start.toLocalDisplayString()));
        m_revisionHistoryListWidget->addItem(item);
    }
    return m_revisionHistoryListWidget->count() > 0 && selectFirstRevision();
}

bool SelectRevisionWizardPage::selectFirstRevision()
{
    // Always returns true. Callers check count first because item(0) needs a row to exist.
    m_revisionHistoryListWidget->scrollToTop();
    m_revisionHistoryListWidget->setCurrentRow(0);
    m_revisionHistoryListWidget->item(0)->setSelected(true);
    return true;
}
