#include "createmessagedialog.h"

#include <QCheckBox>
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

// Builds the message dialog from three tabs that all write into the caller's message, and connects
// them. Subject edits from the general tab reach this dialog, which stores the trimmed subject and
// enables OK. The general tab's read-only box drives both permission tabs. When the message passed
// in already has a subject, its subject and permission bits are copied before the tabs write their
// defaults, then replayed into the controls. OK and Cancel only accept or reject.
CreateMessageDialog::CreateMessageDialog(kvis::data::Message* message, QWidget* parent)
    : QDialog(parent),
      m_message(message),
      m_typed(message->message_subject().empty() ? kvis::data::Message() : *message),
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
    // Only messageSubjectTextEdited turns OK on, and only for a subject that is not blank.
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
    // One read-only signal goes to both permission tabs; each resets its own bits and boxes.
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_contentPermissionsTab,
            &CreateMessageDialogMessageContentPermissionsTab::messageReadOnlyStateChanged);
    connect(m_generalTab, &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged, m_userPermissionsTab,
            &CreateMessageDialogMessageUserPermissionsTab::messageReadOnlyStateChanged);
    m_generalTab->subjectEdit()->setFocus();
    // Only a message that came back with a subject is replayed; a fresh one keeps the tabs'
    // defaults.
    if (!m_typed.message_subject().empty())
        showTyped();
}

void CreateMessageDialog::showTyped()
{
    // The tabs have set their first choices; the boxes now take the earlier
    // ones, and each box writes its bit back as the user's ticks do.
    const struct
    {
        const char* box;
        int bit;
    } boxes[] = {{"viewCheckBox", 0},         {"copyToClipboardCheckBox", 3}, {"exportToTextFileCheckBox", 4},
                 {"exportToPdfFileCheckBox", 5}, {"printCheckBox", 6},        {"searchCheckBox", 7},
                 {"replyCheckBox", 8},        {"replyToAllCheckBox", 9},     {"forwardCheckBox", 10}};
    // Worked example: permissions 0x101 has bits 0 and 8 set, so only the view and reply boxes end
    // up checked and the other seven unchecked.
    const int permissions = m_typed.message_security_descriptor().permissions();
    for (const auto& each : boxes) {
        // A box not found by name is skipped. setChecked emits stateChanged only on a change, and
        // the owning tab's slot then writes that bit into the message; a box already in the wanted
        // state matches the message already.
        if (auto* box = findChild<QCheckBox*>(QLatin1String(each.box)))
            box->setChecked(((permissions >> each.bit) & 1) != 0);
    }
    const QString subject = QString::fromStdString(m_typed.message_subject());
    // setText emits no textEdited, so the slot is called by hand to store the subject and enable
    // OK.
    m_generalTab->subjectEdit()->setText(subject);
    messageSubjectTextEdited(subject);
}

CreateMessageDialog::~CreateMessageDialog() = default;

bool CreateMessageDialog::isReadOnly() const
{
    // Found by object name anywhere below the dialog; if the box is missing, the answer is not
    // read-only.
    const auto* box = findChild<QCheckBox*>(QStringLiteral("messageReadOnlyCheckBox"));
    return box && box->isChecked();
}

void CreateMessageDialog::setReadOnly(bool readOnly)
{
    // A programmatic check still emits stateChanged, so both permission tabs reset their bits and
    // boxes as if the user had ticked it; a missing box makes this do nothing.
    if (auto* box = findChild<QCheckBox*>(QStringLiteral("messageReadOnlyCheckBox")))
        box->setChecked(readOnly);
}

void CreateMessageDialog::messageSubjectTextEdited(const QString& text)
{
    const QString trimmed = text.trimmed();
    // A blank subject is never written: "  Hi " stores "Hi" and enables OK, while "   " disables
    // OK and leaves the message's earlier subject in place.
    if (!trimmed.isEmpty())
        m_message->set_message_subject(trimmed.toStdString());
    m_okButton->setEnabled(!trimmed.isEmpty());
}
