#ifndef QUILLON_CLIENT_DIALOG_CREATEMESSAGEDIALOG_H
#define QUILLON_CLIENT_DIALOG_CREATEMESSAGEDIALOG_H

#include <QDialog>
#include <QString>

#include "message3.pb.h"

class CreateMessageDialogGeneralTab;
class CreateMessageDialogMessageContentPermissionsTab;
class CreateMessageDialogMessageUserPermissionsTab;
class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class QWidget;

// Gives a new message its subject and its recipients' permissions, written
// into the caller's message as each control changes; it sends nothing.
class CreateMessageDialog : public QDialog
{
    Q_OBJECT

public:
    CreateMessageDialog(kvis::data::Message* message, QWidget* parent);
    ~CreateMessageDialog() override;

    // Whether the recipients may only view the message: a choice of the
    // dialog's own that the message holds only through its permissions, so
    // a dialog that opens again after a failed creation is told it.
    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

public slots:
    void messageSubjectTextEdited(const QString& text);

private:
    void showTyped();
    kvis::data::Message* m_message;
    // What the message held when the dialog opened: its subject and its
    // permissions when it comes back after a failed creation, else nothing.
    const kvis::data::Message m_typed;
    QTabWidget* m_tabWidget;
    QDialogButtonBox* m_buttonBox;
    CreateMessageDialogGeneralTab* m_generalTab;
    CreateMessageDialogMessageContentPermissionsTab* m_contentPermissionsTab;
    CreateMessageDialogMessageUserPermissionsTab* m_userPermissionsTab;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

#endif
