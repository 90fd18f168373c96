/*
 * Builds the General tab: two radios in an exclusive button group, each registered under the mode
 * it stands for, inside a labelled group box. On construction it reads the stored activation mode
 * and checks the matching radio, so the dialog's saveValues can write checkedId straight into the
 * settings.
 */
#include "messagebrowseroptionsdialoggeneraltab.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include "messagebrowseroptionsdialog.h"
#include "settings.h"

MessageBrowserOptionsDialogGeneralTab::MessageBrowserOptionsDialogGeneralTab(QWidget* parent)
    : QWidget(parent),
      m_buttonGroup(new QButtonGroup(this)),
      m_showAllMessagesRadioButton(new QRadioButton(tr("MessagesActivationModeShowAllMessages"))),
      m_showMessagesNotAssignedToFoldersRadioButton(
          new QRadioButton(tr("MessagesActivationModeShowMessagesNotAssignedToFolders")))
{
    m_showAllMessagesRadioButton->setObjectName(QStringLiteral("showAllMessagesRadioButton"));
    m_showMessagesNotAssignedToFoldersRadioButton->setObjectName(
        QStringLiteral("showMessagesNotAssignedToFoldersRadioButton"));
    // Exclusive means checking one radio unchecks the other, so the group never has both modes
    // checked.
    m_buttonGroup->setExclusive(true);
    m_buttonGroup->addButton(m_showAllMessagesRadioButton);
    m_buttonGroup->addButton(m_showMessagesNotAssignedToFoldersRadioButton);
    // The ids are the enum values, so checkedId gives the mode number with no further mapping.
    m_buttonGroup->setId(m_showAllMessagesRadioButton, MessageBrowserOptionsDialog::ShowAllMessages);
    m_buttonGroup->setId(m_showMessagesNotAssignedToFoldersRadioButton,
                         MessageBrowserOptionsDialog::ShowMessagesNotAssignedToFolders);

    QGroupBox* group = new QGroupBox(tr("MessagesActivationMode"), this);
    QVBoxLayout* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(tr("ActivationModeLabel"), group));
    groupLayout->addWidget(m_showAllMessagesRadioButton);
    groupLayout->addWidget(m_showMessagesNotAssignedToFoldersRadioButton);
    groupLayout->addStretch();
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // Reads the key that MessageBrowserOptionsDialog writes, with ShowAllMessages as the default
    // when nothing is stored.
    const int mode = Settings()
                         .value(QStringLiteral("MessageBrowser/Options/ActivationMode"),
                                MessageBrowserOptionsDialog::ShowAllMessages)
                         .toInt();
    if (mode == MessageBrowserOptionsDialog::ShowMessagesNotAssignedToFolders) {
        m_showMessagesNotAssignedToFoldersRadioButton->setChecked(true);
    } else {
        // Any stored value other than 0 or 1, for example 7, is reported and shown as
        // ShowAllMessages, so pressing OK then writes 0 over it.
        if (mode != MessageBrowserOptionsDialog::ShowAllMessages)
            qWarning("Activation mode value incorrect; using default value.");
        m_showAllMessagesRadioButton->setChecked(true);
    }
}

MessageBrowserOptionsDialogGeneralTab::~MessageBrowserOptionsDialogGeneralTab() = default;

QButtonGroup* MessageBrowserOptionsDialogGeneralTab::buttonGroup() const
{
    return m_buttonGroup;
}
