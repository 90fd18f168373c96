/*
 * Sets the first reset-password page's title, subtitle and two pixmaps: the logo in the page
 * header and a larger watermark picture.
 */
#include "resetpasswordintroductionwizardpage.h"

#include <QPixmap>
#include <QWizard>

ResetPasswordIntroductionWizardPage::ResetPasswordIntroductionWizardPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("ResetPasswordIntroductionWizardPageTitle"));
    setSubTitle(tr("ResetPasswordIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/password_field.png")));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":icons/256x256/magic_wand_password_field.png")));
}

ResetPasswordIntroductionWizardPage::~ResetPasswordIntroductionWizardPage() = default;
