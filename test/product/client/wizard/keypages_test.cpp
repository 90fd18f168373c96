// The activity, permission, expiration and session duration pages, driven
// through the test wizard's next(), back(), field() and setField().
#include <memory>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include "scopedclock.h"
#include "scopedtimezone.h"
#include "selectactivedayswizardpage.h"
#include "selectactivemonthswizardpage.h"
#include "selectactivestatuswizardpage.h"
#include "selectdocumentkeypermissionswizardpage.h"
#include "selectexpirationdatewizardpage.h"
#include "selectfolderkeypermissionswizardpage.h"
#include "selectrevisionwizardpage.h"
#include "selectsessiondurationwizardpage.h"
#include "testkeywizard.h"

namespace {

// The test pairs the i-th field here with the i-th check box in the page's group box, so this
// order must match the order of the boxes.
const QStringList Months = {"january", "february", "march",     "april",   "may",      "june",
                            "july",    "august",   "september", "october", "november", "december"};
// The days test also checks that the first box reads "Monday", which ties this list's start to the
// page.
const QStringList Days = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

QStringList FieldsOf(const QString& which)
{
    // Any value other than "months" selects the day fields.
    return which == QLatin1String("months") ? Months : Days;
}

// Matches the displayed text, which comes from the catalogue loaded in initTestCase. The first
// button with that text wins. qFatal aborts the whole run, so callers never get the null.
QRadioButton* Radio(QWidget* page, const QString& text)
{
    for (QRadioButton* button : page->findChildren<QRadioButton*>()) {
        if (button->text() == text)
            return button;
    }
    qFatal("no radio button %s", qPrintable(text));
    return nullptr;
}

// Same lookup as Radio but for check boxes: an exact text match, with the first match returned and
// qFatal on none.
QCheckBox* Box(QWidget* page, const QString& text)
{
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
        if (box->text() == text)
            return box;
    }
    qFatal("no check box %s", qPrintable(text));
    return nullptr;
}

} // namespace

// Drives the activity, permission, expiration, session-duration and combined pages through
// TestKeyWizard and compares field values, enabled and visible states and translated texts.
class KeyPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test. If the catalogue fails to load, every later test is skipped,
    // which is needed because the titles and button texts compared below are the translated ones.
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
    }

    // Each row runs the same checks against either the months page or the days page.
    void activityPagesStartActiveAndTheGroupBoxSetsEveryBox_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("months") << "months";
        QTest::newRow("days") << "days";
    }

    void activityPagesStartActiveAndTheGroupBoxSetsEveryBox()
    {
        QFETCH(QString, which);
        TestKeyWizard wizard({TestKeyWizard::ActiveStatus, TestKeyWizard::ActiveMonths, TestKeyWizard::ActiveDays});
        wizard.show();
        const QStringList fields = FieldsOf(which);
        // The static_cast gives both branches of the conditional the same type.
        QWizardPage* page = which == QLatin1String("months") ? static_cast<QWizardPage*>(wizard.find<SelectActiveMonthsWizardPage>())
                                                             : wizard.find<SelectActiveDaysWizardPage>();
        auto* group = page->findChild<QGroupBox*>();
        const QList<QCheckBox*> boxes = group->findChildren<QCheckBox*>();
        // There is exactly one check box per field, and no extra box sits in the group.
        QCOMPARE(boxes.size(), fields.size());
        if (which == QLatin1String("days"))
            QCOMPARE(boxes.first()->text(), QStringLiteral("Monday"));
        // Every month or day starts as active.
        for (const QString& field : fields)
            QCOMPARE(wizard.field(field), QVariant(true));

        // One box by hand leaves the group box alone.
        boxes.at(2)->setChecked(false);
        // Clearing one box must not uncheck the group box, and only that one field goes false.
        QVERIFY(group->isChecked());
        QCOMPARE(wizard.field(fields.at(2)), QVariant(false));

        // Unchecking the checkable group box clears every field and disables all of its boxes.
        // Checking it again sets all of them back and enables them.
        group->setChecked(false);
        for (int index = 0; index < fields.size(); ++index) {
            QCOMPARE(wizard.field(fields.at(index)), QVariant(false));
            QVERIFY(!boxes.at(index)->isEnabled());
        }
        group->setChecked(true);
        for (int index = 0; index < fields.size(); ++index) {
            QCOMPARE(wizard.field(fields.at(index)), QVariant(true));
            QVERIFY(boxes.at(index)->isEnabled());
        }

        // Back and forth keeps a choice.
        wizard.setField(fields.last(), false);
        // Two steps forward and two back pass through both activity pages and return to the status
        // page. The cleared last field must survive that round trip.
        wizard.next();
        wizard.next();
        wizard.back();
        wizard.back();
        QCOMPARE(wizard.field(fields.last()), QVariant(false));
    }

    void statusPageShowsItsStateInItsLogo()
    {
        TestKeyWizard wizard({TestKeyWizard::ActiveStatus});
        auto* page = wizard.find<SelectActiveStatusWizardPage>();
        QCOMPARE(page->title(), QStringLiteral("Select Active Status"));
        // A new key starts active, so the logo starts as the play icon.
        QCOMPARE(wizard.field("active"), QVariant(true));
        const QImage play = QPixmap(":icons/32x32/key_play.png").toImage();
        const QImage stop = QPixmap(":icons/32x32/key_stop.png").toImage();
        // This guards the comparisons below: a missing or identical icon would let them pass
        // without testing anything.
        QVERIFY(!play.isNull() && play != stop);
        QCOMPARE(page->pixmap(QWizard::LogoPixmap).toImage(), play);
        // Changing the field alone must swap the logo, without any further call on the page.
        wizard.setField("active", false);
        QCOMPARE(page->pixmap(QWizard::LogoPixmap).toImage(), stop);
    }

    void updatePermissionOnlyWithTheCurrentRevision()
    {
        // The revision page comes first, so the permissions page can read its currentRevision
        // field.
        TestKeyWizard wizard({TestKeyWizard::Revision, TestKeyWizard::DocumentPermissions});
        wizard.show();
        auto* page = wizard.find<SelectDocumentKeyPermissionsWizardPage>();
        QCheckBox* update = Box(page, QStringLiteral("Allow the contents of the document to be updated"));
        // Only viewing and searching start allowed, and every other permission starts denied.
        const QStringList fresh = {"permissionViewDocumentContents", "permissionSearchDocumentContents"};
        const QStringList others = {"permissionUpdateDocument", "permissionCopyDocumentContentsFromClipboard",
                                    "permissionCopyDocumentContentsToClipboard",
                                    "permissionExportDocumentContentsToTextFile",
                                    "permissionExportDocumentContentsToPdfFile", "permissionPrintDocumentContents"};
        for (const QString& field : fresh)
            QCOMPARE(wizard.field(field), QVariant(true));
        for (const QString& field : others)
            QCOMPARE(wizard.field(field), QVariant(false));

        // With the current revision the update box is free.
        wizard.next();
        QVERIFY(update->isEnabled());
        // Both permissions are set on the permissions page, after next() has moved onto it.
        wizard.setField("permissionUpdateDocument", true);
        wizard.setField("permissionPrintDocumentContents", true);

        // Back unchecks it and frees it; the other choices stay.
        wizard.back();
        // Going back unchecks update but leaves the box enabled. The print choice is kept.
        QCOMPARE(wizard.field("permissionUpdateDocument"), QVariant(false));
        QVERIFY(update->isEnabled());
        QCOMPARE(wizard.field("permissionPrintDocumentContents"), QVariant(true));

        // A wizard without a revision page reads as an earlier revision.
        TestKeyWizard alone({TestKeyWizard::DocumentPermissions});
        alone.show();
        // The exact warning must be emitted, or the test fails. It comes from reading
        // currentRevision in a wizard that has no such field.
        QTest::ignoreMessage(QtWarningMsg, "QWizard::field: No such field 'currentRevision'");
        // initializePage is called directly so the page re-reads the missing revision field while
        // it is already current.
        alone.find<SelectDocumentKeyPermissionsWizardPage>()->initializePage();
        QCOMPARE(alone.field("permissionUpdateDocument"), QVariant(false));
        // Without a current revision, the update box is both unchecked and disabled.
        QVERIFY(!Box(alone.currentPage(), QStringLiteral("Allow the contents of the document to be updated"))->isEnabled());

        // Folder keys also start with view and search allowed. The folder page carries the same
        // title as the document page.
        TestKeyWizard folder({TestKeyWizard::FolderPermissions});
        QCOMPARE(folder.field("permissionViewFolderContents"), QVariant(true));
        QCOMPARE(folder.field("permissionSearchFolderContents"), QVariant(true));
        QCOMPARE(folder.find<SelectFolderKeyPermissionsWizardPage>()->title(), QStringLiteral("Select Permissions"));
    }

    void expirationPresetsCountFromToday_data()
    {
        // utcNow is the pinned UTC instant. The expected date is counted from the local date in
        // Europe/Paris.
        QTest::addColumn<QString>("utcNow");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QDate>("expected");
        // 23:30 UTC is already the next day in Paris.
        QTest::newRow("1 Month on 31 January") << "2027-01-31 09:00:00" << "1 Month" << QDate(2027, 2, 28);
        // 23:30 UTC is 00:30 on 31 January in Paris (UTC+1 in winter). One month later is clamped
        // to 29 February, the last day of the leap month.
        QTest::newRow("1 Month in a leap year") << "2028-01-30 23:30:00" << "1 Month" << QDate(2028, 2, 29);
        // 28 December plus seven days crosses into the next year: 4 January 2028.
        QTest::newRow("1 Week") << "2027-12-28 09:00:00" << "1 Week" << QDate(2028, 1, 4);
        // 31 August plus six months would be 31 February. It is clamped to 29 February 2028.
        QTest::newRow("6 Months") << "2027-08-31 09:00:00" << "6 Months" << QDate(2028, 2, 29);
        // Ten years from 29 February 2028 lands in a non-leap year, so the date becomes 28
        // February 2038.
        QTest::newRow("10 Years from 29 February") << "2028-02-29 09:00:00" << "10 Years" << QDate(2038, 2, 28);
    }

    void expirationPresetsCountFromToday()
    {
        QFETCH(QString, utcNow);
        QFETCH(QString, button);
        QFETCH(QDate, expected);
        // The zone and the clock are set before the wizard is built, so the page computes its
        // presets from the pinned instant.
        const testing_support::ScopedTimeZone zone("Europe/Paris");
        testing_support::ScopedClock clock(utcNow.toStdString());
        TestKeyWizard wizard({TestKeyWizard::ExpirationDate});
        auto* page = wizard.find<SelectExpirationDateWizardPage>();
        // Checking a preset must update expirationDateCalendar at once.
        Radio(page, button)->setChecked(true);
        QCOMPARE(wizard.field("expirationDateCalendar").toDate(), expected);
    }

    void expirationCalendarOpensOnlyOnSelectAndRefusesToday()
    {
        const testing_support::ScopedTimeZone zone("Europe/Paris");
        testing_support::ScopedClock clock("2027-05-10 09:00:00");
        TestKeyWizard wizard({TestKeyWizard::ExpirationDate});
        auto* page = wizard.find<SelectExpirationDateWizardPage>();
        auto* calendar = page->findChild<QCalendarWidget*>();
        // The default preset is one year, so 10 May 2027 gives 10 May 2028.
        QVERIFY(Radio(page, "1 Year")->isChecked());
        QCOMPARE(wizard.field("expirationDateCalendar").toDate(), QDate(2028, 5, 10));
        // While a preset is chosen, the calendar shows the date but accepts no clicks.
        QCOMPARE(calendar->selectionMode(), QCalendarWidget::NoSelection);
        // The earliest date allowed is tomorrow, 11 May, so today is excluded.
        QCOMPARE(calendar->minimumDate(), QDate(2027, 5, 11));

        Radio(page, "Select")->setChecked(true);
        QCOMPARE(calendar->selectionMode(), QCalendarWidget::SingleSelection);
        // Switching to Select keeps the preset's date until the user picks another one.
        QCOMPARE(wizard.field("expirationDateCalendar").toDate(), QDate(2028, 5, 10));
        calendar->setSelectedDate(QDate(2027, 9, 1));
        QCOMPARE(wizard.field("expirationDateCalendar").toDate(), QDate(2027, 9, 1));
        // Today and a past date both lie below the calendar's minimum, so the field must stay at
        // 11 May or later.
        for (const QDate& refused : {QDate(2027, 5, 10), QDate(2026, 1, 1)}) {
            calendar->setSelectedDate(refused);
            QVERIFY(wizard.field("expirationDateCalendar").toDate() >= QDate(2027, 5, 11));
        }

        // Choosing a preset again locks the calendar and recomputes the date: 10 May plus two
        // weeks is 24 May.
        Radio(page, "2 Weeks")->setChecked(true);
        QCOMPARE(calendar->selectionMode(), QCalendarWidget::NoSelection);
        QCOMPARE(wizard.field("expirationDateCalendar").toDate(), QDate(2027, 5, 24));
    }

    void sessionDurationDefaultsAndBounds()
    {
        TestKeyWizard wizard({TestKeyWizard::SessionDuration});
        wizard.show();
        auto* page = wizard.find<SelectSessionDurationWizardPage>();
        auto* spin = page->findChild<QSpinBox*>();
        auto* units = page->findChild<QComboBox*>();
        // The defaults are unrestricted, 60, and unit index 0, which is Minutes.
        QCOMPARE(wizard.field("restrictedDuration"), QVariant(false));
        QCOMPARE(wizard.field("durationSpinBox"), QVariant(60));
        QCOMPARE(wizard.field("durationComboBox"), QVariant(0));
        QCOMPARE(units->itemText(0), QStringLiteral("Minutes"));
        QCOMPARE(units->itemText(1), QStringLiteral("Hours"));
        // The wizard is shown, so isVisible reflects the radio state: the spin box is hidden while
        // the duration is unrestricted.
        QVERIFY(!spin->isVisible());

        // The spin box clamps values to its range 1..28800: asking for 0 keeps 1, and asking for
        // 28801 keeps 28800.
        for (const auto& [asked, kept] : QList<QPair<int, int>>{{0, 1}, {1, 1}, {28800, 28800}, {28801, 28800}}) {
            wizard.setField("durationSpinBox", asked);
            QCOMPARE(wizard.field("durationSpinBox"), QVariant(kept));
        }

        Radio(page, "Restricted duration")->setChecked(true);
        QVERIFY(spin->isVisible() && units->isVisible());
        wizard.setField("durationComboBox", 1);
        // Going back to unrestricted hides the controls but keeps the last values: 28800 and index
        // 1, Hours.
        Radio(page, "Unrestricted duration")->setChecked(true);
        QVERIFY(!spin->isVisible());
        QCOMPARE(wizard.field("durationSpinBox"), QVariant(28800));
        QCOMPARE(wizard.field("durationComboBox"), QVariant(1));
    }

    void everyPageTogetherWalksToTheEnd()
    {
        TestKeyWizard wizard(TestKeyWizard::AllPages());
        wizard.show();
        QStringList titles;
        // pageIds() lists the pages in ascending id order, so the titles follow the page order
        // given by AllPages().
        for (const int id : wizard.pageIds()) {
            titles << wizard.page(id)->title();
            // Every page needs a logo and a subtitle. The title names the page that fails.
            QVERIFY2(!wizard.page(id)->pixmap(QWizard::LogoPixmap).isNull(), qPrintable(wizard.page(id)->title()));
            QVERIFY2(!wizard.page(id)->subTitle().isEmpty(), qPrintable(wizard.page(id)->title()));
        }
        QCOMPARE(titles, QStringList({"Select Revision", "Select Permissions", "Select Active Status",
                                      "Select Active Months", "Select Active Days", "Select Active Hours",
                                      "Select Session Duration", "Select Expiration Date", "Select Passcode",
                                      "Select User", "Select Permissions", "Select User"}));
    }

private:
    // A member, so the installed translator stays alive for the whole run.
    QTranslator m_translator;
};

QTEST_MAIN(KeyPagesTest)
#include "keypages_test.moc"
