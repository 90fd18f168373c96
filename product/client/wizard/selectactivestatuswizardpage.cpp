/*
 * Offers one checkbox, registered as the wizard field "active", and swaps the logo between a stop
 * icon and a play icon as the box changes.
 */
#include "selectactivestatuswizardpage.h"

#include <QCheckBox>
#include <QPixmap>
#include <QVBoxLayout>

SelectActiveStatusWizardPage::SelectActiveStatusWizardPage(QWidget* parent)
    : QWizardPage(parent), m_activeStatusCheckBox(new QCheckBox(this))
{
    setTitle(tr("SelectActiveStatusWizardPageTitle"));
    setSubTitle(tr("SelectActiveStatusWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/key_stop.png")));

    m_activeStatusCheckBox->setText(tr("ActiveStatus"));
    registerField(QStringLiteral("active"), m_activeStatusCheckBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_activeStatusCheckBox);

    // This is connected before setChecked(true) below, so the box starting checked already fires
    // toggleActiveStatus, and the logo turns from key_stop to key_play during construction.
    connect(m_activeStatusCheckBox, &QCheckBox::stateChanged, this, &SelectActiveStatusWizardPage::toggleActiveStatus);
    m_activeStatusCheckBox->setChecked(true);
}

SelectActiveStatusWizardPage::~SelectActiveStatusWizardPage() = default;

void SelectActiveStatusWizardPage::cleanupPage()
{
}

void SelectActiveStatusWizardPage::toggleActiveStatus(int state)
{
    // Any nonzero state counts as checked.
    setPixmap(QWizard::LogoPixmap, QPixmap(state != 0 ? QStringLiteral(":icons/32x32/key_play.png")
                                                      : QStringLiteral(":icons/32x32/key_stop.png")));
}
