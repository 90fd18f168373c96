#include "consolewizardfactory.h"

namespace {

const ConsoleWizardFactory* g_installed = nullptr;

} // namespace

ConsoleWizardFactory::~ConsoleWizardFactory() = default;

void ConsoleWizardFactory::resetPassword(QWidget*) const {}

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
