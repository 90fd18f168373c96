#include "folderkeyringview.h"


#include <QAction>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVariant>

#include "deletedocumentkeyreply3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "folderkeyreader.h"
#include "folderkeyringpanetreewidget.h"
#include "folderkeywriter.h"
#include "insertfolderkeyreply3.pb.h"
#include "insertfolderkeyrequest3.pb.h"
#include "keyringedits.h"
#include "keyringtree.h"
#include "keyringwizardfactory.h"
#include "metatypes.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "settings.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "waitcursor.h"
#include "offbusexchange.h"

namespace {

constexpr common::Opcode INSERT_FOLDER_KEY = 24;
constexpr common::Opcode UPDATE_FOLDER_KEY = 55;
constexpr common::Opcode DELETE_FOLDER_KEY = 9;
constexpr common::Opcode SELECT_FOLDER_KEY = 39;
constexpr common::Opcode SELECT_KEYRING_MINOR = -37;

// The edited descriptor differs from the saved one.
bool Modified(QTreeWidgetItem* item)
{
    return GetFolderKey(item).folder_key_security_descriptor()
           != GetFolderKeyBase(item).folder_key_security_descriptor();
}

QString UserName(const kvis::data::FolderKey& key)
{
    return QString::fromStdString(FolderKeyReader(key).userDisplayName());
}

} // namespace

FolderKeyringView::FolderKeyringView(int folderId, const QString& folderName,
                                         QWidget* parent)
    : KeyringView(parent),
      m_folderId(folderId),
      m_folderName(folderName),
      m_pane(new FolderKeyringPaneTreeWidget(this))
{
    m_pane->setObjectName(QStringLiteral("folderKeyringPane"));
    setKeyPane(m_pane, QStringLiteral("%1 Folder Keyring").arg(m_folderName));
    m_newAction->setText(tr("New"));
    m_newAction->setStatusTip(tr("NewStatusTip"));
    m_newAction->setToolTip(tr("NewToolTip"));

    KeyringView::initializeFileMenu();
    KeyringView::initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    KeyringView::initializeStandardToolBar();
    initializeFolderKeyringPaneTreeWidget();
}

FolderKeyringView::~FolderKeyringView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

int FolderKeyringView::getFolderId() const
{
    return m_folderId;
}

QString FolderKeyringView::getFolderName() const
{
    return m_folderName;
}

void FolderKeyringView::initializeFolderKeyringPaneTreeWidget()
{
    connect(this, &FolderKeyringView::addFolderKey, m_pane,
            &FolderKeyringPaneTreeWidget::addFolderKey);
    connect(this, &FolderKeyringView::updateFolderKey, m_pane,
            &FolderKeyringPaneTreeWidget::updateFolderKey);
    connect(this, &FolderKeyringView::revertFolderKey, m_pane,
            &FolderKeyringPaneTreeWidget::revertFolderKey);
    connect(this, &FolderKeyringView::deleteFolderKey, m_pane,
            &FolderKeyringPaneTreeWidget::deleteFolderKey);
    connectViewActions(m_pane);
}

bool FolderKeyringView::rereadKey(int userId)
{
    utils::WaitCursor waitCursor(true);
    kvis::data::SelectFolderKeyRequest select;
    select.set_folder_key_folder_id(m_folderId);
    select.set_folder_key_folder_name(m_folderName.toStdString());
    kvis::data::SelectFolderKeyReply reply;
    int majorErcode = 0;
    int minorErcode = 0;
    if (!OffBusExchange::Exchange(SELECT_FOLDER_KEY, SELECT_KEYRING_MINOR, select, reply, majorErcode,
                                       minorErcode)
        || majorErcode != 0 || minorErcode != 0 || reply.sql_diag_rec().sqlc() != 0)
        return false;
    for (const kvis::data::FolderKey& key : reply.folder_key()) {
        if (FolderKeyReader(key).userId() != userId)
            continue;
        // The row shows the key as the server holds it, added when it is new;
        // an edit the server does not hold stays in the row, unsaved.
        QTreeWidgetItem* row = m_pane->keyItemOf(userId);
        if (row == nullptr)
            emit addFolderKey(key);
        else if (GetFolderKey(row).folder_key_security_descriptor() == key.folder_key_security_descriptor()
                 || !Modified(row))
            emit updateFolderKey(key);
        return true;
    }
    emit deleteFolderKey(userId);
    return true;
}

void FolderKeyringView::receiveReply(const common::Opcode majorOpcode,
                                       const common::Opcode minorOpcode,
                                       const std::string& request,
                                       const common::Ercode majorErcode,
                                       const common::Ercode minorErcode, const std::string& reply)
{
    if (minorOpcode != ChangeMinor)
        return;
    using changes::Outcome;
    switch (majorOpcode) {
    case INSERT_FOLDER_KEY: {
        kvis::data::InsertFolderKeyRequest insert;
        if (!insert.ParseFromString(request)
            || FolderKeyReader(insert.folder_key()).folderId() != m_folderId)
            return;
        const Outcome outcome = changes::Judge<kvis::data::InsertFolderKeyReply>(majorErcode, minorErcode, reply);
        if (outcome == Outcome::Made)
            emit addFolderKey(insert.folder_key());
        const bool reread =
            outcome == Outcome::Unknown && rereadKey(FolderKeyReader(insert.folder_key()).userId());
        reportOutcome(outcome, tr("InsertFolderKeyRefused"), reread);
        break;
    }
    case UPDATE_FOLDER_KEY: {
        kvis::data::UpdateFolderKeyRequest update;
        if (!update.ParseFromString(request)
            || FolderKeyReader(update.folder_key()).folderId() != m_folderId)
            return;
        const int userId = update.folder_key().folder_key_user().user_id();
        const Outcome outcome = changes::Judge<kvis::data::UpdateFolderKeyReply>(majorErcode, minorErcode, reply);
        // The update carries only what changed: the row's edited key is what
        // the server now holds.
        if (outcome == Outcome::Made) {
            if (QTreeWidgetItem* row = m_pane->keyItemOf(userId))
                emit updateFolderKey(GetFolderKey(row));
        }
        const bool reread = outcome == Outcome::Unknown && rereadKey(userId);
        reportOutcome(outcome, tr("UpdateFolderKeyRefused"), reread);
        break;
    }
    case DELETE_FOLDER_KEY: {
        kvis::data::DeleteFolderKeyRequest deletion;
        if (!deletion.ParseFromString(request) || deletion.folder_key_folder_id() != m_folderId)
            return;
        // No reply message of its own: the error pair decides, and a payload
        // of the status shape must carry no SQL error.
        const Outcome outcome =
            changes::JudgeByErrorPair<kvis::data::DeleteDocumentKeyReply>(majorErcode, minorErcode, reply);
        if (outcome == Outcome::Made)
            emit deleteFolderKey(deletion.folder_key_user_id());
        const bool reread = outcome == Outcome::Unknown && rereadKey(deletion.folder_key_user_id());
        reportOutcome(outcome, tr("DeleteFolderKeyRefused"), reread);
        break;
    }
    default:
        break;
    }
}

void FolderKeyringView::newKey()
{
    QPointer<FolderKeyringView> self(this);
    // Called at each Finish: the wizard stays, with its choices, until every
    // chosen holder has a key the server made.
    KeyringWizardFactory::current().createFolderKeys(
        this, m_folderId, m_folderName, [this, self](const QList<kvis::data::FolderKey>& keys) {
            bool allMade = true;
            for (const kvis::data::FolderKey& key : keys) {
                if (!self)
                    return true;
                const int userId = FolderKeyReader(key).userId();
                // Made at an earlier Finish.
                if (m_pane->keyItemOf(userId) != nullptr)
                    continue;
                kvis::data::InsertFolderKeyRequest insert;
                *insert.mutable_folder_key() = key;
                sendChange(INSERT_FOLDER_KEY, insert);
                if (self && m_pane->keyItemOf(userId) == nullptr)
                    allMade = false;
            }
            return allMade || !self;
        });
}

bool FolderKeyringView::isRowModified(QTreeWidgetItem* keyItem) const
{
    return Modified(keyItem);
}

// Only a key that differs from its saved copy is sent.
void FolderKeyringView::saveRow(QTreeWidgetItem* keyItem)
{
    if (keyItem == nullptr || !Modified(keyItem))
        return;
    // The key's ids and what was changed in it, nothing the listing merely
    // carried along.
    const kvis::data::FolderKey edited = GetFolderKey(keyItem);
    kvis::data::UpdateFolderKeyRequest update;
    kvis::data::FolderKey& key = *update.mutable_folder_key();
    key.mutable_folder_key_folder()->set_folder_id(edited.folder_key_folder().folder_id());
    key.mutable_folder_key_user()->set_user_id(edited.folder_key_user().user_id());
    *key.mutable_folder_key_security_descriptor() = keyringedits::ChangedDescriptor(
        GetFolderKeyBase(keyItem).folder_key_security_descriptor(), edited.folder_key_security_descriptor());
    sendChange(UPDATE_FOLDER_KEY, update);
}

void FolderKeyringView::revertRow(QTreeWidgetItem* keyItem)
{
    emit revertFolderKey(GetFolderKeyBase(keyItem));
}

void FolderKeyringView::editRow(QTreeWidgetItem* keyItem, keyringedits::Edit edit)
{
    kvis::data::FolderKey key = GetFolderKey(keyItem);
    FolderKeyWriter writer(key);
    if (keyringedits::Ask(edit, this, m_folderName, UserName(key), writer))
        storeAndSave(keyItem, QVariant::fromValue(key));
}

void FolderKeyringView::deleteRow(QTreeWidgetItem* keyItem)
{
    const kvis::data::FolderKey key = GetFolderKey(keyItem);
    if (!confirmDeletion(tr("DeleteFolderKeyConfirmationWindowTitle"),
                         tr("DeleteFolderKeyConfirmation").arg(UserName(key))))
        return;
    kvis::data::DeleteFolderKeyRequest deletion;
    deletion.set_folder_key_folder_id(key.folder_key_folder().folder_id());
    deletion.set_folder_key_user_id(key.folder_key_user().user_id());
    sendChange(DELETE_FOLDER_KEY, deletion);
}
