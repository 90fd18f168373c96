#ifndef QUILLON_CLIENT_VIEW_MESSAGEREADERVIEW_H
#define QUILLON_CLIENT_VIEW_MESSAGEREADERVIEW_H

#include <memory>
#include <optional>
#include <string>

#include <QSet>
#include <QString>

#include "changeretry.h"
#include "unsettledchange.h"
#include "abstractviewwindow.h"
#include "insertmessagerequest3.pb.h"
#include "message3.pb.h"
#include "messagereadermixin.h"
#include "users3.pb.h"

class FailureNotice;
class QAction;
class QLabel;
class QLineEdit;
class OutOfDateBar;
class QListWidget;
class QListWidgetItem;
class QPoint;
class QPushButton;
class QToolBar;
class QWidget;

// The window in which a recipient reads a message sent to him or her, with
// its chain under the message's permissions, opens the attached documents
// through his or her own keys and answers: reply, reply to all or forward.
// It never changes the message it shows.
class MessageReaderView : public AbstractViewWindow, public MessageReaderMixin
{
    Q_OBJECT

public:
    MessageReaderView(const kvis::data::Message& message, QWidget* parent);
    ~MessageReaderView() override;

    const kvis::data::Message& getMessage() const;

    // Who a reply to all goes to: the sender, then the To and then the Cc
    // recipients, each user once (first place kept), the reader never.
    // `complete`, when given, says whether every look-up of recipients worked.
    kvis::data::Users replyToAllUsers(bool* complete = nullptr) const;

signals:
    void exportToTextFile(QString pathName);
    void exportToPdfFile(QString pathName);
    void print(QString fileName);
    void printPreview(QString fileName);
    void copyToClipboard();

public slots:
    void messageReaderContextMenuEvent(QPoint point);
    void exportMessageToTextFile();
    void exportMessageToPdfFile();
    void printMessage();
    void printPreviewMessage();
    void copyMessageToClipboard();
    void exportBytesToTextFile(uint bytesOut);
    void exportBytesToPdfFile(uint bytesOut);
    void printBytes(uint bytesOut);
    void copyBytesToClipboard(uint bytesOut);
    void replyTo();
    void replyToAll();
    void forwardTo();
    void filterStateChanged(int state);
    void filterEditCopyStateChanged(int state);
    void filterExportToTextFileStateChanged(int state);
    void filterExportToPdfFileStateChanged(int state);
    void filterPrintStateChanged(int state);
    void documentItemDoubleClicked(QListWidgetItem* item);

protected slots:
    void processReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const std::string& reply) override;
    void processError(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override;

private:
    void createActions();
    void initializeAddresseeToolBar();
    void initializeCentralWidget();
    void initializeMessageReader();
    // False when the attachments could not be read; they are then kept.
    bool initializeAttachments();
    // Reads the reply-to-all line and the attached documents again; what
    // could not be read keeps what it showed, under the bar.
    void listAddressees();
    void connectSignals();
    // The answer's own fields: sender, parent, relation, subject, folder and
    // permissions; no body, no recipient, no attachment.
    kvis::data::InsertMessageRequest answer(kvis::data::Message_rfield relation) const;
    // Sends (30) marked as this window's own and closes the window once the
    // server has made the message; otherwise it stays open and says so.
    // An answer whose outcome is unknown is never sent again blind: before
    // it goes again, the answers already filed are read.
    void sendAnswer(const kvis::data::InsertMessageRequest& request);
    // Looks among the user's messages of the answer's folder for one made
    // from `request` (same parent, relation and subject) that is not among
    // `before`, which goes to `found`; Unknown when they could not be read.
    changes::Found findAnswer(const kvis::data::InsertMessageRequest& request, const std::optional<QSet<int>>& before,
                              std::optional<kvis::data::Message>& found) const;
    // The answer turned out made: it opens in its editor and the window closes.
    void openAnswer(const kvis::data::Message& answer);
    void sendAudit(common::Opcode majorOpcode, uint bytes);

    kvis::data::Message m_message;

    QAction* m_closeAction;
    QAction* m_exportToTextFileAction;
    QAction* m_exportToPdfFileAction;
    QAction* m_printAction;
    QAction* m_printPreviewAction;
    QAction* m_copyAction;
    QAction* m_selectAllAction;
    QAction* m_findAction;
    QAction* m_aboutAction;

    QToolBar* m_addresseeToolBar;
    QPushButton* m_replyToPushButton;
    QLineEdit* m_senderLineEdit;
    QPushButton* m_replyToAllPushButton;
    QLineEdit* m_replyToAllLineEdit;
    QPushButton* m_forwardToPushButton;
    QLabel* m_subjectLabel;
    QLineEdit* m_subjectLineEdit;
    QListWidget* m_documentsListWidget;
    OutOfDateBar* m_addresseeBar = nullptr;

    // Set around this window's own (30); the reply arrives inside the emit.
    bool m_ownInsert = false;
    bool m_insertMade = false;
    // Set by an error reply to this window's own insert: no reply at all.
    bool m_insertUnknown = false;
    // The answer its look-up found of the last answer whose outcome nobody
    // could tell (held, with its relation, by the message answered).
    std::optional<kvis::data::Message> m_foundAnswer;
    FailureNotice* m_failureNotice = nullptr;
    std::unique_ptr<ChangeRetry> m_retry;
};

#endif
