/*
 * Lets a user browse folders and move documents between a list of candidates and a list of chosen
 * documents, answering each listing with a request read off the bus. The widget owns three lists
 * and their buttons but stays hidden; a host installs getLayout() into its own window. A Mode
 * object drives which buttons are enabled: each action emits setMode, often several times in a
 * row. Entering a mode sets only some of the six buttons, so a sequence of modes builds up the
 * final state. selectFolder lists the subfolders of a folder and pushes that folder onto the undo
 * stack. includeFolder adds the folder's documents to the candidates, skipping any already chosen.
 * A failed read marks the out-of-date bar, and the bar's refresh request calls relist.
 */
#include "selectdocumentswidget.h"

#include <string>
#include <utility>

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayoutItem>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMetaType>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "arenareply.h"
#include "buscodes.h"
#include "datarole.h"
#include "itemtype.h"
#include "linguist.h"
#include "metatypes.h"
#include "mode.h"
#include "outofdatebar.h"
#include "pickerlists.h"
#include "readjudge.h"
#include "registry.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

namespace {

const kvis::data::User& LoggedOnUser()
{
    // The home folder used by init comes from the logged-on user held by this registry singleton.
    return ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser();
}

kvis::data::Document DocumentOf(const QListWidgetItem* item)
{
    // Copies the whole record out of the item. If the item holds some other type, the QVariant
    // conversion yields a default Document.
    return item->data(DocumentDataRole).value<kvis::data::Document>();
}

// The id of the document an entry holds, read in place rather than copying
// the record (with its body) for every comparison.
int DocumentIdOf(const QListWidgetItem* item)
{
    const QVariant data = item->data(DocumentDataRole);
    // An entry that holds no Document counts as id 0.
    if (data.metaType() != QMetaType::fromType<kvis::data::Document>())
        return 0;
    // The pointer refers to storage inside `data`, so it is read before `data` goes out of scope.
    return static_cast<const kvis::data::Document*>(data.constData())->document_id();
}

// Two records are the same document when their ids are equal (absent: 0).
bool ContainsDocumentListWidgetItem(const QListWidget* list, const kvis::data::Document& document)
{
    // A linear scan that stops at the first entry with the same id.
    for (int row = 0; row < list->count(); ++row) {
        if (DocumentIdOf(list->item(row)) == document.document_id())
            return true;
    }
    return false;
}

// The ids of the documents a list holds. A long listing is tested against
// this set, not against the list entry by entry, which would take quadratic
// time.
QSet<int> DocumentIdsOf(const QListWidget* list)
{
    QSet<int> ids;
    // Reserving room for one id per row avoids rehashing while the set fills.
    ids.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        ids.insert(DocumentIdOf(list->item(row)));
    return ids;
}

// Deletes entries of a list. Each deleted highlighted entry would change the
// highlight, and each change would walk the whole list again; the caller
// enters the mode the list ends in.
void AppendDocumentItem(QListWidget* list, const kvis::data::Document& document)
{
    // The item is created without a list and then added, after which the list owns and deletes it.
    // Its type DocumentItem tells it apart from the folder entries.
    QListWidgetItem* item = new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/document_empty.png")),
                                                QString::fromStdString(document.document_name()), nullptr,
                                                DocumentItem);
    // The full record rides along in DocumentDataRole, and selectedDocuments later reads it back
    // from there.
    item->setData(DocumentDataRole, QVariant::fromValue(document));
    list->addItem(item);
}

// The effect that entering a mode has on one button. Keep leaves the button as the previous modes
// set it.
enum Switch
{
    Keep,
    Off,
    On
};

} // namespace

// All fifteen modes are registered the same way. Each mode's id is what setMode receives, and the
// dialog compares against these members.
SelectDocumentsWidget::SelectDocumentsWidget(QWidget* parent)
    : QWidget(parent),
      m_mode(new Mode(this)),
      modeStart(m_mode->registerMode(-1, std::string())),
      modeNoFolders(m_mode->registerMode(-1, std::string())),
      modeFolders(m_mode->registerMode(-1, std::string())),
      modeNoFolderItemSelected(m_mode->registerMode(-1, std::string())),
      modeFolderItemSelected(m_mode->registerMode(-1, std::string())),
      modeFoldersIncluded(m_mode->registerMode(-1, std::string())),
      modeAllFoldersIncluded(m_mode->registerMode(-1, std::string())),
      modeNoUnselectedDocuments(m_mode->registerMode(-1, std::string())),
      modeUnselectedDocuments(m_mode->registerMode(-1, std::string())),
      modeNoUnselectedDocumentItemSelected(m_mode->registerMode(-1, std::string())),
      modeUnselectedDocumentItemSelected(m_mode->registerMode(-1, std::string())),
      modeNoSelectedDocuments(m_mode->registerMode(-1, std::string())),
      modeSelectedDocuments(m_mode->registerMode(-1, std::string())),
      modeNoSelectedDocumentItemSelected(m_mode->registerMode(-1, std::string())),
      modeSelectedDocumentItemSelected(m_mode->registerMode(-1, std::string())),
      m_foldersListWidget(new QListWidget),
      m_includePushButton(new QPushButton(Linguist::tr("Include"))),
      m_undoToolButton(new QToolButton),
      m_homeToolButton(new QToolButton),
      m_redoToolButton(new QToolButton),
      m_includeAllPushButton(new QPushButton(Linguist::tr("IncludeAll"))),
      m_unselectedDocumentsLabel(new QLabel(tr("UnselectedDocuments"))),
      m_unselectedDocumentsListWidget(new QListWidget),
      m_addPushButton(new QPushButton(Linguist::tr("Add"))),
      m_addAllPushButton(new QPushButton(Linguist::tr("AddAll"))),
      m_selectedDocumentsLabel(new QLabel(tr("SelectedDocuments"))),
      m_selectedDocumentsListWidget(new QListWidget),
      m_removePushButton(new QPushButton(Linguist::tr("Remove"))),
      m_removeAllPushButton(new QPushButton(Linguist::tr("RemoveAll"))),
      m_listingBar(new OutOfDateBar),
      m_layout(new QVBoxLayout),
      m_userId(DbId::m_NullId),
      m_layoutGuard(m_layout)
{
    // initializeMode emits modeStart, which disables all six action buttons, before any list
    // signal is connected.
    initializeMode();
    initializeWindow();
    initializeLayout();
    // The controls show in the host; this object only holds them and would
    // otherwise sit, empty, over the host's first controls.
    hide();
}

SelectDocumentsWidget::~SelectDocumentsWidget()
{
    // A layout that a host has installed has a parent and belongs to the host. Only a layout that
    // was never installed is deleted here.
    if (m_layoutGuard && !m_layoutGuard->parent())
        pickerlists::DeleteUninstalledLayout(m_layoutGuard);
}

void SelectDocumentsWidget::initializeMode()
{
    // Include, Include All, Add, Add All, Remove, Remove All.
    QPushButton* const buttons[] = {m_includePushButton, m_includeAllPushButton, m_addPushButton,
                                    m_addAllPushButton,  m_removePushButton,     m_removeAllPushButton};
    // One row per mode. Each column of `enabled` matches the button at the same index in
    // `buttons`.
    const struct
    {
        int mode;
        // For example, modeFolders keeps Include as it is, turns Include All on and turns Add and
        // Add All off.
        Switch enabled[6];
    } table[] = {
        {modeStart, {Off, Off, Off, Off, Off, Off}},
        {modeNoFolders, {Off, Off, Keep, Keep, Keep, Keep}},
        {modeFolders, {Keep, On, Off, Off, Keep, Keep}},
        {modeNoFolderItemSelected, {Off, Keep, Keep, Keep, Keep, Keep}},
        {modeFolderItemSelected, {On, Keep, Keep, Keep, Keep, Keep}},
        {modeFoldersIncluded, {Off, Keep, Keep, Keep, Keep, Keep}},
        {modeAllFoldersIncluded, {Off, Off, Keep, Keep, Keep, Keep}},
        {modeNoUnselectedDocuments, {Keep, Keep, Off, Off, Keep, Keep}},
        {modeUnselectedDocuments, {Keep, Keep, Off, On, Keep, Keep}},
        {modeNoUnselectedDocumentItemSelected, {Keep, Keep, Off, Keep, Keep, Keep}},
        {modeUnselectedDocumentItemSelected, {Keep, Keep, On, Keep, Keep, Keep}},
        {modeNoSelectedDocuments, {Keep, Keep, Keep, Keep, Off, Off}},
        {modeSelectedDocuments, {Keep, Keep, Keep, Keep, Keep, On}},
        {modeNoSelectedDocumentItemSelected, {Keep, Keep, Keep, Keep, Off, Keep}},
        {modeSelectedDocumentItemSelected, {Keep, Keep, Keep, Keep, On, Keep}},
    };
    for (const auto& row : table) {
        for (int column = 0; column < 6; ++column) {
            // Only On and Off are registered, each as an "enabled" value to apply when the mode is
            // entered; Keep registers nothing.
            if (row.enabled[column] != Keep)
                m_mode->registerProp(row.mode, Mode::Entering, buttons[column], "enabled",
                                     QVariant(row.enabled[column] == On));
        }
    }

    // Emitting setMode drives the Mode object. The dialog listens to the same signal to switch Ok.
    connect(this, &SelectDocumentsWidget::setMode, m_mode, &Mode::setMode);
    connect(m_mode, &Mode::enterMode, this, &SelectDocumentsWidget::enterMode);
    connect(m_mode, &Mode::leaveMode, this, &SelectDocumentsWidget::leaveMode);
    emit setMode(modeStart);
}

void SelectDocumentsWidget::initializeWindow()
{
    // With MultiSelection a click toggles one entry without needing modifier keys, which Include,
    // Add and Remove rely on to act on several entries at once.
    for (QListWidget* list : {m_foldersListWidget, m_unselectedDocumentsListWidget, m_selectedDocumentsListWidget}) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setSortingEnabled(true);
    }
    m_undoToolButton->setArrowType(Qt::LeftArrow);
    m_redoToolButton->setArrowType(Qt::RightArrow);
    m_homeToolButton->setIcon(QIcon(QStringLiteral(":icons/32x32/home.png")));
    m_includePushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/folder_right.png")));
    m_includeAllPushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/folders_right.png")));
    m_addPushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/document_empty_add.png")));
    m_addAllPushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/documents_empty_add.png")));
    m_removePushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/document_empty_delete.png")));
    m_removeAllPushButton->setIcon(QIcon(QStringLiteral(":icons/32x32/documents_empty_delete.png")));

    connect(m_undoToolButton, &QToolButton::clicked, this, &SelectDocumentsWidget::undoSelectFolder);
    connect(m_homeToolButton, &QToolButton::clicked, this, &SelectDocumentsWidget::selectHomeFolder);
    connect(m_redoToolButton, &QToolButton::clicked, this, &SelectDocumentsWidget::redoSelectFolder);
    connect(m_includePushButton, &QPushButton::clicked, this, &SelectDocumentsWidget::include);
    connect(m_includeAllPushButton, &QPushButton::clicked, this, &SelectDocumentsWidget::includeAll);
    connect(m_addPushButton, &QPushButton::clicked, this, &SelectDocumentsWidget::add);
    connect(m_addAllPushButton, &QPushButton::clicked, this, &SelectDocumentsWidget::addAll);
    connect(m_removePushButton, &QPushButton::clicked, this, &SelectDocumentsWidget::remove);
    connect(m_removeAllPushButton, &QPushButton::clicked, this, &SelectDocumentsWidget::removeAll);
    connect(m_listingBar, &OutOfDateBar::refreshRequested, this, &SelectDocumentsWidget::relist);
    connect(m_foldersListWidget, &QListWidget::itemDoubleClicked, this,
            &SelectDocumentsWidget::folderItemDoubleClicked);
    connect(m_foldersListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectDocumentsWidget::foldersListWidgetItemSelectionChanged);
    connect(m_unselectedDocumentsListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectDocumentsWidget::unselectedDocumentsListWidgetItemSelectionChanged);
    connect(m_selectedDocumentsListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectDocumentsWidget::selectedDocumentsListWidgetItemSelectionChanged);
}

void SelectDocumentsWidget::initializeLayout()
{
    QHBoxLayout* navigationLayout = new QHBoxLayout;
    // Three stretches on each side and one between the buttons centre the three navigation buttons
    // and space them evenly.
    for (int i = 0; i < 3; ++i)
        navigationLayout->addStretch();
    navigationLayout->addWidget(m_undoToolButton);
    navigationLayout->addStretch();
    navigationLayout->addWidget(m_homeToolButton);
    navigationLayout->addStretch();
    navigationLayout->addWidget(m_redoToolButton);
    for (int i = 0; i < 3; ++i)
        navigationLayout->addStretch();

    QHBoxLayout* includeLayout = new QHBoxLayout;
    includeLayout->addWidget(m_includePushButton);
    includeLayout->addWidget(m_includeAllPushButton);

    QVBoxLayout* foldersLayout = new QVBoxLayout;
    foldersLayout->addLayout(navigationLayout);
    foldersLayout->addWidget(m_foldersListWidget);
    foldersLayout->addLayout(includeLayout);

    // A spacer as tall as the navigation buttons keeps the three lists level.
    // It is hidden but keeps its place: a style sheet's "transparent" paints
    // the button as a black square on X11.
    const auto headingRow = [](QLabel* label) {
        QToolButton* spacer = new QToolButton;
        spacer->setEnabled(false);
        QSizePolicy policy = spacer->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        spacer->setSizePolicy(policy);
        spacer->hide();
        QHBoxLayout* row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(spacer);
        return row;
    };

    QHBoxLayout* addLayout = new QHBoxLayout;
    addLayout->addWidget(m_addPushButton);
    addLayout->addWidget(m_addAllPushButton);

    QVBoxLayout* unselectedLayout = new QVBoxLayout;
    unselectedLayout->addLayout(headingRow(m_unselectedDocumentsLabel));
    unselectedLayout->addWidget(m_unselectedDocumentsListWidget);
    unselectedLayout->addLayout(addLayout);

    QHBoxLayout* removeLayout = new QHBoxLayout;
    removeLayout->addWidget(m_removePushButton);
    removeLayout->addWidget(m_removeAllPushButton);

    QVBoxLayout* selectedLayout = new QVBoxLayout;
    selectedLayout->addLayout(headingRow(m_selectedDocumentsLabel));
    selectedLayout->addWidget(m_selectedDocumentsListWidget);
    selectedLayout->addLayout(removeLayout);

    QHBoxLayout* columns = new QHBoxLayout;
    columns->addLayout(foldersLayout);
    columns->addLayout(unselectedLayout);
    columns->addLayout(selectedLayout);
    m_layout->addLayout(columns);
    // The out-of-date bar spans the full width below the three columns.
    m_layout->addWidget(m_listingBar);
}

QLayout* SelectDocumentsWidget::getLayout()
{
    // After a host adds this layout, the host owns it and the destructor leaves it alone.
    return m_layout;
}

void SelectDocumentsWidget::setUserId(int userId)
{
    if (m_userId != userId)
        m_userId = userId;
}

void SelectDocumentsWidget::addExcludedDocument(int documentId)
{
    // The whole set is sent with every later document request from includeFolder.
    m_excludedDocumentIds.insert(documentId);
}

void SelectDocumentsWidget::addDocument(const kvis::data::Document& document)
{
    // A document whose id is already among the chosen ones is ignored, and in that case no mode is
    // emitted.
    if (isDocumentAdded(document))
        return;
    AppendDocumentItem(m_selectedDocumentsListWidget, document);
    // modeSelectedDocuments enables Remove All, and the dialog enables Ok.
    emit setMode(modeSelectedDocuments);
}

kvis::data::Documents SelectDocumentsWidget::selectedDocuments() const
{
    kvis::data::Documents documents;
    // The records are copied in the order the rows currently stand in the chosen list.
    for (int row = 0; row < m_selectedDocumentsListWidget->count(); ++row)
        *documents.add_document() = DocumentOf(m_selectedDocumentsListWidget->item(row));
    return documents;
}

QList<QListWidgetItem*> SelectDocumentsWidget::selectedItems() const
{
    // Gathers every entry of the chosen list, highlighted or not. The list keeps ownership of the
    // items.
    QList<QListWidgetItem*> items;
    for (int row = 0; row < m_selectedDocumentsListWidget->count(); ++row)
        items << m_selectedDocumentsListWidget->item(row);
    return items;
}

void SelectDocumentsWidget::clear()
{
    // The chosen list and the undo and redo stacks are left untouched.
    m_unselectedDocumentsListWidget->clear();
    m_foldersListWidget->clear();
}

void SelectDocumentsWidget::undoSelectFolder()
{
    // The last undo entry is the folder on show, so going back needs two entries. For example,
    // with [home, A, B] shown at B, A is listed again, undo becomes [home, A] and redo becomes
    // [B].
    if (m_undoFolderIds.size() < 2)
        return;
    const int currentFolderId = m_undoFolderIds.takeLast();
    const int previousFolderId = m_undoFolderIds.takeLast();
    // On success, selectFolder has already pushed the previous folder back onto the undo stack.
    if (selectFolder(previousFolderId)) {
        m_redoFolderIds.append(currentFolderId);
        return;
    }
    // Still in the current folder: the way back stays as it was.
    m_undoFolderIds << previousFolderId << currentFolderId;
}

void SelectDocumentsWidget::selectHomeFolder()
{
    init();
}

void SelectDocumentsWidget::redoSelectFolder()
{
    if (m_redoFolderIds.isEmpty())
        return;
    // On success, selectFolder pushes this folder onto undo, so it moves from redo to undo.
    const int nextFolderId = m_redoFolderIds.takeLast();
    if (!selectFolder(nextFolderId))
        m_redoFolderIds.append(nextFolderId);
}

void SelectDocumentsWidget::relist()
{
    // An empty undo stack means nothing has been listed yet, so the home folder is listed instead.
    if (m_undoFolderIds.isEmpty()) {
        init();
        return;
    }
    // The current folder is taken off because selectFolder pushes it again on success. A
    // successful relist empties the candidate list, as any folder change does.
    const int currentFolderId = m_undoFolderIds.takeLast();
    if (!selectFolder(currentFolderId))
        m_undoFolderIds.append(currentFolderId);
}

void SelectDocumentsWidget::foldersListWidgetItemSelectionChanged()
{
    // These modes switch only Include, following whether any folder is highlighted.
    emit setMode(m_foldersListWidget->selectedItems().isEmpty() ? modeNoFolderItemSelected
                                                                : modeFolderItemSelected);
}

void SelectDocumentsWidget::unselectedDocumentsListWidgetItemSelectionChanged()
{
    emit setMode(m_unselectedDocumentsListWidget->selectedItems().isEmpty() ? modeNoUnselectedDocumentItemSelected
                                                                            : modeUnselectedDocumentItemSelected);
}

void SelectDocumentsWidget::selectedDocumentsListWidgetItemSelectionChanged()
{
    emit setMode(m_selectedDocumentsListWidget->selectedItems().isEmpty() ? modeNoSelectedDocumentItemSelected
                                                                          : modeSelectedDocumentItemSelected);
}

void SelectDocumentsWidget::include()
{
    const QList<QListWidgetItem*> items = m_foldersListWidget->selectedItems();
    if (items.isEmpty())
        return;
    QList<QListWidgetItem*> included;
    for (QListWidgetItem* item : items) {
        // selectFolder stored each folder record in FolderDataRole.
        if (includeFolder(item->data(FolderDataRole).value<kvis::data::Folder>()))
            included.append(item);
    }
    // An included folder leaves the list until the next listing; one whose
    // documents could not be read stays, to be included again.
    pickerlists::DeleteItems(m_foldersListWidget, included);
    // modeFoldersIncluded turns Include off. When no folders remain, modeAllFoldersIncluded turns
    // Include All off as well.
    emit setMode(m_foldersListWidget->count() > 0 ? modeFoldersIncluded : modeAllFoldersIncluded);
    if (included.size() < items.size())
        emit setMode(modeFolderItemSelected); // the ones left stay highlighted
    // Add All follows whether any candidates are now listed.
    emit setMode(m_unselectedDocumentsListWidget->count() > 0 ? modeUnselectedDocuments : modeNoUnselectedDocuments);
}

void SelectDocumentsWidget::includeAll()
{
    // selectAll fires itemSelectionChanged before include runs, so Include is enabled first.
    m_foldersListWidget->selectAll();
    include();
}

void SelectDocumentsWidget::add()
{
    const QList<QListWidgetItem*> items = m_unselectedDocumentsListWidget->selectedItems();
    if (items.isEmpty())
        return;
    // The earlier count shows afterwards whether any document was actually appended.
    const int selectedCount = m_selectedDocumentsListWidget->count();
    // What addDocument does for each document, with the selected ids looked
    // up once.
    QSet<int> added = DocumentIdsOf(m_selectedDocumentsListWidget);
    for (const QListWidgetItem* item : items) {
        const kvis::data::Document document = DocumentOf(item);
        // This skips documents that were already chosen and also repeats among the highlighted
        // entries.
        if (added.contains(document.document_id()))
            continue;
        added.insert(document.document_id());
        AppendDocumentItem(m_selectedDocumentsListWidget, document);
        emit setMode(modeSelectedDocuments);
    }
    // Every highlighted entry leaves the candidate list, including one whose document was already
    // chosen.
    pickerlists::DeleteItems(m_unselectedDocumentsListWidget, items);
    // Add goes off either way, and Add All goes off too when no candidates remain.
    emit setMode(m_unselectedDocumentsListWidget->count() > 0 ? modeNoUnselectedDocumentItemSelected
                                                              : modeNoUnselectedDocuments);
    // This emit happens only when the chosen list grew.
    if (m_selectedDocumentsListWidget->count() > selectedCount)
        emit setMode(modeSelectedDocuments);
}

void SelectDocumentsWidget::addAll()
{
    m_unselectedDocumentsListWidget->selectAll();
    add();
}

void SelectDocumentsWidget::remove()
{
    const QList<QListWidgetItem*> items = m_selectedDocumentsListWidget->selectedItems();
    if (items.isEmpty())
        return;
    const int unselectedCount = m_unselectedDocumentsListWidget->count();
    // Each removed document goes back to the candidate list without any duplicate check.
    for (const QListWidgetItem* item : items)
        includeDocument(DocumentOf(item));
    pickerlists::DeleteItems(m_selectedDocumentsListWidget, items);
    // Remove goes off; when the chosen list is emptied, Remove All and the dialog's Ok go off too.
    emit setMode(m_selectedDocumentsListWidget->count() > 0 ? modeNoSelectedDocumentItemSelected
                                                            : modeNoSelectedDocuments);
    if (m_unselectedDocumentsListWidget->count() > unselectedCount)
        emit setMode(modeUnselectedDocuments);
}

void SelectDocumentsWidget::removeAll()
{
    m_selectedDocumentsListWidget->selectAll();
    remove();
}

void SelectDocumentsWidget::init()
{
    const int homeFolderId = LoggedOnUser().user_folder_id();
    // The stacks are emptied first so that, on success, the home folder is the only undo entry and
    // no redo remains.
    const QList<int> undoFolderIds = std::exchange(m_undoFolderIds, {});
    const QList<int> redoFolderIds = std::exchange(m_redoFolderIds, {});
    if (!selectFolder(homeFolderId)) {
        // Still where it was: neither the way there nor the home documents
        // belong to what is shown.
        m_undoFolderIds = undoFolderIds;
        m_redoFolderIds = redoFolderIds;
        return;
    }
    kvis::data::Folder homeFolder;
    homeFolder.set_folder_id(homeFolderId);
    // A folder record carrying only the id is enough for the request. The home folder's own
    // documents join the candidates, and a failure here only marks the bar.
    includeFolder(homeFolder);
}

void SelectDocumentsWidget::folderItemDoubleClicked(QListWidgetItem* item)
{
    // A double-click reports no item when nothing is under the pointer.
    if (!item)
        return;
    // If the read fails, the current listing stays and only the bar is marked.
    selectFolder(item->data(FolderDataRole).value<kvis::data::Folder>().folder_id());
}

void SelectDocumentsWidget::enterMode(int mode)
{
    // Moving focus onto the new folder list lets the keyboard pick a folder straight away.
    if (mode == modeFolders)
        m_foldersListWidget->setFocus(Qt::OtherFocusReason);
}

void SelectDocumentsWidget::leaveMode(int mode)
{
    Q_UNUSED(mode);
}

bool SelectDocumentsWidget::selectFolder(int folderId)
{
    kvis::data::SelectFolderRequest request;
    // The request asks for the children of folderId.
    request.set_folder_parent_id(folderId);
    data::ArenaReply<kvis::data::SelectFolderReply> reply;
    // Any outcome other than Read counts as failure, and the lists stay as they were.
    if (reads::ReadOffBus(common::op::SELECT_FOLDER, common::tag::DEFAULT, request, reply) != reads::Outcome::Read) {
        // A refused or lost listing is no empty folder.
        m_listingBar->markOutOfDate();
        return false;
    }
    // On success, both the folder list and the candidate list are emptied before refilling; the
    // chosen list is untouched.
    m_listingBar->markRead();
    m_unselectedDocumentsListWidget->clear();
    m_foldersListWidget->clear();
    for (const kvis::data::Folder& folder : reply->folder()) {
        QListWidgetItem* item = new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/folder.png")),
                                                    QString::fromStdString(folder.folder_name()), nullptr, FolderItem);
        item->setData(FolderDataRole, QVariant::fromValue(folder));
        m_foldersListWidget->addItem(item);
    }
    // The folder is pushed only after a successful listing, so the top of the undo stack is always
    // the folder on show.
    m_undoFolderIds.append(folderId);
    // modeFolders enables Include All and disables Add and Add All; modeNoFolders disables Include
    // and Include All.
    emit setMode(m_foldersListWidget->count() > 0 ? modeFolders : modeNoFolders);
    return true;
}

bool SelectDocumentsWidget::includeFolder(const kvis::data::Folder& folder)
{
    kvis::data::SelectDocumentRequest request;
    request.set_document_folder_id(folder.folder_id());
    // The excluded ids go out with the request, and the reply is not filtered against them here.
    for (const int documentId : m_excludedDocumentIds)
        request.add_exclude_document_id(documentId);
    data::ArenaReply<kvis::data::SelectDocumentReply> reply;
    if (reads::ReadOffBus(common::op::SELECT_DOCUMENT, common::tag::DEFAULT, request, reply) != reads::Outcome::Read) {
        m_listingBar->markOutOfDate();
        return false;
    }
    // What testing isDocumentAdded for each document gives, without walking
    // the selected list for every one of a long listing.
    const QSet<int> added = DocumentIdsOf(m_selectedDocumentsListWidget);
    for (const kvis::data::Document& document : reply->document()) {
        // Only ids already chosen are skipped; the candidate list is not checked for duplicates.
        if (!added.contains(document.document_id()))
            includeDocument(document);
    }
    // An empty reply still counts as success, so the folder leaves the folder list.
    return true;
}

void SelectDocumentsWidget::includeDocument(const kvis::data::Document& document)
{
    // This appends without checking whether the document is already there.
    AppendDocumentItem(m_unselectedDocumentsListWidget, document);
}

bool SelectDocumentsWidget::isDocumentAdded(const kvis::data::Document& document) const
{
    return ContainsDocumentListWidgetItem(m_selectedDocumentsListWidget, document);
}

bool SelectDocumentsWidget::isDocumentIncluded(const kvis::data::Document& document) const
{
    // A linear scan of the candidate list, compared by id.
    return ContainsDocumentListWidgetItem(m_unselectedDocumentsListWidget, document);
}
