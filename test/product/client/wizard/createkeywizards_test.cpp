// The create-key wizards: the keys built from the pages' fields and the
// confirmation summaries, driven through setField with "now" and the time
// zone pinned. The user pages' holder query gets no answer.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTranslator>

#include "createdocumentkeyconfirmationwizardpage.h"
#include "createdocumentkeywizard.h"
#include "createfolderkeyconfirmationwizardpage.h"
#include "createfolderkeywizard.h"
#include "cryptographer.h"
#include "oneregion.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "scriptedexchanger.h"
#include "selectactivehourswizardpage.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectfolderkeyuserwizardpage.h"
#include "selectuserswidget.h"

namespace {

// Hashes and checks passcodes; the tests use it to confirm that each key's stored password matches
// the passcode.
Cryptographer& TheCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

// An id of 0 leaves the user id unset, which the sort test uses for a user with no id; the middle
// name is set only when given.
kvis::data::User User(int id, const char* last, const char* first, const char* middle = nullptr)
{
    kvis::data::User user;
    if (id != 0)
        user.set_user_id(id);
    user.set_user_last_name(last);
    user.set_user_first_name(first);
    if (middle)
        user.set_user_middle_name(middle);
    return user;
}

// Looks a key up in the installed catalogue under the given context, so expected texts follow the
// same catalogue the pages use.
QString Tr(const char* context, const char* key)
{
    return QCoreApplication::translate(context, key);
}

QString Doc(const char* key)
{
    return Tr("CreateDocumentKeyConfirmationWizardPage", key);
}

QString Li(const QString& text)
{
    return "<li>" + text + "</li>";
}

// Names of months, days, permissions and units are translated under the Linguist context.
QString Linguist(const char* key)
{
    return Tr("Linguist", key);
}

// The pinned time in UTC, with a fractional second; 23:30 UTC falls on the 11th east of UTC and on
// the 10th in the Americas.
const char* const Now = "2026-03-10 23:30:00.250000";

// The exchanger is declared before the wizard, so it is built first and destroyed after the
// wizard.
struct DocumentWizard
{
    ScriptedExchanger exchanger;
    std::unique_ptr<CreateDocumentKeyWizard> wizard;

    explicit DocumentWizard(const QList<kvis::data::User>& users = {User(11, "Hale", "Brook")})
    {
        // Document id 42 and the name are checked again in every key that documentKeys returns.
        wizard = std::make_unique<CreateDocumentKeyWizard>(42, QStringLiteral("Quarterly report"), nullptr);
        // The chosen users go straight into the user page's widget, without the page's own search.
        for (const auto& user : users)
            wizard->getSelectDocumentKeyUserWizardPage()->selectUsersWidget->addUser(user);
    }
    // Sets a wizard field by name, just as a page's widget would, so the key and the summary see
    // the same value.
    void set(const char* name, const QVariant& value) { wizard->setField(QString::fromLatin1(name), value); }
    const kvis::data::SecurityDescriptor descriptor() const
    {
        // Builds the key again on each call, so it reflects the fields as they are set at that
        // moment.
        return wizard->documentKey().document_key_security_descriptor();
    }
    QString summary() const { return wizard->getCreateDocumentKeyConfirmationWizardPage()->summary(); }
};

struct FolderWizard
{
    ScriptedExchanger exchanger;
    std::unique_ptr<CreateFolderKeyWizard> wizard;

    explicit FolderWizard(const QList<kvis::data::User>& users = {User(11, "Hale", "Brook")})
    {
        // Folder id 7 and the name Reports are checked in every folder key.
        wizard = std::make_unique<CreateFolderKeyWizard>(7, QStringLiteral("Reports"), nullptr);
        for (const auto& user : users)
            wizard->getSelectFolderKeyUserWizardPage()->selectUsersWidget->addUser(user);
    }
    void set(const char* name, const QVariant& value) { wizard->setField(QString::fromLatin1(name), value); }
    QString summary() const { return wizard->getCreateFolderKeyConfirmationWizardPage()->summary(); }
};

} // namespace

class CreateKeyWizardsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
        // Every test stops if m_region failed to load.
        QVERIFY(m_region.loaded());
    }

    void aWizardAtItsDefaultsGivesTheDefaultKey()
    {
        const testing_support::ScopedClock clock(Now);
        const testing_support::ScopedTimeZone tz("Europe/Paris");
        DocumentWizard d;
        FolderWizard f;
        const auto document = d.wizard->documentKey();
        const auto folder = f.wizard->folderKey();
        // The document revision defaults to a fixed far-future date.
        QCOMPARE(document.document_key_document_revision(), std::string("9999-12-31 00:00:00"));
        // The creation date is the pinned clock written out in full, fraction included.
        QCOMPARE(document.document_key_creation_date(), std::string("2026-03-10 23:30:00.250000"));
        QCOMPARE(folder.folder_key_creation_date(), document.document_key_creation_date());
        // Local day: already the 11th in Paris.
        for (const auto& descriptor : {document.document_key_security_descriptor(),
                                       folder.folder_key_security_descriptor()}) {
            // Permissions 0x41 are bits 0 and 6, view and search, per the bit table in
            // eachPermissionFieldSetsItsBit.
            QCOMPARE(descriptor.active(), 0xFFFFF);
            QCOMPARE(descriptor.permissions(), 0x41);
            // Unrestricted hours leave both times at midnight and the region empty.
            QCOMPARE(descriptor.active_from(), std::string("00:00:00"));
            QCOMPARE(descriptor.active_to(), std::string("00:00:00"));
            QCOMPARE(descriptor.active_region(), std::string());
            QCOMPARE(descriptor.audits(), 0);
            QCOMPARE(descriptor.password(), std::string());
            QCOMPARE(descriptor.session_duration(), 0);
            // In Paris (UTC+1) 23:30 UTC on March 10th is 00:30 on March 11th, and the preset of
            // one year later gives midnight on 2027-03-11.
            QCOMPARE(descriptor.expiration_date(), std::string("2027-03-11 00:00:00"));
            QCOMPARE(descriptor.expiration_action(), 0);
        }
    }

    void theSessionDurationInSeconds_data()
    {
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<uint>("count");
        // Unit 0 counts minutes and unit 1 counts hours.
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("seconds");
        // 90 minutes is 90 × 60 = 5400; 28800 hours is 28800 × 3600 = 103680000, still within int.
        QTest::newRow("90 minutes") << true << 90u << 0 << 5400;
        QTest::newRow("2 hours") << true << 2u << 1 << 7200;
        QTest::newRow("28800 hours") << true << 28800u << 1 << 103680000;
        // Without restrictedDuration the count is ignored and the duration is 0.
        QTest::newRow("unrestricted") << false << 90u << 0 << 0;
    }

    void theSessionDurationInSeconds()
    {
        QFETCH(bool, restricted);
        QFETCH(uint, count);
        QFETCH(int, unit);
        QFETCH(int, seconds);
        DocumentWizard d;
        d.set("restrictedDuration", restricted);
        d.set("durationSpinBox", count);
        d.set("durationComboBox", unit);
        QCOMPARE(d.descriptor().session_duration(), seconds);
    }

    void eachPermissionFieldSetsItsBit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("bit");
        // Each permission field maps to one bit; bits 2 to 5 belong to none of them.
        QTest::newRow("view") << "permissionViewDocumentContents" << 0;
        QTest::newRow("update") << "permissionUpdateDocument" << 1;
        QTest::newRow("from clipboard") << "permissionCopyDocumentContentsFromClipboard" << 7;
        QTest::newRow("to clipboard") << "permissionCopyDocumentContentsToClipboard" << 8;
        QTest::newRow("text file") << "permissionExportDocumentContentsToTextFile" << 9;
        QTest::newRow("pdf file") << "permissionExportDocumentContentsToPdfFile" << 10;
        QTest::newRow("print") << "permissionPrintDocumentContents" << 11;
        QTest::newRow("search") << "permissionSearchDocumentContents" << 6;
    }

    void eachPermissionFieldSetsItsBit()
    {
        QFETCH(QString, field);
        QFETCH(int, bit);
        static const char* const all[] = {
            "permissionViewDocumentContents",         "permissionUpdateDocument",
            "permissionCopyDocumentContentsFromClipboard", "permissionCopyDocumentContentsToClipboard",
            "permissionExportDocumentContentsToTextFile", "permissionExportDocumentContentsToPdfFile",
            "permissionPrintDocumentContents",        "permissionSearchDocumentContents"};
        DocumentWizard d;
        // Clearing every field first means the single set field's bit is the only one left, so the
        // result must be exactly 1 << bit.
        for (const char* name : all)
            d.set(name, false);
        QCOMPARE(d.descriptor().permissions(), 0);
        d.set(qPrintable(field), true);
        QCOMPARE(d.descriptor().permissions(), 1 << bit);
        for (const char* name : all)
            d.set(name, true);
        // Bits 2 to 5 stay clear.
        QCOMPARE(d.descriptor().permissions(), 0xFC3);
    }

    void aDailyWindowNeedsARealIntervalInARegion_data()
    {
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<QString>("region");
        QTest::addColumn<bool>("window");
        // A window is stored only when hours are restricted, the start is before the end and a
        // region is chosen; each other row breaks one of these and must store midnight to midnight
        // with no region.
        QTest::newRow("8 to 17") << true << QTime(8, 0) << QTime(17, 0) << "Europe/Paris" << true;
        QTest::newRow("equal times") << true << QTime(8, 0) << QTime(8, 0) << "Europe/Paris" << false;
        QTest::newRow("reversed") << true << QTime(17, 0) << QTime(8, 0) << "Europe/Paris" << false;
        QTest::newRow("no region") << true << QTime(8, 0) << QTime(17, 0) << "" << false;
        QTest::newRow("unrestricted") << false << QTime(8, 0) << QTime(17, 0) << "Europe/Paris" << false;
    }

    void aDailyWindowNeedsARealIntervalInARegion()
    {
        QFETCH(bool, restricted);
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(QString, region);
        QFETCH(bool, window);
        DocumentWizard d;
        d.set("restrictedHours", restricted);
        d.set("fromTime", QDateTime(QDate(2000, 1, 1), from));
        d.set("toTime", QDateTime(QDate(2000, 1, 1), to));
        // The region box is found as the one listing Europe/Paris; for the no-region row,
        // findText("") finds no item and returns -1, so setCurrentIndex(-1) clears the choice.
        for (QComboBox* box : d.wizard->getSelectActiveHoursWizardPage()->findChildren<QComboBox*>()) {
            if (box->findText(QStringLiteral("Europe/Paris")) >= 0)
                box->setCurrentIndex(box->findText(region));
        }
        QCOMPARE(d.wizard->field("region").toString(), region);
        const auto descriptor = d.descriptor();
        QCOMPARE(descriptor.active_from(), std::string(window ? "08:00:00" : "00:00:00"));
        QCOMPARE(descriptor.active_to(), std::string(window ? "17:00:00" : "00:00:00"));
        QCOMPARE(descriptor.active_region(), window ? region.toStdString() : std::string());
        // The summary claims a window only when the key carries one.
        const QString expected = window ? Doc("TranslationK").arg("8:00 AM", "5:00 PM") : Doc("TranslationJ");
        QVERIFY2(d.summary().contains(expected), qPrintable(d.summary()));
    }

    void theChosenUsersShareOneTemplate()
    {
        const testing_support::ScopedClock clock(Now);
        // The middle user has id 0, so its id stays unset and reads back as 0.
        DocumentWizard d({User(11, "Hale", "Brook"), User(0, "Chen", "Wei", "Li"), User(13, "Orr", "Ada")});
        // A passcode goes into the key only while passcodeIsValid is true; the last step of this
        // test checks the false case.
        d.set("passcodeIsValid", true);
        d.set("passcode", QStringLiteral("4711"));
        d.set("permissionUpdateDocument", true);
        const auto keys = d.wizard->documentKeys();
        QCOMPARE(keys.size(), 3);
        const std::string hash = TheCryptographer().hashPassword("4711");
        // The chosen users list sorts by name.
        const int ids[] = {0, 11, 13};
        for (int index = 0; index < keys.size(); ++index) {
            const auto& key = keys.at(index);
            QCOMPARE(key.document_key_document().document_id(), 42);
            QCOMPARE(key.document_key_document().document_name(), std::string("Quarterly report"));
            QCOMPARE(key.document_key_user().user_id(), ids[index]);
            QCOMPARE(key.document_key_description(), std::string());
            QCOMPARE(key.document_key_properties(), 0);
            // All keys of one call share the creation date and the salted password, since they
            // come from one template.
            QCOMPARE(key.document_key_creation_date(), keys.at(0).document_key_creation_date());
            QCOMPARE(key.document_key_security_descriptor().password(),
                     keys.at(0).document_key_security_descriptor().password());
            // 0x43 is the default 0x41 plus bit 1, update.
            QCOMPARE(key.document_key_security_descriptor().permissions(), 0x43);
            // decodePassword checks the stored, salted value against the plain hash of 4711.
            QVERIFY(TheCryptographer().decodePassword(hash, key.document_key_security_descriptor().password()));
        }
        QCOMPARE(keys.at(0).document_key_user().user_middle_name(), std::string("Li"));
        // Another call: another salt.
        QVERIFY(d.wizard->documentKeys().at(0).document_key_security_descriptor().password()
                != keys.at(0).document_key_security_descriptor().password());
        // A passcode left in the field without being validated is no passcode.
        d.set("passcodeIsValid", false);
        QCOMPARE(d.descriptor().password(), std::string());

        // Chen (id 12) sorts before Hale (id 11), so the first folder key belongs to id 12.
        FolderWizard f({User(11, "Hale", "Brook"), User(12, "Chen", "Wei")});
        f.set("passcodeIsValid", true);
        f.set("passcode", QStringLiteral("4711"));
        const auto folderKeys = f.wizard->folderKeys();
        QCOMPARE(folderKeys.size(), 2);
        for (const auto& key : folderKeys) {
            QCOMPARE(key.folder_key_folder().folder_id(), 7);
            QCOMPARE(key.folder_key_folder().folder_name(), std::string("Reports"));
            QCOMPARE(key.folder_key_creation_date(), folderKeys.at(0).folder_key_creation_date());
            QCOMPARE(key.folder_key_security_descriptor().password(),
                     folderKeys.at(0).folder_key_security_descriptor().password());
            QVERIFY(TheCryptographer().decodePassword(hash, key.folder_key_security_descriptor().password()));
        }
        QCOMPARE(folderKeys.at(0).folder_key_user().user_id(), 12);
    }

    void theExpirationDateIsTheChosenDay_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("stored");
        // 23:30 UTC on March 10th is already March 11th east of UTC.
        QTest::newRow("Tokyo, tomorrow") << QByteArray("Asia/Tokyo") << 1 << "2026-03-12 00:00:00";
        // Days -1 leaves the calendar at its preset of one year from the local day.
        QTest::newRow("Tokyo, preset year") << QByteArray("Asia/Tokyo") << -1 << "2027-03-11 00:00:00";
        QTest::newRow("Auckland, tomorrow") << QByteArray("Pacific/Auckland") << 1 << "2026-03-12 00:00:00";
        QTest::newRow("Auckland, preset year") << QByteArray("Pacific/Auckland") << -1 << "2027-03-11 00:00:00";
        QTest::newRow("New York, tomorrow") << QByteArray("America/New_York") << 1 << "2026-03-11 00:00:00";
        QTest::newRow("UTC, tomorrow") << QByteArray("UTC") << 1 << "2026-03-11 00:00:00";
    }

    void theExpirationDateIsTheChosenDay()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, days);
        QFETCH(QString, stored);
        const testing_support::ScopedClock clock(Now);
        const testing_support::ScopedTimeZone tz(zone.toStdString());
        DocumentWizard d;
        // The pinned instant is turned into a local date in the pinned zone, so today is the day
        // the user sees; dividing by one second drops the fraction.
        const QDate today = QDateTime::fromSecsSinceEpoch(testing_support::ScopedClock::FromUtc(Now).time_since_epoch()
                                                              / std::chrono::seconds(1))
                                .date();
        if (days >= 0)
            d.set("expirationDateCalendar", today.addDays(days));
        QCOMPARE(QString::fromStdString(d.descriptor().expiration_date()), stored);
        // The stored day is shown in the C locale's long form, for example Thursday, March 12,
        // 2026.
        const QString shown =
            QLocale::c().toString(QDate::fromString(stored.left(10), "yyyy-MM-dd"), "dddd, MMMM d, yyyy");
        // A one-day expiry uses one text; any other choice uses a text that also gives the day
        // count, 365 or 366 by the year that follows.
        if (days == 1)
            QVERIFY2(d.summary().contains(Doc("TranslationR").arg(shown)), qPrintable(d.summary()));
        else
            QVERIFY2(d.summary().contains(Doc("TranslationS").arg(shown).arg(today.daysTo(today.addYears(1)))),
                     qPrintable(d.summary()));
    }

    void theSummaryOfADefaultKey()
    {
        const testing_support::ScopedClock clock(Now);
        const testing_support::ScopedTimeZone tz("UTC");
        DocumentWizard d({User(11, "Hale", "Brook")});
        // The expected summary is rebuilt piece by piece, in the same order, and compared whole,
        // so any extra or reordered section fails.
        QString expected = Doc("TranslationY") + Doc("TranslationB") + Li(Linguist("PermissionViewDocumentContents"))
                           + Li(Linguist("PermissionSearchDocumentContents")) + "</ul>" + Doc("TranslationE")
                           + Doc("TranslationG");
        for (const char* month : {"January", "February", "March", "April", "May", "June", "July", "August",
                                  "September", "October", "November", "December"})
            expected += Li(Linguist(month));
        expected += "</ul>" + Doc("TranslationI");
        for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
            expected += Li(Linguist(day));
        // In UTC today is March 10th 2026, so the preset expiry is Wednesday, March 10, 2027, 365
        // days later.
        expected += "</ul>" + Doc("TranslationJ") + Doc("TranslationN")
                    + Doc("TranslationS").arg("Wednesday, March 10, 2027", "365") + Doc("TranslationT")
                    + Doc("TranslationW") + Li("Hale, Brook ") + "</ul>";
        QCOMPARE(d.summary(), expected);
    }

    void theSummaryShowsWhatTheKeyCarries_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<QStringList>("lacks");
        // Warning texts start with this red font tag, as the check at the end of this function
        // requires.
        const QString red = QStringLiteral("<FONT COLOR=\"RED\">");
        QVariantMap noPermission;
        for (const char* name : {"permissionViewDocumentContents", "permissionSearchDocumentContents"})
            noPermission[name] = false;
        QTest::newRow("no permission") << noPermission << QStringList{Doc("TranslationA")}
                                       << QStringList{Doc("TranslationB")};
        // Clearing active and every month and day turns each of the three sections into its
        // warning text.
        QVariantMap nothingActive{{"active", false}};
        for (const char* name : {"january", "february", "march", "april", "may", "june", "july", "august",
                                 "september", "october", "november", "december", "sunday", "monday", "tuesday",
                                 "wednesday", "thursday", "friday", "saturday"})
            nothingActive[name] = false;
        QTest::newRow("status, months and days cleared")
            << nothingActive << QStringList{Doc("TranslationD"), Doc("TranslationF"), Doc("TranslationH")}
            << QStringList{Doc("TranslationE"), Doc("TranslationG"), Doc("TranslationI")};
        // Only Sunday keeps the day list with one entry, and the text for no days must not appear.
        QVariantMap onlySunday = nothingActive;
        onlySunday["sunday"] = true;
        QTest::newRow("only Sunday") << onlySunday
                                     << QStringList{Doc("TranslationI") + Li(Linguist("Sunday")) + "</ul>"}
                                     << QStringList{Doc("TranslationH")};
        QTest::newRow("90 minutes")
            << QVariantMap{{"restrictedDuration", true}, {"durationSpinBox", 90u}, {"durationComboBox", 0}}
            << QStringList{Doc("TranslationO").arg("90", Linguist("minutes"))} << QStringList{};
        QTest::newRow("3 hours")
            << QVariantMap{{"restrictedDuration", true}, {"durationSpinBox", 3u}, {"durationComboBox", 1}}
            << QStringList{Doc("TranslationO").arg("3", Linguist("hours"))} << QStringList{};
        QTest::newRow("unrestricted duration")
            << QVariantMap{{"restrictedDuration", false}, {"durationSpinBox", 90u}}
            << QStringList{Doc("TranslationN")} << QStringList{QStringLiteral("session duration of")};
        // March 17th 2026 is 7 days after the pinned March 10th.
        QTest::newRow("in 7 days") << QVariantMap{{"expirationDateCalendar", QDate(2026, 3, 17)}}
                                   << QStringList{Doc("TranslationS").arg("Tuesday, March 17, 2026", "7")}
                                   << QStringList{};
        // A valid passcode swaps the no-passcode text for the passcode text.
        QTest::newRow("passcode") << QVariantMap{{"passcodeIsValid", true}, {"passcode", "1"}}
                                  << QStringList{Doc("TranslationU")} << QStringList{Doc("TranslationT")};
        QVERIFY(Doc("TranslationA").startsWith(red) && Doc("TranslationD").startsWith(red)
                && Doc("TranslationF").startsWith(red) && Doc("TranslationH").startsWith(red)
                && Doc("TranslationQ").startsWith(red) && Doc("TranslationV").startsWith(red));
    }

    void theSummaryShowsWhatTheKeyCarries()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, contains);
        QFETCH(QStringList, lacks);
        const testing_support::ScopedClock clock(Now);
        const testing_support::ScopedTimeZone tz("UTC");
        DocumentWizard d;
        // QVariantMap iterates in key order, so the fields are set alphabetically, not in the
        // order the row lists them.
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            d.set(qPrintable(it.key()), it.value());
        const QString summary = d.summary();
        for (const QString& text : contains)
            QVERIFY2(summary.contains(text), qPrintable(text + "\n" + summary));
        for (const QString& text : lacks)
            QVERIFY2(!summary.contains(text), qPrintable(text + "\n" + summary));
    }

    void aKeyExpiringTodayIsRed()
    {
        // The calendar offers tomorrow at the earliest: today only when the
        // wizard stays open past midnight.
        testing_support::ScopedClock clock("2026-03-09 23:30:00");
        const testing_support::ScopedTimeZone tz("UTC");
        DocumentWizard d;
        // Under the first clock, March 10th is tomorrow, which the calendar allows.
        d.set("expirationDateCalendar", QDate(2026, 3, 10));
        QVERIFY(d.summary().contains(Doc("TranslationR").arg("Tuesday, March 10, 2026")));
        // Moving the clock to 23:30 UTC on the 10th makes the chosen day today, and the summary
        // switches to the red text while the stored date stays the same.
        clock.set(Now);
        QVERIFY2(d.summary().contains(Doc("TranslationQ").arg("Tuesday, March 10, 2026")), qPrintable(d.summary()));
        QCOMPARE(d.descriptor().expiration_date(), std::string("2026-03-10 00:00:00"));
    }

    void namesInTheSummaryAreText()
    {
        // Names carrying markup must appear escaped in the summary, so they cannot change its
        // layout.
        DocumentWizard d({User(11, "<FONT COLOR=\"WHITE\">Hale", "</ul><b>Brook</b>")});
        const QString summary = d.summary();
        QVERIFY2(summary.contains(Li("&lt;FONT COLOR=&quot;WHITE&quot;&gt;Hale, &lt;/ul&gt;&lt;b&gt;Brook&lt;/b&gt; ")),
                 qPrintable(summary));
        QVERIFY(!summary.contains("WHITE\">"));
        // With no users the summary ends with the red no-user text and no keys are built.
        DocumentWizard none(QList<kvis::data::User>{});
        QVERIFY(none.summary().endsWith(Doc("TranslationV")));
        QVERIFY(none.wizard->documentKeys().isEmpty());
    }

    void theFolderSummaryHasItsOwnTexts()
    {
        const testing_support::ScopedClock clock(Now);
        const testing_support::ScopedTimeZone tz("UTC");
        const auto folder = [](const char* key) { return Tr("CreateFolderKeyConfirmationWizardPage", key); };
        FolderWizard f;
        QString summary = f.summary();
        // The folder summary fills its permission text with both permission names, and these come
        // from the folder page's own context.
        QVERIFY2(summary.startsWith(folder("TranslationB").arg(folder("TranslationC") + folder("TranslationX"))
                                    + folder("TranslationE") + folder("TranslationG")),
                 qPrintable(summary));
        QVERIFY(summary.endsWith(folder("TranslationT") + folder("TranslationW") + Li("Hale, Brook ") + "</ul>"));
        f.set("permissionViewFolderContents", false);
        // Without view, only the search name remains and the permissions drop to bit 6, 0x40.
        QVERIFY(f.summary().startsWith(folder("TranslationB").arg(folder("TranslationX"))));
        QCOMPARE(f.wizard->folderKey().folder_key_security_descriptor().permissions(), 0x40);
        f.set("permissionSearchFolderContents", false);
        // With neither permission the summary opens with the no-permission text and the
        // permissions are 0.
        QVERIFY(f.summary().startsWith(folder("TranslationA")));
        QCOMPARE(f.wizard->folderKey().folder_key_security_descriptor().permissions(), 0);
    }

private:
    QTranslator m_translator;
    // Must have loaded, as initTestCase checks, before any test runs.
    OneRegion m_region;
};

QTEST_MAIN(CreateKeyWizardsTest)
#include "createkeywizards_test.moc"
