/*
 * Turns the condition pages' fields into a key's security descriptor, and a descriptor back into
 * summary HTML. Fill packs status, months and days into one bit mask, sets or clears the time
 * window, stores the passcode hashed and encoded or only marked, converts the session length to
 * seconds and stores the expiration day. Conditions reads that descriptor back item by item, and
 * Users lists the holders, both in texts the calling page translates.
 */
#include "keyconditions.h"

#include <utility>

#include <QDate>
#include <QDateTime>
#include <QListWidgetItem>
#include <QLocale>
#include <QTime>
#include <QVariant>
#include <QWizard>

#include "clock.h"
#include "cryptographer.h"
#include "datarole.h"
#include "dbtimestamp.h"
#include "linguist.h"
#include "user3.pb.h"

namespace keyconditions {

namespace {

// Field names of the month check boxes, January first; the index plus FirstMonthBit is the month's
// bit in the active mask.
const char* const Months[] = {"january", "february", "march",     "april",   "may",      "june",
                              "july",    "august",   "september", "october", "november", "december"};
// Field names of the weekday check boxes, Sunday first at FirstDayBit, so Saturday takes bit 19.
const char* const Days[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
constexpr int FirstMonthBit = 1;
constexpr int FirstDayBit = 13;
const char* const NoWindowTime = "00:00:00";

// The keys of the summary texts; each confirmation page has them all.
const std::pair<QString SummaryTexts::*, const char*> SummaryKeys[] = {
    {&SummaryTexts::noStatus, "TranslationD"},        {&SummaryTexts::status, "TranslationE"},
    {&SummaryTexts::noMonth, "TranslationF"},         {&SummaryTexts::months, "TranslationG"},
    {&SummaryTexts::noDay, "TranslationH"},           {&SummaryTexts::days, "TranslationI"},
    {&SummaryTexts::noWindow, "TranslationJ"},        {&SummaryTexts::window, "TranslationK"},
    {&SummaryTexts::noDuration, "TranslationN"},      {&SummaryTexts::duration, "TranslationO"},
    {&SummaryTexts::noExpiration, "TranslationP"},    {&SummaryTexts::expiresToday, "TranslationQ"},
    {&SummaryTexts::expiresTomorrow, "TranslationR"}, {&SummaryTexts::expiresIn, "TranslationS"},
    {&SummaryTexts::noPasscode, "TranslationT"},      {&SummaryTexts::passcode, "TranslationU"},
    {&SummaryTexts::noUser, "TranslationV"},          {&SummaryTexts::users, "TranslationW"}};

// QWizard gives an invalid variant for a field name no page registered, which reads as false here.
bool Flag(const QWizard& wizard, const char* name)
{
    return wizard.field(QString::fromLatin1(name)).toBool();
}

// The local calendar day of the clock's current time, from which days to expiry are counted.
QDate Today()
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(utils::Clock::Time())).date();
}

// Shows a stored window end in 12-hour form with C-locale AM/PM: 13:30:00 becomes 1:30 PM.
QString Time12(const std::string& text)
{
    return QLocale::c().toString(QTime::fromString(QString::fromStdString(text), QStringLiteral("hh:mm:ss")),
                                 QStringLiteral("h:mm AP"));
}

} // namespace

std::string CreationDate()
{
    return DbTimestamp(utils::Clock::UniversalTime()).toDbString();
}

void Fill(const QWizard& wizard, kvis::data::SecurityDescriptor& descriptor, Passcode passcodeForm)
{
    // Bit 0 is the status: status on with March and Monday checked gives 1 + (1 << 3) + (1 << 14)
    // = 16393.
    int active = Flag(wizard, "active") ? 1 : 0;
    for (int month = 0; month < 12; ++month) {
        if (Flag(wizard, Months[month]))
            active |= 1 << (FirstMonthBit + month);
    }
    for (int day = 0; day < 7; ++day) {
        if (Flag(wizard, Days[day]))
            active |= 1 << (FirstDayBit + day);
    }
    descriptor.set_active(active);

    // A window needs a real interval in a named region; anything else is none.
    const QTime from = wizard.field(QStringLiteral("fromTime")).toTime();
    const QTime to = wizard.field(QStringLiteral("toTime")).toTime();
    const QString region = wizard.field(QStringLiteral("region")).toString();
    if (Flag(wizard, "restrictedHours") && from.isValid() && to.isValid() && from < to && !region.isEmpty()) {
        descriptor.set_active_from(from.toString(QStringLiteral("hh:mm:ss")).toStdString());
        descriptor.set_active_to(to.toString(QStringLiteral("hh:mm:ss")).toStdString());
        descriptor.set_active_region(region.toUtf8().toStdString());
    } else {
        descriptor.set_active_from(NoWindowTime);
        descriptor.set_active_to(NoWindowTime);
        descriptor.set_active_region(std::string());
    }
    descriptor.set_audits(0);

    // The marked form only has to show that a passcode exists, so it skips hashing.
    if (Flag(wizard, "passcodeIsValid") && passcodeForm == Passcode::Marked) {
        descriptor.set_password("*");
    } else if (Flag(wizard, "passcodeIsValid")) {
        Cryptographer* cryptographer = ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
        const QByteArray passcode = wizard.field(QStringLiteral("passcode")).toString().toUtf8();
        descriptor.set_password(cryptographer->encodePassword(cryptographer->hashPassword(passcode.toStdString())));
    } else {
        descriptor.set_password(std::string());
    }

    // The spin box holds the count and the combo box the unit, nonzero meaning hours: 2 hours
    // store 7200 seconds, 90 minutes 5400. An unrestricted duration or a zero count stores 0.
    const unsigned count = wizard.field(QStringLiteral("durationSpinBox")).toUInt();
    const bool hours = wizard.field(QStringLiteral("durationComboBox")).toUInt() != 0;
    descriptor.set_session_duration(Flag(wizard, "restrictedDuration") && count != 0
                                        ? static_cast<int>(count * (hours ? 3600u : 60u))
                                        : 0);

    // The chosen calendar day itself: the key is valid through that day
    // wherever the owner sits.
    const QDate expiration = wizard.field(QStringLiteral("expirationDateCalendar")).toDate();
    // The day goes in as a date-only string and is stored in database form; Conditions reads its
    // first ten characters back as the date.
    descriptor.set_expiration_date(
        DbTimestamp(expiration.toString(QStringLiteral("yyyy-MM-dd")).toStdString()).toDbString());
    descriptor.set_expiration_action(0);
}

// Does not escape its text; Users escapes names before passing them in.
QString Item(const QString& text)
{
    return QStringLiteral("<li>") + text + QStringLiteral("</li>");
}

QString Conditions(const kvis::data::SecurityDescriptor& descriptor, const QWizard& wizard,
                   const SummaryTexts& texts)
{
    const int active = descriptor.active();
    QString html = (active & 1) ? texts.status : texts.noStatus;

    static const char* const MonthNames[] = {
        QT_TRANSLATE_NOOP("Linguist", "January"), QT_TRANSLATE_NOOP("Linguist", "February"),
        QT_TRANSLATE_NOOP("Linguist", "March"),   QT_TRANSLATE_NOOP("Linguist", "April"),
        QT_TRANSLATE_NOOP("Linguist", "May"),     QT_TRANSLATE_NOOP("Linguist", "June"),
        QT_TRANSLATE_NOOP("Linguist", "July"),    QT_TRANSLATE_NOOP("Linguist", "August"),
        QT_TRANSLATE_NOOP("Linguist", "September"), QT_TRANSLATE_NOOP("Linguist", "October"),
        QT_TRANSLATE_NOOP("Linguist", "November"), QT_TRANSLATE_NOOP("Linguist", "December")};
    // 0xFFF << 1 covers bits 1 to 12, one per month; the chosen months go out as items between
    // texts.months and the closing tag.
    if (active & (0xFFF << FirstMonthBit)) {
        html += texts.months;
        for (int month = 0; month < 12; ++month) {
            if (active & (1 << (FirstMonthBit + month)))
                html += Item(Linguist::tr(MonthNames[month]));
        }
        html += QStringLiteral("</ul>");
    } else {
        html += texts.noMonth;
    }

    // Monday first, Sunday last.
    static const char* const DayNames[] = {
        QT_TRANSLATE_NOOP("Linguist", "Sunday"),   QT_TRANSLATE_NOOP("Linguist", "Monday"),
        QT_TRANSLATE_NOOP("Linguist", "Tuesday"),  QT_TRANSLATE_NOOP("Linguist", "Wednesday"),
        QT_TRANSLATE_NOOP("Linguist", "Thursday"), QT_TRANSLATE_NOOP("Linguist", "Friday"),
        QT_TRANSLATE_NOOP("Linguist", "Saturday")};
    // 0x7F << 13 covers bits 13 to 19, one per weekday.
    if (active & (0x7F << FirstDayBit)) {
        html += texts.days;
        for (const int day : {1, 2, 3, 4, 5, 6, 0}) {
            if (active & (1 << (FirstDayBit + day)))
                html += Item(Linguist::tr(DayNames[day]));
        }
        html += QStringLiteral("</ul>");
    } else {
        html += texts.noDay;
    }

    // Fill leaves the region empty whenever it stores no window, so the region alone says whether
    // one exists.
    if (!descriptor.active_region().empty())
        html += texts.window.arg(Time12(descriptor.active_from()), Time12(descriptor.active_to()));
    else
        html += texts.noWindow;

    const int seconds = descriptor.session_duration();
    if (seconds != 0) {
        // The descriptor keeps only seconds, so the unit is read from the combo box again; hours
        // show only when they divide evenly, so 7200 reads as 2 hours and 5400 as 90 minutes.
        const bool hours = wizard.field(QStringLiteral("durationComboBox")).toUInt() != 0 && seconds % 3600 == 0;
        html += texts.duration.arg(QString::number(hours ? seconds / 3600 : seconds / 60),
                                   hours ? Linguist::tr("hours") : Linguist::tr("minutes"));
    } else {
        html += texts.noDuration;
    }

    if (!descriptor.expiration_date().empty()) {
        const QDate date =
            QDate::fromString(QString::fromStdString(descriptor.expiration_date()).left(10), QStringLiteral("yyyy-MM-dd"));
        const QString shown = QLocale::c().toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
        // A date one day after today uses the tomorrow text; five days after uses the general text
        // with 5.
        const qint64 days = Today().daysTo(date);
        if (days == 0)
            html += texts.expiresToday.arg(shown);
        else if (days == 1)
            html += texts.expiresTomorrow.arg(shown);
        else
            html += texts.expiresIn.arg(shown, QString::number(days));
    } else {
        html += texts.noExpiration;
    }

    // The marked placeholder and an encoded hash both count as a passcode; only an empty password
    // reads as none.
    html += descriptor.password().empty() ? texts.noPasscode : texts.passcode;
    return html;
}

SummaryTexts SummaryTextsOf(const std::function<QString(const char*)>& translate)
{
    SummaryTexts texts;
    for (const auto& [member, key] : SummaryKeys)
        texts.*member = translate(key);
    return texts;
}

QString Users(const QList<QListWidgetItem*>& items, const SummaryTexts& texts)
{
    if (items.isEmpty())
        return texts.noUser;
    QString html = texts.users;
    for (const QListWidgetItem* item : items) {
        // Names are escaped because the summary is shown as HTML.
        const auto user = item->data(UserDataRole).value<kvis::data::User>();
        html += Item(QStringLiteral("%1, %2 %3")
                         .arg(QString::fromStdString(user.user_last_name()).toHtmlEscaped(),
                              QString::fromStdString(user.user_first_name()).toHtmlEscaped(),
                              QString::fromStdString(user.user_middle_name()).toHtmlEscaped()));
    }
    return html + QStringLiteral("</ul>");
}

} // namespace keyconditions
