#include "folderkeyringview.h"


#include <QAction>
#include <QIcon>
#include <QList>
#include <QMenu>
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
#include "settings.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"

namespace {

constexpr common::Opcode INSERT_FOLDER_KEY = 24;
constexpr common::Opcode UPDATE_FOLDER_KEY = 55;
constexpr common::Opcode DELETE_FOLDER_KEY = 9;

// The edited descriptor differs from the saved one.
bool Modified(QTreeWidgetItem* item)
{
    return GetFolderKey(item).folder_key_security_descriptor()
           != GetFolderKeyBase(item).folder_key_security_descriptor();
}

// A folder key delete has no reply message of its own: the error pair
// decides, and a payload of the status shape must carry no SQL error.
bool DeleteConfirmed(common::Ercode majorErcode, common::Ercode minorErcode, const std::string& reply)
{
    if (majorErcode != 0 || minorErcode != 0)
        return false;
    kvis::data::DeleteDocumentKeyReply status;
    return !status.ParseFromString(reply) || status.sql_diag_rec().sqlc() == 0;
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

void FolderKeyringView::receiveReply(const common::Opcode majorOpcode,
                                       const common::Opcode minorOpcode,
                                       const std::string& request,
                                       const common::Ercode majorErcode,
                                       const common::Ercode minorErcode, const std::string& reply)
{
    if (minorOpcode != ChangeMinor)
        return;
    switch (majorOpcode) {
    case INSERT_FOLDER_KEY: {
        kvis::data::InsertFolderKeyRequest insert;
        if (!insert.ParseFromString(request)
            || FolderKeyReader(insert.folder_key()).folderId() != m_folderId)
            return;
        if (reportChange(serverMadeChange<kvis::data::InsertFolderKeyReply>(majorErcode, minorErcode, reply),
                         tr("InsertFolderKeyRefused")))
            emit addFolderKey(insert.folder_key());
        break;
    }
    case UPDATE_FOLDER_KEY: {
        kvis::data::UpdateFolderKeyRequest update;
        if (!update.ParseFromString(request)
            || FolderKeyReader(update.folder_key()).folderId() != m_folderId)
            return;
        if (reportChange(serverMadeChange<kvis::data::UpdateFolderKeyReply>(majorErcode, minorErcode, reply),
                         tr("UpdateFolderKeyRefused")))
            emit updateFolderKey(update.folder_key());
        break;
    }
    case DELETE_FOLDER_KEY: {
        kvis::data::DeleteFolderKeyRequest deletion;
        if (!deletion.ParseFromString(request) || deletion.folder_key_folder_id() != m_folderId)
            return;
        if (reportChange(DeleteConfirmed(majorErcode, minorErcode, reply),
                         tr("DeleteFolderKeyRefused")))
            emit deleteFolderKey(deletion.folder_key_user_id());
        break;
    }
    default:
        break;
    }
}

void FolderKeyringView::newKey()
{
    QList<kvis::data::FolderKey> keys;
    if (!KeyringWizardFactory::current().createFolderKeys(this, m_folderId, m_folderName, keys))
        return;
    for (const kvis::data::FolderKey& key : keys) {
        kvis::data::InsertFolderKeyRequest insert;
        *insert.mutable_folder_key() = key;
        sendChange(INSERT_FOLDER_KEY, insert);
    }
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
    kvis::data::UpdateFolderKeyRequest update;
    *update.mutable_folder_key() = GetFolderKey(keyItem);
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
