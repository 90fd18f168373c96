#ifndef QUILLON_CLIENT_DIALOG_MESSAGEBROWSEROPTIONSDIALOGGENERALTAB_H
#define QUILLON_CLIENT_DIALOG_MESSAGEBROWSEROPTIONSDIALOGGENERALTAB_H

#include <QWidget>

class QButtonGroup;
class QRadioButton;

// The General tab of the message browser's options: the two activation modes
// as radios whose ids are the modes, the stored one checked.
class MessageBrowserOptionsDialogGeneralTab : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBrowserOptionsDialogGeneralTab(QWidget* parent = nullptr);
    ~MessageBrowserOptionsDialogGeneralTab() override;

    QButtonGroup* buttonGroup() const;

private:
    QButtonGroup* m_buttonGroup;
    QRadioButton* m_showAllMessagesRadioButton;
    QRadioButton* m_showMessagesNotAssignedToFoldersRadioButton;
};

#endif
