#ifndef QUILLON_CLIENT_VIEW_MESSAGEEDITORVIEW_H
#define QUILLON_CLIENT_VIEW_MESSAGEEDITORVIEW_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "changejudge.h"
#include "changeretry.h"
#include "unsettledchange.h"
#include "document3.pb.h"
#include "message3.pb.h"
#include "messageeditor.h"
#include "messagereadermixin.h"
#include "texteditorview.h"
#include "user3.pb.h"
#include "users3.pb.h"

class FailureNotice;
class OutOfDateBar;
class QCloseEvent;
class QFocusEvent;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

// The window in which the sender writes a message that already exists on the
// server: the body editor, the addressee tool bar above it and, below it, the
// chain of messages it answers under the four filters. Changes go down the
// bus; the window follows only the replies to its own requests.
class MessageEditorView : public TextEditorView<MessageEditor>, public MessageReaderMixin
{
    Q_OBJECT

public:
    MessageEditorView(const kvis::data::Message& message, QWidget* parent);
    ~MessageEditorView() override;

    const kvis::data::Message& getMessage() const;

signals:
    void exportToTextFile(QString pathName);
    void exportToPdfFile(QString pathName);
    void print(QString fileName);
    void printPreview(QString fileName);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();

public slots:
    void messageReaderContextMenuEvent(QPoint point);
    void exportMessageToTextFile();
    void exportMessageToPdfFile();
    void printMessage();
    void printPreviewMessage();
    void cutMessageToClipboard();
    void copyMessageToClipboard();
    void pasteMessageFromClipboard();
    void exportBytesToTextFile(uint bytesOut);
    void exportBytesToPdfFile(uint bytesOut);
    void printBytes(uint bytesOut);
    void cutBytesToClipboard(uint bytesOut);
    void copyBytesToClipboard(uint bytesOut);
    void pasteBytesFromClipboard(uint bytesIn);
    void attachDocument();
    void detachDocument();
    void openDocument(QListWidgetItem* item);
    void verifyDocumentKeys(int confirmation = 0);
    void addressLineEditTextChanged(QString text);
    void modificationChanged(bool changed);
    void send();
    void discard();
    void addUsersTo();
    void addUsersCc();
    void addUsersBcc();
    void editSubject();
    void saveMessage();
    void focusInTextEditor(QFocusEvent* focusEvent = nullptr);
    void focusInMessageReader(QFocusEvent* focusEvent = nullptr);
    void filterStateChanged(int state);
    void filterEditCopyStateChanged(int state);
    void filterExportToTextFileStateChanged(int state);
    void filterExportToPdfFileStateChanged(int state);
    void filterPrintStateChanged(int state);

protected:
    void closeEvent(QCloseEvent* event) override;
    void initializeEditMenu() override;
    void setActionsEnabled(bool enabled) override;

protected slots:
    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const std::string& reply) override;
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override;

private:
    void connectSignals();
    void initializeWindow();
    void initializeFileMenu();
    void initializeViewMenu();
    void initializeToolsMenu();
    void initializeAddresseeToolBar();
    void initializeMessageEditor();
    // The body that was being tried is shown: editable or not, as it says.
    void editableBodyShown();
    void initializeMessageReader();
    void displayMessageParentChain();
    void connectTextEditor(bool connect);
    void connectMessageReader(bool connect);
    void disconnectPanes();
    void filterMessageReader();
    // The body's HTML in UTF-8; false, after the excess message, when it is
    // over the limit.
    bool bodyBytes(std::string& bytes) const;
    // Sends (61) with the id and the given subject and body, marked as this
    // window's own, and says what failed; true when the server made the change.
    bool update(const std::string& subject, const std::string& body);
    // After an update whose outcome is unknown: true when the server's record
    // holds the subject and body sent. `read` is false when it could not be read.
    // Reads the message's record from the server; `holds` tells from it
    // (none: not there) whether a change is made.
    // `sameRecord`: also by what else identifies the message, not its id
    // alone.
    changes::Found lookUpRecord(const std::function<bool(const kvis::data::Message*)>& holds,
                                bool sameRecord = false) const;
    // Whether the server holds the message with that subject and body.
    changes::Found serverHolds(const std::string& subject, const std::string& body) const;
    // Whether the server no longer holds the message.
    changes::Found serverDeleted() const;
    // The server holds this subject and body: the window shows them saved.
    void takeSaved(const std::string& subject, const std::string& body);
    void sendAudit(common::Opcode majorOpcode, uint bytes);
    // What leaves the chain pane came from the message replied to or
    // forwarded, not from the draft: its audit names that message.
    void sendChainAudit(common::Opcode majorOpcode, uint bytes);
    bool hasParentChain() const;

    // Runs the user picker for one field and sends the inserts, then the
    // deletes; true when the line is to show `text`: the choice when the
    // server made every change, otherwise the field's recipients as the
    // server keeps them (false when they could not be read either).
    bool addUsers(const kvis::data::Message& message, QString& text, kvis::data::Message_ufield field);
    // Made when the server made every insert, or every delete; otherwise
    // unknown when any outcome is unknown, else refused.
    changes::Outcome insertUsers(const kvis::data::Message& message, const std::vector<kvis::data::User>& users,
                                 kvis::data::Message_ufield field);
    changes::Outcome deleteUsers(const kvis::data::Message& message, const std::vector<kvis::data::User>& users);
    void chooseUsers(QLineEdit* line, kvis::data::Message_ufield field);
    // Fills the documents list from the server; false when it could not be read.
    bool initializeDocumentsListWidget();
    // After a change of attachments whose outcome is unknown: the list read
    // again and the notice shown.
    void rereadDocuments();
    // Reads the three recipient lines and the attached documents again; what
    // could not be read keeps what it showed, under the bar.
    void listAddressees();
    void addDocumentItem(const kvis::data::Document& document);
    void handleDeleteMessageDocument(common::Opcode majorOpcode, common::Opcode minorOpcode,
                                     const std::string& request, const std::string& reply);
    // Sends one insert or delete marked as this window's own and returns what
    // became of it.
    changes::Outcome sendChange(common::Opcode majorOpcode, const std::string& payload);

    kvis::data::Message m_message;
    // Above the recipient lines and the attached documents while any of
    // them could not be read.
    OutOfDateBar* m_addresseeBar = nullptr;
    // The message whose chain the chain pane shows, once read.
    kvis::data::Message m_chainMessage;
    QMenu* m_attachMenu;
    QAction* m_attachDocumentAction;
    QAction* m_verifyDocumentKeysAction;
    QToolBar* m_addresseeToolBar;
    QPushButton* m_sendPushButton;
    QPushButton* m_discardPushButton;
    QPushButton* m_toPushButton;
    QPushButton* m_ccPushButton;
    QPushButton* m_bccPushButton;
    QPushButton* m_subjectPushButton;
    QLineEdit* m_toLineEdit;
    QLineEdit* m_ccLineEdit;
    QLineEdit* m_bccLineEdit;
    QLineEdit* m_subjectLineEdit;
    QListWidget* m_documentsListWidget;
    QToolButton* m_addDocumentToolButton;
    QToolButton* m_removeDocumentToolButton;
    QToolButton* m_verifyDocumentsToolButton;

    // Set around this window's own (61) and (15); the reply arrives inside
    // the emit.
    bool m_ownUpdate = false;
    bool m_updateMade = false;
    changes::Outcome m_updateOutcome = changes::Outcome::Unknown;
    bool m_ownDelete = false;
    changes::Outcome m_deleteOutcome = changes::Outcome::Unknown;
    // A save or a deletion of the message whose answer was lost, held for
    // the message in the client's store: the next change of it, from this
    // window or another, looks it up first.
    std::unique_ptr<ChangeRetry> m_retry;
    // A deletion of the message, this window's or another's, was found
    // made: nothing is left to save.
    bool m_messageGone = false;
    // Set when the box of a message in a chain has said why.
    bool m_deleteExplained = false;
    common::Opcode m_ownChange = 0;
    changes::Outcome m_changeOutcome = changes::Outcome::Unknown;
    // The body could be shown only in part: it is read, never edited, and
    // a save keeps the body as the server holds it.
    bool m_bodyShownInPart = false;
    FailureNotice* m_failureNotice = nullptr;
};

namespace messageeditorview {

// Orders users by user_id, an unset id counting as 0.
struct UserLessOperatorClass
{
    bool operator()(const kvis::data::User& lhs, const kvis::data::User& rhs) const;
};

// The recipients of the message, in the order the server lists them, who hold
// no key to the document. A failed look-up of the recipients gives none; a
// failed look-up of the keys counts every recipient as lacking one.
std::optional<kvis::data::Users> GetMessageUsersWithoutDocumentKeyForDocument(int messageId, int documentId);

} // namespace messageeditorview

#endif
