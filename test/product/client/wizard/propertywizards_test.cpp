// The five key property wizards: their introduction texts, their
// confirmation texts and Finish rules, and the typed accessors, driven through
// setField and navigation with "now" and the time zone pinned.
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>

#include "cryptographer.h"
#include "oneregion.h"
#include "revisionhistorylistwidget.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "scriptedexchanger.h"
#include "selectdocumentreply3.pb.h"
#include "selectrevisionwizardpage.h"
#include "setactivehourswizard.h"
#include "setexpirationdatewizard.h"
#include "setpasscodewizard.h"
#include "setrevisionwizard.h"
#include "setsessiondurationwizard.h"

namespace {

// Names that would be markup if they were not escaped, and a placeholder.
const QString Object = QStringLiteral("Plans <b>%3</b>");
const QString UserName = QStringLiteral("Ada & <i>Orr</i>");

// Looks up a key in the installed catalog under the given context, so expected texts come from the
// same catalog the wizards read and do not depend on the wording. The context is converted to
// Latin-1 because translate takes a char pointer.
QString Tr(const QString& context, const char* key)
{
    return QCoreApplication::translate(context.toLatin1().constData(), key);
}

// Renders HTML through a QTextDocument and returns what a reader would see. For example, "Ada
// &amp; &lt;i&gt;Orr&lt;/i&gt;" becomes "Ada & <i>Orr</i>", while real tags such as <b> disappear,
// so it can be compared with a QTextEdit's toPlainText.
QString Plain(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Reads the shown text of the QTextEdit whose objectName is "textEdit" on the page the wizard is
// on now. It assumes that page has such a child.
QString TextOf(QWizard& wizard)
{
    return wizard.currentPage()->findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText();
}

// True when the wizard's Finish button accepts clicks. This is read straight from the button, not
// from a page's isComplete.
bool FinishEnabled(QWizard& wizard)
{
    return wizard.button(QWizard::FinishButton)->isEnabled();
}

using Make = std::function<QWizard*()>;

} // namespace

// Qt Test fixture whose private slots run in declaration order. The translator and the region
// object are members, so they stay alive for the whole run.
class PropertyWizardsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test function. The English catalog is loaded from the resource and
    // installed, and m_region must report loaded, otherwise the whole run stops here.
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
        QVERIFY(m_region.loaded());
    }

    // One row per wizard kind. userFirst tells which escaped name fills %1. Revision puts the
    // object first and uses its own key, while the other four put the user first under the key
    // "Text".
    void theIntroductionsPutEachNameWhereItsTextExpects_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("userFirst");
        QTest::newRow("active hours") << "ActiveHours" << "Text" << true;
        QTest::newRow("expiration date") << "ExpirationDate" << "Text" << true;
        QTest::newRow("passcode") << "Passcode" << "Text" << true;
        QTest::newRow("revision") << "Revision" << "SetRevisionIntroductionWizardPageText" << false;
        QTest::newRow("session duration") << "SessionDuration" << "Text" << true;
    }

    // Builds each wizard, opens it on its introduction page, and compares the shown text with the
    // catalog text after the two escaped names are filled in. It then checks the title and that
    // the wizard has exactly the pages 0, 1 and 2, which later tests treat as introduction, choice
    // and confirmation.
    void theIntroductionsPutEachNameWhereItsTextExpects()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QFETCH(bool, userFirst);
        // Declared before the wizard, so it is built first and destroyed after the wizard.
        ScriptedExchanger exchanger;
        std::unique_ptr<QWizard> wizard(Create(kind));
        wizard->show();
        // For example, kind "Passcode" gives the context "SetPasscodeIntroductionWizardPage".
        const QString context = "Set" + kind + "IntroductionWizardPage";
        const QString text = Tr(context, key.toLatin1().constData());
        // The names show as typed: escaped, and their "%3" left alone.
        const QString expected = Plain(userFirst ? text.arg(UserName.toHtmlEscaped(), Object.toHtmlEscaped())
                                                 : text.arg(Object.toHtmlEscaped(), UserName.toHtmlEscaped()));
        QCOMPARE(TextOf(*wizard), expected);
        // Both names survive whole only if the wizard escaped them and filled its placeholders in
        // one pass. If it had not, Plain would drop the <b> and <i> tags, or "%3" would have been
        // replaced.
        QVERIFY(expected.contains(UserName) && expected.contains(Object));
        // The title key follows the same pattern, e.g. "SetPasscodeWizardTitle" in context
        // "SetPasscodeWizard".
        QCOMPARE(wizard->windowTitle(), Tr("Set" + kind + "Wizard", ("Set" + kind + "WizardTitle").toLatin1()));
        QCOMPARE(wizard->pageIds(), QList<int>({0, 1, 2}));
    }

    // Each row names the fields to set on page 1, the confirmation key, the extra placeholder
    // values that follow the object and user name, and whether the confirmation page should be
    // complete.
    void theConfirmationsShowTheChoiceAndGateFinish_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("args"); // after the object and the user name
        QTest::addColumn<bool>("finish");
        // Only the time part of these values matters. The date is fixed so the values compare
        // equal across runs.
        const QDateTime eight(QDate(2000, 1, 1), QTime(8, 0));
        const QDateTime five(QDate(2000, 1, 1), QTime(17, 0));
        // With restricted hours, an empty region keeps Finish off. Equal from and to times with a
        // region still allow it.
        QTest::newRow("hours, restricted without region")
            << "ActiveHours"
            << QVariantMap{{"restrictedHours", true}, {"fromTime", eight}, {"toTime", five}, {"region", ""}}
            << "RestrictedHours" << QStringList{"8:00 AM", "5:00 PM"} << false;
        QTest::newRow("hours, equal times in a region")
            << "ActiveHours"
            << QVariantMap{{"restrictedHours", true}, {"fromTime", eight}, {"toTime", eight}, {"region", "Europe/Paris"}}
            << "RestrictedHours" << QStringList{"8:00 AM", "8:00 AM"} << true;
        QTest::newRow("hours, unrestricted") << "ActiveHours" << QVariantMap{{"restrictedHours", false}}
                                             << "NoRestrictedHours" << QStringList{} << true;
        // The clock is pinned to 2026-03-10, so March 11 is one day away and uses the one-day key
        // with the date alone. April 9 is 21 days to the end of March plus 9, giving 30, and uses
        // the N-day key with that count.
        QTest::newRow("expires tomorrow") << "ExpirationDate"
                                          << QVariantMap{{"expirationDateCalendar", QDate(2026, 3, 11)}}
                                          << "Translation1" << QStringList{"Wednesday, March 11, 2026"} << true;
        QTest::newRow("expires in 30 days") << "ExpirationDate"
                                            << QVariantMap{{"expirationDateCalendar", QDate(2026, 4, 9)}}
                                            << "TranslationN" << QStringList{"Thursday, April 9, 2026", "30"}
                                            << true;
        // A passcode that is not marked valid shows the invalid text and keeps Finish off.
        QTest::newRow("no passcode") << "Passcode" << QVariantMap{{"noPasscode", true}} << "NoPasscode"
                                     << QStringList{} << true;
        QTest::newRow("valid passcode")
            << "Passcode" << QVariantMap{{"noPasscode", false}, {"passcodeIsValid", true}, {"passcode", "12"}}
            << "ValidPasscode" << QStringList{} << true;
        QTest::newRow("unconfirmed passcode")
            << "Passcode" << QVariantMap{{"noPasscode", false}, {"passcodeIsValid", false}, {"passcode", "12"}}
            << "InvalidPasscode" << QStringList{} << false;
        // Revision with no fields set confirms the current revision and takes no extra arguments.
        QTest::newRow("current revision") << "Revision" << QVariantMap{} << "CurrentRevision" << QStringList{}
                                          << true;
        QTest::newRow("duration unrestricted") << "SessionDuration" << QVariantMap{{"restrictedDuration", false}}
                                               << "NoRestrictedDuration" << QStringList{} << true;
        // The combo index picks the unit: 0 gives "minutes" and 1 gives "hours". The unit word
        // itself is translated in the confirmation context.
        QTest::newRow("90 minutes")
            << "SessionDuration"
            << QVariantMap{{"restrictedDuration", true}, {"durationSpinBox", 90}, {"durationComboBox", 0}}
            << "RestrictedDuration" << QStringList{"90", "minutes"} << true;
        QTest::newRow("3 hours")
            << "SessionDuration"
            << QVariantMap{{"restrictedDuration", true}, {"durationSpinBox", 3}, {"durationComboBox", 1}}
            << "RestrictedDuration" << QStringList{"3", "hours"} << true;
    }

    // Sets the row's fields on the choice page, builds the confirmation page, then checks its text
    // and whether it is complete.
    void theConfirmationsShowTheChoiceAndGateFinish()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, key);
        QFETCH(QStringList, args);
        QFETCH(bool, finish);
        // Pinned for the whole function, so day counts and time formatting are the same on every
        // machine.
        const testing_support::ScopedClock clock("2026-03-10 09:00:00");
        const testing_support::ScopedTimeZone tz("UTC");
        ScriptedExchanger exchanger;
        std::unique_ptr<QWizard> wizard(Create(kind));
        wizard->show();
        // Moves to page 1, where the widgets behind the fields live.
        wizard->next();
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            // A radio button is left by checking its partner.
            if (it.key() == QLatin1String("noPasscode") && !it.value().toBool()) {
                // The second radio button found on the page is taken as the partner of the
                // no-passcode button.
                wizard->currentPage()->findChildren<QRadioButton*>().at(1)->setChecked(true);
            } else if (it.key() == QLatin1String("region")) {
                // Only the combo that lists "Europe/Paris" is changed. An empty value finds no
                // item unless one has empty text, and index -1 leaves that box with no current
                // item.
                for (QComboBox* box : wizard->currentPage()->findChildren<QComboBox*>()) {
                    if (box->findText(QStringLiteral("Europe/Paris")) >= 0)
                        box->setCurrentIndex(box->findText(it.value().toString()));
                }
            } else {
                // Every other key is a field registered by the wizard's pages.
                wizard->setField(it.key(), it.value());
            }
        }
        // Straight to the confirmation page: the passcode page would ask for
        // the keypad's Enter first.
        QWizardPage* confirmation = wizard->page(2);
        // Called by hand so the page builds its text from the fields just set, without stepping
        // through page 1's own checks.
        confirmation->initializePage();

        const QString context = "Set" + kind + "ConfirmationWizardPage";
        QString text = Tr(context, key.toLatin1().constData());
        // ExpirationDate texts take only the date and, for N days, the count. Revision texts take
        // nothing. The other kinds take the escaped object and user name first, then the two row
        // arguments when there are any.
        if (kind == QLatin1String("ExpirationDate"))
            text = args.size() == 1 ? text.arg(args.at(0)) : text.arg(args.at(0), args.at(1));
        else if (kind != QLatin1String("Revision") && args.isEmpty())
            text = text.arg(Object.toHtmlEscaped(), UserName.toHtmlEscaped());
        else if (kind != QLatin1String("Revision"))
            text = text.arg(Object.toHtmlEscaped(), UserName.toHtmlEscaped(), args.at(0),
                            kind == QLatin1String("SessionDuration") ? Tr(context, args.at(1).toLatin1()) : args.at(1));
        // The page's own text edit is read here, because the wizard's current page is still page
        // 1.
        QCOMPARE(confirmation->findChild<QTextEdit*>(QStringLiteral("textEdit"))->toPlainText(), Plain(text));
        // isComplete is what drives the Finish button on this page.
        QCOMPARE(confirmation->isComplete(), finish);
    }

    // Shows that the day count is taken when the confirmation page opens, not when the date is
    // chosen. March 10 is picked at 22:00 on March 9, when it is tomorrow, and is today by the
    // time the page opens at 01:00.
    void theExpirationConfirmationCountsFromToday()
    {
        testing_support::ScopedClock clock("2026-03-09 22:00:00");
        const testing_support::ScopedTimeZone tz("UTC");
        SetExpirationDateWizard wizard(Object, UserName, nullptr);
        wizard.show();
        wizard.next();
        wizard.setField("expirationDateCalendar", QDate(2026, 3, 10));
        // Open past midnight: the chosen day is today, in red.
        clock.set("2026-03-10 01:00:00");
        wizard.next();
        const QString context = QStringLiteral("SetExpirationDateConfirmationWizardPage");
        QCOMPARE(TextOf(wizard), Plain(Tr(context, "Translation0").arg("Tuesday, March 10, 2026")));
        // The zero-day text carries a red font tag in the catalog, which Plain removes from the
        // compared text.
        QVERIFY(Tr(context, "Translation0").startsWith("<FONT COLOR=\"RED\">"));
        // A day in the past counts negative.
        wizard.back();
        clock.set("2026-03-12 01:00:00");
        wizard.next();
        QCOMPARE(TextOf(wizard), Plain(Tr(context, "TranslationN").arg("Tuesday, March 10, 2026", "-2")));
        // The accessor returns the chosen date as it is, even when that date is already past.
        QCOMPARE(wizard.expirationDate(), QDate(2026, 3, 10));
    }

    // Scripts a one-document history reply, picks the second radio button and the first row of the
    // list, and checks what the confirmation shows and what the accessors return.
    void aPreviousRevisionIsShownAndHandedOut()
    {
        const testing_support::ScopedTimeZone tz("UTC");
        ScriptedExchanger exchanger;
        kvis::data::SelectDocumentReply reply;
        auto* document = reply.add_document();
        document->set_document_id(5);
        document->mutable_sys_period()->set_from("2026-02-10 14:30:00");
        // The single document's period start is the value the list offers at row 0 and the
        // confirmation is expected to show.
        exchanger.script(37, -52, {true, reply.SerializeAsString()});
        SetRevisionWizard wizard(Object, UserName, nullptr, 5);
        wizard.show();
        wizard.next();
        auto* page = qobject_cast<SelectRevisionWizardPage*>(wizard.currentPage());
        page->findChildren<QRadioButton*>().at(1)->setChecked(true);
        auto* list = page->findChild<RevisionHistoryListWidget*>();
        list->setCurrentRow(0);
        wizard.next();
        // Id 2 is the confirmation page, reached through normal navigation this time.
        QCOMPARE(wizard.currentId(), 2);
        const QString context = QStringLiteral("SetRevisionConfirmationWizardPage");
        QCOMPARE(TextOf(wizard), Plain(Tr(context, "PreviousRevision").arg("2026-02-10 14:30:00")));
        QVERIFY(FinishEnabled(wizard));
        // Choosing a listed revision makes currentRevision false.
        QVERIFY(!wizard.currentRevision());
        // The period start is handed out as the same string the reply carried.
        QCOMPARE(wizard.revisionSysStart(), std::string("2026-02-10 14:30:00"));
        // Only checked for being non-empty, because its format is not pinned here.
        QVERIFY(!wizard.revisionDateTime().empty());
    }

    // The accessors work on unshown wizards that have never been navigated. The date-time fields
    // read back as times of day.
    void theAccessorsReadTheFields()
    {
        SetActiveHoursWizard hours(Object, UserName, nullptr);
        hours.setField("restrictedHours", true);
        hours.setField("fromTime", QDateTime(QDate(2000, 1, 1), QTime(8, 0)));
        hours.setField("toTime", QDateTime(QDate(2000, 1, 1), QTime(17, 30)));
        QVERIFY(hours.restrictedHours());
        QCOMPARE(hours.activeFrom(), QTime(8, 0));
        QCOMPARE(hours.activeTo(), QTime(17, 30));

        SetSessionDurationWizard duration(Object, UserName, nullptr);
        duration.setField("restrictedDuration", true);
        duration.setField("durationSpinBox", 45);
        duration.setField("durationComboBox", 1);
        QVERIFY(duration.restrictedDuration());
        QCOMPARE(duration.durationSpinBox(), 45);
        QCOMPARE(duration.durationComboBox(), 1);
    }

    // Each passcode() call returns a new 64-character encoding. Both encodings match the hash of
    // the typed passcode, and neither matches the hash of a passcode one digit off.
    void eachPasscodeCallIsFreshlySalted()
    {
        SetPasscodeWizard wizard(Object, UserName, nullptr);
        // Checking the second radio button on page 1 clears noPasscode, as the next assertions
        // show.
        wizard.page(1)->findChildren<QRadioButton*>().at(1)->setChecked(true);
        wizard.setField("passcode", QStringLiteral("90210"));
        wizard.setField("passcodeIsValid", true);
        QVERIFY(!wizard.noPasscode());
        QVERIFY(wizard.passcodeIsValid());
        const std::string first = wizard.passcode();
        const std::string second = wizard.passcode();
        QCOMPARE(first.size(), std::size_t(64));
        QVERIFY(first != second);
        // The process-wide Cryptographer instance kept by ACE_Singleton.
        Cryptographer* cryptographer = ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
        const std::string hash = cryptographer->hashPassword("90210");
        QVERIFY(cryptographer->decodePassword(hash, first));
        QVERIFY(cryptographer->decodePassword(hash, second));
        QVERIFY(!cryptographer->decodePassword(cryptographer->hashPassword("90211"), first));
    }

private:
    // Returns a new wizard that the caller owns; the tests wrap it in a unique_ptr. Any kind not
    // listed falls through to the session-duration wizard.
    static QWizard* Create(const QString& kind)
    {
        if (kind == QLatin1String("ActiveHours"))
            return new SetActiveHoursWizard(Object, UserName, nullptr);
        if (kind == QLatin1String("ExpirationDate"))
            return new SetExpirationDateWizard(Object, UserName, nullptr);
        if (kind == QLatin1String("Passcode"))
            return new SetPasscodeWizard(Object, UserName, nullptr);
        if (kind == QLatin1String("Revision"))
            return new SetRevisionWizard(Object, UserName, nullptr, 5);
        return new SetSessionDurationWizard(Object, UserName, nullptr);
    }

    // Must outlive its installation, so it lives as long as the fixture.
    QTranslator m_translator;
    OneRegion m_region;
};

// Supplies main and the application object the widgets need, then runs the fixture.
QTEST_MAIN(PropertyWizardsTest)
#include "propertywizards_test.moc"
