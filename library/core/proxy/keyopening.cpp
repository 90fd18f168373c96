#include "keyopening.h"

#include <QByteArray>
#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QtGlobal>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "cryptolengtherror.h"
#include "documentkeyvalidator.h"
#include "linguist.h"
#include "passcodedialog.h"

namespace keyopening {

namespace {

struct Refusal {
    std::uint64_t condition;
    const char* text;
};

// In the order the holder is told about them; other flags do not stop a key.
const Refusal REFUSALS[] = {
    {DocumentKeyValidator::ConditionKeyNotActive, "ConditionKeyNotActive"},
    {DocumentKeyValidator::ConditionKeyNotActiveMonth, "ConditionKeyNotActiveMonth"},
    {DocumentKeyValidator::ConditionKeyNotActiveDay, "ConditionKeyNotActiveDay"},
    {DocumentKeyValidator::ConditionKeyNotActiveNow, "ConditionKeyNotActiveNow"},
    {DocumentKeyValidator::ConditionKeyHasExpiredDate, "ConditionKeyHasExpiredDate"},
    {DocumentKeyValidator::ConditionKeyViewPermissionDenied, "ConditionKeyViewPermissionDenied"},
};

bool PasscodeMatches(const QString& passcode, const std::string& encodedPasscode)
{
    Cryptographer* cryptographer = ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
    const QByteArray typed = passcode.toUtf8();
    const std::string hash = cryptographer->hashPassword(std::string(typed.constData(), typed.size()));
    try {
        return cryptographer->decodePassword(hash, encodedPasscode);
    } catch (const CryptoLengthError& error) {
        // A stored passcode of the wrong length can match nothing; the holder
        // is told the passcode is wrong rather than left with no answer.
        qWarning("keyopening::PasscodeAllowsOpening: stored passcode unusable (%s)", error.what());
        return false;
    }
}

} // namespace

bool ConditionsAllowOpening(std::uint64_t conditions, QWidget* parent)
{
    for (const Refusal& refusal : REFUSALS) {
        if ((conditions & refusal.condition) == 0)
            continue;
        QMessageBox::warning(parent, Linguist::tr("AccessDenied"), Linguist::tr(refusal.text),
                             QMessageBox::Ok, QMessageBox::NoButton);
        return false;
    }
    return true;
}

bool PasscodeAllowsOpening(const std::string& encodedPasscode, QWidget* parent)
{
    if (encodedPasscode.empty())
        return true;

    bool matches = false;
    {
        PasscodeDialog keypad(parent);
        if (keypad.exec() == QDialog::Accepted)
            matches = PasscodeMatches(keypad.getPasscode(), encodedPasscode);
    }
    // The keypad is gone before the holder is told.
    if (!matches)
        QMessageBox::warning(parent, Linguist::tr("PasscodeDialog"), Linguist::tr("IncorrectPassword"),
                             QMessageBox::Ok, QMessageBox::NoButton);
    return matches;
}

} // namespace keyopening
