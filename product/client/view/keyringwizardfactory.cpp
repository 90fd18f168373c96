#include "keyringwizardfactory.h"

namespace {

const KeyringWizardFactory* g_installed = nullptr;

} // namespace

KeyringWizardFactory::~KeyringWizardFactory() = default;

bool KeyringWizardFactory::createDocumentKeys(QWidget*, int, const QString&,
                                              QList<kvis::data::DocumentKey>&) const
{
    return false;
}

bool KeyringWizardFactory::createFolderKeys(QWidget*, int, const QString&,
                                            QList<kvis::data::FolderKey>&) const
{
    return false;
}

bool KeyringWizardFactory::setActiveHours(QWidget*, const QString&, const QString&, ActiveHours&) const
{
    return false;
}

bool KeyringWizardFactory::setSessionDuration(QWidget*, const QString&, const QString&,
                                              SessionDuration&) const
{
    return false;
}

bool KeyringWizardFactory::setExpirationDate(QWidget*, const QString&, const QString&, QDate&) const
{
    return false;
}

bool KeyringWizardFactory::setPasscode(QWidget*, const QString&, const QString&, Passcode&) const
{
    return false;
}

bool KeyringWizardFactory::setRevision(QWidget*, const QString&, const QString&, int, Revision&) const
{
    return false;
}

const KeyringWizardFactory& KeyringWizardFactory::current()
{
    static const KeyringWizardFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void KeyringWizardFactory::install(const KeyringWizardFactory* factory)
{
    g_installed = factory;
}
