/*
 * Builds the tab of six contents permission boxes and keeps each box's tick in step with one
 * permission bit of the shared message. The constructor writes the view and search defaults into
 * the message and ticks those boxes before connecting any signal. From then on each box's slot
 * maps its state to one MessageProxy permission through setPermission. The dialog wires the
 * read-only signal to messageReadOnlyStateChanged, which resets every box to view-only and locks
 * or unlocks them.
 */
#include "createmessagedialogmessagecontentpermissionstab.h"

#include <QCheckBox>
#include <QFormLayout>

#include "messageproxy.h"
#include "messagewriter.h"

CreateMessageDialogMessageContentPermissionsTab::CreateMessageDialogMessageContentPermissionsTab(
    kvis::data::Message* message, QWidget* parent)
    : QWidget(parent),
      m_message(message),
      m_viewCheckBox(new QCheckBox(this)),
      m_copyToClipboardCheckBox(new QCheckBox(this)),
      m_exportToTextFileCheckBox(new QCheckBox(this)),
      m_exportToPdfFileCheckBox(new QCheckBox(this)),
      m_printCheckBox(new QCheckBox(this)),
      m_searchCheckBox(new QCheckBox(this))
{
    m_viewCheckBox->setObjectName(QStringLiteral("viewCheckBox"));
    m_copyToClipboardCheckBox->setObjectName(QStringLiteral("copyToClipboardCheckBox"));
    m_exportToTextFileCheckBox->setObjectName(QStringLiteral("exportToTextFileCheckBox"));
    m_exportToPdfFileCheckBox->setObjectName(QStringLiteral("exportToPdfFileCheckBox"));
    m_printCheckBox->setObjectName(QStringLiteral("printCheckBox"));
    m_searchCheckBox->setObjectName(QStringLiteral("searchCheckBox"));
    auto* form = new QFormLayout(this);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(tr("PermissionViewMessageContents"), m_viewCheckBox);
    form->addRow(tr("PermissionCopyMessageContentsToClipboard"), m_copyToClipboardCheckBox);
    form->addRow(tr("PermissionExportMessageContentsToTextFile"), m_exportToTextFileCheckBox);
    form->addRow(tr("PermissionExportMessageContentsToPdfFile"), m_exportToPdfFileCheckBox);
    form->addRow(tr("PermissionPrintMessageContents"), m_printCheckBox);
    form->addRow(tr("PermissionSearchMessageContents"), m_searchCheckBox);
    {
        // The writer lives only in this block, so it is gone before any box is touched and before
        // any slot makes its own writer.
        MessageWriter writer(*m_message);
        writer.setPermission(MessageProxy::PermissionViewMessageContents, true);
        writer.setPermission(MessageProxy::PermissionSearchMessageContents, true);
    }
    // Ticked before the connects below, so these calls reach no slot; the matching bits were
    // written above by hand, and changing one side without the other leaves box and message
    // disagreeing.
    m_viewCheckBox->setChecked(true);
    m_searchCheckBox->setChecked(true);
    connect(m_viewCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageContentPermissionsTab::permissionViewMessageContentsStateChanged);
    connect(m_copyToClipboardCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageContentPermissionsTab::permissionCopyMessageContentsToClipboardStateChanged);
    connect(m_exportToTextFileCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToTextFileStateChanged);
    connect(m_exportToPdfFileCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToPdfFileStateChanged);
    connect(m_printCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageContentPermissionsTab::permissionPrintMessageContentsStateChanged);
    connect(m_searchCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogMessageContentPermissionsTab::permissionSearchMessageContentsStateChanged);
}

CreateMessageDialogMessageContentPermissionsTab::~CreateMessageDialogMessageContentPermissionsTab() = default;

void CreateMessageDialogMessageContentPermissionsTab::setPermission(int bit, int state)
{
    // Only Qt::Checked grants: Qt::PartiallyChecked and Qt::Unchecked both clear the bit. The int
    // is cast straight to MessageProxy::Permission, so callers pass one of its values.
    MessageWriter(*m_message).setPermission(static_cast<MessageProxy::Permission>(bit), state == Qt::Checked);
}

// Each per-box slot only names its permission; the state handling is shared in setPermission.
void CreateMessageDialogMessageContentPermissionsTab::permissionViewMessageContentsStateChanged(int state)
{
    setPermission(MessageProxy::PermissionViewMessageContents, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionCopyMessageContentsToClipboardStateChanged(int state)
{
    setPermission(MessageProxy::PermissionCopyMessageContentsToClipboard, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToTextFileStateChanged(int state)
{
    setPermission(MessageProxy::PermissionExportMessageContentsToTextFile, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionExportMessageContentsToPdfFileStateChanged(int state)
{
    setPermission(MessageProxy::PermissionExportMessageContentsToPdfFile, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionPrintMessageContentsStateChanged(int state)
{
    setPermission(MessageProxy::PermissionPrintMessageContents, state);
}

void CreateMessageDialogMessageContentPermissionsTab::permissionSearchMessageContentsStateChanged(int state)
{
    setPermission(MessageProxy::PermissionSearchMessageContents, state);
}

// Runs on both ticking and unticking read-only, and either way drops the message and the boxes to
// view-only, so unticking does not bring back earlier choices. For example, with copy and print
// ticked, ticking and then unticking read-only leaves only view ticked.
void CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged(int state)
{
    {
        MessageWriter writer(*m_message);
        writer.setPermission(MessageProxy::PermissionViewMessageContents, true);
        for (auto bit : {MessageProxy::PermissionCopyMessageContentsToClipboard,
                         MessageProxy::PermissionExportMessageContentsToTextFile,
                         MessageProxy::PermissionExportMessageContentsToPdfFile,
                         MessageProxy::PermissionPrintMessageContents, MessageProxy::PermissionSearchMessageContents})
            writer.setPermission(bit, false);
    }
    // These setChecked calls emit stateChanged while the per-box slots are connected, so they
    // write the same bits again, in line with the block above.
    m_viewCheckBox->setChecked(true);
    for (QCheckBox* box : {m_copyToClipboardCheckBox, m_exportToTextFileCheckBox, m_exportToPdfFileCheckBox,
                           m_printCheckBox, m_searchCheckBox})
        box->setChecked(false);
    // The boxes are locked only while read-only is checked; view stays ticked and cannot be
    // unticked then.
    const bool enabled = state != Qt::Checked;
    for (QCheckBox* box : {m_viewCheckBox, m_copyToClipboardCheckBox, m_exportToTextFileCheckBox,
                           m_exportToPdfFileCheckBox, m_printCheckBox, m_searchCheckBox})
        box->setEnabled(enabled);
}
