/*
 * Builds the general tab: a subject line edit and a read-only check box in a form. User edits and
 * state changes of these controls are re-emitted as the tab's own signals. The dialog reaches the
 * subject edit through subjectEdit and the check box by its object name. It listens to the subject
 * signal itself and routes the read-only signal to both permission tabs.
 */
#include "createmessagedialoggeneraltab.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSizePolicy>

CreateMessageDialogGeneralTab::CreateMessageDialogGeneralTab(kvis::data::Message* message, QWidget* parent)
    : QWidget(parent),
      m_message(message),
      m_messageSubjectLineEdit(new QLineEdit(this)),
      m_messageReadOnlyCheckBox(new QCheckBox(this))
{
    m_messageSubjectLineEdit->setObjectName(QStringLiteral("messageSubjectLineEdit"));
    m_messageReadOnlyCheckBox->setObjectName(QStringLiteral("messageReadOnlyCheckBox"));
    // MinimumExpanding lets the subject field grow with the dialog but not shrink below its size
    // hint.
    m_messageSubjectLineEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto* form = new QFormLayout(this);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("MessageSubject"), m_messageSubjectLineEdit);
    form->addRow(tr("MessageReadOnly"), m_messageReadOnlyCheckBox);
    // A signal-to-signal connection: the tab re-emits with no slot of its own, and only user
    // typing triggers it.
    connect(m_messageSubjectLineEdit, &QLineEdit::textEdited, this,
            &CreateMessageDialogGeneralTab::messageSubjectTextEdited);
    // stateChanged also fires on a programmatic setChecked, so the dialog's setReadOnly reaches
    // the permission tabs through here.
    connect(m_messageReadOnlyCheckBox, &QCheckBox::stateChanged, this,
            &CreateMessageDialogGeneralTab::messageReadOnlyStateChanged);
}

CreateMessageDialogGeneralTab::~CreateMessageDialogGeneralTab() = default;
