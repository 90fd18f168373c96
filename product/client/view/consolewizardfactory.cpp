/*
 * Runs the console's reset-password and restore wizards modally and chooses which factory the
 * console uses. A test installs its own factory through one file-wide pointer, and current falls
 * back to a static default instance while none is installed.
 */
#include "consolewizardfactory.h"

#include <QDialog>

#include "resetpasswordwizard.h"
#include "restoredocumentwizard.h"

namespace {

// Not owned: an installed factory must outlive every call to current that can return it.
const ConsoleWizardFactory* g_installed = nullptr;

} // namespace

ConsoleWizardFactory::~ConsoleWizardFactory() = default;

void ConsoleWizardFactory::resetPassword(QWidget* parent) const
{
    // The wizard stores the password itself; its result tells the console nothing.
    ResetPasswordWizard wizard(parent);
    wizard.exec();
}

bool ConsoleWizardFactory::restoreDocument(QWidget* parent, kvis::data::Document& document,
                                           DbId& folderId) const
{
    RestoreDocumentWizard wizard(parent);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    document = wizard.getDocument();
    folderId = wizard.getDocumentFolderId();
    return true;
}

const ConsoleWizardFactory& ConsoleWizardFactory::current()
{
    static const ConsoleWizardFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void ConsoleWizardFactory::install(const ConsoleWizardFactory* factory)
{
    g_installed = factory;
}
