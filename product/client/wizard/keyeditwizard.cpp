#include "keyeditwizard.h"

#include <QIcon>
#include <QString>
#include <QWizardPage>

KeyEditWizard::KeyEditWizard(const QString& icon, QWidget* parent)
    : QWizard(parent)
{
    setWindowIcon(QIcon(icon));
    setMinimumWidth(640);
    setMinimumHeight(480);
    setWizardStyle(QWizard::ModernStyle);
}

KeyEditWizard::~KeyEditWizard() = default;

void KeyEditWizard::addPages(QWizardPage* introduction, QWizardPage* condition, QWizardPage* confirmation)
{
    addPage(introduction);
    addPage(condition);
    addPage(confirmation);
}
