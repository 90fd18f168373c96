/*
 * Runs the modal key wizards for the keyring windows and copies an accepted wizard's answers into
 * the caller's result. Every method returns false when the user cancels. The two create-key calls
 * go through ShowUntilMade, which passes each accepted run's keys to `finish` and shows the wizard
 * again, with the reason from the parent's failure notice, until `finish` succeeds or the user
 * cancels. current() returns the installed factory, or a default built on first use when none is
 * installed.
 */
#include "keyringwizardfactory.h"

#include <QDialog>
#include <QPointer>

#include "createdocumentkeywizard.h"
#include "createfolderkeywizard.h"
#include "failurenotice.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectuserswidget.h"
#include "setactivehourswizard.h"
#include "setexpirationdatewizard.h"
#include "setpasscodewizard.h"
#include "setrevisionwizard.h"
#include "setsessiondurationwizard.h"

namespace {

// Not owned here. Null means current() falls back to its built-in default.
const KeyringWizardFactory* g_installed = nullptr;

// Shows the create-key wizard until `finish` says the keys of an accepted
// run were all made; true then. An accepted wizard shown again opens on its
// last page, every page as the user left it.
template <class Wizard, class Keys, class Key>
bool ShowUntilMade(Wizard& wizard, Keys keys, const KeyringWizardFactory::Finish<Key>& finish)
{
    // A QPointer because the parent can be deleted while exec runs; it then reads null and no
    // notice is looked up.
    const QPointer<QWidget> parent(wizard.parentWidget());
    while (wizard.exec() == QDialog::Accepted) {
        if (finish(keys()))
            return true;
        // The wizard that comes back says why itself: the keyring behind it
        // said so in its status bar, where the next click would take it away.
        const FailureNotice* notice = parent ? parent->findChild<FailureNotice*>() : nullptr;
        // An empty reason is passed when the keyring shows no failure notice.
        wizard.showReason(notice != nullptr && notice->isShown() ? notice->text() : QString());
    }
    return false;
}

} // namespace

KeyringWizardFactory::~KeyringWizardFactory() = default;

bool KeyringWizardFactory::createDocumentKeys(QWidget* parent, int documentId, const QString& documentName,
                                              const Finish<kvis::data::DocumentKey>& finish) const
{
    CreateDocumentKeyWizard wizard(documentId, documentName, parent);
    // The lambda reads the keys after each accepted run, so every attempt sends what the pages
    // hold at that moment.
    return ShowUntilMade(wizard, [&wizard] { return wizard.documentKeys(); }, finish);
}

// One run with no retry loop. The given users are added to the selection page first, and `keys` is
// written only when the wizard is accepted.
bool KeyringWizardFactory::createDocumentKeysFor(QWidget* parent, int documentId, const QString& documentName,
                                                 const kvis::data::Users& users,
                                                 QList<kvis::data::DocumentKey>& keys) const
{
    CreateDocumentKeyWizard wizard(documentId, documentName, parent);
    for (const kvis::data::User& user : users.user())
        wizard.getSelectDocumentKeyUserWizardPage()->selectUsersWidget->addUser(user);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    keys = wizard.documentKeys();
    return true;
}

bool KeyringWizardFactory::createFolderKeys(QWidget* parent, int folderId, const QString& folderName,
                                            const Finish<kvis::data::FolderKey>& finish) const
{
    CreateFolderKeyWizard wizard(folderId, folderName, parent);
    return ShowUntilMade(wizard, [&wizard] { return wizard.folderKeys(); }, finish);
}

bool KeyringWizardFactory::setActiveHours(QWidget* parent, const QString& objectName, const QString& userName,
                                          ActiveHours& result) const
{
    SetActiveHoursWizard wizard(objectName, userName, parent);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    result.restrictedHours = wizard.restrictedHours();
    result.activeFrom = wizard.activeFrom();
    result.activeTo = wizard.activeTo();
    result.activeRegion = wizard.activeRegion();
    return true;
}

bool KeyringWizardFactory::setSessionDuration(QWidget* parent, const QString& objectName,
                                              const QString& userName, SessionDuration& result) const
{
    SetSessionDurationWizard wizard(objectName, userName, parent);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    result.restrictedDuration = wizard.restrictedDuration();
    result.durationSpinBox = wizard.durationSpinBox();
    result.durationComboBox = wizard.durationComboBox();
    return true;
}

bool KeyringWizardFactory::setExpirationDate(QWidget* parent, const QString& objectName, const QString& userName,
                                             QDate& expirationDate) const
{
    SetExpirationDateWizard wizard(objectName, userName, parent);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    expirationDate = wizard.expirationDate();
    return true;
}

bool KeyringWizardFactory::setPasscode(QWidget* parent, const QString& objectName, const QString& userName,
                                       Passcode& result) const
{
    SetPasscodeWizard wizard(objectName, userName, parent);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    result.noPasscode = wizard.noPasscode();
    result.passcodeIsValid = wizard.passcodeIsValid();
    // One encoding, and only of a passcode that is to be stored.
    if (!result.noPasscode && result.passcodeIsValid)
        result.passcode = wizard.passcode();
    return true;
}

bool KeyringWizardFactory::setRevision(QWidget* parent, const QString& documentName, const QString& userName,
                                       int documentId, Revision& result) const
{
    SetRevisionWizard wizard(documentName, userName, parent, documentId);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    result.currentRevision = wizard.currentRevision();
    result.revisionSysStart = wizard.revisionSysStart();
    return true;
}

// The default factory is built on the first call and kept for the rest of the program.
const KeyringWizardFactory& KeyringWizardFactory::current()
{
    static const KeyringWizardFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

// The caller keeps ownership, and the factory must outlive every call to current() while it is
// installed. Passing null restores the default.
void KeyringWizardFactory::install(const KeyringWizardFactory* factory)
{
    g_installed = factory;
}
