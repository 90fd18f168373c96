/*
 * Declares the contents permissions tab: one slot per check box, each writing one permission
 * through a message pointer, plus the read-only slot that the dialog wires to the general tab.
 */
#ifndef QUILLON_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGECONTENTPERMISSIONSTAB_H
#define QUILLON_CLIENT_DIALOG_CREATEMESSAGEDIALOGMESSAGECONTENTPERMISSIONSTAB_H

#include <QWidget>

#include "message3.pb.h"

class QCheckBox;

// What the recipients may do with the new message's contents.
class CreateMessageDialogMessageContentPermissionsTab : public QWidget
{
    Q_OBJECT

public:
    CreateMessageDialogMessageContentPermissionsTab(kvis::data::Message* message, QWidget* parent);
    ~CreateMessageDialogMessageContentPermissionsTab() override;

public slots:
    void permissionViewMessageContentsStateChanged(int state);
    void permissionCopyMessageContentsToClipboardStateChanged(int state);
    void permissionExportMessageContentsToTextFileStateChanged(int state);
    void permissionExportMessageContentsToPdfFileStateChanged(int state);
    void permissionPrintMessageContentsStateChanged(int state);
    void permissionSearchMessageContentsStateChanged(int state);
    // Called from the general tab's read-only signal, not from any box of this tab.
    void messageReadOnlyStateChanged(int state);

private:
    // bit is a MessageProxy::Permission value and state a Qt::CheckState.
    void setPermission(int bit, int state);

    // Not owned: the caller's message, which must outlive the tab because every slot writes
    // through it.
    kvis::data::Message* m_message;
    QCheckBox* m_viewCheckBox;
    QCheckBox* m_copyToClipboardCheckBox;
    QCheckBox* m_exportToTextFileCheckBox;
    QCheckBox* m_exportToPdfFileCheckBox;
    QCheckBox* m_printCheckBox;
    QCheckBox* m_searchCheckBox;
};

#endif
