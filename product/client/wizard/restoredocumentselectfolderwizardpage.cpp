/*
 * Lets the user browse folders, starting at the home folder, to choose where a restored document
 * goes. Double-clicking a folder lists its children and pushes its id onto m_undoHistory, whose
 * last entry is the folder shown; the arrow buttons move between that history and m_redoHistory,
 * and the home button restarts both. A failed listing keeps the rows shown and raises the
 * out-of-date bar, whose refresh lists the last folder again. validatePage checks the target for a
 * document of the same name and then sets the wizard's folder id and name properties.
 */
#include "restoredocumentselectfolderwizardpage.h"

#include <utility>

#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QWizard>

#include "arenareply.h"
#include "buscodes.h"
#include "datarole.h"
#include "document3.pb.h"
#include "failurenotice.h"
#include "folder3.pb.h"
#include "itemtype.h"
#include "loggedonuser.h"
#include "metatypes.h"
#include "restoredocumentwizard.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "outofdatebar.h"
#include "readjudge.h"
#include "waitcursor.h"

namespace {

// The number of zero-stretch spacers on each side of the three buttons.
constexpr int OUTER_STRETCHES = 3;

} // namespace

RestoreDocumentSelectFolderWizardPage::RestoreDocumentSelectFolderWizardPage(QWidget* parent)
    : QWizardPage(parent),
      m_folderListWidget(new QListWidget(this)),
      m_outOfDateBar(new OutOfDateBar(this)),
      m_undoToolButton(new QToolButton(this)),
      m_homeToolButton(new QToolButton(this)),
      m_redoToolButton(new QToolButton(this))
{
    m_folderListWidget->setObjectName(QStringLiteral("folderListWidget"));
    m_undoToolButton->setObjectName(QStringLiteral("undoToolButton"));
    m_homeToolButton->setObjectName(QStringLiteral("homeToolButton"));
    m_redoToolButton->setObjectName(QStringLiteral("redoToolButton"));
    setTitle(tr("RestoreDocumentSelectFolderWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentSelectFolderWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/folder.png")));
    initializeWindow();
    initializeLayout();
}

RestoreDocumentSelectFolderWizardPage::~RestoreDocumentSelectFolderWizardPage() = default;

void RestoreDocumentSelectFolderWizardPage::initializeWindow()
{
    m_folderListWidget->setSortingEnabled(false);
    m_undoToolButton->setArrowType(Qt::LeftArrow);
    m_homeToolButton->setIcon(QIcon(QStringLiteral(":icons/32x32/home.png")));
    m_redoToolButton->setArrowType(Qt::RightArrow);
    connect(m_undoToolButton, &QToolButton::clicked, this, &RestoreDocumentSelectFolderWizardPage::undoSelectFolder);
    connect(m_homeToolButton, &QToolButton::clicked, this, &RestoreDocumentSelectFolderWizardPage::selectHomeFolder);
    connect(m_redoToolButton, &QToolButton::clicked, this, &RestoreDocumentSelectFolderWizardPage::redoSelectFolder);
    connect(m_folderListWidget, &QListWidget::itemClicked, this,
            &RestoreDocumentSelectFolderWizardPage::folderItemClicked);
    connect(m_folderListWidget, &QListWidget::itemDoubleClicked, this,
            &RestoreDocumentSelectFolderWizardPage::folderItemDoubleClicked);
    connect(m_outOfDateBar, &OutOfDateBar::refreshRequested, this, &RestoreDocumentSelectFolderWizardPage::relist);
}

void RestoreDocumentSelectFolderWizardPage::initializeLayout()
{
    QHBoxLayout* buttons = new QHBoxLayout;
    for (int i = 0; i < OUTER_STRETCHES; ++i)
        buttons->addStretch(0);
    buttons->addWidget(m_undoToolButton);
    buttons->addStretch(0);
    buttons->addWidget(m_homeToolButton);
    buttons->addStretch(0);
    buttons->addWidget(m_redoToolButton);
    for (int i = 0; i < OUTER_STRETCHES; ++i)
        buttons->addStretch(0);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_outOfDateBar);
    layout->addWidget(m_folderListWidget);
}

bool RestoreDocumentSelectFolderWizardPage::selectFolder(int folderId)
{
    // Only a listing that succeeded becomes history, so the last entry stays the folder whose
    // children are shown.
    const bool listed = listFolder(folderId);
    if (listed)
        m_undoHistory.append(folderId);
    emit completeChanged();
    return listed;
}

bool RestoreDocumentSelectFolderWizardPage::listFolder(int folderId)
{
    kvis::data::SelectFolderRequest request;
    // The request names the parent, so the reply holds the folder's children.
    request.set_folder_parent_id(folderId);
    data::ArenaReply<kvis::data::SelectFolderReply> reply;
    utils::WaitCursor waitCursor(true);
    // An empty list is no answer when the listing failed: the folder shown
    // stays, with its rows, under the bar.
    if (reads::ReadOffBus(common::op::SELECT_FOLDER, common::tag::DEFAULT, request, reply) != reads::Outcome::Read) {
        m_outOfDateBar->markOutOfDate();
        return false;
    }
    m_outOfDateBar->markRead();
    m_folderListWidget->clear();
    const QIcon icon(QStringLiteral(":icons/32x32/folder.png"));
    for (const kvis::data::Folder& folder : reply->folder()) {
        QListWidgetItem* item =
            new QListWidgetItem(icon, QString::fromStdString(folder.folder_name()), nullptr, FolderItem);
        item->setData(FolderDataRole, QVariant::fromValue(folder));
        m_folderListWidget->addItem(item);
    }
    return true;
}

void RestoreDocumentSelectFolderWizardPage::relist()
{
    // No history means no listing has ever succeeded, so the refresh starts over at home.
    if (m_undoHistory.isEmpty()) {
        selectHomeFolder();
        return;
    }
    // Lists the folder shown again without touching either history.
    listFolder(m_undoHistory.last());
    emit completeChanged();
}

void RestoreDocumentSelectFolderWizardPage::folderItemDoubleClicked(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    selectFolder(item->data(FolderDataRole).value<kvis::data::Folder>().folder_id());
}

void RestoreDocumentSelectFolderWizardPage::folderItemClicked(QListWidgetItem*)
{
    emit completeChanged();
}

void RestoreDocumentSelectFolderWizardPage::undoSelectFolder()
{
    // The last entry is the folder shown, so at least two entries are needed to go back.
    if (m_undoHistory.size() <= 1)
        return;
    // Both ids come off because selectFolder pushes previous back on. With undo [home, A, B] and
    // redo empty, selecting A gives undo [home, A] and redo [B]; if A can't be listed, undo
    // returns to [home, A, B].
    const int shown = m_undoHistory.takeLast();
    const int previous = m_undoHistory.takeLast();
    if (selectFolder(previous))
        m_redoHistory.append(shown);
    else
        m_undoHistory << previous << shown;
}

void RestoreDocumentSelectFolderWizardPage::redoSelectFolder()
{
    if (m_redoHistory.isEmpty())
        return;
    const int next = m_redoHistory.takeLast();
    // A failed listing puts the id back, so redo can be tried again.
    if (!selectFolder(next))
        m_redoHistory.append(next);
}

void RestoreDocumentSelectFolderWizardPage::selectHomeFolder()
{
    // Emptying both histories first means that a successful listing leaves undo at just [home] and
    // redo empty, which is the state isHomeFolderSelected tests.
    const QList<int> undoHistory = std::exchange(m_undoHistory, {});
    const QList<int> redoHistory = std::exchange(m_redoHistory, {});
    if (selectFolder(loggedonuser::HomeFolderId()))
        return;
    // Still in the folder shown: the way there stays.
    m_undoHistory = undoHistory;
    m_redoHistory = redoHistory;
}

void RestoreDocumentSelectFolderWizardPage::cleanupPage() {}

// Every visit starts at home with fresh histories.
void RestoreDocumentSelectFolderWizardPage::initializePage()
{
    selectHomeFolder();
}

bool RestoreDocumentSelectFolderWizardPage::isHomeFolderSelected() const
{
    // True only after selectHomeFolder succeeds and before any descent; a return home by undo
    // leaves redo non-empty and does not count.
    return m_undoHistory.size() == 1 && m_redoHistory.isEmpty();
}

bool RestoreDocumentSelectFolderWizardPage::isComplete() const
{
    if (isHomeFolderSelected())
        return true;
    // Anywhere else, exactly one folder row must be selected.
    return m_folderListWidget->selectedItems().size() == 1;
}

bool RestoreDocumentSelectFolderWizardPage::validatePage()
{
    const int homeFolderId = loggedonuser::HomeFolderId();
    // The defaults are home with an empty name, which is what remains when home is the target.
    wizard()->setProperty("documentFolderId", homeFolderId);
    wizard()->setProperty("documentFolderName", QString());

    int target = homeFolderId;
    const QList<QListWidgetItem*> selected = m_folderListWidget->selectedItems();
    // With no row selected, the document goes into the home folder itself; a selected row wins
    // even when home is shown.
    if (!selected.isEmpty()) {
        const QVariant value = selected.first()->data(FolderDataRole);
        if (value.userType() != qMetaTypeId<kvis::data::Folder>())
            return false;
        target = value.value<kvis::data::Folder>().folder_id();
    }
    // The select-document page set this property before it sent the user here.
    const kvis::data::Document document = wizard()->property("document").value<kvis::data::Document>();
    switch (RestoreDocumentWizard::LookUpDocumentName(target, document.document_name())) {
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
    // Home needs no reading back, because the defaults set above already describe it.
    if (target == homeFolderId)
        return true;
    // The folder is read again through GetFolder; an empty name rejects Next without a warning.
    const kvis::data::Folder folder = RestoreDocumentWizard::GetFolder(target);
    if (folder.folder_name().empty())
        return false;
    wizard()->setProperty("documentFolderId", folder.folder_id());
    wizard()->setProperty("documentFolderName", QString::fromStdString(folder.folder_name()));
    return true;
}

void RestoreDocumentSelectFolderWizardPage::warn(const QString& text)
{
    QMessageBox::warning(this, tr("RestoreDocumentSelectFolderWizardPageTitle"), text, QMessageBox::Ok);
}
