/*
 * Builds the tab of reply, reply-to-all and forward boxes and mirrors each box into one permission
 * of the shared message. Reply and reply-to-all are granted and ticked before any signal is
 * connected. After that, each box's slot writes its own bit through setPermission. The read-only
 * slot sets all three together and locks or unlocks the boxes.
 */
#include "createmessagedialogmessageuserpermissionstab.h"

#include <QCheckBox>
#include <QFormLayout>

#include "messageproxy.h"
#include "messagewriter.h"

CreateMessageDialogMessageUserPermissionsTab::CreateMessageDialogMessageUserPermissionsTab(
    kvis::data::Message* message, QWidget* parent)
    : QWidget(parent),
      m_message(message),
      m_replyCheckBox(new QCheckBox(this)),
      m_replyToAllCheckBox(new QCheckBox(this)),
      m_forwardCheckBox(new QCheckBox(this))
{
    m_replyCheckBox->setObjectName(QStringLiteral("replyCheckBox"));
    m_replyToAllCheckBox->setObjectName(QStringLiteral("replyToAllCheckBox"));
    m_forwardCheckBox->setObjectName(QStringLiteral("forwardCheckBox"));
    auto* form = new QFormLayout(this);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(tr("PermissionReply"), m_replyCheckBox);
    form->addRow(tr("PermissionReplyAll"), m_replyToAllCheckBox);
    form->addRow(tr("PermissionForward"), m_forwardCheckBox);
    {
        MessageWriter writer(*m_message);
        writer.setPermission(MessageProxy::PermissionReply, true);
        writer.setPermission(MessageProxy::PermissionReplyAll, true);
    }
    // Checked before the connects below, so no slot runs here; the bits were written just above.
    m_replyCheckBox->setChecked(true);
    m_replyToAllCheckBox->setChecked(true);
    connect(m_replyCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageUserPermissionsTab::permissionReplyStateChanged);
    connect(m_replyToAllCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageUserPermissionsTab::permissionReplyToAllStateChanged);
    connect(m_forwardCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageUserPermissionsTab::permissionForwardToOthersStateChanged);
}

CreateMessageDialogMessageUserPermissionsTab::~CreateMessageDialogMessageUserPermissionsTab() = default;

void CreateMessageDialogMessageUserPermissionsTab::setPermission(int bit, int state)
{
    // Only Qt::Checked grants the permission; any other state clears it.
    MessageWriter(*m_message).setPermission(static_cast<MessageProxy::Permission>(bit), state == Qt::Checked);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyStateChanged(int state)
{
    setPermission(MessageProxy::PermissionReply, state);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionReplyToAllStateChanged(int state)
{
    setPermission(MessageProxy::PermissionReplyAll, state);
}

void CreateMessageDialogMessageUserPermissionsTab::permissionForwardToOthersStateChanged(int state)
{
    // The forward box maps to MessageProxy::PermissionForward.
    setPermission(MessageProxy::PermissionForward, state);
}

// Unticking read-only restores this tab's defaults: reply and reply-to-all granted, forward
// cleared. For example, ticking read-only clears all three and disables the boxes; unticking
// grants reply and reply-to-all again and leaves forward off.
void CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged(int state)
{
    const bool readOnly = state == Qt::Checked;
    {
        MessageWriter writer(*m_message);
        writer.setPermission(MessageProxy::PermissionReply, !readOnly);
        writer.setPermission(MessageProxy::PermissionReplyAll, !readOnly);
        writer.setPermission(MessageProxy::PermissionForward, false);
    }
    // These setChecked calls re-enter the per-box slots, which write the same values again.
    m_replyCheckBox->setChecked(!readOnly);
    m_replyToAllCheckBox->setChecked(!readOnly);
    m_forwardCheckBox->setChecked(false);
    for (QCheckBox* box : {m_replyCheckBox, m_replyToAllCheckBox, m_forwardCheckBox})
        box->setEnabled(!readOnly);
}
