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
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSize>
#include <QStatusBar>
#include <QStringDecoder>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "clock.h"
#include "datarole.h"
#include "dbid.h"
#include "dbtimestamp.h"
#include "deletemessagedocumentreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessageuserreply3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentkeyrequest3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "itemtype.h"
#include "keyringedits.h"
#include "keyringwizardfactory.h"
#include "loggedonuser.h"
#include "metatypes.h"
#include "pickerlists.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentsdialog.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusersdialog.h"
#include "utils.h"
#include "waitcursor.h"
#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "linguist.h"
#include "messageaudit.h"
#include "messagedispatcher.h"
#include "messagefunctions.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "serverexchange.h"
#include "settings.h"
#include "textdocument.h"
#include "textreader.h"
#include "updatemessagereply3.pb.h"
#include "updatemessagerequest3.pb.h"

namespace {

constexpr common::Opcode DELETE_MESSAGE_DOCUMENT = 13;
constexpr common::Opcode DELETE_MESSAGE = 15;
constexpr common::Opcode DELETE_MESSAGE_USER = 16;
constexpr common::Opcode INSERT_DOCUMENT_KEY = 21;
constexpr common::Opcode INSERT_MESSAGE_DOCUMENT = 28;
constexpr common::Opcode INSERT_MESSAGE_USER = 31;
constexpr common::Opcode SELECT_DOCUMENT_KEY = 36;
constexpr common::Opcode SELECT_DOCUMENT = 37;
constexpr common::Opcode OPEN_DOCUMENT = -35;
constexpr common::Opcode SELECT_MESSAGE_DOCUMENT = 44;
constexpr common::Opcode SELECT_MESSAGE_USER = 47;
constexpr common::Opcode UPDATE_MESSAGE = 61;
constexpr common::Opcode SELECT_MESSAGE = 46;
constexpr common::Opcode LOG_COPY_MESSAGE = -13;
constexpr common::Opcode LOG_EXPORT_MESSAGE_PDF = -16;
constexpr common::Opcode LOG_EXPORT_MESSAGE_TEXT = -17;
constexpr common::Opcode LOG_PASTE_MESSAGE = -19;
constexpr common::Opcode LOG_PRINT_MESSAGE = -21;

constexpr int BODY_LIMIT = 1048576;
constexpr int DELETE_WARNING_MS = 4000;

// The HTML as its own declaration (byte-order mark or meta charset) says,
// UTF-8 when it declares nothing usable; up to the first zero byte.
QString DecodeBody(const std::string& body)
{
    QByteArray bytes = QByteArray::fromStdString(body);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        return QString::fromUtf8(bytes);
    return decoder.decode(bytes);
}

std::string Now()
{
    return DbTimestamp(utils::Clock::UniversalTime()).toDbString();
}

// A change counts only when the server made it: a reply that parses, no SQL
// diagnostic and a non-zero return code.
template <class Reply>
bool ChangeMade(const std::string& payload)
{
    Reply reply;
    return reply.ParseFromString(payload) && reply.sql_diag_rec().sqlc() == 0 && reply.return_code() != 0;
}

bool OwnChangeMade(common::Opcode majorOpcode, const std::string& payload)
{
    switch (majorOpcode) {
    case INSERT_MESSAGE_USER: {
        // A recipient insert is judged by its error pair and its SQL
        // diagnostic alone: its return code is the server's own choice. A
        // reply that does not parse made nothing.
        kvis::data::InsertMessageUserReply reply;
        return reply.ParseFromString(payload) && reply.sql_diag_rec().sqlc() == 0;
    }
    case DELETE_MESSAGE_USER:
        return ChangeMade<kvis::data::DeleteMessageUserReply>(payload);
    case INSERT_MESSAGE_DOCUMENT:
        return ChangeMade<kvis::data::InsertMessageDocumentReply>(payload);
    case DELETE_MESSAGE_DOCUMENT:
        return ChangeMade<kvis::data::DeleteMessageDocumentReply>(payload);
    case INSERT_DOCUMENT_KEY:
        return ChangeMade<kvis::data::InsertDocumentKeyReply>(payload);
    default:
        return false;
    }
}

std::vector<kvis::data::User> SortedUsers(const kvis::data::Users& users)
{
    std::vector<kvis::data::User> sorted(users.user().begin(), users.user().end());
    std::stable_sort(sorted.begin(), sorted.end(), messageeditorview::UserLessOperatorClass());
    return sorted;
}

// The users of `from` whose id is not among those of `other`; both sorted.
std::vector<kvis::data::User> UsersMissingFrom(const std::vector<kvis::data::User>& from,
                                               const std::vector<kvis::data::User>& other)
{
    std::vector<kvis::data::User> missing;
    std::set_difference(from.begin(), from.end(), other.begin(), other.end(), std::back_inserter(missing),
                        messageeditorview::UserLessOperatorClass());
    return missing;
}

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

kvis::data::Document DocumentOf(const QListWidgetItem* item)
{
    return item->data(DocumentDataRole).value<kvis::data::Document>();
}

} // namespace

namespace messageeditorview {

bool UserLessOperatorClass::operator()(const kvis::data::User& lhs, const kvis::data::User& rhs) const
{
    return lhs.user_id() < rhs.user_id();
}

kvis::data::Users GetMessageUsersWithoutDocumentKeyForDocument(int messageId, int documentId)
{
    kvis::data::Users lacking;
    kvis::data::SelectMessageUserRequest recipientsRequest;
    recipientsRequest.set_message_user_message_id(messageId);
    kvis::data::SelectMessageUserReply recipients;
    if (!pickerlists::Exchange(SELECT_MESSAGE_USER, recipientsRequest, recipients))
        return lacking;
    kvis::data::SelectDocumentKeyRequest keysRequest;
    keysRequest.set_document_key_document_id(documentId);
    kvis::data::SelectDocumentKeyReply keys;
    std::vector<int> holders;
    if (pickerlists::Exchange(SELECT_DOCUMENT_KEY, keysRequest, keys)) {
        for (const kvis::data::DocumentKey& key : keys.document_key())
            holders.push_back(key.document_key_user().user_id());
    }
    std::sort(holders.begin(), holders.end());
    for (const kvis::data::Message& copy : recipients.message()) {
        if (!std::binary_search(holders.begin(), holders.end(), copy.message_recipient().user_id()))
            *lacking.add_user() = copy.message_recipient();
    }
    return lacking;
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

    m_attachMenu->addAction(m_attachDocumentAction);
    m_toolsMenu->addAction(m_verifyDocumentKeysAction);

    connectSignals();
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
    initializeDocumentsListWidget();
    initializeMessageReader();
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
    return m_message.message_parent_id() != DbId::m_NullId;
}

void MessageEditorView::connectSignals()
{
    for (QLineEdit* line : {m_toLineEdit, m_ccLineEdit, m_bccLineEdit})
        connect(line, &QLineEdit::textChanged, this, &MessageEditorView::addressLineEditTextChanged);
    m_messageChainTextReader->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_messageChainTextReader, &QWidget::customContextMenuRequested, this,
            &MessageEditorView::messageReaderContextMenuEvent);
    if (hasParentChain()) {
        for (QCheckBox* box : {m_filterContentsCopiedToClipboard.data(), m_filterContentsExportedToTextFile.data(),
                               m_filterContentsExportedToPdfFile.data(), m_filterContentsPrinted.data()})
            connect(box, &QCheckBox::stateChanged, this, &MessageEditorView::filterStateChanged);
        connect(m_filterContentsCopiedToClipboard, &QCheckBox::stateChanged, this,
                &MessageEditorView::filterEditCopyStateChanged);
        connect(m_filterContentsExportedToTextFile, &QCheckBox::stateChanged, this,
                &MessageEditorView::filterExportToTextFileStateChanged);
        connect(m_filterContentsExportedToPdfFile, &QCheckBox::stateChanged, this,
                &MessageEditorView::filterExportToPdfFileStateChanged);
        connect(m_filterContentsPrinted, &QCheckBox::stateChanged, this,
                &MessageEditorView::filterPrintStateChanged);
        connect(m_textEditor, &AbstractTextReader::focusIn, this, &MessageEditorView::focusInTextEditor);
        connect(m_messageChainTextReader, &AbstractTextReader::focusIn, this,
                &MessageEditorView::focusInMessageReader);
    }
    connect(m_saveAction, &QAction::triggered, this, &MessageEditorView::saveMessage);
    connect(m_exportToTextFileAction, &QAction::triggered, this, &MessageEditorView::exportMessageToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &MessageEditorView::exportMessageToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &MessageEditorView::printMessage);
    connect(m_printPreviewAction, &QAction::triggered, this, &MessageEditorView::printPreviewMessage);
    for (AbstractTextReader* pane : {static_cast<AbstractTextReader*>(m_textEditor),
                                     static_cast<AbstractTextReader*>(m_messageChainTextReader.data())}) {
        connect(pane, &AbstractTextReader::exportBytesToTextFile, this, &MessageEditorView::exportBytesToTextFile);
        connect(pane, &AbstractTextReader::exportBytesToPdfFile, this, &MessageEditorView::exportBytesToPdfFile);
        connect(pane, &AbstractTextReader::printBytes, this, &MessageEditorView::printBytes);
        connect(pane, &AbstractTextReader::copyBytesToClipboard, this, &MessageEditorView::copyBytesToClipboard);
    }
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
    connect(m_verifyDocumentsToolButton, &QToolButton::clicked, this, [this] { verifyDocumentKeys(0); });
    connect(m_verifyDocumentKeysAction, &QAction::triggered, this, [this] { verifyDocumentKeys(0); });
}

void MessageEditorView::initializeWindow()
{
    setWindowCaption(QString::fromStdString(m_message.message_subject()),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_edit.png")));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_textEditor);
    layout->addWidget(m_messageChainTextReader);
    auto* filters = new QHBoxLayout;
    filters->addWidget(m_filterContentsLabel);
    filters->addWidget(m_filterContentsCopiedToClipboard);
    filters->addWidget(m_filterContentsExportedToTextFile);
    filters->addWidget(m_filterContentsExportedToPdfFile);
    filters->addWidget(m_filterContentsPrinted);
    filters->addStretch();
    layout->addLayout(filters);
    setCentralWidget(central);

    const kvis::data::Message_ufield fields[] = {kvis::data::Message::TO, kvis::data::Message::CC, kvis::data::Message::BCC};
    QLineEdit* const lines[] = {m_toLineEdit, m_ccLineEdit, m_bccLineEdit};
    for (int i = 0; i < 3; ++i) {
        lines[i]->setReadOnly(true);
        // The toolkit's default of 32 767 characters would cut a long list
        // of recipients short without a sign.
        lines[i]->setMaxLength(std::numeric_limits<int>::max());
        lines[i]->setText(FormatUserNames(SelectMessageUsers(m_message, fields[i], ExcludeUserOption(0))));
    }
    m_subjectLineEdit->setReadOnly(true);
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
    addressLineEditTextChanged(QString());
    focusInTextEditor();
}

void MessageEditorView::initializeFileMenu()
{
    AbstractTextEditorView::initializeFileMenu();
    m_fileMenu->insertMenu(m_saveAction, m_attachMenu);
    m_fileMenu->insertSeparator(m_saveAction);
}

void MessageEditorView::initializeEditMenu()
{
    AbstractTextEditorView::initializeEditMenu();
}

void MessageEditorView::initializeViewMenu()
{
    m_viewMenuAction->setVisible(false);
}

void MessageEditorView::initializeToolsMenu()
{
    AbstractTextEditorView::initializeToolsMenu();
    m_toolsMenu->removeAction(m_verifyDocumentKeysAction);
    m_toolsMenu->addSeparator();
    m_toolsMenu->addAction(m_verifyDocumentKeysAction);
}

void MessageEditorView::initializeAddresseeToolBar()
{
    m_sendPushButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    QSizePolicy listPolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    listPolicy.setHeightForWidth(true);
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
    auto* row = new QHBoxLayout(container);
    auto* sendColumn = new QVBoxLayout;
    sendColumn->addWidget(m_sendPushButton);
    sendColumn->addWidget(m_discardPushButton);
    row->addLayout(sendColumn);
    auto* grid = new QGridLayout;
    const QPair<QPushButton*, QLineEdit*> rows[] = {{m_toPushButton, m_toLineEdit},
                                                    {m_ccPushButton, m_ccLineEdit},
                                                    {m_bccPushButton, m_bccLineEdit},
                                                    {m_subjectPushButton, m_subjectLineEdit}};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(rows[i].first, i, 1);
        grid->addWidget(rows[i].second, i, 2);
    }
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
    insertToolBar(m_standardToolBar, m_addresseeToolBar);
    insertToolBarBreak(m_standardToolBar);
}

void MessageEditorView::initializeMessageEditor()
{
    auto* document = new TextDocument(this);
    m_textEditor->setDocument(document);
    m_textEditor->setReceivedHtml(DecodeBody(m_message.message_body()));
    document->setModified(false);
    connect(document, &QTextDocument::modificationChanged, this, &MessageEditorView::modificationChanged);
    m_textEditor->setFocus();
    modificationChanged(false);
}

void MessageEditorView::initializeMessageReader()
{
    if (m_message.has_message_parent_chain_cache()) {
        setMessageChainText(QString::fromStdString(m_message.message_parent_chain_cache()));
        m_message.clear_message_parent_chain_cache();
        return;
    }
    displayMessageParentChain();
}

void MessageEditorView::displayMessageParentChain()
{
    if (!m_message.has_message_parent_id() || !m_message.has_message_parent_relation()
        || m_message.message_parent_relation() == kvis::data::Message::PARENT_RELATION_NONE)
        return;
    kvis::data::SelectMessageRequest request;
    request.set_message_id(m_message.message_parent_id());
    kvis::data::SelectMessageReply reply;
    if (serverexchange::Exchange(SELECT_MESSAGE, 1, request, reply) && reply.message_size() == 1) {
        displayFilteredChain(reply.message(0));
        return;
    }
    // What the pane held was read under other filters: it must not stay
    // behind a filter that now enables Copy, an export or Print.
    m_messageChainTextReader->clear();
}

void MessageEditorView::disconnectPanes()
{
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
    connect(this, &MessageEditorView::copyToClipboard, pane, &AbstractTextReader::copyToClipboard);
    connect(m_selectAllAction, &QAction::triggered, pane, &QTextEdit::selectAll);
    connect(m_findAction, &QAction::triggered, pane, &AbstractTextReader::findText);
}

void MessageEditorView::focusInTextEditor(QFocusEvent*)
{
    setActionsEnabled(true);
    for (QWidget* widget : {static_cast<QWidget*>(m_filterContentsLabel.data()),
                            static_cast<QWidget*>(m_filterContentsCopiedToClipboard.data()),
                            static_cast<QWidget*>(m_filterContentsExportedToTextFile.data()),
                            static_cast<QWidget*>(m_filterContentsExportedToPdfFile.data()),
                            static_cast<QWidget*>(m_filterContentsPrinted.data())})
        widget->setEnabled(false);
    connectTextEditor(true);
}

void MessageEditorView::focusInMessageReader(QFocusEvent*)
{
    setActionsEnabled(false);
    for (QWidget* widget : {static_cast<QWidget*>(m_filterContentsLabel.data()),
                            static_cast<QWidget*>(m_filterContentsCopiedToClipboard.data()),
                            static_cast<QWidget*>(m_filterContentsExportedToTextFile.data()),
                            static_cast<QWidget*>(m_filterContentsExportedToPdfFile.data()),
                            static_cast<QWidget*>(m_filterContentsPrinted.data())})
        widget->setEnabled(true);
    m_findAction->setEnabled(true);
    connectMessageReader(true);
    filterMessageReader();
}

void MessageEditorView::filterMessageReader()
{
    filterEditCopyStateChanged(m_filterContentsCopiedToClipboard->checkState());
    filterExportToTextFileStateChanged(m_filterContentsExportedToTextFile->checkState());
    filterExportToPdfFileStateChanged(m_filterContentsExportedToPdfFile->checkState());
    filterPrintStateChanged(m_filterContentsPrinted->checkState());
}

void MessageEditorView::filterStateChanged(int)
{
    displayMessageParentChain();
}

void MessageEditorView::filterEditCopyStateChanged(int state)
{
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
    execChainContextMenu(this, point, m_copyAction, m_selectAllAction, m_findAction);
}

void MessageEditorView::exportMessageToTextFile()
{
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
    if (!payload.empty())
        emit deliverRequest(majorOpcode, 1, payload);
}

void MessageEditorView::exportBytesToTextFile(uint bytesOut)
{
    sendAudit(LOG_EXPORT_MESSAGE_TEXT, bytesOut);
}

void MessageEditorView::exportBytesToPdfFile(uint bytesOut)
{
    sendAudit(LOG_EXPORT_MESSAGE_PDF, bytesOut);
}

void MessageEditorView::printBytes(uint bytesOut)
{
    sendAudit(LOG_PRINT_MESSAGE, bytesOut);
}

void MessageEditorView::cutBytesToClipboard(uint bytesOut)
{
    sendAudit(LOG_COPY_MESSAGE, bytesOut);
}

void MessageEditorView::copyBytesToClipboard(uint bytesOut)
{
    sendAudit(LOG_COPY_MESSAGE, bytesOut);
}

void MessageEditorView::pasteBytesFromClipboard(uint bytesIn)
{
    sendAudit(LOG_PASTE_MESSAGE, bytesIn);
}

void MessageEditorView::addressLineEditTextChanged(QString)
{
    m_sendPushButton->setEnabled(!m_toLineEdit->text().isEmpty() || !m_ccLineEdit->text().isEmpty()
                                 || !m_bccLineEdit->text().isEmpty());
}

void MessageEditorView::modificationChanged(bool changed)
{
    setWindowCaption(QStringLiteral("%1%2").arg(QString::fromStdString(m_message.message_subject()),
                                                changed ? QStringLiteral("*") : QString()),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
}

bool MessageEditorView::bodyBytes(std::string& bytes) const
{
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
    if (!request.SerializeToString(&payload))
        return false;
    const QScopedValueRollback<bool> mark(m_ownUpdate, true);
    m_updateMade = false;
    emit deliverRequest(UPDATE_MESSAGE, 1, payload);
    return m_updateMade;
}

void MessageEditorView::saveMessage()
{
    std::string body = m_message.message_body();
    if (m_textEditor->document()->isModified() && !bodyBytes(body))
        return;
    if (!update(m_message.message_subject(), body))
        m_statusBar->showMessage(tr("SaveMessageRefused"));
}

void MessageEditorView::editSubject()
{
    bool accepted = false;
    const QString text = QInputDialog::getText(this, tr("EditMessageInputDialog"), tr("MessageSubject:"),
                                               QLineEdit::Normal, m_subjectLineEdit->text(), &accepted)
                             .trimmed();
    if (!accepted || text.isEmpty())
        return;
    std::string body;
    if (!bodyBytes(body))
        return;
    if (!update(text.toStdString(), body))
        m_statusBar->showMessage(tr("SaveMessageRefused"));
}

void MessageEditorView::send()
{
    saveMessage();
    if (!m_textEditor->document()->isModified() && m_updateMade)
        close();
}

void MessageEditorView::discard()
{
    if (!m_textEditor->document()->isEmpty()) {
        QMessageBox question(this);
        question.setWindowTitle(tr("DeleteMessageDialogTitle"));
        question.setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_delete.png")));
        question.setText(tr("DeleteMessageDialogText"));
        question.setTextFormat(Qt::PlainText);
        question.setInformativeText(QString::fromStdString(m_message.message_subject()));
        question.setIcon(QMessageBox::Question);
        question.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        question.setDefaultButton(QMessageBox::Cancel);
        if (question.exec() != QMessageBox::Ok)
            return;
    }
    m_textEditor->document()->setModified(false);
    kvis::data::DeleteMessageRequest request;
    request.set_message_id(m_message.message_id());
    request.set_message_subject(m_message.message_subject());
    std::string payload;
    if (!request.SerializeToString(&payload))
        return;
    const QScopedValueRollback<bool> mark(m_ownDelete, true);
    emit deliverRequest(DELETE_MESSAGE, 1, payload);
}

void MessageEditorView::closeEvent(QCloseEvent* event)
{
    verifyDocumentKeys(1);
    if (!m_textEditor->document()->isModified()) {
        event->accept();
        return;
    }
    QMessageBox question(this);
    question.setWindowTitle(QApplication::applicationName());
    question.setTextFormat(Qt::PlainText);
    question.setText(QStringLiteral("%1 %2%3").arg(tr("DoYouWantToSaveChangesYouMadeTo"),
                                                   QString::fromStdString(m_message.message_subject()),
                                                   tr("QuestionMark")));
    question.setIcon(QMessageBox::NoIcon);
    question.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    question.setDefaultButton(QMessageBox::Save);
    switch (question.exec()) {
    case QMessageBox::Save:
        saveMessage();
        if (m_textEditor->document()->isModified())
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
    if (m_ownChange != 0 && majorOpcode == m_ownChange)
        m_changeMade = OwnChangeMade(majorOpcode, reply);
    if (majorOpcode == DELETE_MESSAGE_DOCUMENT) {
        handleDeleteMessageDocument(majorOpcode, minorOpcode, request, reply);
        return;
    }
    if (majorOpcode == DELETE_MESSAGE && m_ownDelete) {
        kvis::data::DeleteMessageReply answer;
        if (answer.ParseFromString(reply) && answer.sql_diag_rec().sqlc() != 0) {
            const std::string& state = answer.sql_diag_rec().sqls();
            if (state == "23503" || state == "23504")
                m_statusBar->showMessage(tr("DeleteMessageWarning"), DELETE_WARNING_MS);
        }
        return;
    }
    if (majorOpcode != UPDATE_MESSAGE || !m_ownUpdate)
        return;
    kvis::data::UpdateMessageRequest update;
    kvis::data::UpdateMessageReply answer;
    if (!update.ParseFromString(request) || update.message().message_id() != m_message.message_id()
        || !answer.ParseFromString(reply) || answer.sql_diag_rec().sqlc() != 0 || answer.return_code() == 0)
        return;
    m_updateMade = true;
    m_message.set_message_subject(update.message().message_subject());
    m_message.set_message_body(update.message().message_body());
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));
    m_textEditor->document()->setModified(false);
    modificationChanged(false);
}

void MessageEditorView::processError(const common::Opcode majorOpcode, const common::Opcode,
                                     const std::string&, const common::Ercode, const common::Ercode,
                                     const std::string& reply)
{
    if (majorOpcode != DELETE_MESSAGE || !m_ownDelete)
        return;
    kvis::data::DeleteMessageReply answer;
    if (!answer.ParseFromString(reply))
        return;
    const std::string& state = answer.sql_diag_rec().sqls();
    if (state == "23503" || state == "23504")
        m_statusBar->showMessage(tr("DeleteMessageWarning"), DELETE_WARNING_MS);
}

bool MessageEditorView::sendChange(common::Opcode majorOpcode, const std::string& payload)
{
    const QScopedValueRollback<common::Opcode> mark(m_ownChange, majorOpcode);
    m_changeMade = false;
    emit deliverRequest(majorOpcode, 1, payload);
    return m_changeMade;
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
    if (addUsers(m_message, text, field))
        line->setText(text);
}

bool MessageEditorView::addUsers(const kvis::data::Message& message, QString& text,
                                 kvis::data::Message_ufield field)
{
    kvis::data::Users fields[3];
    {
        const utils::WaitCursor waitCursor(true);
        for (int each = kvis::data::Message::TO; each <= kvis::data::Message::BCC; ++each)
            fields[each] = SelectMessageUsers(message, kvis::data::Message_ufield(each), ExcludeNoUser);
    }
    SelectUsersDialog dialog(this);
    for (const kvis::data::User& user : fields[field].user())
        dialog.addUser(user);
    // One user is a recipient in one field only.
    for (int each = kvis::data::Message::TO; each <= kvis::data::Message::BCC; ++each) {
        if (each == field)
            continue;
        for (const kvis::data::User& user : fields[each].user())
            dialog.addExcludedUser(user.user_id());
    }
    dialog.init();
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const kvis::data::Users chosen = dialog.selectedUsers();
    const std::vector<kvis::data::User> wanted = SortedUsers(chosen);
    const std::vector<kvis::data::User> current = SortedUsers(fields[field]);
    const utils::WaitCursor waitCursor(true);
    // Every insert before the first delete.
    const bool inserted = insertUsers(message, UsersMissingFrom(wanted, current), field);
    const bool deleted = deleteUsers(message, UsersMissingFrom(current, wanted));
    if (inserted && deleted) {
        QStringList names;
        for (const kvis::data::User& user : chosen.user())
            names << utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(),
                                                user.user_last_name());
        text = names.join(QStringLiteral("; "));
        return true;
    }
    // The line shows what the server keeps, not what was asked for.
    m_statusBar->showMessage(tr("RecipientChangeRefused"));
    text = FormatUserNames(SelectMessageUsers(message, field, ExcludeNoUser));
    return true;
}

bool MessageEditorView::insertUsers(const kvis::data::Message& message, const std::vector<kvis::data::User>& users,
                                    kvis::data::Message_ufield field)
{
    bool all = true;
    for (const kvis::data::User& user : users) {
        kvis::data::InsertMessageUserRequest request;
        kvis::data::Message* copy = request.mutable_message();
        copy->set_message_user_message_id(message.message_id());
        copy->set_message_user_user_id(user.user_id());
        copy->set_message_user_message_folder_id(user.user_message_folder_id());
        copy->set_message_user_field(field);
        copy->set_message_user_properties(0);
        copy->set_message_user_creation_date(Now());
        std::string payload;
        if (!request.SerializeToString(&payload) || !sendChange(INSERT_MESSAGE_USER, payload))
            all = false;
    }
    return all;
}

bool MessageEditorView::deleteUsers(const kvis::data::Message& message, const std::vector<kvis::data::User>& users)
{
    bool all = true;
    for (const kvis::data::User& user : users) {
        kvis::data::DeleteMessageUserRequest request;
        request.set_message_user_message_id(message.message_id());
        request.set_message_user_user_id(user.user_id());
        std::string payload;
        if (!request.SerializeToString(&payload) || !sendChange(DELETE_MESSAGE_USER, payload))
            all = false;
    }
    return all;
}

void MessageEditorView::addDocumentItem(const kvis::data::Document& document)
{
    auto* item = new QListWidgetItem(QIcon(QStringLiteral(":icons/32x32/document_attachment.png")),
                                     Utf8(document.document_name()), nullptr, DocumentItem);
    item->setData(DocumentDataRole, QVariant::fromValue(document));
    m_documentsListWidget->addItem(item);
}

void MessageEditorView::initializeDocumentsListWidget()
{
    kvis::data::SelectMessageDocumentRequest request;
    request.set_message_document_message_id(m_message.message_id());
    kvis::data::SelectMessageDocumentReply reply;
    if (!pickerlists::Exchange(SELECT_MESSAGE_DOCUMENT, request, reply))
        return;
    for (const kvis::data::MessageDocument& attachment : reply.message_document())
        addDocumentItem(attachment.message_document_document());
}

void MessageEditorView::attachDocument()
{
    SelectDocumentsDialog dialog(this);
    dialog.setUserId(loggedonuser::UserId());
    for (int row = 0; row < m_documentsListWidget->count(); ++row)
        dialog.addExcludedDocument(DocumentOf(m_documentsListWidget->item(row)).document_id());
    dialog.init();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const utils::WaitCursor waitCursor(true);
    QStringList refused;
    const kvis::data::Documents chosen = dialog.selectedDocuments();
    for (const kvis::data::Document& document : chosen.document()) {
        kvis::data::InsertMessageDocumentRequest request;
        kvis::data::MessageDocument* attachment = request.mutable_message_document();
        attachment->set_message_document_message_id(m_message.message_id());
        attachment->set_message_document_document_id(document.document_id());
        attachment->set_message_document_properties(0);
        attachment->set_message_document_creation_date(Now());
        std::string payload;
        if (!request.SerializeToString(&payload))
            continue;
        // Listed only once the server has it.
        if (sendChange(INSERT_MESSAGE_DOCUMENT, payload))
            addDocumentItem(document);
        else
            refused << Utf8(document.document_name());
    }
    if (!refused.isEmpty())
        m_statusBar->showMessage(tr("AttachDocumentRefused").arg(refused.join(QStringLiteral(", "))));
}

void MessageEditorView::detachDocument()
{
    const QList<QListWidgetItem*> selected = m_documentsListWidget->selectedItems();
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
    if (!sendChange(DELETE_MESSAGE_DOCUMENT, payload))
        m_statusBar->showMessage(tr("DetachDocumentRefused").arg(Utf8(document.document_name())));
}

void MessageEditorView::handleDeleteMessageDocument(common::Opcode, common::Opcode, const std::string& request,
                                                    const std::string& reply)
{
    kvis::data::DeleteMessageDocumentRequest remove;
    if (!ChangeMade<kvis::data::DeleteMessageDocumentReply>(reply) || !remove.ParseFromString(request)
        || remove.message_document_message_id() != m_message.message_id())
        return;
    for (int row = 0; row < m_documentsListWidget->count(); ++row) {
        if (DocumentOf(m_documentsListWidget->item(row)).document_id() == remove.message_document_document_id()) {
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
        emit deliverRequest(SELECT_DOCUMENT, OPEN_DOCUMENT, payload);
}

void MessageEditorView::verifyDocumentKeys(int confirmation)
{
    if (m_documentsListWidget->count() == 0)
        return;
    bool allVerified = true;
    for (int row = 0; row < m_documentsListWidget->count(); ++row) {
        const kvis::data::Document document = DocumentOf(m_documentsListWidget->item(row));
        kvis::data::Users lacking;
        {
            const utils::WaitCursor waitCursor(true);
            lacking = messageeditorview::GetMessageUsersWithoutDocumentKeyForDocument(m_message.message_id(),
                                                                                     document.document_id());
        }
        if (lacking.user_size() == 0)
            continue;
        allVerified = false;
        QMessageBox question(this);
        question.setWindowTitle(tr("CreateDocumentKeysForMessageUsersConfirmationWindowTitle"));
        question.setWindowIcon(QIcon(QStringLiteral(":icons/32x32/document_empty_keys_ok.png")));
        question.setText(tr("CreateDocumentKeysForMessageUsersConfirmation"));
        question.setInformativeText(Utf8(document.document_name()));
        keyringedits::ShowPlainInformativeText(question);
        question.setIcon(QMessageBox::Question);
        question.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes)
            continue;
        QList<kvis::data::DocumentKey> keys;
        if (!KeyringWizardFactory::current().createDocumentKeysFor(this, document.document_id(),
                                                                   Utf8(document.document_name()), lacking, keys))
            continue;
        const utils::WaitCursor waitCursor(true);
        bool refused = false;
        for (const kvis::data::DocumentKey& key : keys) {
            kvis::data::InsertDocumentKeyRequest request;
            *request.mutable_document_key() = key;
            std::string payload;
            if (!request.SerializeToString(&payload) || !sendChange(INSERT_DOCUMENT_KEY, payload))
                refused = true;
        }
        if (refused)
            m_statusBar->showMessage(tr("DocumentKeyRefused").arg(Utf8(document.document_name())));
    }
    if (confirmation == 0 && allVerified)
        QMessageBox::information(this, tr("AllDocumentKeysVerifiedWindowTitle"), tr("AllDocumentKeysVerified"),
                                 QMessageBox::Ok);
}
