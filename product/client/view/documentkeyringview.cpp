#include "documentkeyringview.h"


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
#include "deletedocumentkeyrequest3.pb.h"
#include "documentkeyreader.h"
#include "documentkeyringpanetreewidget.h"
#include "documentkeywriter.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "keyringedits.h"
#include "keyringtree.h"
#include "keyringwizardfactory.h"
#include "metatypes.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "settings.h"
#include "sharedicon.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "waitcursor.h"
#include "offbusexchange.h"

namespace {

constexpr common::Opcode INSERT_DOCUMENT_KEY = 21;
constexpr common::Opcode UPDATE_DOCUMENT_KEY = 52;
constexpr common::Opcode DELETE_DOCUMENT_KEY = 6;
constexpr common::Opcode SELECT_DOCUMENT_KEY = 36;
constexpr common::Opcode SELECT_KEYRING_MINOR = -34;

// The edited descriptor differs from the saved one.
bool Modified(QTreeWidgetItem* item)
{
    return GetDocumentKey(item).document_key_security_descriptor()
           != GetDocumentKeyBase(item).document_key_security_descriptor();
}

QString UserName(const kvis::data::DocumentKey& key)
{
    return QString::fromStdString(DocumentKeyReader(key).userDisplayName());
}

} // namespace

DocumentKeyringView::DocumentKeyringView(int documentId, const QString& documentName,
                                         QWidget* parent)
    : KeyringView(parent),
      m_documentId(documentId),
      m_documentName(documentName),
      m_pane(new DocumentKeyringPaneTreeWidget(this)),
      m_setRevisionAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/document_empty_clock_back.png")),
                                      tr("SetRevision"), this))
{
    m_pane->setObjectName(QStringLiteral("documentKeyringPane"));
    setKeyPane(m_pane, QStringLiteral("%1 Document Keyring").arg(m_documentName));
    m_newAction->setText(tr("New"));
    m_newAction->setStatusTip(tr("NewStatusTip"));
    m_newAction->setToolTip(tr("NewToolTip"));
    m_setRevisionAction->setObjectName(QStringLiteral("setRevisionAction"));
    m_editMenu->addAction(m_setRevisionAction);
    connect(m_setRevisionAction, &QAction::triggered, this, &DocumentKeyringView::setRevision);

    KeyringView::initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeDocumentKeyringPaneTreeWidget();
}

DocumentKeyringView::~DocumentKeyringView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

int DocumentKeyringView::getDocumentId() const
{
    return m_documentId;
}

QString DocumentKeyringView::getDocumentName() const
{
    return m_documentName;
}

void DocumentKeyringView::initializeEditMenu()
{
    KeyringView::initializeEditMenu();
    m_setRevisionAction->setIconVisibleInMenu(true);
    m_setRevisionAction->setToolTip(tr("SetRevisionToolTip"));
    m_setRevisionAction->setStatusTip(tr("SetRevisionStatusTip"));
    m_editMenu->removeAction(m_setRevisionAction);
    m_editMenu->insertAction(m_setActiveHoursAction, m_setRevisionAction);
}

void DocumentKeyringView::initializeStandardToolBar()
{
    KeyringView::initializeStandardToolBar();
    m_standardToolBar->insertAction(m_setActiveHoursAction, m_setRevisionAction);
}

void DocumentKeyringView::initializeDocumentKeyringPaneTreeWidget()
{
    connect(this, &DocumentKeyringView::addDocumentKey, m_pane,
            &DocumentKeyringPaneTreeWidget::addDocumentKey);
    connect(this, &DocumentKeyringView::updateDocumentKey, m_pane,
            &DocumentKeyringPaneTreeWidget::updateDocumentKey);
    connect(this, &DocumentKeyringView::revertDocumentKey, m_pane,
            &DocumentKeyringPaneTreeWidget::revertDocumentKey);
    connect(this, &DocumentKeyringView::deleteDocumentKey, m_pane,
            &DocumentKeyringPaneTreeWidget::deleteDocumentKey);
    connectViewActions(m_pane);
}

bool DocumentKeyringView::rereadKey(int userId)
{
    utils::WaitCursor waitCursor(true);
    kvis::data::SelectDocumentKeyRequest select;
    select.set_document_key_document_id(m_documentId);
    select.set_document_key_document_name(m_documentName.toStdString());
    kvis::data::SelectDocumentKeyReply reply;
    int majorErcode = 0;
    int minorErcode = 0;
    if (!OffBusExchange::Exchange(SELECT_DOCUMENT_KEY, SELECT_KEYRING_MINOR, select, reply, majorErcode,
                                       minorErcode)
        || majorErcode != 0 || minorErcode != 0 || reply.sql_diag_rec().sqlc() != 0)
        return false;
    for (const kvis::data::DocumentKey& key : reply.document_key()) {
        if (DocumentKeyReader(key).userId() != userId)
            continue;
        // The row shows the key as the server holds it, added when it is new.
        // The row shows the key as the server holds it, added when it is new;
        // an edit the server does not hold stays in the row, unsaved.
        QTreeWidgetItem* row = m_pane->keyItemOf(userId);
        if (row == nullptr)
            emit addDocumentKey(key);
        else if (GetDocumentKey(row).document_key_security_descriptor() == key.document_key_security_descriptor()
                 || !Modified(row))
            emit updateDocumentKey(key);
        return true;
    }
    emit deleteDocumentKey(userId);
    return true;
}

void DocumentKeyringView::receiveReply(const common::Opcode majorOpcode,
                                       const common::Opcode minorOpcode,
                                       const std::string& request,
                                       const common::Ercode majorErcode,
                                       const common::Ercode minorErcode, const std::string& reply)
{
    if (minorOpcode != ChangeMinor)
        return;
    using changes::Outcome;
    switch (majorOpcode) {
    case INSERT_DOCUMENT_KEY: {
        kvis::data::InsertDocumentKeyRequest insert;
        if (!insert.ParseFromString(request)
            || DocumentKeyReader(insert.document_key()).documentId() != m_documentId)
            return;
        const Outcome outcome =
            changes::Judge<kvis::data::InsertDocumentKeyReply>(majorErcode, minorErcode, reply);
        if (outcome == Outcome::Made)
            emit addDocumentKey(insert.document_key());
        const bool reread =
            outcome == Outcome::Unknown && rereadKey(DocumentKeyReader(insert.document_key()).userId());
        reportOutcome(outcome, tr("InsertDocumentKeyRefused"), reread);
        break;
    }
    case UPDATE_DOCUMENT_KEY: {
        kvis::data::UpdateDocumentKeyRequest update;
        if (!update.ParseFromString(request)
            || DocumentKeyReader(update.document_key()).documentId() != m_documentId)
            return;
        const int userId = update.document_key().document_key_user().user_id();
        const Outcome outcome =
            changes::Judge<kvis::data::UpdateDocumentKeyReply>(majorErcode, minorErcode, reply);
        // The update carries only what changed: the row's edited key is what
        // the server now holds.
        if (outcome == Outcome::Made) {
            if (QTreeWidgetItem* row = m_pane->keyItemOf(userId))
                emit updateDocumentKey(GetDocumentKey(row));
        }
        const bool reread = outcome == Outcome::Unknown && rereadKey(userId);
        reportOutcome(outcome, tr("UpdateDocumentKeyRefused"), reread);
        break;
    }
    case DELETE_DOCUMENT_KEY: {
        kvis::data::DeleteDocumentKeyRequest deletion;
        if (!deletion.ParseFromString(request) || deletion.document_key_document_id() != m_documentId)
            return;
        const Outcome outcome =
            changes::Judge<kvis::data::DeleteDocumentKeyReply>(majorErcode, minorErcode, reply);
        if (outcome == Outcome::Made)
            emit deleteDocumentKey(deletion.document_key_user_id());
        const bool reread = outcome == Outcome::Unknown && rereadKey(deletion.document_key_user_id());
        reportOutcome(outcome, tr("DeleteDocumentKeyRefused"), reread);
        break;
    }
    default:
        break;
    }
}

void DocumentKeyringView::newKey()
{
    QPointer<DocumentKeyringView> self(this);
    // Called at each Finish: the wizard stays, with its choices, until every
    // chosen holder has a key the server made.
    KeyringWizardFactory::current().createDocumentKeys(
        this, m_documentId, m_documentName, [this, self](const QList<kvis::data::DocumentKey>& keys) {
            bool allMade = true;
            for (const kvis::data::DocumentKey& key : keys) {
                if (!self)
                    return true;
                const int userId = DocumentKeyReader(key).userId();
                // Made at an earlier Finish.
                if (m_pane->keyItemOf(userId) != nullptr)
                    continue;
                kvis::data::InsertDocumentKeyRequest insert;
                *insert.mutable_document_key() = key;
                sendChange(INSERT_DOCUMENT_KEY, insert);
                if (self && m_pane->keyItemOf(userId) == nullptr)
                    allMade = false;
            }
            return allMade || !self;
        });
}

void DocumentKeyringView::setRevision()
{
    QTreeWidgetItem* keyItem = currentKeyItem();
    if (keyItem == nullptr)
        return;
    kvis::data::DocumentKey key = GetDocumentKey(keyItem);
    const DocumentKeyReader reader(key);
    KeyringWizardFactory::Revision revision;
    if (!KeyringWizardFactory::current().setRevision(this, QString::fromStdString(reader.documentName()),
                                                     UserName(key), reader.documentId(), revision))
        return;
    DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
    writer.setDocumentRevision(revision.currentRevision ? DbTimestamp::m_MaxTimestamp
                                                        : revision.revisionSysStart);
    storeAndSave(keyItem, QVariant::fromValue(key));
}


bool DocumentKeyringView::isRowModified(QTreeWidgetItem* keyItem) const
{
    return Modified(keyItem);
}

void DocumentKeyringView::saveRow(QTreeWidgetItem* keyItem)
{
    if (!IsDocumentKeyTreeWidgetItem(keyItem))
        return;
    // The key's ids and what was changed in it, nothing the listing merely
    // carried along.
    const kvis::data::DocumentKey edited = GetDocumentKey(keyItem);
    const kvis::data::DocumentKey saved = GetDocumentKeyBase(keyItem);
    kvis::data::UpdateDocumentKeyRequest update;
    kvis::data::DocumentKey& key = *update.mutable_document_key();
    key.mutable_document_key_document()->set_document_id(edited.document_key_document().document_id());
    key.mutable_document_key_user()->set_user_id(edited.document_key_user().user_id());
    *key.mutable_document_key_security_descriptor() = keyringedits::ChangedDescriptor(
        saved.document_key_security_descriptor(), edited.document_key_security_descriptor());
    if (edited.document_key_document_revision() != saved.document_key_document_revision())
        key.set_document_key_document_revision(edited.document_key_document_revision());
    sendChange(UPDATE_DOCUMENT_KEY, update);
}

void DocumentKeyringView::revertRow(QTreeWidgetItem* keyItem)
{
    emit revertDocumentKey(GetDocumentKeyBase(keyItem));
}

void DocumentKeyringView::editRow(QTreeWidgetItem* keyItem, keyringedits::Edit edit)
{
    kvis::data::DocumentKey key = GetDocumentKey(keyItem);
    DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
    if (keyringedits::Ask(edit, this, m_documentName, UserName(key), writer))
        storeAndSave(keyItem, QVariant::fromValue(key));
}

void DocumentKeyringView::deleteRow(QTreeWidgetItem* keyItem)
{
    const kvis::data::DocumentKey key = GetDocumentKey(keyItem);
    if (!confirmDeletion(tr("DeleteDocumentKeyConfirmationWindowTitle"),
                         tr("DeleteDocumentKeyConfirmation").arg(UserName(key))))
        return;
    kvis::data::DeleteDocumentKeyRequest deletion;
    deletion.set_document_key_document_id(key.document_key_document().document_id());
    deletion.set_document_key_user_id(key.document_key_user().user_id());
    sendChange(DELETE_DOCUMENT_KEY, deletion);
}
