/*
 * Builds the passcode wizard from an introduction, the passcode selection page and a confirmation,
 * and exposes the wizard fields those pages share; the passcode itself leaves only in hashed and
 * encoded form.
 */
#include "setpasscodewizard.h"

#include "cryptographer.h"
#include "setpasscodeconfirmationwizardpage.h"
#include "setpasscodeintroductionwizardpage.h"
#include "selectpasscodewizardpage.h"

SetPasscodeWizard::SetPasscodeWizard(const QString& objectName, const QString& userName, QWidget* parent)
    : KeyEditWizard(QStringLiteral(":icons/32x32/lock3.png"), parent)
{
    setWindowTitle(tr("SetPasscodeWizardTitle"));
    // Made in page order, so that they are the wizard's children in that order too.
    QWizardPage* introduction = new SetPasscodeIntroductionWizardPage(objectName, userName, this);
    QWizardPage* condition = new SelectPasscodeWizardPage(this);
    addPages(introduction, condition, new SetPasscodeConfirmationWizardPage(objectName, userName, this));
}

SetPasscodeWizard::~SetPasscodeWizard() = default;

bool SetPasscodeWizard::noPasscode() const
{
    return field(QStringLiteral("noPasscode")).toBool();
}

bool SetPasscodeWizard::passcodeIsValid() const
{
    return field(QStringLiteral("passcodeIsValid")).toBool();
}

std::string SetPasscodeWizard::passcode() const
{
    // The Cryptographer comes from an ACE singleton that takes no lock (ACE_Null_Mutex) when it is
    // first created.
    Cryptographer* cryptographer = ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
    // The entered text becomes UTF-8 bytes, so non-ASCII characters are hashed by their UTF-8
    // encoding.
    const QByteArray passcode = field(QStringLiteral("passcode")).toString().toUtf8();
    return cryptographer->encodePassword(cryptographer->hashPassword(passcode.toStdString()));
}
