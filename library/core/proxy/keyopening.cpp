#include "keyopening.h"

#include <QByteArray>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QtGlobal>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "cryptolengtherror.h"
#include "documentkeyvalidator.h"
#include "linguist.h"
#include "passcodedialog.h"
#include "plainmessagebox.h"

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

// The window can close while a modal child of it waits (its session may run
// out on a clock tick) and then deletes its children. So the keypad and the
// warnings live on the heap, where that deletion is harmless, and are
// watched; a window that went away is not used again.

// A warning with the Ok button alone, as QMessageBox::warning shows it.
void Warn(QWidget* parent, const QString& title, const QString& text)
{
    const QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, title, QString(), QMessageBox::NoButton, parent);
    plainmessagebox::SetTexts(*box, text);
    box->setDefaultButton(box->addButton(QMessageBox::Ok));
    box->exec();
    delete box.data();
}

} // namespace

bool ConditionsAllowOpening(std::uint64_t conditions, QWidget* parent)
{
    for (const Refusal& refusal : REFUSALS) {
        if ((conditions & refusal.condition) == 0)
            continue;
        Warn(parent, Linguist::tr("AccessDenied"), Linguist::tr(refusal.text));
        return false;
    }
    return true;
}

bool PasscodeAllowsOpening(const std::string& encodedPasscode, QWidget* parent)
{
    if (encodedPasscode.empty())
        return true;

    const QPointer<QWidget> window(parent);
    bool matches = false;
    {
        const QPointer<PasscodeDialog> keypad = new PasscodeDialog(parent);
        if (keypad->exec() == QDialog::Accepted && keypad)
            matches = PasscodeMatches(keypad->getPasscode(), encodedPasscode);
        delete keypad.data();
    }
    // Nobody is left to be told, or to send the request through.
    if (parent && !window)
        return false;
    // The keypad is gone before the holder is told.
    if (!matches)
        Warn(parent, Linguist::tr("PasscodeDialog"), Linguist::tr("IncorrectPassword"));
    return matches;
}

} // namespace keyopening
