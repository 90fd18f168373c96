#include "consolewizardfactory.h"

#include "resetpasswordwizard.h"

namespace {

const ConsoleWizardFactory* g_installed = nullptr;

} // namespace

ConsoleWizardFactory::~ConsoleWizardFactory() = default;

void ConsoleWizardFactory::resetPassword(QWidget* parent) const
{
    // The wizard stores the password itself; its result tells the console nothing.
    ResetPasswordWizard wizard(parent);
    wizard.exec();
}

bool ConsoleWizardFactory::restoreDocument(QWidget*, kvis::data::Document&, DbId&) const
{
    return false;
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
