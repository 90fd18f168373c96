/*
 * The window for one document's keyring: a RecordKeyringView over document keys, plus a
 * SetRevision action that rewrites the revision a selected key points at. The constructor creates
 * m_setRevisionAction in its initializer list, builds the pane, relabels the inherited New action,
 * and then runs the menu and toolbar initializers. The Edit menu and toolbar initializers move
 * SetRevision in front of m_setActiveHoursAction, so the action must already exist when they run.
 * setRevision reads the selected key, asks the current KeyringWizardFactory for a revision, writes
 * that revision into a copy of the key and passes it to storeAndSave.
 */
#include "documentkeyringview.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QVariant>

#include "documentkeyreader.h"
#include "documentkeyringpanetreewidget.h"
#include "documentkeywriter.h"
#include "keyringwizardfactory.h"
#include "settings.h"
#include "sharedicon.h"

// texts() is static because it is evaluated in the base initializer, before any member of this
// object exists.
DocumentKeyringView::DocumentKeyringView(int documentId, const QString& documentName,
                                         QWidget* parent)
    : RecordKeyringView(documentId, documentName, texts(), parent),
      m_setRevisionAction(new QAction(SharedIcon(QStringLiteral(":icons/32x32/document_empty_clock_back.png")),
                                      tr("SetRevision"), this))
{
    auto* pane = new DocumentKeyringPaneTreeWidget(this);
    pane->setObjectName(QStringLiteral("documentKeyringPane"));
    setPane(pane, QStringLiteral("%1 Document Keyring").arg(documentName));
    m_newAction->setText(tr("New"));
    m_newAction->setStatusTip(tr("NewStatusTip"));
    m_newAction->setToolTip(tr("NewToolTip"));
    m_setRevisionAction->setObjectName(QStringLiteral("setRevisionAction"));
    m_editMenu->addAction(m_setRevisionAction);
    connect(m_setRevisionAction, &QAction::triggered, this, &DocumentKeyringView::setRevision);

    // The qualified call runs KeyringView's File menu setup. initializeEditMenu,
    // initializeStandardToolBar and initializeDocumentKeyringPaneTreeWidget resolve to this
    // class's versions, which place SetRevision and connect the pane.
    KeyringView::initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeDocumentKeyringPaneTreeWidget();
}

DocumentKeyringView::~DocumentKeyringView()
{
    // Stores the window geometry under the class-name group as the window is destroyed.
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

DocumentKeyringView::Texts DocumentKeyringView::texts()
{
    // Supplies the refusal messages and the delete confirmation title and question that the base
    // view shows for document keys.
    Texts texts;
    texts.insertRefused = tr("InsertDocumentKeyRefused");
    texts.updateRefused = tr("UpdateDocumentKeyRefused");
    texts.deleteRefused = tr("DeleteDocumentKeyRefused");
    texts.deleteTitle = tr("DeleteDocumentKeyConfirmationWindowTitle");
    texts.deleteQuestion = tr("DeleteDocumentKeyConfirmation");
    return texts;
}

int DocumentKeyringView::getDocumentId() const
{
    return recordId();
}

QString DocumentKeyringView::getDocumentName() const
{
    return recordName();
}

void DocumentKeyringView::initializeEditMenu()
{
    KeyringView::initializeEditMenu();
    m_setRevisionAction->setIconVisibleInMenu(true);
    m_setRevisionAction->setToolTip(tr("SetRevisionToolTip"));
    m_setRevisionAction->setStatusTip(tr("SetRevisionStatusTip"));
    // Removing and reinserting moves SetRevision in front of m_setActiveHoursAction. If that
    // action is not in the menu, Qt's insertAction appends it instead.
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
    connectPane();
}

void DocumentKeyringView::setRevision()
{
    QTreeWidgetItem* keyItem = currentKeyItem();
    // With no key selected there is nothing to change.
    if (keyItem == nullptr)
        return;
    kvis::data::DocumentKey key = GetDocumentKey(keyItem);
    const DocumentKeyReader reader(key);
    KeyringWizardFactory::Revision revision;
    // A false return, for example when the user cancels, leaves the key untouched and saves
    // nothing.
    if (!KeyringWizardFactory::current().setRevision(this, QString::fromStdString(reader.documentName()),
                                                     userName(key), reader.documentId(), revision))
        return;
    DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
    // Choosing the current revision stores DbTimestamp::m_MaxTimestamp; otherwise
    // revision.revisionSysStart is stored.
    writer.setDocumentRevision(revision.currentRevision ? DbTimestamp::m_MaxTimestamp
                                                        : revision.revisionSysStart);
    // The item and the changed key go together, so storeAndSave knows which row the key belongs
    // to.
    storeAndSave(keyItem, QVariant::fromValue(key));
}
