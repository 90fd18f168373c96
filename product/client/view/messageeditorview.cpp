/*
 * A window for editing a saved message: an editable body pane above a read-only pane with the
 * parent chain, and an addressee toolbar with the recipient lines, the subject and the attached
 * documents. Each change to the server goes out as a request emitted through deliverRequest,
 * inside a RequestMark that flags it as this window's own (m_ownUpdate, m_ownDelete, m_ownChange).
 * processReply and processError write the outcome fields that the emitting code reads right after
 * the emit, and a reply that has not come by then leaves them Unknown. Saves and deletions go
 * through ChangeRetry, which looks up the server's record before it sends again. The pane that has
 * the focus receives the shared menu actions, and every copy, export, print or paste emits an
 * audit request.
 */
#include "messageeditorview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QStatusBar>
#include <QStringDecoder>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

#include "changeretry.h"
#include "clock.h"
#include "datarole.h"
#include "dbtimestamp.h"
#include "failurenotice.h"
#include "outofdatebar.h"
#include "htmlbounds.h"
#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "itemtype.h"
#include "keyringedits.h"
#include "keyringwizardfactory.h"
#include "loggedonuser.h"
#include "metatypes.h"
#include "readjudge.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentsdialog.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectusersdialog.h"
#include "utils.h"
#include "waitcursor.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "linguist.h"
#include "messageaudit.h"
#include "messagedispatcher.h"
#include "messagefunctions.h"
#include "messagelookups.h"
#include "messagerecipients.h"
#include "plainmessagebox.h"
#include "requestmark.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "settings.h"
#include "textdocument.h"
#include "textreader.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"

using namespace common;

namespace {


// The largest body a save accepts, counted in UTF-8 bytes of the HTML the editor writes: 1048576
// bytes.
constexpr int BODY_LIMIT = 1048576;

// The HTML as its own declaration (byte-order mark or meta charset) says,
// UTF-8 when it declares nothing usable; up to the first zero byte.
QString DecodeBody(const std::string& body)
{
    QByteArray bytes = QByteArray::fromStdString(body);
    // Nothing after a zero byte reaches the decoder: a body "ab\0cd" decodes as "ab".
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    // When no usable decoder comes back, the bytes are read as UTF-8.
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

std::string Now()
{
    // The current universal time as database timestamp text, stamped on each recipient and
    // document link this window inserts.
    return DbTimestamp(utils::Clock::UniversalTime()).toDbString();
}

// What became of one of this window's own changes (see changes::Judge).
changes::Outcome OwnChangeOutcome(common::Opcode majorOpcode, common::Ercode majorErcode, common::Ercode minorErcode,
                                  const std::string& payload)
{
    using changes::Judge;
    // Each opcode's reply is parsed with its own reply type. Any opcode other than these five
    // counts as refused, so a stray reply is never taken as made.
    switch (majorOpcode) {
    case op::INSERT_MESSAGE_USER:
        // Judged by its error pair and its SQL diagnostic alone: its return
        // code is the server's own choice.
        return changes::JudgeByErrorPair<kvis::data::InsertMessageUserReply>(majorErcode, minorErcode, payload);
    case op::DELETE_MESSAGE_USER:
        return Judge<kvis::data::DeleteMessageUserReply>(majorErcode, minorErcode, payload);
    case op::INSERT_MESSAGE_DOCUMENT:
        return Judge<kvis::data::InsertMessageDocumentReply>(majorErcode, minorErcode, payload);
    case op::DELETE_MESSAGE_DOCUMENT:
        return Judge<kvis::data::DeleteMessageDocumentReply>(majorErcode, minorErcode, payload);
    case op::INSERT_DOCUMENT_KEY:
        return Judge<kvis::data::InsertDocumentKeyReply>(majorErcode, minorErcode, payload);
    default:
        return changes::Outcome::Refused;
    }
}

// The outcome of several changes: made when all were made; otherwise unknown
// when one is unknown, else refused.
changes::Outcome Worse(changes::Outcome lhs, changes::Outcome rhs)
{
    // Unknown outranks Refused, which outranks Made: Worse(Made, Refused) is Refused and
    // Worse(Refused, Unknown) is Unknown. A loop that starts from Made and folds in each result
    // ends with Made only if every change was made.
    if (lhs == changes::Outcome::Unknown || rhs == changes::Outcome::Unknown)
        return changes::Outcome::Unknown;
    if (lhs == changes::Outcome::Refused || rhs == changes::Outcome::Refused)
        return changes::Outcome::Refused;
    return changes::Outcome::Made;
}

QString Utf8(const std::string& text)
{
    // The document name's bytes are taken with their stored length, so decoding does not stop at a
    // zero byte.
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

kvis::data::Document DocumentOf(const QListWidgetItem* item)
{
    // addDocumentItem stores the whole document record on the item under DocumentDataRole. An item
    // without it gives a default-constructed Document.
    return item->data(DocumentDataRole).value<kvis::data::Document>();
}

} // namespace

namespace messageeditorview {

bool UserLessOperatorClass::operator()(const kvis::data::User& lhs, const kvis::data::User& rhs) const
{
    // Users are ordered by id alone, so a set using this order keeps one entry per user id
    // whatever its other fields hold.
    return lhs.user_id() < rhs.user_id();
}

std::optional<kvis::data::Users> GetMessageUsersWithoutDocumentKeyForDocument(int messageId, int documentId)
{
    // The message's recipients who hold no key for the document. The optional is empty when the
    // listing could not be read, and verifyDocumentKeys counts that as not verified.
    return MessageRecipients::withoutDocumentKey(messageId, documentId);
}

} // namespace messageeditorview

MessageEditorView::MessageEditorView(const kvis::data::Message& message, QWidget* parent)
    : TextEditorView<MessageEditor>(parent),
      MessageReaderMixin(),
      m_message(message),
      m_attachMenu(new QMenu(tr("Attach"), this)),
      m_attachDocumentAction(new QAction(QIcon(QStringLiteral(":icons/32x32/document_empty_add.png")),
                                         tr("AttachDocument"), this)),
      m_verifyDocumentKeysAction(new QAction(QIcon(QStringLiteral(":icons/32x32/document_empty_keys_ok.png")),
                                             tr("VerifyDocumentKeys"), this)),
      m_addresseeToolBar(new QToolBar(this)),
      m_sendPushButton(new QPushButton(tr("Send"))),
      m_discardPushButton(new QPushButton(tr("Discard"))),
      m_toPushButton(new QPushButton(tr("To"))),
      m_ccPushButton(new QPushButton(tr("Cc"))),
      m_bccPushButton(new QPushButton(tr("Bcc"))),
      m_subjectPushButton(new QPushButton(tr("Subject"))),
      m_toLineEdit(new QLineEdit),
      m_ccLineEdit(new QLineEdit),
      m_bccLineEdit(new QLineEdit),
      m_subjectLineEdit(new QLineEdit),
      m_documentsListWidget(new QListWidget),
      m_addDocumentToolButton(new QToolButton),
      m_removeDocumentToolButton(new QToolButton),
      m_verifyDocumentsToolButton(new QToolButton)
{
    setObjectName(QStringLiteral("MessageEditorView"));
    m_failureNotice = new FailureNotice(m_statusBar);
    // The retry helper reports in the same failure notice. Its gone callback sets m_messageGone
    // when the server no longer holds this message, which lets closeEvent accept the close after a
    // failed save.
    m_retry = std::make_unique<ChangeRetry>(this, m_failureNotice);
    m_retry->onGone([this](RecordKind kind, int id) {
        if (kind == RecordKind::Message && id == m_message.message_id())
            m_messageGone = true;
    });
    m_attachMenu->setObjectName(QStringLiteral("attachMenu"));
    m_attachDocumentAction->setObjectName(QStringLiteral("attachDocumentAction"));
    m_verifyDocumentKeysAction->setObjectName(QStringLiteral("verifyDocumentKeysAction"));
    m_addresseeToolBar->setObjectName(QStringLiteral("AddresseeToolBar"));
    m_sendPushButton->setObjectName(QStringLiteral("sendPushButton"));
    m_discardPushButton->setObjectName(QStringLiteral("discardPushButton"));
    m_toPushButton->setObjectName(QStringLiteral("toPushButton"));
    m_ccPushButton->setObjectName(QStringLiteral("ccPushButton"));
    m_bccPushButton->setObjectName(QStringLiteral("bccPushButton"));
    m_subjectPushButton->setObjectName(QStringLiteral("subjectPushButton"));
    m_toLineEdit->setObjectName(QStringLiteral("toLineEdit"));
    m_ccLineEdit->setObjectName(QStringLiteral("ccLineEdit"));
    m_bccLineEdit->setObjectName(QStringLiteral("bccLineEdit"));
    m_subjectLineEdit->setObjectName(QStringLiteral("subjectLineEdit"));
    m_documentsListWidget->setObjectName(QStringLiteral("documentsListWidget"));
    m_addDocumentToolButton->setObjectName(QStringLiteral("addDocumentToolButton"));
    m_removeDocumentToolButton->setObjectName(QStringLiteral("removeDocumentToolButton"));
    m_verifyDocumentsToolButton->setObjectName(QStringLiteral("verifyDocumentsToolButton"));
    m_textEditor->setObjectName(QStringLiteral("messageEditor"));
    m_messageChainTextReader->setObjectName(QStringLiteral("messageChainTextReader"));

    // The attach action lives in the Attach menu. The verify action is added to Tools here, and
    // initializeToolsMenu moves it behind a separator at the menu's end.
    m_attachMenu->addAction(m_attachDocumentAction);
    m_toolsMenu->addAction(m_verifyDocumentKeysAction);

    connectSignals();
    // initializeWindow ends in focusInTextEditor, so the editor's actions and connections are on
    // from the start.
    initializeWindow();

    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeTableMenu();
    initializeInsertMenu();
    initializeFormatMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
    initializeFormattingToolBar();
    initializeIconToolBar();
    initializeAddresseeToolBar();
    initializeMessageEditor();
    // A line or list that could not be read says so in the pane rather than
    // look empty.
    listAddressees();
    // Both notices share the one failure notice, joined by a space: a listing that failed, and why
    // the body cannot be edited.
    QStringList notices;
    if (m_addresseeBar->isOutOfDate())
        notices << FailureNotice::listingFailedText();
    if (m_bodyShownInPart)
        notices << m_textEditor->notEditableReason();
    if (!notices.isEmpty())
        m_failureNotice->show(notices.join(QLatin1Char(' ')));
    // The chain pane is filled after the editor: from the record's cached parent chain when it has
    // one, otherwise from the server.
    initializeMessageReader();
    // Geometry is restored by class name and defaults to 640 by 480 at 64,48. The destructor saves
    // it back.
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480),
                                            QPoint(64, 48));
}

MessageEditorView::~MessageEditorView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

const kvis::data::Message& MessageEditorView::getMessage() const
{
    return m_message;
}

bool MessageEditorView::hasParentChain() const
{
    // NULL_ID marks a message without a parent. Only a message with a parent gets the filter
    // signals and the focus tracking between the two panes.
    return m_message.message_parent_id() != NULL_ID;
}

void MessageEditorView::connectSignals()
{
    // Any change in the three address lines sets Send's state again.
    for (QLineEdit* line : {m_toLineEdit, m_ccLineEdit, m_bccLineEdit})
        connect(line, &QLineEdit::textChanged, this, &MessageEditorView::addressLineEditTextChanged);
    m_messageChainTextReader->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_messageChainTextReader, &QWidget::customContextMenuRequested, this,
            &MessageEditorView::messageReaderContextMenuEvent);
    // The chain copies while the Copy action is on, as the reader's does;
    // nothing is ever pasted into it.
    m_messageChainTextReader->setClipboardActions(getCopyAction(), nullptr);
    // A print to a file is an export to PDF, under the same permission.
    m_messageChainTextReader->setFileOutputAction(m_exportToPdfFileAction);
    m_textEditor->setFileOutputAction(m_exportToPdfFileAction);
    // Without a parent nothing switches the panes, so the editor keeps the wiring from
    // initializeWindow for the window's life.
    if (hasParentChain()) {
        connectFilters(this);
        connect(m_textEditor, &AbstractTextReader::focusIn, this, &MessageEditorView::focusInTextEditor);
        connect(m_messageChainTextReader, &AbstractTextReader::focusIn, this,
                &MessageEditorView::focusInMessageReader);
    }
    connect(m_saveAction, &QAction::triggered, this, &MessageEditorView::saveMessage);
    connect(m_exportToTextFileAction, &QAction::triggered, this, &MessageEditorView::exportMessageToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &MessageEditorView::exportMessageToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &MessageEditorView::printMessage);
    connect(m_printPreviewAction, &QAction::triggered, this, &MessageEditorView::printPreviewMessage);
    connect(m_textEditor, &AbstractTextReader::exportBytesToTextFile, this, &MessageEditorView::exportBytesToTextFile);
    connect(m_textEditor, &AbstractTextReader::exportBytesToPdfFile, this, &MessageEditorView::exportBytesToPdfFile);
    connect(m_textEditor, &AbstractTextReader::printBytes, this, &MessageEditorView::printBytes);
    connect(m_textEditor, &AbstractTextReader::copyBytesToClipboard, this, &MessageEditorView::copyBytesToClipboard);
    // Bytes that leave the chain pane are audited against the chain's message (sendChainAudit).
    // Bytes that leave the editor are audited against this message (sendAudit).
    AbstractTextReader* chain = m_messageChainTextReader.data();
    connect(chain, &AbstractTextReader::exportBytesToTextFile, this,
            [this](uint bytesOut) { sendChainAudit(local::LOG_EXPORT_MESSAGE_TEXT, bytesOut); });
    connect(chain, &AbstractTextReader::exportBytesToPdfFile, this,
            [this](uint bytesOut) { sendChainAudit(local::LOG_EXPORT_MESSAGE_PDF, bytesOut); });
    connect(chain, &AbstractTextReader::printBytes, this,
            [this](uint bytesOut) { sendChainAudit(local::LOG_PRINT_MESSAGE, bytesOut); });
    connect(chain, &AbstractTextReader::copyBytesToClipboard, this,
            [this](uint bytesOut) { sendChainAudit(local::LOG_COPY_MESSAGE, bytesOut); });
    // The window's Cut, Copy and Paste actions are emitted again as signals, and whichever pane
    // connectTextEditor or connectMessageReader wired last receives them.
    connect(m_cutAction, &QAction::triggered, this, &MessageEditorView::cutMessageToClipboard);
    connect(m_copyAction, &QAction::triggered, this, &MessageEditorView::copyMessageToClipboard);
    connect(m_pasteAction, &QAction::triggered, this, &MessageEditorView::pasteMessageFromClipboard);
    connect(m_textEditor, &AbstractTextEditor::cutBytesToClipboard, this, &MessageEditorView::cutBytesToClipboard);
    connect(m_textEditor, &AbstractTextEditor::pasteBytesFromClipboard, this,
            &MessageEditorView::pasteBytesFromClipboard);
    connect(m_sendPushButton, &QPushButton::clicked, this, &MessageEditorView::send);
    connect(m_discardPushButton, &QPushButton::clicked, this, &MessageEditorView::discard);
    connect(m_subjectPushButton, &QPushButton::clicked, this, &MessageEditorView::editSubject);
    connect(m_toPushButton, &QPushButton::clicked, this, &MessageEditorView::addUsersTo);
    connect(m_ccPushButton, &QPushButton::clicked, this, &MessageEditorView::addUsersCc);
    connect(m_bccPushButton, &QPushButton::clicked, this, &MessageEditorView::addUsersBcc);
    connect(m_documentsListWidget, &QListWidget::itemDoubleClicked, this, &MessageEditorView::openDocument);
    connect(m_addDocumentToolButton, &QToolButton::clicked, this, &MessageEditorView::attachDocument);
    connect(m_attachDocumentAction, &QAction::triggered, this, &MessageEditorView::attachDocument);
    connect(m_removeDocumentToolButton, &QToolButton::clicked, this, &MessageEditorView::detachDocument);
    // The argument 0 asks verifyDocumentKeys for the all-verified box. closeEvent passes 1 to skip
    // it.
    connect(m_verifyDocumentsToolButton, &QToolButton::clicked, this, [this] { verifyDocumentKeys(0); });
    connect(m_verifyDocumentKeysAction, &QAction::triggered, this, [this] { verifyDocumentKeys(0); });
}

void MessageEditorView::initializeWindow()
{
    setWindowCaption(QString::fromStdString(m_message.message_subject()),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_edit.png")));
    // One column, top to bottom: editor, chain pane, filter row.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_textEditor);
    layout->addWidget(m_messageChainTextReader);
    layout->addLayout(newFilterRow());
    setCentralWidget(central);

    for (QLineEdit* line : {m_toLineEdit, m_ccLineEdit, m_bccLineEdit}) {
        // Recipients change only through the To, Cc and Bcc dialogs, never by typing.
        line->setReadOnly(true);
        // The toolkit's default of 32 767 characters would cut a long list
        // of recipients short without a sign.
        line->setMaxLength(std::numeric_limits<int>::max());
    }
    // The subject changes only through editSubject.
    m_subjectLineEdit->setReadOnly(true);
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
    // Called with no text, it sets Send from the lines. They are still empty here, so Send stays
    // off until listAddressees fills one.
    addressLineEditTextChanged(QString());
    focusInTextEditor();
}

void MessageEditorView::initializeFileMenu()
{
    AbstractTextEditorView::initializeFileMenu();
    // The Attach submenu and a separator go just above Save.
    m_fileMenu->insertMenu(m_saveAction, m_attachMenu);
    m_fileMenu->insertSeparator(m_saveAction);
}

void MessageEditorView::initializeEditMenu()
{
    AbstractTextEditorView::initializeEditMenu();
}

void MessageEditorView::initializeViewMenu()
{
    // The View menu is hidden in this window.
    m_viewMenuAction->setVisible(false);
}

void MessageEditorView::initializeToolsMenu()
{
    AbstractTextEditorView::initializeToolsMenu();
    // The action added in the constructor is taken out and added again after a separator, so it
    // ends the Tools menu.
    m_toolsMenu->removeAction(m_verifyDocumentKeysAction);
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_verifyDocumentKeysAction);
}

void MessageEditorView::initializeAddresseeToolBar()
{
    m_sendPushButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    QSizePolicy listPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    listPolicy.setHeightForWidth(true);
    // Height-for-width lets the documents list grow in height with the toolbar row.
    m_documentsListWidget->setSizePolicy(listPolicy);
    m_documentsListWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_documentsListWidget->setSortingEnabled(true);
    m_addDocumentToolButton->setIcon(QIcon(QStringLiteral(":icons/32x32/document_attachment_add.png")));
    m_addDocumentToolButton->setToolTip(tr("AddDocument"));
    m_removeDocumentToolButton->setIcon(QIcon(QStringLiteral(":icons/32x32/document_attachment_delete.png")));
    m_removeDocumentToolButton->setToolTip(tr("RemoveDocument"));
    m_verifyDocumentsToolButton->setIcon(QIcon(QStringLiteral(":icons/32x32/document_empty_keys_ok.png")));
    m_verifyDocumentsToolButton->setToolTip(tr("VerifyDocuments"));

    auto* container = new QWidget;
    auto* column = new QVBoxLayout(container);
    m_addresseeBar = new OutOfDateBar(container);
    connect(m_addresseeBar, &OutOfDateBar::refreshRequested, this, &MessageEditorView::listAddressees);
    column->addWidget(m_addresseeBar);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    auto* sendColumn = new QVBoxLayout;
    sendColumn->addWidget(m_sendPushButton);
    sendColumn->addWidget(m_discardPushButton);
    row->addLayout(sendColumn);
    auto* grid = new QGridLayout;
    // Four rows, the button in column 1 and the line in column 2: To, Cc, Bcc, then Subject.
    const QPair<QPushButton*, QLineEdit*> rows[] = {{m_toPushButton, m_toLineEdit},
                                                    {m_ccPushButton, m_ccLineEdit},
                                                    {m_bccPushButton, m_bccLineEdit},
                                                    {m_subjectPushButton, m_subjectLineEdit}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(rows[i].first, i, 1);
        grid->addWidget(rows[i].second, i, 2);
    }
    // The grid takes the row's spare width (stretch 1).
    row->addLayout(grid, 1);
    row->addWidget(m_documentsListWidget);
    auto* tools = new QVBoxLayout;
    tools->addStretch();
    tools->addWidget(m_addDocumentToolButton);
    tools->addWidget(m_removeDocumentToolButton);
    tools->addStretch();
    tools->addWidget(m_verifyDocumentsToolButton);
    row->addLayout(tools);

    m_addresseeToolBar->setWindowTitle(tr("AddresseeToolbar"));
    m_addresseeToolBar->setMovable(false);
    m_addresseeToolBar->setFloatable(false);
    m_addresseeToolBar->addWidget(container);
    // The addressee toolbar goes before the standard toolbar, and the break before the standard
    // toolbar starts it on a row of its own.
    insertToolBar(m_standardToolBar, m_addresseeToolBar);
    insertToolBarBreak(m_standardToolBar);
}

void MessageEditorView::initializeMessageEditor()
{
    // The editor gets the program's own TextDocument, owned by the window.
    auto* document = new TextDocument(this);
    m_textEditor->setDocument(document);
    // The body is edited and saved again: its paragraphs are kept whole.
    m_bodyShownInPart = !m_textEditor->setEditableHtml(DecodeBody(m_message.message_body()));
    // When setEditableHtml fails, m_bodyShownInPart is set and the editor turns read-only.
    // editSubject then sends the stored body back unchanged.
    if (m_bodyShownInPart) {
        m_textEditor->setReadOnly(true);
        // The window opened with the editor's actions on: only its reading ones stay.
        setActionsEnabled(true);
    }
    // Loading the text is not a change: the flag is cleared before modificationChanged is
    // connected, so the caption starts without a star.
    document->setModified(false);
    connect(document, &QTextDocument::modificationChanged, this, &MessageEditorView::modificationChanged);
    // A body being tried is read-only until it is shown, and stays so when
    // it cannot be edited.
    if (m_textEditor->receivedBodyBeingTried())
        connect(m_textEditor, &AbstractTextReader::receivedBodyShown, this, &MessageEditorView::editableBodyShown,
                Qt::SingleShotConnection);
    m_textEditor->setFocus();
    // The caption starts as the plain subject.
    modificationChanged(false);
}

void MessageEditorView::editableBodyShown()
{
    // An empty notEditableReason means the shown body can be edited. A reason keeps the editor
    // read-only and goes into the notice.
    m_bodyShownInPart = !m_textEditor->notEditableReason().isEmpty();
    // Showing the body changed the document, but the user has made no change.
    m_textEditor->document()->setModified(false);
    m_textEditor->setReadOnly(m_bodyShownInPart);
    if (m_bodyShownInPart)
        m_failureNotice->show(m_textEditor->notEditableReason());
    else if (m_failureNotice->text() == AbstractTextReader::bodyBeingReadText())
        m_failureNotice->clear();
    // The editor's actions follow the pane that has the focus.
    if (!m_messageChainTextReader->hasFocus())
        setActionsEnabled(true);
}

void MessageEditorView::initializeMessageReader()
{
    // The cached chain is shown once and then cleared from the held record. Later filter changes
    // read the chain again through displayMessageParentChain.
    if (m_message.has_message_parent_chain_cache()) {
        setMessageChainText(QString::fromStdString(m_message.message_parent_chain_cache()));
        m_message.clear_message_parent_chain_cache();
        return;
    }
    displayMessageParentChain();
}

void MessageEditorView::displayMessageParentChain()
{
    // With no parent id, no relation, or the NONE relation, nothing is read and the pane keeps
    // what it held.
    if (!m_message.has_message_parent_id() || !m_message.has_message_parent_relation()
        || m_message.message_parent_relation() == kvis::data::Message::PARENT_RELATION_NONE)
        return;
    kvis::data::SelectMessageRequest request;
    // The parent is selected by its id, and the reply must hold exactly that one message.
    request.set_message_id(m_message.message_parent_id());
    kvis::data::SelectMessageReply reply;
    if (reads::ReadOffBus(op::SELECT_MESSAGE, tag::DEFAULT, request.SerializeAsString(), reply) == reads::Outcome::Read
        && reply.message_size() == 1) {
        // The chain is built from the parent under the current filters, and the parent is kept as
        // the message named in the chain's audits.
        displayFilteredChain(reply.message(0));
        m_chainMessage = reply.message(0);
        // The audit names the message; its rendered chains are not needed there.
        m_chainMessage.clear_message_chain_cache();
        m_chainMessage.clear_message_parent_chain_cache();
        return;
    }
    // What the pane held was read under other filters: it must not stay
    // behind a filter that now enables Copy, an export or Print.
    m_messageChainTextReader->clear();
}

void MessageEditorView::disconnectPanes()
{
    // Every receiver of the window's output and clipboard signals, and of Select All, Find and
    // Replace, is dropped, so at most one pane is wired at a time. Both connect functions start
    // here.
    for (auto signal : {&MessageEditorView::exportToTextFile, &MessageEditorView::exportToPdfFile,
                        &MessageEditorView::print, &MessageEditorView::printPreview})
        disconnect(this, signal, nullptr, nullptr);
    for (auto signal : {&MessageEditorView::cutToClipboard, &MessageEditorView::copyToClipboard,
                        &MessageEditorView::pasteFromClipboard})
        disconnect(this, signal, nullptr, nullptr);
    for (QAction* action : {m_selectAllAction, m_findAction, m_replaceAction})
        disconnect(action, &QAction::triggered, nullptr, nullptr);
}

void MessageEditorView::connectTextEditor(bool on)
{
    disconnectPanes();
    // With on false, neither pane is left wired.
    if (!on)
        return;
    MessageEditor* editor = m_textEditor;
    connect(this, &MessageEditorView::exportToTextFile, editor, &AbstractTextReader::exportToTextFile);
    connect(this, &MessageEditorView::exportToPdfFile, editor, &AbstractTextReader::exportToPdfFile);
    connect(this, &MessageEditorView::print, editor, &AbstractTextReader::print);
    connect(this, &MessageEditorView::printPreview, editor, &AbstractTextReader::printPreview);
    connect(this, &MessageEditorView::cutToClipboard, editor, &AbstractTextEditor::cutToClipboard);
    connect(this, &MessageEditorView::copyToClipboard, editor, &AbstractTextReader::copyToClipboard);
    connect(this, &MessageEditorView::pasteFromClipboard, editor, &AbstractTextEditor::pasteFromClipboard);
    // Cut, Paste and Replace reach only the editor; the chain pane never gets them.
    connect(m_selectAllAction, &QAction::triggered, editor, &QTextEdit::selectAll);
    connect(m_findAction, &QAction::triggered, editor, &AbstractTextReader::findText);
    connect(m_replaceAction, &QAction::triggered, editor, &MessageEditor::replaceText);
}

void MessageEditorView::connectMessageReader(bool on)
{
    disconnectPanes();
    if (!on)
        return;
    TextReader* pane = m_messageChainTextReader;
    connect(this, &MessageEditorView::exportToTextFile, pane, &AbstractTextReader::exportToTextFile);
    connect(this, &MessageEditorView::exportToPdfFile, pane, &AbstractTextReader::exportToPdfFile);
    connect(this, &MessageEditorView::print, pane, &AbstractTextReader::print);
    connect(this, &MessageEditorView::printPreview, pane, &AbstractTextReader::printPreview);
    // Of the clipboard signals, only Copy reaches the read-only chain pane.
    connect(this, &MessageEditorView::copyToClipboard, pane, &AbstractTextReader::copyToClipboard);
    connect(m_selectAllAction, &QAction::triggered, pane, &QTextEdit::selectAll);
    connect(m_findAction, &QAction::triggered, pane, &AbstractTextReader::findText);
}

void MessageEditorView::setActionsEnabled(bool enabled)
{
    // The base enables the editor's actions only for a whole body. For a body shown in part the
    // seven reading actions are then turned on one by one, so Cut, Paste and the formatting
    // actions stay off.
    TextEditorView<MessageEditor>::setActionsEnabled(enabled && !m_bodyShownInPart);
    // A disable, or a whole body, ends after the base call.
    if (!enabled || !m_bodyShownInPart)
        return;
    // A body shown in part is read as in a reader.
    for (QAction* action : {m_exportToTextFileAction, m_exportToPdfFileAction, m_printAction, m_printPreviewAction,
                            m_copyAction, m_selectAllAction, m_findAction})
        action->setEnabled(true);
}

void MessageEditorView::focusInTextEditor(QFocusEvent*)
{
    // Focus in the editor turns its actions on and the filters off, then wires the editor.
    setActionsEnabled(true);
    setFiltersEnabled(false);
    connectTextEditor(true);
}

void MessageEditorView::focusInMessageReader(QFocusEvent*)
{
    // Focus in the chain turns the editing actions off, the filters on and Find back on. It then
    // wires the chain pane and applies each filter to the actions again.
    setActionsEnabled(false);
    setFiltersEnabled(true);
    m_findAction->setEnabled(true);
    connectMessageReader(true);
    filterMessageReader();
}

void MessageEditorView::filterMessageReader()
{
    // Each filter is applied again with its box's current state, since setActionsEnabled(false)
    // has just reset the actions they gate.
    filterEditCopyStateChanged(m_filterContentsCopiedToClipboard->checkState());
    filterExportToTextFileStateChanged(m_filterContentsExportedToTextFile->checkState());
    filterExportToPdfFileStateChanged(m_filterContentsExportedToPdfFile->checkState());
    filterPrintStateChanged(m_filterContentsPrinted->checkState());
}

void MessageEditorView::filterStateChanged(int)
{
    // Any filter change reads the chain again under the new filters before the output actions are
    // set.
    displayMessageParentChain();
    applyLeavingFilters(m_exportToTextFileAction, m_exportToPdfFileAction, m_printAction, m_printPreviewAction);
}

void MessageEditorView::filterEditCopyStateChanged(int state)
{
    // The copy filter also governs Select All and whether the chain's text can be selected by
    // mouse and keyboard.
    applyCopyFilter(state, m_copyAction, m_selectAllAction, Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void MessageEditorView::filterExportToTextFileStateChanged(int state)
{
    applyFilter(state, {m_exportToTextFileAction});
}

void MessageEditorView::filterExportToPdfFileStateChanged(int state)
{
    applyFilter(state, {m_exportToPdfFileAction});
}

void MessageEditorView::filterPrintStateChanged(int state)
{
    applyFilter(state, {m_printAction, m_printPreviewAction});
}

void MessageEditorView::messageReaderContextMenuEvent(QPoint point)
{
    // The chain pane's own menu offers Copy, Select All and Find, each in its current enabled
    // state.
    execChainContextMenu(this, point, m_copyAction, m_selectAllAction, m_findAction);
}

void MessageEditorView::exportMessageToTextFile()
{
    // The subject names the file or the print job. The pane wired by focus receives it.
    emit exportToTextFile(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::exportMessageToPdfFile()
{
    emit exportToPdfFile(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::printMessage()
{
    emit print(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::printPreviewMessage()
{
    emit printPreview(QString::fromStdString(m_message.message_subject()));
}

void MessageEditorView::cutMessageToClipboard()
{
    emit cutToClipboard();
}

void MessageEditorView::copyMessageToClipboard()
{
    emit copyToClipboard();
}

void MessageEditorView::pasteMessageFromClipboard()
{
    emit pasteFromClipboard();
}

void MessageEditorView::sendAudit(common::Opcode majorOpcode, uint bytes)
{
    const std::string payload = MessageAuditPayload(majorOpcode, m_message, bytes);
    // An empty payload from MessageAuditPayload sends no audit.
    if (!payload.empty())
        emit deliverRequest(majorOpcode, tag::DEFAULT, payload);
}

void MessageEditorView::sendChainAudit(common::Opcode majorOpcode, uint bytes)
{
    // Nothing has left a pane whose message was never read.
    if (!m_chainMessage.has_message_id())
        return;
    const std::string payload = MessageAuditPayload(majorOpcode, m_chainMessage, bytes);
    if (!payload.empty())
        emit deliverRequest(majorOpcode, tag::DEFAULT, payload);
}

void MessageEditorView::exportBytesToTextFile(uint bytesOut)
{
    sendAudit(local::LOG_EXPORT_MESSAGE_TEXT, bytesOut);
}

void MessageEditorView::exportBytesToPdfFile(uint bytesOut)
{
    sendAudit(local::LOG_EXPORT_MESSAGE_PDF, bytesOut);
}

void MessageEditorView::printBytes(uint bytesOut)
{
    sendAudit(local::LOG_PRINT_MESSAGE, bytesOut);
}

void MessageEditorView::cutBytesToClipboard(uint bytesOut)
{
    // A cut from the editor is audited as a copy.
    sendAudit(local::LOG_COPY_MESSAGE, bytesOut);
}

void MessageEditorView::copyBytesToClipboard(uint bytesOut)
{
    sendAudit(local::LOG_COPY_MESSAGE, bytesOut);
}

void MessageEditorView::pasteBytesFromClipboard(uint bytesIn)
{
    // A paste into the editor is audited with the bytes that came in.
    sendAudit(local::LOG_PASTE_MESSAGE, bytesIn);
}

void MessageEditorView::addressLineEditTextChanged(QString)
{
    // Send is on while any of To, Cc or Bcc shows a name.
    m_sendPushButton->setEnabled(!m_toLineEdit->text().isEmpty() || !m_ccLineEdit->text().isEmpty()
                                 || !m_bccLineEdit->text().isEmpty());
}

void MessageEditorView::modificationChanged(bool changed)
{
    // A star after the subject marks unsaved changes: subject "Plan" gives "Plan*".
    setWindowCaption(QStringLiteral("%1%2").arg(QString::fromStdString(m_message.message_subject()),
                                                changed ? QStringLiteral("*") : QString()),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
}

bool MessageEditorView::bodyBytes(std::string& bytes) const
{
    // The limit counts the UTF-8 bytes of the whole HTML document the editor writes, markup
    // included.
    const QByteArray html = m_textEditor->document()->toHtml().toUtf8();
    if (html.size() > BODY_LIMIT) {
        QMessageBox box;
        // The English text names no count; a translation may.
        QString text = tr("MessageContainsExcessCharacters");
        if (text.contains(QLatin1String("%1")))
            text = text.arg(html.size() - BODY_LIMIT);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        // Over the limit, bytes is left as it was and the caller saves nothing.
        return false;
    }
    bytes = html.toStdString();
    return true;
}

bool MessageEditorView::update(const std::string& subject, const std::string& body)
{
    // Only what this window changes: a stale whole record would undo a move
    // or a permission change made meanwhile elsewhere.
    kvis::data::UpdateMessageRequest request;
    kvis::data::Message* message = request.mutable_message();
    message->set_message_id(m_message.message_id());
    message->set_message_subject(subject);
    message->set_message_body(body);
    std::string payload;
    // A request that cannot be serialized sends nothing and reports no save.
    if (!request.SerializeToString(&payload))
        return false;
    // A change of the message of unknown outcome (a save, a deletion, from
    // this window or another) is not followed blind: the server's record is
    // looked up first. Text typed since goes as a save of its own. Lost
    // again, the server's record says whether the text is there; the typed
    // text stays in the window either way.
    const changeretry::Next next = m_retry->ask(
        RecordKind::Message, m_message.message_id(), changeretry::TextsDetail({subject, body}), [&] {
            {
                // RequestMark sets m_ownUpdate while the emit runs, so processReply and
                // processError take this window's update reply only.
                const RequestMark<bool> mark(this, m_ownUpdate, true);
                // m_updateMade is reset before each attempt; a reply that was made sets it again.
                m_updateMade = false;
                m_updateOutcome = changes::Outcome::Unknown;
                emit deliverRequest(op::UPDATE_MESSAGE, tag::DEFAULT, payload);
            }
            if (m_updateOutcome == changes::Outcome::Refused)
                m_failureNotice->show(tr("SaveMessageRefused"));
            // The check handed back lets the retry helper ask the server whether subject and body
            // are already there when the outcome stays unknown.
            return changeretry::Sent{m_updateOutcome,
                                     [this, subject, body] { return serverHolds(subject, body); }};
        });
    // Any result but Done leaves the held record as it was and reports no save.
    if (next != changeretry::Next::Done)
        return false;
    // takeSaved does what processReply does for a made reply, and also covers a save that the
    // look-up found made.
    takeSaved(subject, body);
    return true;
}

void MessageEditorView::takeSaved(const std::string& subject, const std::string& body)
{
    m_updateMade = true;
    // The held record takes the saved texts, so a later save or discard starts from them.
    m_message.set_message_subject(subject);
    m_message.set_message_body(body);
    m_subjectLineEdit->setText(QString::fromStdString(subject));
    // Clearing the flag also clears the caption's star through modificationChanged.
    m_textEditor->document()->setModified(false);
    modificationChanged(false);
}

changes::Found MessageEditorView::lookUpRecord(const std::function<bool(const kvis::data::Message*)>& holds,
                                               bool sameRecord) const
{
    // A wait cursor is shown while the look-up runs off the bus.
    const utils::WaitCursor waitCursor(true);
    kvis::data::SelectMessageRequest select;
    select.set_message_id(m_message.message_id());
    const kvis::data::Message& known = m_message;
    return changes::LookUpOffBus<kvis::data::SelectMessageReply>(
        op::SELECT_MESSAGE, tag::DEFAULT, select.SerializeAsString(),
        [&known, sameRecord, &holds](const kvis::data::SelectMessageReply& reply) {
            // With sameRecord, a message must match the held one through
            // messagelookups::SameMessage, not just share its id. The first match decides; with no
            // match, holds gets null.
            for (const kvis::data::Message& message : reply.message()) {
                if (sameRecord ? messagelookups::SameMessage(message, known)
                               : message.message_id() == known.message_id())
                    return holds(&message);
            }
            return holds(nullptr);
        });
}

changes::Found MessageEditorView::serverHolds(const std::string& subject, const std::string& body) const
{
    return lookUpRecord([&subject, &body](const kvis::data::Message* message) {
        // Found only when the server's record has both texts byte for byte.
        return message != nullptr && message->message_subject() == subject && message->message_body() == body;
    });
}

changes::Found MessageEditorView::serverDeleted() const
{
    // A message given this one's id since it went is not this one.
    return lookUpRecord([](const kvis::data::Message* message) { return message == nullptr; }, true);
}

void MessageEditorView::saveMessage()
{
    // Unmodified, the stored body goes again, so a save without edits still sends and can be
    // confirmed.
    std::string body = m_message.message_body();
    // A body over the limit ends the save before anything is sent.
    if (m_textEditor->document()->isModified() && !bodyBytes(body))
        return;
    update(m_message.message_subject(), body);
}

void MessageEditorView::editSubject()
{
    bool accepted = false;
    const QString text = QInputDialog::getText(this, tr("EditMessageInputDialog"), tr("MessageSubject:"),
                                               QLineEdit::Normal, m_subjectLineEdit->text(), &accepted)
                             .trimmed();
    // Cancel, or a subject that is blank after trimming, leaves everything as it was.
    if (!accepted || text.isEmpty())
        return;
    // A body shown in part goes back as the server holds it.
    std::string body = m_message.message_body();
    // A whole body goes as the editor writes it now, unsaved edits included, under the same size
    // limit.
    if (!m_bodyShownInPart && !bodyBytes(body))
        return;
    update(text.toStdString(), body);
}

void MessageEditorView::send()
{
    saveMessage();
    // The window closes only when a save was made and the document is no longer modified.
    if (!m_textEditor->document()->isModified() && m_updateMade)
        close();
}

void MessageEditorView::discard()
{
    // An empty body is discarded without a question.
    if (!m_textEditor->document()->isEmpty()) {
        QMessageBox question(this);
        question.setWindowTitle(tr("DeleteMessageDialogTitle"));
        question.setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_delete.png")));
        plainmessagebox::SetTexts(question, plainmessagebox::FromCatalogue(tr("DeleteMessageDialogText")),
                                  QString::fromStdString(m_message.message_subject()));
        question.setIcon(QMessageBox::Question);
        question.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        question.setDefaultButton(QMessageBox::Cancel);
        if (question.exec() != QMessageBox::Ok)
            return;
    }
    // The flag is cleared first, so a close that follows asks nothing about saving.
    m_textEditor->document()->setModified(false);
    kvis::data::DeleteMessageRequest request;
    request.set_message_id(m_message.message_id());
    request.set_message_subject(m_message.message_subject());
    std::string payload;
    if (!request.SerializeToString(&payload))
        return;
    // A deletion of unknown outcome is looked up before it goes again, and
    // so is a save. Lost again, the message gone from the server was
    // deleted after all; a look-up that failed (or was refused) proves
    // nothing.
    bool sent = false;
    // The QPointer tells whether the window still exists once the retry helper returns, since the
    // server's word of the deletion may close it meanwhile.
    QPointer<MessageEditorView> self(this);
    const changeretry::Next next =
        m_retry->ask(RecordKind::Message, m_message.message_id(), ChangeRetry::removal(), [&] {
            // sent records whether a delete went out at all; the helper may stop after its look-up
            // without calling this.
            sent = true;
            {
                const RequestMark<bool> mark(this, m_ownDelete, true);
                m_deleteOutcome = changes::Outcome::Unknown;
                m_deleteExplained = false;
                emit deliverRequest(op::DELETE_MESSAGE, tag::DEFAULT, payload);
            }
            // A refusal already explained by the reference warning in processReply or processError
            // gets no second notice.
            if (m_deleteOutcome == changes::Outcome::Refused && !m_deleteExplained)
                m_failureNotice->show(tr("MessageNotDeleted"));
            return changeretry::Sent{m_deleteOutcome, [this] { return serverDeleted(); }};
        });
    if (!self)
        return;
    // Made now, the window goes with the server's own word of the deletion;
    // found made, or the message found gone, it goes here.
    const bool madeNow = sent && m_deleteOutcome == changes::Outcome::Made;
    // A deletion made by this call's own reply closes nothing here. Done from the helper, or a
    // stop before any delete was sent, closes the window.
    if (!madeNow && (next == changeretry::Next::Done || (next == changeretry::Next::Stop && !sent)))
        close();
}

void MessageEditorView::closeEvent(QCloseEvent* event)
{
    // The key check comes first, with 1, so no all-verified box appears.
    verifyDocumentKeys(1);
    if (!m_textEditor->document()->isModified()) {
        event->accept();
        return;
    }
    QMessageBox question(this);
    question.setWindowTitle(QApplication::applicationName());
    const QString asked = plainmessagebox::FromCatalogue(tr("DoYouWantToSaveChangesYouMadeTo"));
    plainmessagebox::SetTexts(question, QStringLiteral("%1 %2%3").arg(asked,
                                                                      QString::fromStdString(m_message.message_subject()),
                                                                      tr("QuestionMark")));
    question.setIcon(QMessageBox::NoIcon);
    question.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    question.setDefaultButton(QMessageBox::Save);
    switch (question.exec()) {
    case QMessageBox::Save:
        // The save may fail or stay unknown and leave the document modified.
        saveMessage();
        // A message found deleted has nothing to save into: the window goes
        // (log-off goes on) with the words said.
        if (m_textEditor->document()->isModified() && !m_messageGone)
            event->ignore();
        else
            event->accept();
        break;
    case QMessageBox::Discard:
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

void MessageEditorView::processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                     const std::string& request, const std::string& reply)
{
    // A reply to the change that sendChange waits for is judged as a success. m_ownChange is
    // non-zero only while that emit runs.
    if (m_ownChange != 0 && majorOpcode == m_ownChange)
        m_changeOutcome = OwnChangeOutcome(majorOpcode, er::SUCCESS, er::SUCCESS, reply);
    // Detach replies are handled in every editor, whoever sent them, and the entry leaves the
    // list.
    if (majorOpcode == op::DELETE_MESSAGE_DOCUMENT) {
        handleDeleteMessageDocument(majorOpcode, minorOpcode, request, reply);
        return;
    }
    // A deletion reply counts only while this window's own deletion is pending.
    if (majorOpcode == op::DELETE_MESSAGE && m_ownDelete) {
        kvis::data::DeleteMessageReply answer;
        // Judged first: the diagnostic is read from the parsed reply.
        const changes::Outcome judged = changes::Judge(er::SUCCESS, er::SUCCESS, reply, answer);
        // The judged outcome is then checked against the reply's SQL code by WithCleanDiagnostic.
        m_deleteOutcome = changes::WithCleanDiagnostic(judged, answer.sql_diag_rec().sqlc());
        if (answer.sql_diag_rec().sqlc() != 0) {
            const std::string& state = answer.sql_diag_rec().sqls();
            // A foreign-key or still-referenced state gets its own warning and is marked
            // explained, so discard adds no second notice.
            if (state == sqlstate::FOREIGN_KEY_VIOLATION || state == sqlstate::STILL_REFERENCED) {
                m_failureNotice->show(tr("DeleteMessageWarning"));
                m_deleteExplained = true;
            }
        }
        return;
    }
    if (majorOpcode != op::UPDATE_MESSAGE || !m_ownUpdate)
        return;
    kvis::data::UpdateMessageRequest update;
    kvis::data::UpdateMessageReply answer;
    // A reply to another message's update, or a request that does not parse, is ignored even while
    // m_ownUpdate is set.
    if (!update.ParseFromString(request) || update.message().message_id() != m_message.message_id())
        return;
    const changes::Outcome judged = changes::Judge(er::SUCCESS, er::SUCCESS, reply, answer);
    m_updateOutcome = changes::WithCleanDiagnostic(judged, answer.sql_diag_rec().sqlc());
    // Only a made update takes the subject and body, and it takes them from the request, not from
    // the window.
    if (m_updateOutcome != changes::Outcome::Made)
        return;
    m_updateMade = true;
    m_message.set_message_subject(update.message().message_subject());
    m_message.set_message_body(update.message().message_body());
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
    m_textEditor->document()->setModified(false);
    modificationChanged(false);
}

void MessageEditorView::processError(const common::Opcode majorOpcode, const common::Opcode,
                                     const std::string& request, const common::Ercode majorErcode,
                                     const common::Ercode minorErcode, const std::string& reply)
{
    // As in processReply, but the change is judged with the real error codes.
    if (m_ownChange != 0 && majorOpcode == m_ownChange)
        m_changeOutcome = OwnChangeOutcome(majorOpcode, majorErcode, minorErcode, reply);
    if (majorOpcode == op::UPDATE_MESSAGE && m_ownUpdate) {
        kvis::data::UpdateMessageRequest update;
        // On an error only the outcome is set; the window keeps its text and its modified flag.
        if (update.ParseFromString(request) && update.message().message_id() == m_message.message_id())
            m_updateOutcome = changes::Judge<kvis::data::UpdateMessageReply>(majorErcode, minorErcode, reply);
    }
    if (majorOpcode != op::DELETE_MESSAGE || !m_ownDelete)
        return;
    kvis::data::DeleteMessageReply answer;
    m_deleteOutcome = changes::Judge(majorErcode, minorErcode, reply, answer);
    const std::string& state = answer.sql_diag_rec().sqls();
    // The reference warning is the same as on a reply, so discard adds no second notice.
    if (state == sqlstate::FOREIGN_KEY_VIOLATION || state == sqlstate::STILL_REFERENCED) {
        m_failureNotice->show(tr("DeleteMessageWarning"));
        m_deleteExplained = true;
    }
}

changes::Outcome MessageEditorView::sendChange(common::Opcode majorOpcode, const std::string& payload)
{
    // The opcode marks this window's pending change while the emit runs, so a reply to it writes
    // m_changeOutcome.
    const RequestMark<Opcode> mark(this, m_ownChange, majorOpcode);
    // No reply at all leaves it open.
    m_changeOutcome = changes::Outcome::Unknown;
    emit deliverRequest(majorOpcode, tag::DEFAULT, payload);
    // Whatever a reply set during the emit; Unknown if none came.
    return m_changeOutcome;
}

void MessageEditorView::addUsersTo()
{
    chooseUsers(m_toLineEdit, kvis::data::Message::TO);
}

void MessageEditorView::addUsersCc()
{
    chooseUsers(m_ccLineEdit, kvis::data::Message::CC);
}

void MessageEditorView::addUsersBcc()
{
    chooseUsers(m_bccLineEdit, kvis::data::Message::BCC);
}

void MessageEditorView::chooseUsers(QLineEdit* line, kvis::data::Message_ufield field)
{
    QString text;
    // The line changes only when addUsers reports text to show.
    if (addUsers(m_message, text, field))
        line->setText(text);
}

bool MessageEditorView::addUsers(const kvis::data::Message& message, QString& text,
                                 kvis::data::Message_ufield field)
{
    // The three recipient fields are read under a wait cursor before the dialog opens.
    const std::optional<MessageRecipients> listed = [&message] {
        const utils::WaitCursor waitCursor(true);
        return MessageRecipients::read(message);
    }();
    // Chosen against fields that could not be read, the change would insert
    // users already there and keep users the line no longer shows.
    if (!listed) {
        m_addresseeBar->markOutOfDate();
        m_failureNotice->show(FailureNotice::listingFailedText());
        return false;
    }
    const MessageRecipients& recipients = *listed;
    SelectUsersDialog dialog(this);
    // The dialog opens with the field's current users listed.
    for (const kvis::data::User& user : recipients.users(field).user())
        dialog.addUser(user);
    // One user is a recipient in one field only.
    for (int userId : recipients.otherFieldIds(field))
        dialog.addExcludedUser(userId);
    dialog.init();
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const kvis::data::Users chosen = dialog.selectedUsers();
    // The difference between the field and the chosen users, as users to insert and users to
    // delete.
    const MessageRecipients::Change change = recipients.change(field, chosen);
    const utils::WaitCursor waitCursor(true);
    // Every insert before the first delete, and no delete unless every insert
    // was made: replacing A by B never leaves the message without both.
    changes::Outcome outcome = insertUsers(message, change.inserted, field);
    // If an insert is refused or unknown, no user is deleted and the field is read again from the
    // server.
    if (outcome == changes::Outcome::Made)
        outcome = deleteUsers(message, change.deleted);
    if (outcome == changes::Outcome::Made) {
        QStringList names;
        for (const kvis::data::User& user : chosen.user())
            names << utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(),
                                                user.user_last_name());
        // Each chosen user's name as utils::GetAlphabeticalName forms it, joined by "; ".
        text = names.join(QStringLiteral("; "));
        return true;
    }
    // The line shows what the server keeps, not what was asked for.
    kvis::data::Users kept;
    // On any other outcome the field is read again, and the notice says what became of the change
    // and whether the read worked.
    const bool read = SelectMessageUsers(message, field, kept);
    m_failureNotice->show(changeretry::OutcomeText(outcome, read, tr("RecipientChangeRefused")));
    // Unread, the line keeps what it showed rather than go blank.
    if (!read) {
        m_addresseeBar->markOutOfDate();
        return false;
    }
    text = FormatUserNames(kept);
    return true;
}

changes::Outcome MessageEditorView::insertUsers(const kvis::data::Message& message,
                                                const std::vector<kvis::data::User>& users,
                                                kvis::data::Message_ufield field)
{
    changes::Outcome all = changes::Outcome::Made;
    for (const kvis::data::User& user : users) {
        const kvis::data::InsertMessageUserRequest request =
            MessageRecipients::insertRequest(message, user, field, Now());
        std::string payload;
        // Every user is tried even after a failure. A request that does not serialize counts as
        // refused, and Worse keeps the worst outcome.
        all = Worse(all, request.SerializeToString(&payload) ? sendChange(op::INSERT_MESSAGE_USER, payload)
                                                             : changes::Outcome::Refused);
    }
    return all;
}

changes::Outcome MessageEditorView::deleteUsers(const kvis::data::Message& message,
                                                const std::vector<kvis::data::User>& users)
{
    changes::Outcome all = changes::Outcome::Made;
    for (const kvis::data::User& user : users) {
        const kvis::data::DeleteMessageUserRequest request = MessageRecipients::deleteRequest(message, user);
        std::string payload;
        // Deletes are folded the same way as inserts.
        all = Worse(all, request.SerializeToString(&payload) ? sendChange(op::DELETE_MESSAGE_USER, payload)
                                                             : changes::Outcome::Refused);
    }
    return all;
}

void MessageEditorView::addDocumentItem(const kvis::data::Document& document)
{
    // Items are of type DocumentItem and carry the record under DocumentDataRole, which DocumentOf
    // reads back.
    auto* item = new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/document_attachment.png")),
                                     Utf8(document.document_name()), nullptr, DocumentItem);
    item->setData(DocumentDataRole, QVariant::fromValue(document));
    // The list sorts itself, so the new item lands in name order.
    m_documentsListWidget->addItem(item);
}

bool MessageEditorView::initializeDocumentsListWidget()
{
    kvis::data::SelectMessageDocumentRequest request;
    request.set_message_document_message_id(m_message.message_id());
    kvis::data::SelectMessageDocumentReply reply;
    // On a failed read the list keeps what it showed and the call returns false.
    if (reads::ReadOffBus(op::SELECT_MESSAGE_DOCUMENT, tag::DEFAULT, request.SerializeAsString(), reply)
        != reads::Outcome::Read)
        return false;
    // The list is cleared only after a read that worked.
    m_documentsListWidget->clear();
    for (const kvis::data::MessageDocument& attachment : reply.message_document())
        addDocumentItem(attachment.message_document_document());
    return true;
}

void MessageEditorView::rereadDocuments()
{
    const bool listed = initializeDocumentsListWidget();
    if (!listed)
        m_addresseeBar->markOutOfDate();
    // After an unknown outcome the list is read again, and the notice says whether that read
    // worked.
    m_failureNotice->show(changeretry::OutcomeText(changes::Outcome::Unknown, listed));
}

void MessageEditorView::listAddressees()
{
    // The three recipient fields pair with their lines by index.
    const kvis::data::Message_ufield fields[] = {kvis::data::Message::TO, kvis::data::Message::CC,
                                                 kvis::data::Message::BCC};
    QLineEdit* const lines[] = {m_toLineEdit, m_ccLineEdit, m_bccLineEdit};
    bool read = true;
    for (int i = 0; i < 3; ++i) {
        kvis::data::Users users;
        // A field that cannot be read keeps its line's text; the other fields are still read.
        if (SelectMessageUsers(m_message, fields[i], users))
            lines[i]->setText(FormatUserNames(users));
        else
            read = false;
    }
    if (!initializeDocumentsListWidget())
        read = false;
    // The bar is marked read only when all three fields and the documents were read.
    if (read) {
        m_addresseeBar->markRead();
    } else {
        m_addresseeBar->markOutOfDate();
        m_failureNotice->show(FailureNotice::listingFailedText());
    }
}

void MessageEditorView::attachDocument()
{
    SelectDocumentsDialog dialog(this);
    // The dialog is set to the logged-on user, and every document already listed is excluded.
    dialog.setUserId(loggedonuser::UserId());
    for (int row = 0; row < m_documentsListWidget->count(); ++row)
        dialog.addExcludedDocument(DocumentOf(m_documentsListWidget->item(row)).document_id());
    dialog.init();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const utils::WaitCursor waitCursor(true);
    QStringList refused;
    bool unknown = false;
    const kvis::data::Documents chosen = dialog.selectedDocuments();
    // Each chosen document is attached by a request of its own; a refusal does not stop the rest.
    for (const kvis::data::Document& document : chosen.document()) {
        kvis::data::InsertMessageDocumentRequest request;
        kvis::data::MessageDocument* attachment = request.mutable_message_document();
        attachment->set_message_document_message_id(m_message.message_id());
        attachment->set_message_document_document_id(document.document_id());
        attachment->set_message_document_properties(0);
        attachment->set_message_document_creation_date(Now());
        std::string payload;
        // A request that does not serialize is skipped without a notice.
        if (!request.SerializeToString(&payload))
            continue;
        // Listed only once the server has it.
        const changes::Outcome outcome = sendChange(op::INSERT_MESSAGE_DOCUMENT, payload);
        if (outcome == changes::Outcome::Made)
            addDocumentItem(document);
        else if (outcome == changes::Outcome::Unknown)
            unknown = true;
        else
            refused << Utf8(document.document_name());
    }
    // Any unknown outcome reads the whole list again, and the refusals are then not named on their
    // own.
    if (unknown)
        rereadDocuments();
    else if (!refused.isEmpty())
        m_failureNotice->show(tr("AttachDocumentRefused").arg(refused.join(QStringLiteral(", "))));
}

void MessageEditorView::detachDocument()
{
    const QList<QListWidgetItem*> selected = m_documentsListWidget->selectedItems();
    // With single selection, only the first selected item is detached.
    if (selected.isEmpty())
        return;
    const kvis::data::Document document = DocumentOf(selected.first());
    kvis::data::DeleteMessageDocumentRequest request;
    request.set_message_document_message_id(m_message.message_id());
    request.set_message_document_document_id(document.document_id());
    std::string payload;
    if (!request.SerializeToString(&payload))
        return;
    // The entry goes when the server's reply arrives, in every editor of the message.
    const changes::Outcome outcome = sendChange(op::DELETE_MESSAGE_DOCUMENT, payload);
    // A made detach shows nothing here; handleDeleteMessageDocument changes the list.
    if (outcome == changes::Outcome::Unknown)
        rereadDocuments();
    else if (outcome == changes::Outcome::Refused)
        m_failureNotice->show(tr("DetachDocumentRefused").arg(Utf8(document.document_name())));
}

void MessageEditorView::handleDeleteMessageDocument(common::Opcode, common::Opcode, const std::string& request,
                                                    const std::string& reply)
{
    kvis::data::DeleteMessageDocumentRequest remove;
    // Only a made reply to a detach from this message removes an entry, and only the first item
    // with that document id goes.
    if (changes::Judge<kvis::data::DeleteMessageDocumentReply>(er::SUCCESS, er::SUCCESS, reply)
            != changes::Outcome::Made
        || !remove.ParseFromString(request)
        || remove.message_document_message_id() != m_message.message_id())
        return;
    for (int row = 0; row < m_documentsListWidget->count(); ++row) {
        if (DocumentOf(m_documentsListWidget->item(row)).document_id() == remove.message_document_document_id()) {
            // takeItem leaves the item without an owner, so it is deleted here.
            delete m_documentsListWidget->takeItem(row);
            return;
        }
    }
}

void MessageEditorView::openDocument(QListWidgetItem* item)
{
    if (item == nullptr)
        return;
    kvis::data::SelectDocumentRequest request;
    request.set_document_id(DocumentOf(item).document_id());
    std::string payload;
    if (request.SerializeToString(&payload))
        emit deliverRequest(op::SELECT_DOCUMENT, tag::OPEN_DOCUMENT, payload);
}

void MessageEditorView::verifyDocumentKeys(int confirmation)
{
    // Without attachments nothing is checked and no box is shown.
    if (m_documentsListWidget->count() == 0)
        return;
    bool allVerified = true;
    // The attached documents are checked in list order.
    for (int row = 0; row < m_documentsListWidget->count(); ++row) {
        const kvis::data::Document document = DocumentOf(m_documentsListWidget->item(row));
        std::optional<kvis::data::Users> found;
        {
            const utils::WaitCursor waitCursor(true);
            found = messageeditorview::GetMessageUsersWithoutDocumentKeyForDocument(m_message.message_id(),
                                                                                    document.document_id());
        }
        // The failure notice is shown again for each document whose recipients could not be
        // listed.
        if (!found) {
            // Not checked is not verified.
            allVerified = false;
            m_failureNotice->show(FailureNotice::listingFailedText());
            continue;
        }
        const kvis::data::Users& lacking = *found;
        // When every recipient holds a key, the next document is checked.
        if (lacking.user_size() == 0)
            continue;
        allVerified = false;
        QMessageBox question(this);
        question.setWindowTitle(tr("CreateDocumentKeysForMessageUsersConfirmationWindowTitle"));
        question.setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_empty_keys_ok.png")));
        plainmessagebox::SetTexts(question,
                                  plainmessagebox::FromCatalogue(tr("CreateDocumentKeysForMessageUsersConfirmation")),
                                  Utf8(document.document_name()));
        question.setIcon(QMessageBox::Question);
        question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question.setDefaultButton(QMessageBox::No);
        // If declined, the document stays unverified, and allVerified is already false.
        if (question.exec() != QMessageBox::Yes)
            continue;
        QList<kvis::data::DocumentKey> keys;
        // The keyring wizard makes the keys; if it is cancelled or fails, no key is sent.
        if (!KeyringWizardFactory::current().createDocumentKeysFor(this, document.document_id(),
                                                                   Utf8(document.document_name()), lacking, keys))
            continue;
        const utils::WaitCursor waitCursor(true);
        changes::Outcome outcome = changes::Outcome::Made;
        for (const kvis::data::DocumentKey& key : keys) {
            kvis::data::InsertDocumentKeyRequest request;
            *request.mutable_document_key() = key;
            std::string payload;
            // Each key goes as its own insert, and the worst outcome decides the notice.
            outcome = Worse(outcome, request.SerializeToString(&payload) ? sendChange(op::INSERT_DOCUMENT_KEY, payload)
                                                                         : changes::Outcome::Refused);
        }
        // The next key check reads the keys again and offers what is missing.
        if (outcome == changes::Outcome::Unknown)
            m_failureNotice->show(changeretry::OutcomeText(changes::Outcome::Unknown, true));
        else if (outcome == changes::Outcome::Refused)
            m_failureNotice->show(tr("DocumentKeyRefused").arg(Utf8(document.document_name())));
    }
    // The box shows only when asked for (0) and no recipient of any document lacked a key. Keys
    // just created still leave allVerified false.
    if (confirmation == 0 && allVerified)
        QMessageBox::information(this, tr("AllDocumentKeysVerifiedWindowTitle"), tr("AllDocumentKeysVerified"),
                                 QMessageBox::Ok);
}
