/*
 * Runs one editor window for a stored document. It shows the document's HTML body and applies the
 * permissions of its security descriptor to the pane, tool bars, docks and actions. It saves edits
 * back over the message bus and sends an audit log request for each export, print and clipboard
 * transfer. The constructor builds menus and bars, loads the body, then applies security;
 * setSecurity runs again when a body finishes loading and when the revision dock is toggled, and
 * it reads m_bodyShownInPart, which showEditableBody and editableBodyShown set. Replies arrive in
 * receiveReply, which separates this window's own requests, marked by sendOwn, from other windows'
 * updates of the same document. Two docks list the document's web links and its revisions; showing
 * the revision dock moves the pane onto a second text document under a narrower descriptor.
 */
#include "documenteditorview.h"

#include <map>

#include <QAction>
#include <QByteArrayView>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDockWidget>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QStringConverter>
#include <QStringDecoder>
#include <QToolBar>
#include <QToolButton>
#include <QComboBox>
#include <QFontComboBox>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "changeretry.h"
#include "changejudge.h"
#include "dbtimestamp.h"
#include "dialogopener.h"
#include "deletedocumentwebpagereply3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "documentkey3.pb.h"
#include "documentkeyreader.h"
#include "documentkeywriter.h"
#include "failurenotice.h"
#include "hashing.h"
#include "htmlbounds.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "linguist.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "outofdatebar.h"
#include "messagedispatcher.h"
#include "registry.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "sessionduration.h"
#include "settings.h"
#include "sharedicon.h"
#include "textdocument.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"
#include "urldockwidget.h"
#include "waitcursor.h"
#include "readjudge.h"
#include "documenteditoroptionsdialog.h"
#include "plainmessagebox.h"
#include "requestmark.h"

using namespace common;

namespace {

// Upper limit in bytes on the UTF-8 HTML that a save may send; saveDocument refuses anything
// longer and reports by how much it is over.
const int MAX_BODY_BYTES = 1048576;
// Size and position that restoreWidgetGeometrySettings uses when no geometry has been saved for
// this class.
const QSize DEFAULT_SIZE(640, 480);
const QPoint DEFAULT_POSITION(64, 48);

// The process-wide settings object. Every caller of this singleton shares the one instance, and
// the null mutex means no locking is done around it.
Settings& Store()
{
    return *ACE_Singleton<Settings, ACE_Null_Mutex>::instance();
}

// Reads an integer option by key, using fallback when the settings hold no value for it.
int IntOption(const char* key, int fallback)
{
    return Store().value(QLatin1String(key), fallback).toInt();
}

bool BoolOption(const char* key, bool fallback)
{
    return Store().value(QLatin1String(key), fallback).toBool();
}

// Accepts only the four single-bit area values that updateOptions casts to Qt tool bar and dock
// areas. 0, a sum such as 3, or any other number means the bar or dock is left out of the window.
bool IsArea(int area)
{
    return area == 1 || area == 2 || area == 4 || area == 8;
}

// The charset the HTML declares, UTF-8 when it declares none.
QString DecodeBody(const std::string& body)
{
    // A view, not a copy: the body may be a mebibyte.
    const QByteArrayView bytes(body.data(), static_cast<qsizetype>(body.size()));
    // A byte order mark or a charset declared in the HTML both count here; the result is an
    // optional.
    const auto encoding = QStringConverter::encodingForHtml(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// Flat copy of the rights one security descriptor grants, plus its session length, so callers can
// test fields instead of querying a reader each time.
struct Permissions
{
    // paste is the right to bring clipboard contents in and copy the right to send them out; the
    // names follow the direction of the text, not the permission names.
    bool view, update, paste, copy, exportText, exportPdf, print;
    // Never negative: Read clamps a negative duration to 0 before the unsigned cast.
    unsigned int sessionDuration;
};

// DocumentKeyReader takes a whole key, so the descriptor is wrapped in an otherwise empty key.
Permissions Read(const kvis::data::SecurityDescriptor& descriptor)
{
    kvis::data::DocumentKey key;
    *key.mutable_document_key_security_descriptor() = descriptor;
    const DocumentKeyReader reader(key);
    // The fields are filled in declaration order, so each permission must stay in the same
    // position as its field.
    return Permissions{reader.permission(DocumentKeyProxy::PermissionViewDocumentContents),
                       reader.permission(DocumentKeyProxy::PermissionUpdateDocument),
                       reader.permission(DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard),
                       reader.permission(DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard),
                       reader.permission(DocumentKeyProxy::PermissionExportDocumentContentsToTextFile),
                       reader.permission(DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile),
                       reader.permission(DocumentKeyProxy::PermissionPrintDocumentContents),
                       static_cast<unsigned int>(std::max(0, reader.sessionDuration()))};
}

// What the window allows on its text: a body shown in part is only read,
// whatever the key allows.
Permissions Allowed(const kvis::data::SecurityDescriptor& descriptor, bool bodyShownInPart)
{
    Permissions p = Read(descriptor);
    // Only update and paste are withdrawn; view, copy, export, print and the session length are
    // kept as the key gives them.
    if (bodyShownInPart) {
        p.update = false;
        p.paste = false;
    }
    return p;
}

} // namespace

// The members listed here are built first; the rest of the window is set up in the body in a fixed
// order.
DocumentEditorView::DocumentEditorView(const kvis::data::Document& document, QWidget* parent)
    : TextEditorView<DocumentEditor>(parent),
      m_document(document),
      m_textDocument(new TextDocument(this)),
      m_urlDockWidget(new UrlDockWidget(this)),
      m_revisionDockWidget(new QDockWidget(this)),
      m_revisionListWidget(new QListWidget(m_revisionDockWidget)),
      m_sessionDuration(new SessionDuration(this)),
      m_revisionTextDocument(new TextDocument(this))
{
    // The notice lives in the status bar, and the retry helper reports through it, so the notice
    // must exist before ChangeRetry is made.
    m_failureNotice = new FailureNotice(statusBar());
    m_retry = std::make_unique<ChangeRetry>(this, m_failureNotice);
    m_urlDockWidget->setObjectName(QStringLiteral("urlAttachmentsDockWidget"));
    m_revisionDockWidget->setObjectName(QStringLiteral("revisionHistoryDockWidget"));
    // Options is added before initializeToolsMenu runs; the separator inserted after that call
    // then sits just before this entry.
    m_optionsAction = m_toolsMenu->addAction(Linguist::tr("Options"));
    connect(m_optionsAction, &QAction::triggered, this, &DocumentEditorView::options);

    initializeWindow();
    initializeFileMenu();
    initializeFileMenuRoads();
    initializeEditMenu();
    initializeViewMenu();
    initializeViewMenuEntries();
    initializeTableMenu();
    initializeInsertMenu();
    initializeFormatMenu();
    initializeToolsMenu();
    // The separator goes before the Options entry, whatever initializeToolsMenu has put into the
    // menu.
    m_toolsMenu->insertSeparator(m_optionsAction);
    initializeStandardToolBar();
    initializeFormattingToolBar();
    initializeIconToolBar();

    // Loads the body, which sets m_bodyShownInPart; setSecurity at the end of the constructor
    // reads it, so this must come first.
    initializeDocumentEditor();

    initializeUrlAttachmentsDockWidget();
    initializeRevisionHistoryDockWidget();
    // Builds the fixed revision descriptor that toggleRevisionHistory narrows further each time it
    // is used.
    initializeRevisionTextSecurityDescriptor();
    // Places bars and docks from the stored options. Their row fitting reads the window's size, so
    // this runs after initializeWindow has restored the geometry.
    updateOptions();

    // When the session runs out, sessionOver shuts the window's content away.
    m_sessionDuration->setSessionOverHandler([this] { sessionOver(); });
    // First application of the document's own permissions; until now the bars and actions are as
    // the menu builders left them.
    setSecurity(m_document.document_security_descriptor());
}

DocumentEditorView::~DocumentEditorView()
{
    // The docks hide as the window goes: that must not re-apply the security.
    disconnect(m_revisionDockWidget->toggleViewAction(), nullptr, this, nullptr);
    disconnect(m_urlDockWidget->toggleViewAction(), nullptr, this, nullptr);
    // Saves size and position under this class's group; initializeWindow reads them back for the
    // next window.
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
    // The session timer is deleted explicitly here, before QObject deletes the remaining children.
    delete m_sessionDuration;
}

const kvis::data::Document* DocumentEditorView::getDocument() const
{
    return &m_document;
}

// True when the document's user id matches the user held by the registry. This gates the options,
// the revision dock and editing of web links.
bool DocumentEditorView::isOwnDocument() const
{
    return m_document.document_user_id()
        == ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id();
}

// Uses the same narrowing as setSecurity, so a body shown in part never counts as updatable.
bool DocumentEditorView::mayUpdate() const
{
    return Allowed(m_document.document_security_descriptor(), m_bodyShownInPart).update;
}

// The caption is the document name, with a trailing * while modified. The server name fills the
// second slot, and the third is left empty.
void DocumentEditorView::setCaption(bool modified)
{
    setWindowCaption(QStringLiteral("%1%2").arg(QString::fromStdString(m_document.document_name()),
                                                 modified ? QStringLiteral("*") : QString()),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
}

// Construction ---------------------------------------------------------------

void DocumentEditorView::initializeWindow()
{
    // The caption starts unmodified; modificationChanged keeps it current afterwards.
    setCaption(false);
    setWindowIcon(SharedIcon(QStringLiteral(":icons/32x32/document_text.png")));
    setCentralWidget(m_textEditor);
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, DEFAULT_SIZE, DEFAULT_POSITION);
}

void DocumentEditorView::initializeDocumentEditor()
{
    // The pane starts on the main text document; toggleRevisionHistory swaps it to the revision
    // document and back.
    m_textEditor->setDocument(m_textDocument);
    // A body being tried is read-only until it is shown, and stays so when
    // it cannot be edited.
    connect(m_textEditor, &AbstractTextReader::receivedBodyShown, this, &DocumentEditorView::editableBodyShown);
    showEditableBody();
    m_textEditor->setFocus();
    // Connected only after the body is loaded, so loading and clearing the modified flag do not go
    // through this slot.
    connect(m_textDocument, &QTextDocument::modificationChanged, this, &DocumentEditorView::modificationChanged);
}

void DocumentEditorView::showEditableBody()
{
    // The body is edited and saved again: its paragraphs are kept whole.
    m_bodyShownInPart = !m_textEditor->setEditableHtml(DecodeBody(m_document.document_body()));
    // The freshly loaded body counts as unchanged, so closing right away asks no question.
    m_textDocument->setModified(false);
    // Only part of the body is shown. The notice gives the pane's reason, and setSecurity keeps
    // the text read-only and paste-free.
    if (m_bodyShownInPart)
        m_failureNotice->show(m_textEditor->notEditableReason());
    // Set while the pane is still trying the body; editableBodyShown finishes the work once the
    // pane reports it shown.
    m_editableBodyPending = m_textEditor->receivedBodyBeingTried();
}

void DocumentEditorView::editableBodyShown()
{
    // Also the end of a revision's try, shown in the pane meanwhile.
    if (!m_editableBodyPending || m_textEditor->document() != m_textDocument)
        return;
    // The try is over, and the pane's reason text now decides: an empty reason means the whole
    // body is editable.
    m_editableBodyPending = false;
    m_bodyShownInPart = !m_textEditor->notEditableReason().isEmpty();
    // The body the pane finished showing is unchanged again, as after showEditableBody.
    m_textDocument->setModified(false);
    // A remaining reason is shown. Otherwise the notice is cleared only if it still holds the
    // "being read" text, so a different failure shown meanwhile stays.
    if (m_bodyShownInPart)
        m_failureNotice->show(m_textEditor->notEditableReason());
    else if (m_failureNotice->text() == AbstractTextReader::bodyBeingReadText())
        m_failureNotice->clear();
    // Applied again because m_bodyShownInPart may have changed, and it decides update and paste.
    setSecurity(m_document.document_security_descriptor());
}

void DocumentEditorView::initializeFileMenuRoads()
{
    // Save passes tag::SAVE_DOCUMENT, so saveDocument does not close the window afterwards.
    connect(m_saveAction, &QAction::triggered, this, [this] { saveDocument(tag::SAVE_DOCUMENT); });
    connect(m_exportToTextFileAction, &QAction::triggered, this, &DocumentEditorView::exportDocumentToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &DocumentEditorView::exportDocumentToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &DocumentEditorView::printDocument);
    connect(m_printPreviewAction, &QAction::triggered, this, &DocumentEditorView::printPreviewDocument);
    // A print to a file is an export to PDF, under the same permission.
    m_textEditor->setFileOutputAction(m_exportToPdfFileAction);
    // Each export or print hands the document name to the pane; the pane answers with the byte
    // counts that the connects below route to the audit slots.
    connect(this, &DocumentEditorView::exportToTextFile, m_textEditor, &AbstractTextReader::exportToTextFile);
    connect(this, &DocumentEditorView::exportToPdfFile, m_textEditor, &AbstractTextReader::exportToPdfFile);
    connect(this, &DocumentEditorView::print, m_textEditor, &AbstractTextReader::print);
    connect(this, &DocumentEditorView::printPreview, m_textEditor, &AbstractTextReader::printPreview);
    connect(m_textEditor, &AbstractTextReader::exportBytesToTextFile, this, &DocumentEditorView::exportBytesToTextFile);
    connect(m_textEditor, &AbstractTextReader::exportBytesToPdfFile, this, &DocumentEditorView::exportBytesToPdfFile);
    connect(m_textEditor, &AbstractTextReader::printBytes, this, &DocumentEditorView::printBytes);
}

void DocumentEditorView::initializeEditMenu()
{
    // The base wiring runs first; the connects below add this view's own handling on top of it.
    AbstractTextEditorView::initializeEditMenu();
    connect(m_cutAction, &QAction::triggered, this, &DocumentEditorView::cutDocumentToClipboard);
    connect(m_copyAction, &QAction::triggered, this, &DocumentEditorView::copyDocumentToClipboard);
    connect(m_pasteAction, &QAction::triggered, this, &DocumentEditorView::pasteDocumentFromClipboard);
    connect(this, &DocumentEditorView::cutToClipboard, m_textEditor, &AbstractTextEditor::cutToClipboard);
    connect(this, &DocumentEditorView::copyToClipboard, m_textEditor, &AbstractTextReader::copyToClipboard);
    connect(this, &DocumentEditorView::pasteFromClipboard, m_textEditor, &AbstractTextEditor::pasteFromClipboard);
    // Every road of the pane (keys, context menu, drags, middle click) ends
    // in these signals, so each is audited like the menu.
    connect(m_textEditor, &AbstractTextEditor::cutBytesToClipboard, this, &DocumentEditorView::cutBytesToClipboard);
    connect(m_textEditor, &AbstractTextReader::copyBytesToClipboard, this, &DocumentEditorView::copyBytesToClipboard);
    connect(m_textEditor, &AbstractTextEditor::pasteBytesFromClipboard, this,
            &DocumentEditorView::pasteBytesFromClipboard);
}

// Only the base layout; nothing specific to documents is added to this bar.
void DocumentEditorView::initializeFormattingToolBar()
{
    AbstractTextEditorView::initializeFormattingToolBar();
}

void DocumentEditorView::initializeIconToolBar()
{
    AbstractTextEditorView::initializeIconToolBar();
}

// Each bar's and dock's show/hide action goes into the View menu, in this order and with its
// status tip.
void DocumentEditorView::initializeViewMenuEntries()
{
    const struct
    {
        QAction* action;
        QString tip;
    } entries[] = {
        {m_standardToolBar->toggleViewAction(), tr("ViewStandardToolBarStatusTip")},
        {m_formattingToolBar->toggleViewAction(), tr("ViewFormattingToolBarStatusTip")},
        {m_iconToolBar->toggleViewAction(), tr("ViewIconToolBarStatusTip")},
        {m_urlDockWidget->toggleViewAction(), tr("ViewUrlAttachmentsDockWidgetStatusTip")},
        {m_revisionDockWidget->toggleViewAction(), tr("ViewRevisionHistoryDockWidgetStatusTip")},
    };
    for (const auto& entry : entries) {
        entry.action->setStatusTip(entry.tip);
        m_viewMenu->addAction(entry.action);
    }
}

void DocumentEditorView::initializeUrlAttachmentsDockWidget()
{
    const QString name = QString::fromStdString(m_document.document_name());
    m_urlDockWidget->setWindowTitle(QStringLiteral("%1 %2 %3").arg(tr("UrlAttachments"), tr("for"), name));
    // Limits where the user may dock it; updateOptions places it from the stored option.
    m_urlDockWidget->setAllowedAreas(Qt::BottomDockWidgetArea);
    // Closable only, so the user can neither float nor move it.
    m_urlDockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    // Added here so its toggle action belongs to a docked widget; updateOptions removes it and
    // re-adds it where the options say.
    addDockWidget(Qt::BottomDockWidgetArea, m_urlDockWidget);
    // Showing the dock loads the links from the server; hiding it does nothing.
    connect(m_urlDockWidget->toggleViewAction(), &QAction::toggled, this, &DocumentEditorView::toggleUrlAttachments);
    using Dock = UrlDockWidget;
    connect(m_urlDockWidget, qOverload<Url>(&Dock::loadUrl), this, &DocumentEditorView::loadUrl);
    connect(m_urlDockWidget, &Dock::newUrl, this, &DocumentEditorView::newUrl);
    // The bar's refresh reloads the whole list from the server.
    connect(m_urlDockWidget->outOfDateBar(), &OutOfDateBar::refreshRequested, this, &DocumentEditorView::loadUrls);
    connect(m_urlDockWidget, qOverload<Url>(&Dock::editUrl), this, &DocumentEditorView::editUrl);
    connect(m_urlDockWidget, qOverload<QListWidgetItem*>(&Dock::removeUrl), this, &DocumentEditorView::removeUrl);
    // Links reach the dock only through this signal, which selectDocumentUrlsHandler emits once
    // per link.
    connect(this, &DocumentEditorView::addUrl, m_urlDockWidget, qOverload<Url>(&Dock::addUrl));
}

void DocumentEditorView::initializeRevisionHistoryDockWidget()
{
    const QString name = QString::fromStdString(m_document.document_name());
    m_revisionDockWidget->setWindowTitle(QStringLiteral("%1 %2 %3").arg(tr("RevisionHistory"), tr("for"), name));
    // The list sits under the out-of-date bar; listRevisions marks that bar read or out of date.
    m_revisionDockWidget->setWidget(OutOfDateBar::frameAbove(m_revisionListWidget, m_revisionBar));
    connect(m_revisionBar, &OutOfDateBar::refreshRequested, this, &DocumentEditorView::listRevisions);
    m_revisionDockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    // Showing the dock switches the pane to revisions and their descriptor; hiding it switches
    // back.
    connect(m_revisionDockWidget->toggleViewAction(), &QAction::toggled, this,
            &DocumentEditorView::toggleRevisionHistory);
    // A click loads that revision's body into the pane.
    connect(m_revisionListWidget, &QListWidget::itemClicked, this, &DocumentEditorView::revisionClicked);
}

void DocumentEditorView::initializeRevisionTextSecurityDescriptor()
{
    // Only view and copy-out are granted; every other right is written off explicitly.
    kvis::data::DocumentKey key;
    {
        // The block ends the writer's life before the descriptor is copied out of the key.
        DocumentKeyWriter writer(key, DocumentKeyProxy::InitializationNone);
        writer.setPermission(DocumentKeyProxy::PermissionViewDocumentContents, true);
        writer.setPermission(DocumentKeyProxy::PermissionCopyDocumentContentsToClipboard, true);
        for (auto bit : {DocumentKeyProxy::PermissionUpdateDocument,
                         DocumentKeyProxy::PermissionCopyDocumentContentsFromClipboard,
                         DocumentKeyProxy::PermissionExportDocumentContentsToTextFile,
                         DocumentKeyProxy::PermissionExportDocumentContentsToPdfFile,
                         DocumentKeyProxy::PermissionPrintDocumentContents})
            writer.setPermission(bit, false);
    }
    // Kept for toggleRevisionHistory, which ANDs its permissions with the document's, so a
    // revision never grants more than the document does.
    m_revisionTextSecurityDescriptor = key.document_key_security_descriptor();
}

void DocumentEditorView::updateOptions()
{
    // Removing the docks hides them; the revision state must not end for it.
    const QSignalBlocker revisionToggle(m_revisionDockWidget->toggleViewAction());
    const QSignalBlocker urlToggle(m_urlDockWidget->toggleViewAction());
    // Read before the docks are removed, because removing them hides them.
    const bool wasRevisionShown = m_revisionDockWidget->isVisible();
    // Everything is taken out and re-added in the configured order, so earlier breaks and
    // placements do not linger.
    for (QToolBar* toolBar : {m_standardToolBar, m_formattingToolBar, m_iconToolBar})
        removeToolBar(toolBar);
    removeDockWidget(m_urlDockWidget);
    removeDockWidget(m_revisionDockWidget);

    // One row per bar: its stored area, whether a break follows it, and whether it is displayed,
    // each with the default used when the option is absent.
    const struct
    {
        QToolBar* toolBar;
        int area;
        bool lineBreak;
        bool display;
    } toolBars[] = {
        {m_standardToolBar, IntOption("DocumentEditor/Options/StandardToolBarArea", 4),
         BoolOption("DocumentEditor/Options/StandardToolBarBreak", false),
         BoolOption("DocumentEditor/Options/StandardToolBarDisplay", true)},
        {m_formattingToolBar, IntOption("DocumentEditor/Options/FormattingToolBarArea", 4),
         BoolOption("DocumentEditor/Options/FormattingToolBarBreak", true),
         BoolOption("DocumentEditor/Options/FormattingToolBarDisplay", true)},
        {m_iconToolBar, IntOption("DocumentEditor/Options/IconToolBarArea", 4),
         BoolOption("DocumentEditor/Options/IconToolBarBreak", false),
         BoolOption("DocumentEditor/Options/IconToolBarDisplay", false)},
    };
    // A tool bar that would not fit beside the ones already in its row at
    // the window's size starts a new row, break or not: the toolkit would
    // otherwise hide its actions behind the overflow button.
    const int width = qMax(this->width(), minimumWidth());
    const int height = qMax(this->height(), minimumHeight());
    // Running length of the current row in each area, keyed by the area value.
    std::map<int, int> rowExtent;
    for (const auto& each : toolBars) {
        // A bar with no valid area is not added; it is only hidden further down.
        if (IsArea(each.area)) {
            const auto area = static_cast<Qt::ToolBarArea>(each.area);
            // Rows along the top or bottom add up widths, and columns on the left or right add up
            // heights.
            const bool across = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
            const QSize hint = each.toolBar->sizeHint();
            const int extent = across ? hint.width() : hint.height();
            // The first bar of an area creates the entry at 0, so it never forces a break.
            int& row = rowExtent[each.area];
            // Example: in a window 640 wide, a first top bar 400 wide leaves the row at 400. A
            // second displayed bar 300 wide makes 700 > 640, so a break is added and the row
            // restarts at 0, then holds 300. A hidden bar never forces a break.
            if (row > 0 && each.display && row + extent > (across ? width : height)) {
                addToolBarBreak(area);
                row = 0;
            }
            addToolBar(area, each.toolBar);
            // A hidden bar takes no room in its row.
            if (each.display)
                row += extent;
            // The configured break still ends the row after this bar.
            if (each.lineBreak) {
                addToolBarBreak(area);
                row = 0;
            }
        }
        // Shown only when placed in a valid area and set to display; this also runs for bars left
        // out.
        each.toolBar->setVisible(IsArea(each.area) && each.display);
    }
    // The dock areas use the same single-bit values as the tool bars.
    const int urlArea = IntOption("DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 8);
    const int revisionArea = IntOption("DocumentEditor/Options/RevisionHistoryDockWidgetArea", 1);
    if (IsArea(urlArea))
        addDockWidget(static_cast<Qt::DockWidgetArea>(urlArea), m_urlDockWidget);
    if (IsArea(revisionArea))
        addDockWidget(static_cast<Qt::DockWidgetArea>(revisionArea), m_revisionDockWidget);
    const bool showUrls = IsArea(urlArea) && BoolOption("DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", false);
    m_urlDockWidget->setVisible(showUrls);
    // The revision dock always comes back hidden; the user opens it again from the View menu.
    m_revisionDockWidget->setVisible(false);
    // The toggles were silenced while the docks moved; say now what changed.
    if (showUrls)
        toggleUrlAttachments(true);
    // It was showing revisions. toggleRevisionHistory(false) brings back the main text and its
    // security, which the blocked toggle signal could not do.
    if (wasRevisionShown)
        toggleRevisionHistory(false);
}

// Security -------------------------------------------------------------------

void DocumentEditorView::setSecurity(const kvis::data::SecurityDescriptor& descriptor)
{
    // Narrowed by m_bodyShownInPart, so a body shown in part is never made editable here.
    const Permissions p = Allowed(descriptor, m_bodyShownInPart);
    // Without view the pane is hidden, and the enable calls below leave the tool bars and document
    // actions off.
    if (!p.view) {
        m_textEditor->hide();
    } else {
        m_textEditor->show();
        // Three levels: full editing with update, mouse selection only with copy-out, and no
        // interaction otherwise.
        m_textEditor->setReadOnly(!p.update);
        if (p.update)
            m_textEditor->setTextInteractionFlags(Qt::TextEditorInteraction);
        else
            m_textEditor->setTextInteractionFlags(p.copy ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    }
    // Each group is switched off wholesale and only the granted parts are switched back on, so
    // nothing granted by an earlier descriptor survives.
    setToolBarsEnabled(false);
    enableToolBars(descriptor);
    setDockWidgetsEnabled(false);
    enableDockWidgets(descriptor);
    setActionsEnabled(false);
    enableActions(descriptor);
    // Runs on every re-application, with the duration of whichever descriptor is being applied.
    m_sessionDuration->initializeStatus(p.sessionDuration);
}

void DocumentEditorView::enableToolBars(const kvis::data::SecurityDescriptor& descriptor)
{
    const Permissions p = Allowed(descriptor, m_bodyShownInPart);
    if (!p.view)
        return;
    // A tool bar that the options left out of the window stays out.
    const auto show = [this](QToolBar* toolBar, const char* key, bool fallback) {
        toolBar->setEnabled(true);
        toolBar->setVisible(toolBarArea(toolBar) != Qt::NoToolBarArea && BoolOption(key, fallback));
    };
    // Any of update, paste, copy-out or print shows the standard bar; export rights alone do not.
    if (p.update || p.paste || p.copy || p.print)
        show(m_standardToolBar, "DocumentEditor/Options/StandardToolBarDisplay", true);
    // The formatting and icon bars serve only editing.
    if (p.update) {
        show(m_formattingToolBar, "DocumentEditor/Options/FormattingToolBarDisplay", true);
        show(m_iconToolBar, "DocumentEditor/Options/IconToolBarDisplay", false);
    }
}

// Switches both docks on or off; enableDockWidgets then decides each one's state.
void DocumentEditorView::setDockWidgetsEnabled(bool enabled)
{
    m_urlDockWidget->setEnabled(enabled);
    m_revisionDockWidget->setEnabled(enabled);
}

void DocumentEditorView::enableDockWidgets(const kvis::data::SecurityDescriptor& descriptor)
{
    // Ownership, not the descriptor, decides the revision history and whether links can be edited
    // or dropped.
    const bool own = isOwnDocument();
    m_revisionDockWidget->setEnabled(own);
    m_revisionDockWidget->toggleViewAction()->setEnabled(own);
    m_urlDockWidget->setReadOnly(!own);
    m_urlDockWidget->setAcceptDrops(own);
    // The unnarrowed descriptor: the part-shown narrowing only touches update and paste, never
    // view.
    const bool view = Read(descriptor).view;
    m_urlDockWidget->setEnabled(view);
    m_urlDockWidget->toggleViewAction()->setEnabled(view);
    if (!view) {
        m_urlDockWidget->hide();
    } else if (m_revisionDockWidget->isHidden()) {
        // Re-applied while the revision history is shown, the dock stays as the user left it.
        m_urlDockWidget->setVisible(dockWidgetArea(m_urlDockWidget) != Qt::NoDockWidgetArea
                                    && BoolOption("DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", false));
    }
}

void DocumentEditorView::enableActions(const kvis::data::SecurityDescriptor& descriptor)
{
    // Depends on ownership alone and is set before the view check, so an owner keeps Options even
    // without view.
    m_optionsAction->setEnabled(isOwnDocument());
    const Permissions p = Allowed(descriptor, m_bodyShownInPart);
    if (!p.view)
        return;
    // Find changes nothing, so it is available whenever the text can be seen.
    m_findAction->setEnabled(true);
    // Select all follows copy-out, like the copy action.
    m_selectAllAction->setEnabled(p.copy);
    m_copyAction->setEnabled(p.copy);
    m_exportToTextFileAction->setEnabled(p.exportText);
    m_exportToPdfFileAction->setEnabled(p.exportPdf);
    m_printAction->setEnabled(p.print);
    m_printPreviewAction->setEnabled(p.print);
    // Cut both changes the text and sends it out, so it needs update and copy-out; paste needs
    // update and paste-in.
    m_cutAction->setEnabled(p.update && p.copy);
    m_pasteAction->setEnabled(p.update && p.paste);
    // Without update, the editing actions and boxes stay as setActionsEnabled(false) left them.
    if (!p.update)
        return;
    for (QAction* action :
         {m_saveAction, m_undoAction, m_redoAction, m_replaceAction, m_insertTextListCircleAction,
          m_insertTextListDiscAction, m_insertTextListSquareAction, m_insertTextListDecimalAction,
          m_insertTextListUpperAlphaAction, m_insertTextListLowerAlphaAction, m_insertTextListUpperRomanAction,
          m_insertTextListLowerRomanAction, m_insertHorizontalRulerAction, m_insertTableAction,
          m_insertPictureAction, m_boldAction, m_italicAction, m_underlineAction, m_alignLeftAction,
          m_alignCenterAction, m_alignRightAction, m_alignJustifyAction, m_noTextListAction,
          m_textListCircleAction, m_textListDiscAction, m_textListSquareAction, m_textListDecimalAction,
          m_textListUpperAlphaAction, m_textListLowerAlphaAction, m_textListUpperRomanAction,
          m_textListLowerRomanAction, m_checkSpellingAction})
        action->setEnabled(true);
    const QList<QWidget*> boxes = {m_fontComboBox,      m_fontSizeComboBox, m_fontColorComboBox,
                                   m_iconGroupComboBox, m_iconSizeComboBox, m_iconSelectionToolButton};
    for (QWidget* box : boxes)
        box->setEnabled(true);
    setIconMemoryToolButtonsEnabled(true);
}

void DocumentEditorView::sessionOver()
{
    // The text goes out of sight at once; only the close question remains.
    m_textEditor->hide();
    setToolBarsEnabled(false);
    setDockWidgetsEnabled(false);
    setActionsEnabled(false);
    // Switched off explicitly, since enableActions handles Options apart from the document's
    // permissions.
    m_optionsAction->setEnabled(false);
}

// Bus ------------------------------------------------------------------------

void DocumentEditorView::sendOwn(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload)
{
    // The mark is held while the request is emitted; receiveReply compares each reply's opcode
    // with m_ownRequest to find this window's own answers.
    const RequestMark<common::Opcode> mark(this, m_ownRequest, majorOpcode);
    emit deliverRequest(majorOpcode, minorOpcode, payload);
}

void DocumentEditorView::receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                                      const std::string& event)
{
    // Option changes are applied only in the owner's window; other windows keep their layout.
    if (majorEvcode == ev::EDITOR_OPTIONS_CHANGED) {
        if (isOwnDocument())
            updateOptions();
    } else if (majorEvcode == ev::MINUTE_PASSED) {
        m_sessionDuration->timeoutEventHandler(minorEvcode, event);
    }
}

void DocumentEditorView::receiveReply(const common::Opcode majorOpcode, const common::Opcode,
                                      const std::string& request, const common::Ercode majorErcode,
                                      const common::Ercode minorErcode, const std::string& reply)
{
    // Only the answers to this window's own requests; another window's save
    // or a browser's rename of the same document says nothing about them,
    // but may change what this one shows of it.
    if (m_ownRequest == 0 || majorOpcode != m_ownRequest) {
        if (majorOpcode == op::UPDATE_DOCUMENT)
            followOtherChange(request, majorErcode, minorErcode, reply);
        return;
    }
    // This window's save: the outcome goes into m_saveOutcome, which saveDocument reads once its
    // send returns.
    if (majorOpcode == op::UPDATE_DOCUMENT)
        updateDocumentReplyHandler(request, majorErcode, minorErcode, reply);
    else if (majorOpcode == op::INSERT_DOCUMENT_WEBPAGE || majorOpcode == op::UPDATE_DOCUMENT_WEBPAGE
             || majorOpcode == op::DELETE_DOCUMENT_WEBPAGE)
        urlChangeReplyHandler(majorOpcode, majorErcode, minorErcode, reply);
}

void DocumentEditorView::followOtherChange(const std::string& request, common::Ercode majorErcode,
                                           common::Ercode minorErcode, const std::string& reply)
{
    kvis::data::UpdateDocumentRequest update;
    // Requests that do not parse, and requests for other documents, are ignored.
    if (!update.ParseFromString(request) || update.document().document_id() != m_document.document_id())
        return;
    // A refusal changed nothing on the server, so there is nothing to follow.
    const changes::Outcome outcome = changes::Judge<kvis::data::UpdateDocumentReply>(majorErcode, minorErcode, reply);
    if (outcome == changes::Outcome::Refused)
        return;
    // Another window renamed the document (or may have): the title says the
    // name the server holds, and the revision history lists the revision
    // the change made, or says that it may be behind.
    if (outcome == changes::Outcome::Made) {
        // The request carries a name only when it renamed the document; a save of the body alone
        // leaves the title as it is.
        if (update.document().has_document_name())
            showName(update.document().document_name());
    } else {
        // The outcome is unknown, so the record is read back for its name, and exactly one
        // document must come back.
        kvis::data::SelectDocumentRequest select;
        select.set_document_id(m_document.document_id());
        kvis::data::SelectDocumentReply fresh;
        const utils::WaitCursor waitCursor(true);
        if (reads::ReadOffBus(op::SELECT_DOCUMENT, tag::OPEN_DOCUMENT, select.SerializeAsString(), fresh)
                == reads::Outcome::Read
            && fresh.document_size() == 1)
            showName(fresh.document(0).document_name());
        else
            m_revisionBar->markOutOfDate();
    }
    // Hidden, the history is listed when it is shown.
    if (m_revisionDockWidget->isVisible())
        listRevisions();
}

// Changes only the name in the local copy; the caption keeps its current modified mark.
void DocumentEditorView::showName(const std::string& name)
{
    m_document.set_document_name(name);
    setCaption(m_textDocument->isModified());
    m_revisionDockWidget->setWindowTitle(
        QStringLiteral("%1 %2 %3").arg(tr("RevisionHistory"), tr("for"), QString::fromStdString(name)));
}

// Asks the server for the document and reports whether it now holds exactly this body. ChangeRetry
// uses it to learn whether a save of unknown outcome took effect.
changes::Found DocumentEditorView::lookUpBody(const std::string& body) const
{
    utils::WaitCursor waitCursor(true);
    kvis::data::SelectDocumentRequest select;
    select.set_document_id(m_document.document_id());
    const int documentId = m_document.document_id();
    return changes::LookUpOffBus<kvis::data::SelectDocumentReply>(
        op::SELECT_DOCUMENT, tag::OPEN_DOCUMENT, select.SerializeAsString(),
        [&body, documentId](const kvis::data::SelectDocumentReply& reply) {
            // Any document in the reply with the same id and an identical body counts as found.
            for (const kvis::data::Document& document : reply.document())
                if (document.document_id() == documentId && document.document_body() == body)
                    return true;
            return false;
        });
}

void DocumentEditorView::updateDocumentReplyHandler(const std::string& request,
                                                    common::Ercode majorErcode, common::Ercode minorErcode,
                                                    const std::string& reply)
{
    kvis::data::UpdateDocumentRequest update;
    if (!update.ParseFromString(request) || update.document().document_id() != m_document.document_id())
        return;
    // Stored as the outcome of the pending save. Only a refusal is shown here; the rest is left to
    // saveDocument.
    m_saveOutcome = changes::Judge<kvis::data::UpdateDocumentReply>(majorErcode, minorErcode, reply);
    if (*m_saveOutcome == changes::Outcome::Refused)
        m_failureNotice->show(tr("SaveRefused"));
}

void DocumentEditorView::urlChangeReplyHandler(common::Opcode majorOpcode, common::Ercode majorErcode,
                                               common::Ercode minorErcode, const std::string& reply)
{
    // The insert has no reply message of its own: its error pair and, where a
    // payload parses, its SQL diagnostic; update and delete must also report
    // a change.
    const changes::Outcome outcome =
        majorOpcode == op::INSERT_DOCUMENT_WEBPAGE
            ? changes::JudgeByErrorPair<kvis::data::UpdateDocumentWebpageReply>(majorErcode, minorErcode, reply)
            : changes::Judge<kvis::data::UpdateDocumentWebpageReply>(majorErcode, minorErcode, reply);
    if (outcome == changes::Outcome::Made)
        return;
    // The list goes back to what the server holds.
    const bool listed = loadUrls();
    m_failureNotice->show(changeretry::OutcomeText(outcome, listed, tr("WebLinkChangeRefused")));
}

// Saving and closing ---------------------------------------------------------

void DocumentEditorView::modificationChanged(bool changed)
{
    setCaption(changed);
}

void DocumentEditorView::saveDocument(common::Opcode minorOpcode)
{
    // A body shown in part would be replaced by its beginning.
    if (m_bodyShownInPart) {
        m_failureNotice->show(m_textEditor->notEditableReason());
        return;
    }
    // The main text, also while a revision is shown.
    if (!m_textDocument->isModified())
        return;
    // The UTF-8 size of the whole HTML, which is exactly what gets sent.
    const QByteArray html = m_textDocument->toHtml().toUtf8();
    // Example: 1048676 bytes is 100 over the limit, so the message says 100, nothing is sent, and
    // the text stays modified.
    if (html.size() > MAX_BODY_BYTES) {
        const QString excess = QString::number(html.size() - MAX_BODY_BYTES);
        // The box is parented by the opener helper rather than by its constructor.
        QMessageBox box;
        dialogopener::SetOpener(&box, this);
        box.setText(tr("DocumentContainsExcessCharacters").arg(excess));
        box.exec();
        return;
    }
    // The id and the body only: a whole record would undo renames and moves
    // made since this window opened, and write a key's descriptor over the
    // document's own.
    kvis::data::UpdateDocumentRequest update;
    update.mutable_document()->set_document_id(m_document.document_id());
    update.mutable_document()->set_document_body(html.toStdString());
    std::string payload;
    // A serialisation failure sends nothing and keeps the text modified.
    if (!update.SerializeToString(&payload))
        return;
    // A save of unknown outcome is looked up first: sent again blind it
    // would write a second revision of the same text. Lost again, the text
    // stays marked unsaved unless the server holds exactly what was sent.
    const std::string& body = update.document().document_body();
    // Tells whether the lambda below ran, that is, whether a request actually went out.
    bool sent = false;
    // The retry dialog or the send may delete this window, so the guard is checked once ask
    // returns.
    QPointer<DocumentEditorView> self(this);
    const changeretry::Next next =
        m_retry->ask(RecordKind::Document, m_document.document_id(), changeretry::TextsDetail({body}), [&] {
            sent = true;
            // Cleared so that any outcome seen afterwards belongs to this send.
            m_saveOutcome.reset();
            sendOwn(op::UPDATE_DOCUMENT, minorOpcode, payload);
            // Gives the helper the outcome slot and a look-up it can use when the outcome stays
            // unknown.
            return changeretry::Sent{m_saveOutcome, [this, body] { return lookUpBody(body); }};
        });
    if (!self)
        return;
    if (next != changeretry::Next::Done) {
        // No answer at all (no server on the bus): the text stays, and says so.
        if (sent && !m_saveOutcome)
            m_failureNotice->show(tr("SaveRefused"));
        return;
    }
    // Saved now: what the notice said of an earlier try no longer holds,
    // unless it was of another change of the document.
    if (sent && m_saveOutcome == changes::Outcome::Made)
        m_retry->madeNow();
    // The caption and modified flag are cleared only on a Done result.
    setCaption(false);
    m_textDocument->setModified(false);
    // Queued so the close happens after this call unwinds. When the save came from closeEvent,
    // that later close finds nothing modified and closes at once.
    if (minorOpcode == tag::SAVE_AND_CLOSE)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void DocumentEditorView::closeEvent(QCloseEvent* event)
{
    // Nothing unsaved: the window closes without a question.
    if (!m_textDocument->isModified()) {
        event->accept();
        return;
    }
    // True while the session timer has a close pending.
    const bool sessionOver = m_sessionDuration->isClosePending();
    QMessageBox box(this);
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setIcon(QMessageBox::Question);
    const QString question = plainmessagebox::FromCatalogue(tr("DoYouWantToSaveChangesYouMadeTo"));
    plainmessagebox::SetTexts(box, QStringLiteral("%1 %2%3").arg(question,
                                                                 QString::fromStdString(m_document.document_name()),
                                                                 tr("QuestionMark")));
    // An expired session cannot be cancelled, and saves only what it may.
    QMessageBox::StandardButtons buttons = QMessageBox::Discard;
    // Session live: Save, Discard and Cancel. Session over with the update right: Save and
    // Discard. Session over without it: Discard only.
    if (!sessionOver || mayUpdate())
        buttons |= QMessageBox::Save;
    if (!sessionOver)
        buttons |= QMessageBox::Cancel;
    box.setStandardButtons(buttons);
    box.setDefaultButton(buttons.testFlag(QMessageBox::Save) ? QMessageBox::Save : QMessageBox::Discard);
    // The box's event loop may delete this window before it returns.
    QPointer<DocumentEditorView> self(this);
    const int answer = box.exec();
    if (!self)
        return;
    if (answer == QMessageBox::Save) {
        saveDocument(tag::SAVE_AND_CLOSE);
        // A save that did not go through keeps the window open, except after the session ended,
        // when it closes anyway.
        if (!m_textDocument->isModified() || sessionOver)
            event->accept();
        else
            event->ignore();
    } else if (answer == QMessageBox::Discard || sessionOver) {
        // Any other answer after the session ended still closes the window.
        event->accept();
    } else {
        event->ignore();
    }
}

// Roads out and in -----------------------------------------------------------

void DocumentEditorView::exportDocumentToTextFile()
{
    // The export and print slots each pass the document name to the matching signal.
    emit exportToTextFile(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::exportDocumentToPdfFile()
{
    emit exportToPdfFile(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::printDocument()
{
    emit print(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::printPreviewDocument()
{
    emit printPreview(QString::fromStdString(m_document.document_name()));
}

void DocumentEditorView::cutDocumentToClipboard()
{
    emit cutToClipboard();
}

void DocumentEditorView::copyDocumentToClipboard()
{
    emit copyToClipboard();
}

void DocumentEditorView::pasteDocumentFromClipboard()
{
    emit pasteFromClipboard();
}

// Builds a log request from the whole document record and the byte count, and sends it with the
// default tag. A request that fails to serialise sends nothing.
template <class Request>
void DocumentEditorView::audit(common::Opcode majorOpcode, uint size)
{
    Request request;
    *request.mutable_document() = m_document;
    request.set_size(static_cast<int>(size));
    std::string bytes;
    if (request.SerializeToString(&bytes))
        emit deliverRequest(majorOpcode, tag::DEFAULT, bytes);
}

void DocumentEditorView::exportBytesToTextFile(uint bytesOut)
{
    audit<kvis::data::LogEventExportDocumentToTextFileRequest>(local::LOG_EXPORT_DOCUMENT_TEXT, bytesOut);
}

void DocumentEditorView::exportBytesToPdfFile(uint bytesOut)
{
    audit<kvis::data::LogEventExportDocumentToPdfFileRequest>(local::LOG_EXPORT_DOCUMENT_PDF, bytesOut);
}

void DocumentEditorView::printBytes(uint bytesOut)
{
    audit<kvis::data::LogEventPrintDocumentRequest>(local::LOG_PRINT_DOCUMENT, bytesOut);
}

// A cut is logged as a copy, since the same bytes leave for the clipboard.
void DocumentEditorView::cutBytesToClipboard(uint bytesOut)
{
    copyBytesToClipboard(bytesOut);
}

void DocumentEditorView::copyBytesToClipboard(uint bytesOut)
{
    audit<kvis::data::LogEventCopyDocumentToClipboardRequest>(local::LOG_COPY_DOCUMENT, bytesOut);
}

void DocumentEditorView::pasteBytesFromClipboard(uint bytesIn)
{
    audit<kvis::data::LogEventPasteDocumentFromClipboardRequest>(local::LOG_PASTE_DOCUMENT, bytesIn);
}

// Web links ------------------------------------------------------------------

void DocumentEditorView::toggleUrlAttachments(bool checked)
{
    // Hiding the dock keeps the list as it is.
    if (checked)
        loadUrls();
}

bool DocumentEditorView::loadUrls()
{
    // The wait cursor stays for the whole read off the bus.
    utils::WaitCursor waitCursor(true);
    kvis::data::SelectDocumentWebpageRequest select;
    select.set_document_webpage_document_id(m_document.document_id());
    kvis::data::SelectDocumentWebpageReply reply;
    // A refusal is no empty list: the links shown stay, under the bar.
    if (reads::ReadOffBus(op::SELECT_DOCUMENT_WEBPAGE, tag::DEFAULT, select.SerializeAsString(), reply)
        != reads::Outcome::Read) {
        m_urlDockWidget->outOfDateBar()->markOutOfDate();
        m_failureNotice->show(FailureNotice::listingFailedText());
        return false;
    }
    // The list shows what the server holds, nothing left over.
    m_urlDockWidget->clearUrls();
    m_urlDockWidget->outOfDateBar()->markRead();
    // Serialised again so the same parser handles it as it handles any payload.
    selectDocumentUrlsHandler(reply.SerializeAsString());
    return true;
}

void DocumentEditorView::selectDocumentUrlsHandler(const std::string& payload)
{
    kvis::data::SelectDocumentWebpageReply reply;
    if (!reply.ParseFromString(payload))
        return;
    for (const kvis::data::DocumentWebpage& webpage : reply.document_webpage()) {
        Url url(QString::fromStdString(webpage.document_webpage_url()));
        // Links that are not secure are skipped and never shown.
        if (!url.isSecure())
            continue;
        url.setDocumentId(DbId(webpage.document_webpage_document_id()));
        url.setDescription(QString::fromStdString(webpage.document_webpage_description()));
        emit addUrl(url);
    }
}

// Only a secure link is opened with the desktop's handler.
void DocumentEditorView::loadUrl(Url url)
{
    if (url.isSecure())
        QDesktopServices::openUrl(url);
}

void DocumentEditorView::newUrl(Url url)
{
    if (!url.isSecure())
        return;
    // The URL's text form is both stored and hashed; editUrl and removeUrl find the row by the
    // same hash.
    const std::string text = url;
    kvis::data::InsertDocumentWebpageRequest insert;
    kvis::data::DocumentWebpage& webpage = *insert.mutable_document_webpage();
    webpage.set_document_webpage_document_id(m_document.document_id());
    webpage.set_document_webpage_url(text);
    webpage.set_document_webpage_url_hash(HashUrl(text));
    webpage.set_document_webpage_description(url.getDescription().toStdString());
    // No properties are set on a new link.
    webpage.set_document_webpage_properties(0);
    // Sent as this window's own request, so its reply reaches urlChangeReplyHandler.
    sendOwn(op::INSERT_DOCUMENT_WEBPAGE, tag::DEFAULT, insert.SerializeAsString());
}

void DocumentEditorView::editUrl(Url url)
{
    // Only the description changes; the row is found by document id and URL hash.
    if (url.isEmpty())
        return;
    kvis::data::UpdateDocumentWebpageRequest update;
    kvis::data::DocumentWebpage& webpage = *update.mutable_document_webpage();
    webpage.set_document_webpage_document_id(m_document.document_id());
    webpage.set_document_webpage_url_hash(HashUrl(url));
    webpage.set_document_webpage_description(url.getDescription().toStdString());
    sendOwn(op::UPDATE_DOCUMENT_WEBPAGE, tag::DEFAULT, update.SerializeAsString());
}

void DocumentEditorView::removeUrl(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    const Url url(item->text());
    if (url.isEmpty())
        return;
    QMessageBox box(this);
    plainmessagebox::SetTexts(box, plainmessagebox::FromCatalogue(tr("DeleteWebpageConfirmationWindowTitle")),
                              plainmessagebox::FromCatalogue(tr("DeleteWebpageConfirmation"))
                                  .arg(url.toDisplayString()));
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    // The row is read before the dialog, whose event loop may change the list or delete it.
    QPointer<QListWidget> list(item->listWidget());
    const int row = list ? list->row(item) : -1;
    if (box.exec() != QMessageBox::Ok)
        return;
    kvis::data::DeleteDocumentWebpageRequest remove;
    remove.set_document_webpage_document_id(m_document.document_id());
    // The current user's id goes into the request alongside the document id and the hash.
    remove.set_document_webpage_user_id(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id());
    remove.set_document_webpage_url_hash(HashUrl(url));
    // The item goes before the request: a refusal reloads the list, which
    // brings it back.
    if (list && row >= 0)
        delete list->takeItem(row);
    sendOwn(op::DELETE_DOCUMENT_WEBPAGE, tag::DEFAULT, remove.SerializeAsString());
}

// Revision history -----------------------------------------------------------

void DocumentEditorView::toggleRevisionHistory(bool checked)
{
    if (checked) {
        // The revisions are the document's text: they leave by no road that
        // the document itself keeps closed.
        kvis::data::SecurityDescriptor revision = m_revisionTextSecurityDescriptor;
        // Example: the revision grants view and copy-out. A document that forbids copy-out leaves
        // view only.
        revision.set_permissions(revision.permissions() & m_document.document_security_descriptor().permissions());
        // Applied before the pane switches to the revision document.
        setSecurity(revision);
        m_textEditor->setDocument(m_revisionTextDocument);
        m_revisionDockWidget->activateWindow();
        m_revisionDockWidget->raise();
        listRevisions();
    } else {
        m_textEditor->setDocument(m_textDocument);
        setSecurity(m_document.document_security_descriptor());
        // The list and the revision text are dropped; listRevisions fills them again the next time
        // the dock opens.
        m_revisionListWidget->clear();
        m_revisionTextDocument->clear();
        // A body whose try the revisions took the pane from is tried again:
        // left as it is, it would say for good that it is being read.
        if (m_editableBodyPending)
            showEditableBody();
    }
}

void DocumentEditorView::listRevisions()
{
    kvis::data::SelectDocumentRequest select;
    select.set_document_id(m_document.document_id());
    // The widest period asks for every revision, not only the current row.
    select.mutable_sys_period()->set_from(DbTimestamp::m_MinTimestamp);
    select.mutable_sys_period()->set_to(DbTimestamp::m_MaxTimestamp);
    kvis::data::SelectDocumentReply reply;
    utils::WaitCursor wait(true);
    // The result of this window's own exchange: no other window can take it.
    if (reads::ReadOffBus(op::SELECT_DOCUMENT, tag::REVISION_HISTORY, select.SerializeAsString(), reply)
        != reads::Outcome::Read) {
        m_revisionBar->markOutOfDate();
        m_failureNotice->show(FailureNotice::listingFailedText());
        return;
    }
    // Cleared only after a good read, so a failure keeps the old list under the bar.
    m_revisionListWidget->clear();
    m_revisionBar->markRead();
    selectDocumentRevisionsHandler(reply.SerializeAsString());
}

void DocumentEditorView::selectDocumentRevisionsHandler(const std::string& payload)
{
    kvis::data::SelectDocumentReply reply;
    if (!reply.ParseFromString(payload))
        return;
    const QIcon icon(QStringLiteral(":icons/32x32/document_empty_clock_back.png"));
    for (const kvis::data::Document& revision : reply.document()) {
        const std::string from = revision.sys_period().from();
        const DbTimestamp start(from);
        // A revision without a valid start time could not be selected later, so it is not listed.
        if (from.empty() || !start.isValid())
            continue;
        auto* item = new QListWidgetItem(icon, QStringLiteral("%1 %2 %3").arg(
                                                   QString::fromStdString(revision.document_name()), tr("revised"),
                                                   QString::fromStdString(start.toLocalDbString())));
        // The raw start string is kept on the item; revisionClicked asks for exactly that instant.
        item->setData(Qt::UserRole, QString::fromStdString(from));
        m_revisionListWidget->addItem(item);
    }
    if (m_revisionListWidget->count() > 0)
        m_revisionListWidget->scrollToTop();
}

void DocumentEditorView::revisionClicked(QListWidgetItem* listWidgetItem)
{
    if (listWidgetItem == nullptr)
        return;
    const std::string from = listWidgetItem->data(Qt::UserRole).toString().toStdString();
    kvis::data::SelectDocumentRequest select;
    select.set_document_id(m_document.document_id());
    // From and to are the same instant, picking the revision that started then.
    select.mutable_sys_period()->set_from(from);
    select.mutable_sys_period()->set_to(from);
    kvis::data::SelectDocumentReply reply;
    if (reads::ReadOffBus(op::SELECT_DOCUMENT, tag::SELECT_REVISION, select.SerializeAsString(), reply)
        == reads::Outcome::Read) {
        displayDocumentRevisionHandler(reply.SerializeAsString());
        return;
    }
    // A body, not a listing.
    m_failureNotice->show(tr("RevisionBodyNotRead"));
}

void DocumentEditorView::displayDocumentRevisionHandler(const std::string& payload)
{
    // Cleared first, so a reply that does not parse, or holds more or fewer than one document,
    // leaves the revision text empty.
    m_revisionTextDocument->clear();
    kvis::data::SelectDocumentReply reply;
    if (!reply.ParseFromString(payload) || reply.document_size() != 1)
        return;
    // Decoded by its declared charset, as the main body is.
    m_textEditor->setReceivedHtml(DecodeBody(reply.document(0).document_body()));
}

// Options --------------------------------------------------------------------

void DocumentEditorView::options()
{
    // Created without a parent; the opener is set separately.
    DocumentEditorOptionsDialog dialog(nullptr);
    dialogopener::SetOpener(&dialog, this);
    QPointer<DocumentEditorView> self(this);
    // Cancelled, or the window was deleted while the dialog ran.
    if (dialog.exec() != QDialog::Accepted || !self)
        return;
    if (QMessageBox::question(this, windowTitle(), tr("ApplyUpdatedOptions?"), QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Not applied here; receiveEvent calls updateOptions when an EDITOR_OPTIONS_CHANGED event
    // arrives.
    if (self)
        emit deliverRequest(local::EDITOR_OPTIONS_CHANGED, tag::DEFAULT, std::string());
}
