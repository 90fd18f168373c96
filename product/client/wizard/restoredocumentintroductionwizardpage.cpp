/*
 * Sets up the restore wizard's introduction page with a title, a subtitle, a large watermark image
 * and a small logo; it has no fields and no logic.
 */
#include "restoredocumentintroductionwizardpage.h"

#include <QPixmap>

RestoreDocumentIntroductionWizardPage::RestoreDocumentIntroductionWizardPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("RestoreDocumentIntroductionWizardPageTitle"));
    setSubTitle(tr("RestoreDocumentIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QStringLiteral(":icons/256x256/magic_wand_recycle.png")));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":icons/32x32/recycle.png")));
}

RestoreDocumentIntroductionWizardPage::~RestoreDocumentIntroductionWizardPage() = default;
