#include "setpasscodewizard.h"

#include <QIcon>

#include "cryptographer.h"
#include "setpasscodeconfirmationwizardpage.h"
#include "setpasscodeintroductionwizardpage.h"
#include "selectpasscodewizardpage.h"

SetPasscodeWizard::SetPasscodeWizard(const QString& objectName, const QString& userName, QWidget* parent)
    : QWizard(parent),
      m_objectName(objectName),
      m_userName(userName),
      m_introductionPage(new SetPasscodeIntroductionWizardPage(objectName, userName, this)),
      m_conditionPage(new SelectPasscodeWizardPage(this)),
      m_confirmationPage(new SetPasscodeConfirmationWizardPage(objectName, userName, this))
{
    setWindowTitle(tr("SetPasscodeWizardTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/lock3.png")));
    setMinimumWidth(640);
    setMinimumHeight(480);
    setWizardStyle(QWizard::ModernStyle);
    addPage(m_introductionPage);
    addPage(m_conditionPage);
    addPage(m_confirmationPage);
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
    Cryptographer* cryptographer = ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
    const QByteArray passcode = field(QStringLiteral("passcode")).toString().toUtf8();
    return cryptographer->encodePassword(cryptographer->hashPassword(passcode.toStdString()));
}
