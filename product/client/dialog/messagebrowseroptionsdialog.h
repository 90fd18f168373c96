#ifndef QUILLON_CLIENT_DIALOG_MESSAGEBROWSEROPTIONSDIALOG_H
#define QUILLON_CLIENT_DIALOG_MESSAGEBROWSEROPTIONSDIALOG_H

#include <QDialog>

class MessageBrowserOptionsDialogGeneralTab;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class QWidget;

// What the message browser lists when its Messages entry is selected, kept
// under "MessageBrowser/Options/ActivationMode" and written only on OK.
class MessageBrowserOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    enum ActivationMode
    {
        ShowAllMessages = 0,
        ShowMessagesNotAssignedToFolders = 1
    };

    explicit MessageBrowserOptionsDialog(QWidget* parent);
    ~MessageBrowserOptionsDialog() override;

    // The stored mode as it is stored, 0 when there is none.
    static int GetActivationMode();

public slots:
    void saveValues();

private:
    QTabWidget* m_tabWidget;
    QDialogButtonBox* m_buttonBox;
    MessageBrowserOptionsDialogGeneralTab* m_generalTab;
    QPushButton* m_okPushButton;
    QPushButton* m_cancelPushButton;
};

#endif
