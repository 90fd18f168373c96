/*
 * Builds the frame shared by the key edit wizards. The constructor styles the window, and addPages
 * appends the three pages in the order the wizard walks them, introduction first.
 */
#include "keyeditwizard.h"

#include <QIcon>
#include <QString>
#include <QWizardPage>

#include "sharedicon.h"

KeyEditWizard::KeyEditWizard(const QString& icon, QWidget* parent)
    : QWizard(parent)
{
    setWindowIcon(SharedIcon(icon));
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
