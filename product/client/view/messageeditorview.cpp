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

#include "dbid.h"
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

constexpr common::Opcode DELETE_MESSAGE = 15;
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

} // namespace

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
    document->setHtml(DecodeBody(m_message.message_body()));
    document->setModified(false);
    connect(document, &QTextDocument::modificationChanged, this, &MessageEditorView::modificationChanged);
    m_textEditor->setFocus();
    modificationChanged(false);
}

void MessageEditorView::initializeMessageReader()
{
    if (m_message.has_message_parent_chain_cache()) {
        m_messageChainTextReader->clear();
        m_messageChainTextReader->setHtml(QString::fromStdString(m_message.message_parent_chain_cache()));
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
        displayMessageChain(reply.message(0), m_filterContentsCopiedToClipboard->isChecked(),
                            m_filterContentsExportedToTextFile->isChecked(),
                            m_filterContentsExportedToPdfFile->isChecked(), m_filterContentsPrinted->isChecked());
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
    const bool on = state == Qt::Checked;
    m_selectAllAction->setEnabled(on);
    m_copyAction->setEnabled(on);
    m_messageChainTextReader->setTextInteractionFlags(
        on ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard : Qt::NoTextInteraction);
}

void MessageEditorView::filterExportToTextFileStateChanged(int state)
{
    m_exportToTextFileAction->setEnabled(state == Qt::Checked);
}

void MessageEditorView::filterExportToPdfFileStateChanged(int state)
{
    m_exportToPdfFileAction->setEnabled(state == Qt::Checked);
}

void MessageEditorView::filterPrintStateChanged(int state)
{
    m_printAction->setEnabled(state == Qt::Checked);
    m_printPreviewAction->setEnabled(state == Qt::Checked);
}

void MessageEditorView::messageReaderContextMenuEvent(QPoint point)
{
    QMenu menu(this);
    menu.addAction(m_copyAction);
    menu.addSeparator();
    menu.addAction(m_selectAllAction);
    menu.addSeparator();
    menu.addAction(m_findAction);
    menu.exec(m_messageChainTextReader->mapToGlobal(point));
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
        box.setText(tr("MessageContainsExcessCharacters").arg(html.size() - BODY_LIMIT));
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

void MessageEditorView::processReply(const common::Opcode majorOpcode, const common::Opcode,
                                     const std::string& request, const std::string& reply)
{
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
