#include "createmessagedialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "createmessagedialoggeneraltab.h"
#include "createmessagedialogmessagecontentpermissionstab.h"
#include "createmessagedialogmessageuserpermissionstab.h"
#include "linguist.h"

CreateMessageDialog::CreateMessageDialog(kvis::data::Message* message, QWidget* parent)
    : QDialog(parent),
      m_message(message),
      m_tabWidget(new QTabWidget(this)),
      m_buttonBox(new QDialogButtonBox(this)),
      m_generalTab(new CreateMessageDialogGeneralTab(message, nullptr)),
      m_contentPermissionsTab(new CreateMessageDialogMessageContentPermissionsTab(message, nullptr)),
      m_userPermissionsTab(new CreateMessageDialogMessageUserPermissionsTab(message, nullptr)),
      m_okButton(new QPushButton(Linguist::tr("Ok"))),
      m_cancelButton(new QPushButton(Linguist::tr("Cancel")))
{
    setWindowTitle(tr("CreateMessageDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/mail_add.png")));
    setMinimumWidth(480);
    m_tabWidget->addTab(m_generalTab, tr("GeneralTab"));
    m_tabWidget->addTab(m_contentPermissionsTab, QIcon(QStringLiteral(":icons/32x32/mail_open2.png")),
                        tr("MessageContentPermissionsTab"));
    m_tabWidget->addTab(m_userPermissionsTab, QIcon(QStringLiteral(":icons/32x32/user.png")),
                        tr("MessageUserPermissionsTab"));
    // Every tab shows its whole title: the dialog is at least as wide as the
    // tab bar, never scrolled behind arrows.
    m_tabWidget->tabBar()->setUsesScrollButtons(false);
    m_tabWidget->tabBar()->setElideMode(Qt::ElideNone);
    m_okButton->setObjectName(QStringLiteral("okPushButton"));
    m_cancelButton->setObjectName(QStringLiteral("cancelPushButton"));
    m_okButton->setEnabled(false);
    m_buttonBox->addButton(m_okButton, QDialogButtonBox::AcceptRole);
    m_buttonBox->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget);
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageSubjectTextEdited, this,
            &CreateMessageDialog::messageSubjectTextEdited);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_contentPermissionsTab,
            &CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_userPermissionsTab,
            &CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged);
    m_generalTab->subjectEdit()->setFocus();
}

CreateMessageDialog::~CreateMessageDialog() = default;

void CreateMessageDialog::messageSubjectTextEdited(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty())
        m_message->set_message_subject(trimmed.toStdString());
    m_okButton->setEnabled(!trimmed.isEmpty());
}
