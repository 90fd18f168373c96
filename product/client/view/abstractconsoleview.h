#ifndef QUILLON_CLIENT_VIEW_ABSTRACTCONSOLEVIEW_H
#define QUILLON_CLIENT_VIEW_ABSTRACTCONSOLEVIEW_H

#include <string>

#include <QString>

#include "abstractviewwindow.h"
#include "buscodes.h"

class QAction;
class QCloseEvent;
class QTextEdit;
class QWidget;

// The part of the console that does not depend on the other windows: the log
// pane with the audit lines, the log-on, log-off, network settings, log view
// and about actions, the logged-off and logged-on modes and the table of
// log-on errors. Log-on and log-off themselves are left to the subclass.
class AbstractConsoleView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit AbstractConsoleView(QWidget* parent = nullptr);
    ~AbstractConsoleView() override;

    int getLoggedOffMode() const;
    int getLoggedOnMode() const;
    bool isLoggedOn() const;

public slots:
    // Shows audit lines (-32, any kind) in the log pane while View Log is on.
    void receiveEvent(const common::Evcode majorEvcode,
                      const common::Evcode minorEvcode = 1,
                      const std::string& event = std::string()) override;

protected:
    virtual void initializeLogTextEdit();
    // The table of log-on outcomes by major error code: a status-bar text for
    // success, a message box for everything else.
    virtual void authenticateUserReplyHandler(const common::Opcode majorOpcode,
                                              const common::Opcode minorOpcode,
                                              const std::string& request,
                                              const common::Ercode majorErcode,
                                              const common::Ercode minorErcode,
                                              const std::string& reply);

protected slots:
    // True when the log-on request was sent.
    virtual bool logOn() = 0;
    // True when the application is quitting.
    virtual bool logOff() = 0;
    virtual void networkSettings();
    virtual void toggleViewLog(bool toggled);

protected:
    // Closing the console is logging off.
    void closeEvent(QCloseEvent* event) override;

    // Ends the event loop. Tests that cannot let the application quit replace
    // it.
    virtual void quitApplication();

    // The steps of the construction that concern this class's own actions;
    // the subclass calls each one first from its step of the same name.
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeViewMenu();
    void initializeStandardToolBar();
    void initializeMode();
    void initializeWindow();

    QAction* m_logOnAction;
    QAction* m_logOffAction;
    QAction* m_networkSettingsAction;
    QAction* m_viewLogAction;
    QAction* m_aboutAction;
    QTextEdit* m_logTextEdit;
    int m_loggedOffMode;
    int m_loggedOnMode;

private:
    void appendLogLine(const QString& line);
};

#endif
