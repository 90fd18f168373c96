/*
 * Shows one received message: an addressee toolbar with reply, reply-to-all and forward buttons
 * and the attachment list, above the read-only chain pane and the mixin's filter row. Construction
 * builds the actions and widgets, closes every leaving action, draws the chain unfiltered and
 * reads the addressees and attachments off the bus. Export, print and copy go from an action to a
 * window slot and then to the pane, and the pane reports the bytes it wrote back to sendAudit. An
 * answer is built by answer and sent through ChangeRetry in sendAnswer. sendAnswer reads the flags
 * that processReply and processError set during the delivery, and uses findAnswer to look up an
 * answer whose outcome is still unknown.
 */
#include "messagereaderview.h"

#include <set>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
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
#include <QToolBar>
#include <QVBoxLayout>


#include "changeretry.h"
#include "messagelookups.h"
#include "clock.h"
#include "datarole.h"
#include "dbtimestamp.h"
#include "changejudge.h"
#include "documentkeyopener.h"
#include "failurenotice.h"
#include "outofdatebar.h"
#include "insertmessagereply3.pb.h"
#include "itemtype.h"
#include "linguist.h"
#include "loggedonuser.h"
#include "messageaudit.h"
#include "messagedispatcher.h"
#include "messagefunctions.h"
#include "messagereader.h"
#include "messagewriter.h"
#include "metatypes.h"
#include "openmessagerequest3.pb.h"
#include "plainmessagebox.h"
#include "requestmark.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagedocumentrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "readjudge.h"
#include "unsettledchange.h"
#include "settings.h"
#include "sharedicon.h"
#include "textreader.h"
#include "waitcursor.h"

using namespace common;

namespace {

// answer copies every permission from 0 up to this value into an answer, so the enum's order
// decides which bits an answer inherits.
constexpr int LAST_ANSWERED_PERMISSION = MessageProxy::PermissionForward;

// With a null icon the action is made without one; the action is parented to the window and added
// to the menu in call order, so creation order is menu order.
QAction* NewAction(QObject* parent, QMenu* menu, const char* icon, const QString& text, const char* name)
{
    auto* action = icon != nullptr ? new QAction(SharedIcon(QLatin1String(icon)), text, parent)
                                   : new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    menu->addAction(action);
    return action;
}

// Each recipient gets their own message_user entry, filed in their own folder, with properties
// zero and the creation date the caller passes.
void AddRecipient(kvis::data::InsertMessageRequest& request, int userId, kvis::data::Message_ufield field,
                  int folderId, const std::string& now)
{
    kvis::data::Message* copy = request.add_message_user();
    copy->set_message_user_user_id(userId);
    copy->set_message_user_field(field);
    copy->set_message_user_message_folder_id(folderId);
    copy->set_message_user_creation_date(now);
    copy->set_message_user_properties(0);
}

// A user without a folder id is filed with 0.
int MessageFolderOf(const kvis::data::User& user)
{
    return user.has_user_message_folder_id() ? user.user_message_folder_id() : 0;
}

} // namespace

MessageReaderView::MessageReaderView(const kvis::data::Message& message, QWidget* parent)
    : AbstractViewWindow(parent),
      MessageReaderMixin(),
      m_message(message),
      m_closeAction(nullptr),
      m_exportToTextFileAction(nullptr),
      m_exportToPdfFileAction(nullptr),
      m_printAction(nullptr),
      m_printPreviewAction(nullptr),
      m_copyAction(nullptr),
      m_selectAllAction(nullptr),
      m_findAction(nullptr),
      m_aboutAction(nullptr),
      m_addresseeToolBar(nullptr),
      m_replyToPushButton(nullptr),
      m_senderLineEdit(nullptr),
      m_replyToAllPushButton(nullptr),
      m_replyToAllLineEdit(nullptr),
      m_forwardToPushButton(nullptr),
      m_subjectLabel(nullptr),
      m_subjectLineEdit(nullptr),
      m_documentsListWidget(nullptr)
{
    setObjectName(QStringLiteral("MessageReaderView"));
    // The notice sits in the status bar, and m_retry reports through the same notice; both must
    // exist before listAddressees, which can show it.
    m_failureNotice = new FailureNotice(m_statusBar);
    m_retry = std::make_unique<ChangeRetry>(this, m_failureNotice);
    createActions();
    initializeAddresseeToolBar();
    initializeCentralWidget();
    setWindowCaption(QString::fromStdString(m_message.message_subject()),
                     QString::fromStdString(MessageDispatcher::getServerName()), QString());
    setWindowIcon(SharedIcon(QStringLiteral(":icons/32x32/mail.png")));

    // The reply, reply-to-all and forward buttons follow the received message's permission bits,
    // read once at construction.
    const MessageReader reader(m_message);
    m_replyToPushButton->setEnabled(reader.permission(MessageProxy::PermissionReply));
    m_replyToAllPushButton->setEnabled(reader.permission(MessageProxy::PermissionReplyAll));
    m_forwardToPushButton->setEnabled(reader.permission(MessageProxy::PermissionForward));
    m_senderLineEdit->setReadOnly(true);
    m_senderLineEdit->setText(QString::fromStdString(reader.senderDisplayNameAlphabetical()));
    m_replyToAllLineEdit->setReadOnly(true);
    m_subjectLabel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_subjectLineEdit->setReadOnly(true);
    m_subjectLineEdit->setText(QString::fromStdString(m_message.message_subject()));

    // Nothing leaves the pane until a filter has narrowed the chain to what
    // may leave it.
    m_fileMenu->insertSeparator(m_exportToTextFileAction);
    // With these, the File menu groups as Close, then the two exports, then print and preview;
    // Edit as Copy, then Select All, then Find.
    m_fileMenu->insertSeparator(m_printAction);
    m_editMenu->insertSeparator(m_selectAllAction);
    m_editMenu->insertSeparator(m_findAction);
    for (QAction* action : {m_exportToTextFileAction, m_exportToPdfFileAction, m_printAction,
                            m_printPreviewAction, m_selectAllAction, m_copyAction})
        action->setEnabled(false);
    // This window has no use for the View and Tools menus.
    m_viewMenuAction->setVisible(false);
    m_toolsMenuAction->setVisible(false);

    // The chain is drawn before the filters are connected; all boxes are unchecked, so this draw
    // is the same as an unfiltered one.
    initializeMessageReader();
    // Without the view bit the pane stays empty: it says why, in the pane
    // and outside the text, so that nothing of it leaves by any road.
    if (!reader.permission(MessageProxy::PermissionViewMessageContents))
        m_messageChainTextReader->setPlaceholderText(tr("MessageViewPermissionDenied"));
    // A look-up that failed says so in the pane rather than leave an empty
    // line or list that looks complete.
    listAddressees();
    // Connected after the first draw and the first listing, so neither of those runs a slot.
    connectSignals();
    // Without saved geometry the window opens at 640 by 480 at position 64, 48; the destructor
    // saves it again.
    Settings::restoreWidgetGeometrySettings(this, Settings::ClassNameGroup, QSize(640, 480), QPoint(64, 48));
}

MessageReaderView::~MessageReaderView()
{
    Settings::saveWidgetGeometrySettings(this, Settings::ClassNameGroup);
}

const kvis::data::Message& MessageReaderView::getMessage() const
{
    return m_message;
}

void MessageReaderView::createActions()
{
    m_closeAction = NewAction(this, m_fileMenu, nullptr, Linguist::tr("Close"), "closeAction");
    m_exportToTextFileAction = NewAction(this, m_fileMenu, nullptr, tr("ExportToTextFile"), "exportToTextFileAction");
    m_exportToPdfFileAction = NewAction(this, m_fileMenu, nullptr, tr("ExportToPdfFile"), "exportToPdfFileAction");
    m_printAction = NewAction(this, m_fileMenu, ":icons/32x32/printer.png", Linguist::tr("Print"), "printAction");
    m_printPreviewAction = NewAction(this, m_fileMenu, nullptr, Linguist::tr("PrintPreview"), "printPreviewAction");
    m_copyAction = NewAction(this, m_editMenu, ":icons/32x32/copy.png", Linguist::tr("Copy"), "copyAction");
    m_selectAllAction = NewAction(this, m_editMenu, nullptr, Linguist::tr("SelectAll"), "selectAllAction");
    m_findAction = NewAction(this, m_editMenu, ":icons/32x32/magnifying_glass.png", Linguist::tr("Find"), "findAction");
    m_aboutAction = NewAction(this, m_helpMenu, nullptr, Linguist::tr("AboutKVIS"), "aboutAction");
    // Close goes straight to QWidget::close; the other actions are connected in connectSignals.
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_aboutAction, &QAction::triggered, this, &MessageReaderView::helpAbout);
}

void MessageReaderView::initializeAddresseeToolBar()
{
    m_addresseeToolBar = new QToolBar(this);
    m_addresseeToolBar->setObjectName(QStringLiteral("AddresseeToolBar"));
    m_replyToPushButton = new QPushButton(tr("ReplyTo"));
    m_replyToPushButton->setObjectName(QStringLiteral("replyToPushButton"));
    m_senderLineEdit = new QLineEdit;
    m_senderLineEdit->setObjectName(QStringLiteral("senderLineEdit"));
    m_replyToAllPushButton = new QPushButton(tr("ReplyToAll"));
    m_replyToAllPushButton->setObjectName(QStringLiteral("replyToAllPushButton"));
    m_replyToAllLineEdit = new QLineEdit;
    m_replyToAllLineEdit->setObjectName(QStringLiteral("replyToAllLineEdit"));
    m_forwardToPushButton = new QPushButton(tr("ForwardTo"));
    m_forwardToPushButton->setObjectName(QStringLiteral("forwardToPushButton"));
    m_subjectLabel = new QLabel(tr("Subject"));
    m_subjectLabel->setObjectName(QStringLiteral("subjectLabel"));
    m_subjectLineEdit = new QLineEdit;
    m_subjectLineEdit->setObjectName(QStringLiteral("subjectLineEdit"));
    m_documentsListWidget = new QListWidget;
    m_documentsListWidget->setObjectName(QStringLiteral("documentsListWidget"));
    m_documentsListWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);

    // The container holds the out-of-date bar above a row of the addressee grid and the attachment
    // list; the grid gets stretch 1, so the list keeps only its minimum width.
    auto* container = new QWidget;
    auto* column = new QVBoxLayout(container);
    m_addresseeBar = new OutOfDateBar(container);
    column->addWidget(m_addresseeBar);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    auto* grid = new QGridLayout;
    // Grid rows: reply with the sender, reply to all with the audience, forward alone, subject.
    grid->addWidget(m_replyToPushButton, 0, 0);
    grid->addWidget(m_senderLineEdit, 0, 1);
    grid->addWidget(m_replyToAllPushButton, 1, 0);
    grid->addWidget(m_replyToAllLineEdit, 1, 1);
    grid->addWidget(m_forwardToPushButton, 2, 0);
    grid->addWidget(m_subjectLabel, 3, 0);
    grid->addWidget(m_subjectLineEdit, 3, 1);
    row->addLayout(grid, 1);
    row->addWidget(m_documentsListWidget);

    m_addresseeToolBar->setWindowTitle(tr("AddresseeToolbar"));
    // The toolbar cannot be moved or floated, so the addressees stay above the chain.
    m_addresseeToolBar->setMovable(false);
    m_addresseeToolBar->setFloatable(false);
    m_addresseeToolBar->addWidget(container);
    addToolBar(Qt::TopToolBarArea, m_addresseeToolBar);
}

void MessageReaderView::initializeCentralWidget()
{
    // Installing the layout makes the central widget the parent of the filter widgets, so the
    // mixin's destructor leaves them to it.
    m_messageChainTextReader->setObjectName(QStringLiteral("messageChainTextReader"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_messageChainTextReader);
    layout->addLayout(newFilterRow());
    setCentralWidget(central);
}

void MessageReaderView::initializeMessageReader()
{
    // The cached text is used once and then cleared, so every later redraw from a filter change
    // goes through displayMessageChain.
    if (m_message.has_message_chain_cache()) {
        // The browser rendered it without filters, as this window starts.
        setMessageChainText(QString::fromStdString(m_message.message_chain_cache()));
        m_message.clear_message_chain_cache();
        return;
    }
    // All four flags false: the chain is unfiltered, as the unchecked boxes show.
    displayMessageChain(m_message, false, false, false, false);
}

bool MessageReaderView::initializeAttachments()
{
    kvis::data::SelectMessageDocumentRequest request;
    request.set_message_document_message_id(m_message.message_id());
    kvis::data::SelectMessageDocumentReply reply;
    // Any outcome but Read returns false before the clear, so the list keeps what it showed before
    // rather than go empty.
    if (reads::ReadOffBus(op::SELECT_MESSAGE_DOCUMENT, tag::DEFAULT, request.SerializeAsString(), reply)
        != reads::Outcome::Read)
        return false;
    m_documentsListWidget->clear();
    const QIcon icon = SharedIcon(QStringLiteral(":icons/32x32/document_attachment.png"));
    // Each item carries its Document under DocumentDataRole and has type DocumentItem, which
    // documentItemDoubleClicked checks before it reads the data.
    for (const kvis::data::MessageDocument& attachment : reply.message_document()) {
        const kvis::data::Document& document = attachment.message_document_document();
        auto* item = new QListWidgetItem(icon, QString::fromStdString(document.document_name()), nullptr,
                                         DocumentItem);
        item->setData(DocumentDataRole, QVariant::fromValue(document));
        m_documentsListWidget->addItem(item);
    }
    return true;
}

void MessageReaderView::listAddressees()
{
    // replyToAllUsers only ever clears this flag.
    bool complete = true;
    const kvis::data::Users audience = replyToAllUsers(&complete);
    // A line read in part is shown only where nothing was shown before.
    if (complete || m_replyToAllLineEdit->text().isEmpty())
        m_replyToAllLineEdit->setText(FormatUserNames(audience));
    const bool attached = initializeAttachments();
    // The bar is marked read only when both the addressees and the attachments were read;
    // otherwise it is marked out of date, and its refresh runs this method again.
    if (complete && attached) {
        m_addresseeBar->markRead();
    } else {
        m_addresseeBar->markOutOfDate();
        m_failureNotice->show(FailureNotice::listingFailedText());
    }
}

void MessageReaderView::connectSignals()
{
    // A refresh on the bar reads the addressees and attachments again.
    connect(m_addresseeBar, &OutOfDateBar::refreshRequested, this, &MessageReaderView::listAddressees);
    connectFilters(this);

    TextReader* pane = m_messageChainTextReader;
    pane->setClipboardActions(m_copyAction, nullptr);
    pane->setFileOutputAction(m_exportToPdfFileAction);
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this, &MessageReaderView::messageReaderContextMenuEvent);
    connect(m_exportToTextFileAction, &QAction::triggered, this, &MessageReaderView::exportMessageToTextFile);
    connect(m_exportToPdfFileAction, &QAction::triggered, this, &MessageReaderView::exportMessageToPdfFile);
    connect(m_printAction, &QAction::triggered, this, &MessageReaderView::printMessage);
    connect(m_printPreviewAction, &QAction::triggered, this, &MessageReaderView::printPreviewMessage);
    // Each leaving action runs a window slot that checks content and emits a signal carrying the
    // subject; the pane does the work and reports the bytes to the audit slots below.
    connect(this, &MessageReaderView::exportToTextFile, pane, &AbstractTextReader::exportToTextFile);
    connect(this, &MessageReaderView::exportToPdfFile, pane, &AbstractTextReader::exportToPdfFile);
    connect(this, &MessageReaderView::print, pane, &AbstractTextReader::print);
    connect(this, &MessageReaderView::printPreview, pane, &AbstractTextReader::printPreview);
    connect(pane, &AbstractTextReader::exportBytesToTextFile, this, &MessageReaderView::exportBytesToTextFile);
    connect(pane, &AbstractTextReader::exportBytesToPdfFile, this, &MessageReaderView::exportBytesToPdfFile);
    connect(pane, &AbstractTextReader::printBytes, this, &MessageReaderView::printBytes);
    connect(m_copyAction, &QAction::triggered, this, &MessageReaderView::copyMessageToClipboard);
    connect(this, &MessageReaderView::copyToClipboard, pane, &AbstractTextReader::copyToClipboard);
    connect(pane, &AbstractTextReader::copyBytesToClipboard, this, &MessageReaderView::copyBytesToClipboard);
    // Select All and Find go straight to the pane; the copy filter keeps Select All closed while
    // copying is off.
    connect(m_selectAllAction, &QAction::triggered, pane, &QTextEdit::selectAll);
    connect(m_findAction, &QAction::triggered, pane, &AbstractTextReader::findText);
    connect(m_replyToPushButton, &QPushButton::clicked, this, &MessageReaderView::replyTo);
    connect(m_replyToAllPushButton, &QPushButton::clicked, this, &MessageReaderView::replyToAll);
    connect(m_forwardToPushButton, &QPushButton::clicked, this, &MessageReaderView::forwardTo);
    connect(m_documentsListWidget, &QListWidget::itemDoubleClicked, this,
            &MessageReaderView::documentItemDoubleClicked);
}

// complete may be null, in which case a failed read goes unreported.
kvis::data::Users MessageReaderView::replyToAllUsers(bool* complete) const
{
    // The sender appears again among the recipients when he or she wrote to
    // himself or herself, and the reader appears as the sender of a copy of
    // his or her own message: each user once, the reader never.
    std::set<int> taken{loggedonuser::UserId()};
    kvis::data::Users users;
    const auto take = [&taken, &users](const kvis::data::User& user) {
        // Only the first insert of an id is true. Example: the reader is 7, the sender 7 and TO
        // lists 3, 5, 3, so the result is 3 and 5, once each.
        if (taken.insert(user.user_id()).second)
            *users.add_user() = user;
    };
    take(MessageReader(m_message).sender());
    for (const kvis::data::Message_ufield field : {kvis::data::Message::TO, kvis::data::Message::CC}) {
        kvis::data::Users recipients;
        // A failed read of one field clears complete, but the other field is still read and
        // merged.
        if (!SelectMessageUsers(m_message, field, recipients) && complete != nullptr)
            *complete = false;
        for (const kvis::data::User& user : recipients.user())
            take(user);
    }
    return users;
}

void MessageReaderView::filterStateChanged(int)
{
    // The chain is redrawn before the leaving filters are applied, so they judge the new content;
    // the per-box slot connected after this one then runs on the same chain.
    displayFilteredChain(m_message);
    applyLeavingFilters(m_exportToTextFileAction, m_exportToPdfFileAction, m_printAction, m_printPreviewAction);
}

void MessageReaderView::filterEditCopyStateChanged(int state)
{
    // Copying allows mouse selection only; keyboard selection stays off.
    applyCopyFilter(state, m_copyAction, m_selectAllAction, Qt::TextSelectableByMouse);
}

void MessageReaderView::filterExportToTextFileStateChanged(int state)
{
    applyFilter(state, {m_exportToTextFileAction});
}

void MessageReaderView::filterExportToPdfFileStateChanged(int state)
{
    applyFilter(state, {m_exportToPdfFileAction});
}

void MessageReaderView::filterPrintStateChanged(int state)
{
    applyFilter(state, {m_printAction, m_printPreviewAction});
}

void MessageReaderView::messageReaderContextMenuEvent(QPoint point)
{
    execChainContextMenu(this, point, m_copyAction, m_selectAllAction, m_findAction);
}

void MessageReaderView::exportMessageToTextFile()
{
    // The content is checked again at trigger time, so an empty pane writes nothing and sends no
    // audit.
    if (!chainHoldsContent())
        return;
    emit exportToTextFile(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::exportMessageToPdfFile()
{
    if (!chainHoldsContent())
        return;
    emit exportToPdfFile(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::printMessage()
{
    if (!chainHoldsContent())
        return;
    emit print(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::printPreviewMessage()
{
    if (!chainHoldsContent())
        return;
    emit printPreview(QString::fromStdString(m_message.message_subject()));
}

void MessageReaderView::copyMessageToClipboard()
{
    // Copy has no content check: copyBytesToClipboard receives whatever the pane copied.
    emit copyToClipboard();
}

void MessageReaderView::sendAudit(common::Opcode majorOpcode, uint bytes)
{
    // An empty payload sends no audit request.
    const std::string payload = MessageAuditPayload(majorOpcode, m_message, bytes);
    if (!payload.empty())
        emit deliverRequest(majorOpcode, tag::DEFAULT, payload);
}

void MessageReaderView::exportBytesToTextFile(uint bytesOut)
{
    // Each way out is logged under its own opcode with the bytes the pane reported.
    sendAudit(local::LOG_EXPORT_MESSAGE_TEXT, bytesOut);
}

void MessageReaderView::exportBytesToPdfFile(uint bytesOut)
{
    sendAudit(local::LOG_EXPORT_MESSAGE_PDF, bytesOut);
}

void MessageReaderView::printBytes(uint bytesOut)
{
    sendAudit(local::LOG_PRINT_MESSAGE, bytesOut);
}

void MessageReaderView::copyBytesToClipboard(uint bytesOut)
{
    sendAudit(local::LOG_COPY_MESSAGE, bytesOut);
}

void MessageReaderView::documentItemDoubleClicked(QListWidgetItem* item)
{
    // Only items made by initializeAttachments open a key.
    if (item == nullptr || item->type() != DocumentItem)
        return;
    const kvis::data::Document document = item->data(DocumentDataRole).value<kvis::data::Document>();
    kvis::data::SelectDocumentKeyRequest request;
    // A document without an id asks for the key of id 0.
    request.set_document_key_document_id(document.has_document_id() ? document.document_id() : 0);
    request.set_document_key_user_id(loggedonuser::UserId());
    kvis::data::SelectDocumentKeyReply reply;
    if (reads::ReadOffBus(op::SELECT_DOCUMENT_KEY, tag::DEFAULT, request.SerializeAsString(), reply)
        != reads::Outcome::Read) {
        // Not "no key": the keys could not be read.
        m_failureNotice->show(FailureNotice::listingFailedText());
        return;
    }
    // Only a single key opens the document; zero or several show the message box instead.
    if (reply.document_key_size() == 1) {
        DocumentKeyOpener(reply.document_key(0)).open(this);
        return;
    }
    // The name is the owner's text: shown as it is, never as markup.
    const QString name = QString::fromStdString(document.document_name());
    // The box lives on the stack, and exec blocks until the user presses OK.
    QMessageBox box(this);
    plainmessagebox::SetTexts(
        box, plainmessagebox::FromCatalogue(tr("HandleSelectDocumentKeyFailureText")).arg(name),
        plainmessagebox::FromCatalogue(tr("HandleSelectDocumentKeyFailureInformativeText")).arg(name));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

// The request takes the parent id and relation, the reply subject, the received copy's folder and
// the permission bits; the callers add the recipients.
kvis::data::InsertMessageRequest MessageReaderView::answer(kvis::data::Message_rfield relation) const
{
    const MessageReader read(m_message);
    const kvis::data::User& user = loggedonuser::User();
    kvis::data::InsertMessageRequest request;
    MessageWriter writer(*request.mutable_message(), user);
    writer.setUserId(user.user_id());
    writer.setParentId(m_message.message_id());
    writer.setParentRelation(relation);
    writer.setSubject(FormatMessageReplySubject(m_message).toStdString());
    // Filed beside the received copy.
    writer.setFolderId(read.folderId());
    // Example: with PermissionForward as the last value, every bit from 0 through it is copied as
    // the received message grants it.
    for (int n = 0; n <= LAST_ANSWERED_PERMISSION; ++n) {
        const auto bit = static_cast<MessageProxy::Permission>(n);
        writer.setPermission(bit, read.permission(bit));
    }
    return request;
}

changes::Found MessageReaderView::findAnswer(const kvis::data::InsertMessageRequest& request,
                                            const std::optional<QSet<int>>& before,
                                            std::optional<kvis::data::Message>& found) const
{
    const kvis::data::Message& sent = request.message();
    // The wait cursor shows while FindCreated reads the server and is removed when this scope
    // ends.
    const utils::WaitCursor waitCursor(true);
    // An answer given earlier in the same way is alike but proves nothing.
    return messagelookups::FindCreated(
        MessageReader(sent).folderId(),
        [&sent](const kvis::data::Message& message) {
            // A match needs the same parent, relation and subject; FindCreated also drops every id
            // in before.
            return message.message_parent_id() == sent.message_parent_id()
                   && message.message_parent_relation() == sent.message_parent_relation()
                   && message.message_subject() == sent.message_subject();
        },
        before, found);
}

void MessageReaderView::openAnswer(const kvis::data::Message& answer)
{
    // The answer found is opened for its sender, and the window closes even when serialization
    // fails.
    kvis::data::OpenMessageRequest open;
    *open.mutable_message() = answer;
    std::string payload;
    if (open.SerializeToString(&payload))
        emit deliverRequest(local::OPEN_MESSAGE_AS_SENDER, tag::DEFAULT, payload);
    close();
}

void MessageReaderView::sendAnswer(const kvis::data::InsertMessageRequest& request)
{
    const int relation = request.message().message_parent_relation();
    // Nobody could tell: it is not sent a second time before it is looked up.
    // Another kind of answer made meanwhile does not stop this one. Lost
    // again, the window stays open, and the answers filed are read before
    // this one goes again.
    bool sent = false;
    // self turns null if the window is destroyed while ask runs, so nothing after that touches it.
    QPointer<MessageReaderView> self(this);
    const changeretry::Next next =
        m_retry->ask(RecordKind::Answer, m_message.message_id(), QString::number(relation), [&] {
            // What is there before it goes tells the answer made from those
            // given earlier in the same way, should its outcome be lost;
            // without it, an answer made could never be told from them.
            const std::optional<QSet<int>> before =
                messagelookups::OwnMessageIds(MessageReader(request.message()).folderId());
            // Without the ids read beforehand, nothing is sent and PlaceUnread is returned.
            if (!before)
                return changeretry::Sent::PlaceUnread();
            std::string payload;
            if (!request.SerializeToString(&payload))
                return changeretry::Sent{};
            sent = true;
            // Both flags are reset before the emit; processReply or processError must change them
            // during the delivery, or the outcome stays Unknown.
            m_insertMade = false;
            // No reply at all leaves it open.
            m_insertUnknown = true;
            {
                // m_ownInsert is held true by the mark for this block, the only time processReply
                // and processError act on an insert.
                const RequestMark<bool> mark(this, m_ownInsert, true);
                emit deliverRequest(op::INSERT_MESSAGE, tag::DEFAULT, payload);
            }
            // Made when processReply saw the insert made; Refused when a reply or error settled it
            // as not made; Unknown otherwise.
            changes::Outcome outcome = changes::Outcome::Unknown;
            if (m_insertMade) {
                outcome = changes::Outcome::Made;
            } else if (!m_insertUnknown) {
                outcome = changes::Outcome::Refused;
                m_failureNotice->show(tr("SendAnswerRefused"));
            }
            // The lookup copies the request and the ids taken before, and writes what it finds
            // into m_foundAnswer, which sendAnswer opens below.
            return changeretry::Sent{outcome, [this, request, before] {
                                         return findAnswer(request, before, m_foundAnswer);
                                     }};
        });
    // Nothing more happens unless the window still exists and the retry reports Done.
    if (!self || next != changeretry::Next::Done)
        return;
    // Made now, the sender's copy is opened by the server's answer; found
    // made, the answer found is.
    if (sent && m_insertMade)
        close();
    else if (m_foundAnswer)
        openAnswer(*m_foundAnswer);
}

void MessageReaderView::replyTo()
{
    // A reply goes only to the sender, as TO, filed in the sender's folder, dated now in UTC.
    kvis::data::InsertMessageRequest request = answer(kvis::data::Message::PARENT_RELATION_REPLY);
    AddRecipient(request, m_message.message_user_id(), kvis::data::Message::TO,
                 MessageReader(m_message).senderMessageFolderId(),
                 DbTimestamp(utils::Clock::UniversalTime()).toDbString());
    sendAnswer(request);
}

void MessageReaderView::replyToAll()
{
    kvis::data::InsertMessageRequest request = answer(kvis::data::Message::PARENT_RELATION_REPLY_ALL);
    // All copies share one timestamp.
    const std::string now = DbTimestamp(utils::Clock::UniversalTime()).toDbString();
    const int senderId = MessageReader(m_message).sender().user_id();
    // The sender is answered; everybody else the message went to reads along.
    bool complete = true;
    const kvis::data::Users audience = replyToAllUsers(&complete);
    if (!complete) {
        // An answer to only some of them would look like one to all.
        m_addresseeBar->markOutOfDate();
        m_failureNotice->show(FailureNotice::listingFailedText());
        return;
    }
    // The sender goes in as TO, everyone else as CC, and the reader never. Example: sender 4, TO 4
    // and 9, CC 12, reader 9 gives 4 as TO and 12 as CC.
    for (const kvis::data::User& user : audience.user())
        AddRecipient(request, user.user_id(),
                     user.user_id() == senderId ? kvis::data::Message::TO : kvis::data::Message::CC,
                     MessageFolderOf(user), now);
    sendAnswer(request);
}

void MessageReaderView::forwardTo()
{
    // The writer adds the recipients in the editor.
    sendAnswer(answer(kvis::data::Message::PARENT_RELATION_FORWARD));
}

void MessageReaderView::processReply(const common::Opcode majorOpcode, const common::Opcode,
                                     const std::string& request, const std::string& reply)
{
    // Only inserts sent by sendAnswer while the mark is held are handled here.
    if (majorOpcode != op::INSERT_MESSAGE || !m_ownInsert)
        return;
    kvis::data::InsertMessageRequest insert;
    kvis::data::InsertMessageReply inserted;
    // An answer to another message is not this window's, whatever the flag says.
    if (!insert.ParseFromString(request) || insert.message().message_parent_id() != m_message.message_id())
        return;
    // Judged first: the new id is read from the parsed reply.
    const changes::Outcome judged = changes::Judge(er::SUCCESS, er::SUCCESS, reply, inserted);
    // The judged outcome counts as Made only after WithNewId and WithCleanDiagnostic have weighed
    // the returned id and the SQL code.
    const changes::Outcome outcome = changes::WithCleanDiagnostic(changes::WithNewId(judged, inserted.message_id()),
                                                                  inserted.sql_diag_rec().sqlc());
    // When the outcome is refused, both flags end false, and sendAnswer reads that as Refused.
    m_insertUnknown = outcome == changes::Outcome::Unknown;
    if (outcome != changes::Outcome::Made)
        return;
    m_insertMade = true;
    // The sender's copy opens under the id the server gave it; sendAnswer then sees m_insertMade
    // and closes the window.
    kvis::data::OpenMessageRequest open;
    *open.mutable_message() = insert.message();
    open.mutable_message()->set_message_id(inserted.message_id());
    std::string payload;
    if (open.SerializeToString(&payload))
        emit deliverRequest(local::OPEN_MESSAGE_AS_SENDER, tag::DEFAULT, payload);
}

void MessageReaderView::processError(const common::Opcode majorOpcode, const common::Opcode,
                                     const std::string& request, const common::Ercode majorErcode,
                                     const common::Ercode minorErcode, const std::string& reply)
{
    kvis::data::InsertMessageRequest insert;
    if (majorOpcode != op::INSERT_MESSAGE || !m_ownInsert || !insert.ParseFromString(request)
        || insert.message().message_parent_id() != m_message.message_id())
        return;
    // An error marks the insert unknown only when the judge cannot tell; any other verdict leaves
    // it refused.
    m_insertUnknown = changes::Judge<kvis::data::InsertMessageReply>(majorErcode, minorErcode, reply)
                      == changes::Outcome::Unknown;
}
