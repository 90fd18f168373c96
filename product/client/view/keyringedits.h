#ifndef QUILLON_CLIENT_VIEW_KEYRINGEDITS_H
#define QUILLON_CLIENT_VIEW_KEYRINGEDITS_H

#include <string>

#include <QDate>
#include <QLabel>
#include <QMessageBox>
#include <QString>

#include "dbtimestamp.h"
#include "keyringwizardfactory.h"
#include "securitydescriptor3.pb.h"

// What an accepted wizard writes into a key, the same for document and folder
// keys. Each is false when the answer fails its checks: then nothing is
// written and nothing is sent.
namespace keyringedits {

template <class Writer>
bool ApplyActiveHours(Writer& writer, const KeyringWizardFactory::ActiveHours& hours)
{
    if (!hours.restrictedHours) {
        writer.setActiveFrom("00:00:00");
        writer.setActiveTo("00:00:00");
        writer.setActiveRegion(std::string());
        return true;
    }
    if (!hours.activeFrom.isValid() || !hours.activeTo.isValid()
        || !(hours.activeFrom < hours.activeTo) || hours.activeRegion.isEmpty())
        return false;
    writer.setActiveFrom(hours.activeFrom.toString(QStringLiteral("hh:mm:ss")).toStdString());
    writer.setActiveTo(hours.activeTo.toString(QStringLiteral("hh:mm:ss")).toStdString());
    writer.setActiveRegion(hours.activeRegion.toStdString());
    return true;
}

template <class Writer>
void ApplySessionDuration(Writer& writer, const KeyringWizardFactory::SessionDuration& duration)
{
    const int n = duration.durationSpinBox;
    if (!duration.restrictedDuration || n <= 0)
        writer.setSessionDuration(0);
    else
        writer.setSessionDuration(duration.durationComboBox != 0 ? n * 3600 : n * 60);
}

// The chosen calendar date itself, at midnight: a key chosen to expire on D
// expires on D wherever the owner sits.
template <class Writer>
bool ApplyExpirationDate(Writer& writer, const QDate& date)
{
    if (!date.isValid())
        return false;
    const DbTimestamp timestamp(date.toString(QStringLiteral("yyyy-MM-dd")).toStdString()
                                + " 00:00:00");
    if (!timestamp.isValid())
        return false;
    writer.setExpirationDate(timestamp.toDbString());
    return true;
}

template <class Writer>
bool ApplyPasscode(Writer& writer, const KeyringWizardFactory::Passcode& passcode)
{
    if (passcode.noPasscode) {
        writer.setPassword(std::string());
        return true;
    }
    if (!passcode.passcodeIsValid)
        return false;
    writer.setPassword(passcode.passcode);
    return true;
}

// The fields of `edited` that differ from `saved`: an update carries only
// these, so that it never writes back a field someone else changed since the
// keyring was listed.
inline kvis::data::SecurityDescriptor ChangedDescriptor(const kvis::data::SecurityDescriptor& saved,
                                                        const kvis::data::SecurityDescriptor& edited)
{
    kvis::data::SecurityDescriptor changed;
    auto copy = [](bool has, bool savedHas, const auto& value, const auto& savedValue, auto set) {
        if (has && (!savedHas || value != savedValue))
            set(value);
    };
    copy(edited.has_active(), saved.has_active(), edited.active(), saved.active(),
         [&changed](auto v) { changed.set_active(v); });
    copy(edited.has_active_region(), saved.has_active_region(), edited.active_region(), saved.active_region(),
         [&changed](const auto& v) { changed.set_active_region(v); });
    copy(edited.has_active_from(), saved.has_active_from(), edited.active_from(), saved.active_from(),
         [&changed](const auto& v) { changed.set_active_from(v); });
    copy(edited.has_active_to(), saved.has_active_to(), edited.active_to(), saved.active_to(),
         [&changed](const auto& v) { changed.set_active_to(v); });
    copy(edited.has_audits(), saved.has_audits(), edited.audits(), saved.audits(),
         [&changed](auto v) { changed.set_audits(v); });
    copy(edited.has_password(), saved.has_password(), edited.password(), saved.password(),
         [&changed](const auto& v) { changed.set_password(v); });
    copy(edited.has_permissions(), saved.has_permissions(), edited.permissions(), saved.permissions(),
         [&changed](auto v) { changed.set_permissions(v); });
    copy(edited.has_session_duration(), saved.has_session_duration(), edited.session_duration(),
         saved.session_duration(), [&changed](auto v) { changed.set_session_duration(v); });
    copy(edited.has_expiration_date(), saved.has_expiration_date(), edited.expiration_date(),
         saved.expiration_date(), [&changed](const auto& v) { changed.set_expiration_date(v); });
    copy(edited.has_expiration_action(), saved.has_expiration_action(), edited.expiration_action(),
         saved.expiration_action(), [&changed](auto v) { changed.set_expiration_action(v); });
    return changed;
}

// Each runs its wizard over `parent` for the key of `userName` and writes the
// answer: true when the key is to be sent.
template <class Writer>
bool AskActiveHours(QWidget* parent, const QString& objectName, const QString& userName, Writer& writer)
{
    KeyringWizardFactory::ActiveHours hours;
    return KeyringWizardFactory::current().setActiveHours(parent, objectName, userName, hours)
           && ApplyActiveHours(writer, hours);
}

template <class Writer>
bool AskSessionDuration(QWidget* parent, const QString& objectName, const QString& userName, Writer& writer)
{
    KeyringWizardFactory::SessionDuration duration;
    if (!KeyringWizardFactory::current().setSessionDuration(parent, objectName, userName, duration))
        return false;
    ApplySessionDuration(writer, duration);
    return true;
}

template <class Writer>
bool AskExpirationDate(QWidget* parent, const QString& objectName, const QString& userName, Writer& writer)
{
    QDate date;
    return KeyringWizardFactory::current().setExpirationDate(parent, objectName, userName, date)
           && ApplyExpirationDate(writer, date);
}

template <class Writer>
bool AskPasscode(QWidget* parent, const QString& objectName, const QString& userName, Writer& writer)
{
    KeyringWizardFactory::Passcode passcode;
    return KeyringWizardFactory::current().setPasscode(parent, objectName, userName, passcode)
           && ApplyPasscode(writer, passcode);
}

// The edits the owner makes to one key through a wizard.
enum class Edit { ActiveHours, SessionDuration, ExpirationDate, Passcode };

// Runs the wizard of `edit`, as the Ask functions above do.
template <class Writer>
bool Ask(Edit edit, QWidget* parent, const QString& objectName, const QString& userName, Writer& writer)
{
    switch (edit) {
    case Edit::ActiveHours:
        return AskActiveHours(parent, objectName, userName, writer);
    case Edit::SessionDuration:
        return AskSessionDuration(parent, objectName, userName, writer);
    case Edit::ExpirationDate:
        return AskExpirationDate(parent, objectName, userName, writer);
    case Edit::Passcode:
        return AskPasscode(parent, objectName, userName, writer);
    }
    return false;
}

} // namespace keyringedits

#endif
