/*
 * Builds the session-duration page: an unrestricted/restricted pair of radio buttons and a form
 * with an amount spin box and a unit combo box. All of these feed wizard fields.
 * toggleRestrictedDuration shows the form only while the restricted button is checked, and hiding
 * the form leaves its values as they are.
 */
#include "selectsessiondurationwizardpage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

SelectSessionDurationWizardPage::SelectSessionDurationWizardPage(QWidget* parent)
    : QWizardPage(parent),
      m_unrestrictedDurationRadioButton(new QRadioButton(this)),
      m_restrictedDurationRadioButton(new QRadioButton(this)),
      m_durationLabel(new QLabel(this)),
      m_unitsLabel(new QLabel(this)),
      m_durationSpinBox(new QSpinBox(this)),
      m_durationComboBox(new QComboBox(this))
{
    setTitle(tr("SelectSessionDurationWizardPageTitle"));
    setSubTitle(tr("SelectSessionDurationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/stopwatch.png")));

    m_unrestrictedDurationRadioButton->setText(tr("UnrestrictedDuration"));
    m_restrictedDurationRadioButton->setText(tr("RestrictedDuration"));
    m_unrestrictedDurationRadioButton->setChecked(true);
    // Only the restricted button is a field; its bool alone tells readers whether the amount
    // applies.
    registerField(QStringLiteral("restrictedDuration"), m_restrictedDurationRadioButton);

    m_durationLabel->setText(tr("Duration"));
    m_durationLabel->setAlignment(Qt::AlignVCenter);
    m_durationLabel->setBuddy(m_durationSpinBox);
    m_unitsLabel->setText(tr("Units"));
    m_unitsLabel->setAlignment(Qt::AlignVCenter);
    m_unitsLabel->setBuddy(m_durationComboBox);

    // The amount is at least 1, so a restricted session cannot be zero long. The default of 60
    // with unit index 0 means 60 minutes.
    m_durationSpinBox->setRange(1, 28800);
    m_durationSpinBox->setValue(60);
    registerField(QStringLiteral("durationSpinBox"), m_durationSpinBox);
    m_durationComboBox->addItems({tr("Minutes"), tr("Hours")});
    // Bound to currentIndex, so the field is the index in the order the items were added (0 or 1),
    // not the translated text.
    registerField(QStringLiteral("durationComboBox"), m_durationComboBox, "currentIndex",
                  SIGNAL(currentIndexChanged(int)));

    auto* separator = new QLabel(this);
    separator->setFrameStyle(QFrame::HLine | QFrame::Raised);
    auto* form = new QFormLayout;
    form->addRow(m_durationLabel, m_durationSpinBox);
    form->addRow(m_unitsLabel, m_durationComboBox);
    auto* row = new QHBoxLayout;
    row->addLayout(form);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_unrestrictedDurationRadioButton);
    layout->addWidget(m_restrictedDurationRadioButton);
    layout->addWidget(separator);
    layout->addLayout(row);
    layout->addStretch();

    // Called by hand before the connect, because the restricted button starts unchecked and no
    // toggled signal would otherwise hide the form.
    toggleRestrictedDuration(false);
    connect(m_restrictedDurationRadioButton, &QRadioButton::toggled, this,
            &SelectSessionDurationWizardPage::toggleRestrictedDuration);
}

SelectSessionDurationWizardPage::~SelectSessionDurationWizardPage() = default;

void SelectSessionDurationWizardPage::cleanupPage()
{
}

void SelectSessionDurationWizardPage::toggleRestrictedDuration(bool state)
{
    // The labels are toggled with their inputs, so no caption stays visible without its control.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_durationLabel, m_unitsLabel, m_durationSpinBox,
                                                           m_durationComboBox})
        widget->setVisible(state);
}
