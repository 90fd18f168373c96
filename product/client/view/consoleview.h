#ifndef QUILLON_CLIENT_VIEW_CONSOLEVIEW_H
#define QUILLON_CLIENT_VIEW_CONSOLEVIEW_H

#include <string>

#include <QString>

#include <optional>

#include "abstractconsoleview.h"
#include "buscodes.h"
#include "changejudge.h"

class FailureNotice;

class QAction;
class QWidget;

// The client's first window. From it the user logs on and off, edits the
// network settings and the picture directories, opens the other windows,
// restores a deleted document, resets the password and watches the audit log.
// Logging off, and so closing the console, ends the application.
class ConsoleView : public AbstractConsoleView
{
    Q_OBJECT

public:
    explicit ConsoleView(QWidget* parent = nullptr);
    ~ConsoleView() override;

    // Prepares the process-wide services for a new session and sends the
    // log-on request (3, 1). True when it was sent; the reply has been
    // handled by then.
    bool logOnWithNamePassword(const QString& userName, const QString& userPassword,
                               const QString& serverName, int serverPort,
                               const QString& defaultTimeZone);

public slots:
    // Every reply with major opcode 3, whatever its minor opcode and error
    // codes, is the answer to the console's log-on.
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string()) override;

    void newUserGroupBrowser();
    void newMessageBrowser();
    void newDocumentBrowser();
    void newFolderKeys();
    void newDocumentKeys();
    void pictureDirectories();
    void restoreDocument();
    void resetPassword();

protected:
    void authenticateUserReplyHandler(const common::Opcode majorOpcode,
                                      const common::Opcode minorOpcode,
                                      const std::string& request,
                                      const common::Ercode majorErcode,
                                      const common::Ercode minorErcode,
                                      const std::string& reply) override;

protected slots:
    bool logOn() override;
    bool logOff() override;

protected:
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeViewMenu();
    void initializeToolsMenu();
    void initializeStandardToolBar();
    void initializeMode();
    void initializeWindow();

public:
    FailureNotice* failureNotice() const { return m_failureNotice; }

private:
    // Finishes a log-on whose reply was a success: caption, picture search
    // path, logged-on mode, the user's stored dictionary words.
    void finishLogOn();
    void loadDictionary();
    void storeDictionary();
    // Closes every other view window, each with its own close question.
    // False as soon as one of them stays open.
    bool closeOtherViewWindows();
    // Reports the outcome of the console's own restore (22, -51).
    void restoreDocumentReplyHandler(const std::string& request, const common::Ercode majorErcode,
                                     const common::Ercode minorErcode, const std::string& reply);

    QAction* m_userGroupBrowserAction;
    QAction* m_messageBrowserAction;
    QAction* m_documentBrowserAction;
    QAction* m_documentKeysAction;
    QAction* m_folderKeysAction;
    QAction* m_pictureDirectoriesAction;
    QAction* m_restoreDocumentAction;
    QAction* m_resetPasswordAction;
    // Set while the console's own restore request is on the bus.
    bool m_restoreRequested = false;
    // Set while the console's own log-off request is on the bus, and what
    // became of it.
    bool m_loggingOff = false;
    std::optional<changes::Outcome> m_logOffOutcome;
    FailureNotice* m_failureNotice;
    // The user name of a log-on that has not succeeded, offered again by the
    // next log-on dialog.
    QString m_lastUserName;
};

#endif
