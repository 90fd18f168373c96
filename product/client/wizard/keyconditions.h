#ifndef QUILLON_CLIENT_WIZARD_KEYCONDITIONS_H
#define QUILLON_CLIENT_WIZARD_KEYCONDITIONS_H

#include <functional>
#include <string>

#include <QList>
#include <QString>

#include "securitydescriptor3.pb.h"

class QListWidgetItem;
class QWizard;

// What the create-key wizards share: the conditions of a new key read from
// the condition pages' fields, and the summary of those conditions as the
// confirmation pages show it. The summary reads the key, never the fields,
// so that it can only claim what the key carries.
namespace keyconditions {

// The current UTC time in the database form, with microseconds when not zero.
std::string CreationDate();

// How a chosen passcode goes into a key: salted and encoded as it is stored,
// or only marked as present (a summary asks no more than that, and the
// encoding costs as much as a passcode check).
enum class Passcode
{
    Encoded,
    Marked
};

// Status, months, days, daily window, audits, passcode, session duration,
// expiration date and action from the wizard's fields; the permissions are
// the caller's. The expiration date is the chosen calendar day itself.
void Fill(const QWizard& wizard, kvis::data::SecurityDescriptor& descriptor,
          Passcode passcode = Passcode::Encoded);

// The texts of a confirmation page, looked up in its own context.
struct SummaryTexts
{
    QString noStatus, status, noMonth, months, noDay, days, noWindow, window, noDuration, duration,
        noExpiration, expiresToday, expiresTomorrow, expiresIn, noPasscode, passcode, noUser, users;
};

// The texts of a confirmation page, each key looked up through `translate`,
// which the page gives so that the texts stay in its own context.
SummaryTexts SummaryTextsOf(const std::function<QString(const char*)>& translate);

// The sections from the active status to the passcode, built from `descriptor`;
// the unit of a session duration is the one chosen on the duration page.
QString Conditions(const kvis::data::SecurityDescriptor& descriptor, const QWizard& wizard,
                   const SummaryTexts& texts);
// The users section: "last, first middle" per item, escaped.
QString Users(const QList<QListWidgetItem*>& items, const SummaryTexts& texts);

// "<li>text</li>".
QString Item(const QString& text);

} // namespace keyconditions

#endif
