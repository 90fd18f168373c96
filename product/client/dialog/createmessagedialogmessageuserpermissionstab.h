/*
 * Declares the user permissions tab, whose three box slots and read-only slot each write through a
 * message pointer that the tab does not own.
 */
#ifndef QUILLON_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGEUSERPERMISSIONSTAB_H
#define QUILLON_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGEUSERPERMISSIONSTAB_H

#include <QWidget>

#include "message3.pb.h"

class QCheckBox;

// Whether the recipients may reply, reply to all or forward the new message.
class CreateMessageDialogMessageUserPermissionsTab : public QWidget
{
    Q_OBJECT

public:
    CreateMessageDialogMessageUserPermissionsTab(kvis::data::Message* message, QWidget* parent);
    ~CreateMessageDialogMessageUserPermissionsTab() override;

public slots:
    void permissionReplyStateChanged(int state);
    void permissionReplyToAllStateChanged(int state);
    void permissionForwardToOthersStateChanged(int state);
    // Wired by the dialog to the general tab's read-only signal.
    void messageReadOnlyStateChanged(int state);

private:
    // Takes a MessageProxy::Permission value as an int, together with a Qt::CheckState.
    void setPermission(int bit, int state);

    kvis::data::Message* m_message;
    QCheckBox* m_replyCheckBox;
    QCheckBox* m_replyToAllCheckBox;
    QCheckBox* m_forwardCheckBox;
};

#endif
