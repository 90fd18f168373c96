#ifndef QUILLON_CLIENT_VIEW_DOCUMENTEDITORVIEW_H
#define QUILLON_CLIENT_VIEW_DOCUMENTEDITORVIEW_H

#include <memory>
#include <optional>
#include <string>

#include "buscodes.h"
#include "changeretry.h"
#include "document3.pb.h"
#include "documenteditor.h"
#include "securitydescriptor3.pb.h"
#include "texteditorview.h"
#include "unsettledchange.h"
#include "url.h"

class FailureNotice;
class OutOfDateBar;
class QAction;
class QCloseEvent;
class QDockWidget;
class QListWidget;
class QListWidgetItem;
class SessionDuration;
class TextDocument;
class UrlDockWidget;

// The window in which one document is read and, as far as its descriptor
// allows, edited and saved; with the document's web links, its revision
// history (own documents only) and the session countdown of the key it was
// opened through. Every road by which content leaves or enters the editor
// passes the editor pane's gate, which follows the window's Copy and Paste
// actions, and is audited with the same request as the menu.
class DocumentEditorView : public TextEditorView<DocumentEditor>
{
    Q_OBJECT

public:
    explicit DocumentEditorView(const kvis::data::Document& document, QWidget* parent = nullptr);
    ~DocumentEditorView() override;

    const kvis::data::Document* getDocument() const;
    DocumentEditor* editor() const { return m_textEditor; }
    SessionDuration* sessionDuration() const { return m_sessionDuration; }
    UrlDockWidget* urlDock() const { return m_urlDockWidget; }
    QDockWidget* revisionDock() const { return m_revisionDockWidget; }
    QListWidget* revisionList() const { return m_revisionListWidget; }
    OutOfDateBar* revisionBar() const { return m_revisionBar; }
    QAction* optionsAction() const { return m_optionsAction; }
    FailureNotice* failureNotice() const { return m_failureNotice; }

    void initializeEditMenu() override;
    void initializeFormattingToolBar() override;
    void initializeIconToolBar() override;
    virtual void setDockWidgetsEnabled(bool enabled);

signals:
    void exportToTextFile(const QString& pathName);
    void exportToPdfFile(const QString& pathName);
    void print(const QString& fileName);
    void printPreview(const QString& fileName);
    void cutToClipboard();
    void copyToClipboard();
    void pasteFromClipboard();
    void addUrl(Url url);

public slots:
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;
    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(), const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0, const std::string& reply = std::string()) override;
    void exportDocumentToTextFile();
    void exportDocumentToPdfFile();
    void printDocument();
    void printPreviewDocument();
    void cutDocumentToClipboard();
    void copyDocumentToClipboard();
    void pasteDocumentFromClipboard();
    void exportBytesToTextFile(uint bytesOut);
    void exportBytesToPdfFile(uint bytesOut);
    void printBytes(uint bytesOut);
    void cutBytesToClipboard(uint bytesOut);
    void copyBytesToClipboard(uint bytesOut);
    void pasteBytesFromClipboard(uint bytesIn);
    void modificationChanged(bool changed);
    void saveDocument(common::Opcode minorOpcode = common::tag::DEFAULT);
    void toggleUrlAttachments(bool checked);
    void toggleRevisionHistory(bool checked);
    void revisionClicked(QListWidgetItem* listWidgetItem);
    void loadUrl(Url url);
    void newUrl(Url url);
    void editUrl(Url url);
    void removeUrl(QListWidgetItem* item);
    void options();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void initializeWindow();
    void initializeDocumentEditor();
    // Gives the stored body to the pane, to be edited once shown.
    void showEditableBody();
    void initializeFileMenuRoads();
    void initializeViewMenuEntries();
    void initializeUrlAttachmentsDockWidget();
    void initializeRevisionHistoryDockWidget();
    void initializeRevisionTextSecurityDescriptor();
    void updateOptions();
    void setSecurity(const kvis::data::SecurityDescriptor& descriptor);
    // The body that was being tried is shown: editable or not, as it says.
    void editableBodyShown();
    void enableToolBars(const kvis::data::SecurityDescriptor& descriptor);
    void enableDockWidgets(const kvis::data::SecurityDescriptor& descriptor);
    void enableActions(const kvis::data::SecurityDescriptor& descriptor);
    void sessionOver();

    bool isOwnDocument() const;
    bool mayUpdate() const;
    void setCaption(bool modified);
    template <class Request>
    void audit(common::Opcode majorOpcode, uint size);
    // Sends a change request marked as this window's own, so that only its
    // own reply is taken for the outcome of the change.
    void sendOwn(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload);
    void urlChangeReplyHandler(common::Opcode majorOpcode, common::Ercode majorErcode, common::Ercode minorErcode,
                               const std::string& reply);
    void updateDocumentReplyHandler(const std::string& request, common::Ercode majorErcode,
                                    common::Ercode minorErcode, const std::string& reply);
    // After a save whose answer was lost: whether the server holds `body`
    // (Unknown when the document could not be read back).
    changes::Found lookUpBody(const std::string& body) const;
    // Another window's change of this document: the title and the revision
    // history follow what the server holds.
    void followOtherChange(const std::string& request, common::Ercode majorErcode, common::Ercode minorErcode,
                           const std::string& reply);
    // The title and the history's title under the document's `name`.
    void showName(const std::string& name);

    void selectDocumentUrlsHandler(const std::string& reply);
    // Reads the revisions into the history; a failed read keeps the rows
    // shown and puts the bar above them.
    void listRevisions();
    void selectDocumentRevisionsHandler(const std::string& reply);
    void displayDocumentRevisionHandler(const std::string& reply);
    // False when the links could not be read.
    bool loadUrls();

    kvis::data::Document m_document;
    TextDocument* m_textDocument;
    UrlDockWidget* m_urlDockWidget;
    QDockWidget* m_revisionDockWidget;
    QListWidget* m_revisionListWidget;
    OutOfDateBar* m_revisionBar = nullptr;
    SessionDuration* m_sessionDuration;
    TextDocument* m_revisionTextDocument;
    kvis::data::SecurityDescriptor m_revisionTextSecurityDescriptor;
    QAction* m_optionsAction;
    // The request this window has on the bus, while it is there.
    common::Opcode m_ownRequest = 0;
    // What the server answered to the save on the bus; none without an answer.
    std::optional<changes::Outcome> m_saveOutcome;
    // A save whose answer was lost and whose read-back failed, held for the
    // document in the client's store: looked up before the next save is
    // sent, and before any window's next change of the document.
    std::unique_ptr<ChangeRetry> m_retry;
    // The body could be shown only in part: the text is read, never edited,
    // since saving it would replace the body with its beginning.
    bool m_bodyShownInPart = false;
    // The body is being tried and not shown yet.
    bool m_editableBodyPending = false;
    FailureNotice* m_failureNotice;
};

#endif
