#include "consolewizardfactory.h"

#include <QDialog>

#include "restoredocumentwizard.h"

namespace {

const ConsoleWizardFactory* g_installed = nullptr;

} // namespace

ConsoleWizardFactory::~ConsoleWizardFactory() = default;

void ConsoleWizardFactory::resetPassword(QWidget*) const {}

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
