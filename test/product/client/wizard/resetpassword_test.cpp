// The reset-password wizard against a logged-on user held by the Registry,
// its update answered by a scripted exchanger.
#include <memory>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include "cryptographer.h"
#include "modaldriver.h"
#include "registry.h"
#include "resetpasswordauthenticatewizardpage.h"
#include "resetpasswordconfirmationwizardpage.h"
#include "resetpasswordreinitializewizardpage.h"
#include "resetpasswordwizard.h"
#include "scriptedexchanger.h"
#include "offbusexchange.h"
#include "updateuserrequest3.pb.h"

namespace {

// The process-wide Cryptographer kept by ACE_Singleton, returned by reference.
Cryptographer& TheCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

// The process-wide Registry singleton. Each Session stores its user here, and the tests read the
// stored password back from it.
Registry& TheRegistry()
{
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

// The password that Session stores, encoded, as the logged-on user's.
const char* const CurrentPassword = "Current1";

// Produces the stored form of a password: hash its UTF-8 bytes, then encode the hash. Session and
// the data rows use this to build the registry's password.
std::string Encode(const QString& password)
{
    return TheCryptographer().encodePassword(TheCryptographer().hashPassword(password.toUtf8().toStdString()));
}

// True when the encoding decodes to the hash of the password's UTF-8 bytes. This is how the tests
// check what was stored or sent without knowing the salt.
bool Matches(const std::string& encoded, const QString& password)
{
    return TheCryptographer().decodePassword(TheCryptographer().hashPassword(password.toUtf8().toStdString()), encoded);
}

// "ada" logged on with the current password; the wizard shown on its
// introduction page; the update accepted unless the test scripts otherwise.
struct Session
{
    // Declared first, so it is built before the wizard and destroyed after it.
    ScriptedExchanger exchanger;
    testing_support::ModalDriver driver;
    // Held by pointer so the wizard is created only after the user and the scripted answer are in
    // place.
    std::unique_ptr<ResetPasswordWizard> wizard;
    // Each answered message box adds one entry of the form "title: text", in the order the boxes
    // came up.
    QStringList warnings;

    // Stores user 7 with the hashed name "ada" and the given password encoding. A test can pass a
    // broken encoding, for example one cut short or empty.
    explicit Session(const std::string& storedPassword = Encode(QString::fromLatin1(CurrentPassword)))
    {
        kvis::data::User user;
        user.set_user_id(7);
        user.set_user_name(TheCryptographer().hashUserName("ada"));
        user.mutable_user_security_descriptor()->set_password(storedPassword);
        TheRegistry().setUser(user);
        // Scripts the default answer for this request pair before the wizard exists.
        exchanger.script(65, 1, ScriptedExchanger::Answer{});
        wizard = std::make_unique<ResetPasswordWizard>(nullptr);
        wizard->show();
    }

    // Looks a child up by objectName on the current page only. It gives null for widgets on other
    // pages.
    template <class T>
    T* edit(const char* name) const
    {
        return wizard->currentPage()->findChild<T*>(QString::fromLatin1(name));
    }

    // Queues one handler per expected box. Each handler records the box, then clicks OK. It is
    // called before the step that opens the boxes.
    void expectWarnings(int count)
    {
        for (int index = 0; index < count; ++index)
            driver.answer<QMessageBox>([this](QMessageBox* box) {
                warnings << box->windowTitle() + QStringLiteral(": ") + box->text();
                box->button(QMessageBox::Ok)->click();
            });
    }

    void typeIn(const char* name, const QString& text)
    {
        QLineEdit* line = edit<QLineEdit>(name);
        // Cleared first, so the typed text replaces earlier input instead of adding to it.
        line->clear();
        // Typed as one paste: key clicks know no letters outside ASCII.
        line->insert(text);
    }

    // To the reinitialize page, authenticated.
    void authenticate()
    {
        // Leaves the introduction page, fills in the right name and password, then passes
        // authentication onto the reinitialize page.
        wizard->next();
        typeIn("userNameLineEdit", QStringLiteral("ada"));
        typeIn("currentPasswordLineEdit", QString::fromLatin1(CurrentPassword));
        wizard->next();
    }

    // The confirmation field is filled in only when it is enabled. For the weak passwords in the
    // tables it is disabled, so their confirmation stays empty.
    void choose(const QString& password, const QString& confirmation)
    {
        typeIn("newPasswordLineEdit", password);
        if (edit<QLineEdit>("confirmNewPasswordLineEdit")->isEnabled())
            typeIn("confirmNewPasswordLineEdit", confirmation);
    }
};

// Looks up a key in the installed catalog under the given context.
QString Tr(const char* context, const char* key)
{
    return QCoreApplication::translate(context, key);
}

} // namespace

// Qt Test fixture. Every test function builds its own Session.
class ResetPasswordTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. It loads and installs the English catalog, and the run stops if
    // the load fails.
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
    }

    // stored is the encoding held by the registry, and warning is the expected key, where empty
    // means authentication passes. The rows show that the name is checked first and compared
    // exactly, so case and a trailing blank both fail. A stored encoding cut to 63 characters, or
    // an empty one, fails like a wrong password.
    void authenticationTestsTheNameExactlyAndThePasswordSafely_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("warning");
        const QString good = QString::fromStdString(Encode(QString::fromLatin1(CurrentPassword)));
        QTest::newRow("both empty: only the name") << good << "" << "" << "UserNameEmptyWarning";
        QTest::newRow("no password") << good << "ada" << "" << "CurrentPasswordEmptyWarning";
        QTest::newRow("another letter case") << good << "Ada" << CurrentPassword << "InvalidUserNameWarning";
        QTest::newRow("a trailing blank") << good << "ada " << CurrentPassword << "InvalidUserNameWarning";
        QTest::newRow("wrong password") << good << "ada" << "current1" << "InvalidPasswordWarning";
        QTest::newRow("stored encoding too short") << good.left(63) << "ada" << CurrentPassword
                                                   << "InvalidPasswordWarning";
        QTest::newRow("stored encoding empty") << QString() << "ada" << CurrentPassword << "InvalidPasswordWarning";
        QTest::newRow("right") << good << "ada" << CurrentPassword << "";
    }

    void authenticationTestsTheNameExactlyAndThePasswordSafely()
    {
        QFETCH(QString, stored);
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, warning);
        // The user is stored with this row's encoding.
        Session s(stored.toStdString());
        s.wizard->next();
        // Leaves text in both fields, then goes back and forward, so the page is entered a second
        // time.
        s.typeIn("userNameLineEdit", QStringLiteral("left over"));
        s.typeIn("currentPasswordLineEdit", QStringLiteral("left over"));
        s.wizard->back();
        s.wizard->next();
        // Entering the page clears both fields.
        QVERIFY(s.edit<QLineEdit>("userNameLineEdit")->text().isEmpty());
        QVERIFY(s.edit<QLineEdit>("currentPasswordLineEdit")->text().isEmpty());

        s.typeIn("userNameLineEdit", userName);
        s.typeIn("currentPasswordLineEdit", password);
        // Exactly one box is expected on failure and none on success.
        s.expectWarnings(warning.isEmpty() ? 0 : 1);
        s.wizard->next();
        // Any entry in unexpected() fails the test, and the entries are printed one per line.
        QVERIFY2(s.driver.unexpected().isEmpty(), qPrintable(s.driver.unexpected().join('\n')));
        if (warning.isEmpty()) {
            QVERIFY(s.warnings.isEmpty());
            QVERIFY(qobject_cast<ResetPasswordReinitializeWizardPage*>(s.wizard->currentPage()));
        } else {
            // Each warning shows the authenticate page's title followed by the row's warning text.
            QCOMPARE(s.warnings, QStringList{Tr("ResetPasswordAuthenticateWizardPage",
                                                 "ResetPasswordAuthenticateWizardPageTitle")
                                              + ": " + Tr("ResetPasswordAuthenticateWizardPage", qPrintable(warning))});
            // After a failed check, the wizard stays on the authenticate page.
            QVERIFY(qobject_cast<ResetPasswordAuthenticateWizardPage*>(s.wizard->currentPage()));
        }
    }

    // checked and optional hold one digit per box, in the order lowercase, uppercase, digit,
    // symbol. Under six characters the light is red. Six or more characters with the first three
    // classes, or with all four, gives green; two classes give yellow. In "ab \"' é1Ü" only a, b
    // and 1 count: nine characters, lowercase and digit, so "1010" and yellow.
    void theBoxesAndTheLightFollowTheRules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("light");
        QTest::addColumn<bool>("length");
        QTest::addColumn<QString>("checked");  // lowercase, uppercase, digit, symbol: 1 checked
        QTest::addColumn<QString>("optional"); // 1 where the box shows its optional text
        QTest::addColumn<bool>("confirmation");
        QTest::newRow("empty") << "" << "red" << false << "0000" << "0000" << false;
        QTest::newRow("five characters, every class") << "aB1!x" << "red" << false << "1111" << "1111" << false;
        QTest::newRow("six: lower, upper, digit") << "abCD12" << "green" << true << "1110" << "0001" << true;
        QTest::newRow("six: every class") << "aB1!xy" << "green" << true << "1111" << "1111" << true;
        QTest::newRow("long lower and digits") << "abcdefgh123456" << "yellow" << true << "1010" << "0000" << false;
        QTest::newRow("short lower") << "abc" << "red" << false << "1000" << "0000" << false;
        QTest::newRow("blanks, quotes and accents add nothing")
            << QString::fromUtf8("ab \"' é1Ü") << "yellow" << true << "1010" << "0000" << false;
        QTest::newRow("symbols and upper only") << "ABC~{}" << "yellow" << true << "0101" << "0000" << false;
    }

    // Authenticates, types a password into the new-password field, then checks the light, the
    // length box, the four class boxes, their labels and the confirmation field.
    void theBoxesAndTheLightFollowTheRules()
    {
        QFETCH(QString, password);
        QFETCH(QString, light);
        QFETCH(bool, length);
        QFETCH(QString, checked);
        QFETCH(QString, optional);
        QFETCH(bool, confirmation);
        Session s;
        s.authenticate();
        auto* page = qobject_cast<ResetPasswordReinitializeWizardPage*>(s.wizard->currentPage());
        QVERIFY(page);
        // Something before, so that the empty row goes through the slot too.
        s.typeIn("newPasswordLineEdit", QStringLiteral("Zz9!Zz9!"));
        s.typeIn("newPasswordLineEdit", password);

        // The page publishes the light as a resource path held in its trafficLight property.
        QCOMPARE(page->property("trafficLight").toString(), ":icons/32x32/trafficlight_" + light + ".png");
        QCOMPARE(s.edit<QCheckBox>("lengthCheckBox")->isChecked(), length);
        const char* const boxes[] = {"lowercaseCheckBox", "uppercaseCheckBox", "numberCheckBox", "symbolCheckBox"};
        const char* const required[] = {"PasswordLowercaseRequirement", "PasswordUppercaseRequirement",
                                        "PasswordNumberRequirement", "PasswordSymbolRequirement"};
        for (int index = 0; index < 4; ++index) {
            QCheckBox* box = s.edit<QCheckBox>(boxes[index]);
            QCOMPARE(box->isChecked(), checked.at(index) == QLatin1Char('1'));
            if (password.isEmpty())
                continue; // the labels keep what they showed
            // A label shows the requirement's "Optional" text wherever the row marks a 1.
            const QString key = QString::fromLatin1(required[index])
                                + (optional.at(index) == QLatin1Char('1') ? QStringLiteral("Optional") : QString());
            QCOMPARE(s.edit<QLabel>(qPrintable(QString::fromLatin1(boxes[index]) + QStringLiteral("Label")))->text(),
                     Tr("ResetPasswordReinitializeWizardPage", qPrintable(key)));
        }
        // In these rows the confirmation field is enabled only when the light is green.
        QCOMPARE(s.edit<QLineEdit>("confirmNewPasswordLineEdit")->isEnabled(), confirmation);
    }

    // Each row passes every earlier check and fails exactly one, so the warning shows the order of
    // the checks. "Current1" has eight characters with lowercase, uppercase and digit, so it
    // reaches the equality check. "ABcd12" differs from "abCD12" only in case and is still
    // refused.
    void theNewPasswordIsCheckedInOrder_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("warning");
        QTest::newRow("empty") << "" << "" << "EnterNewPasswordEmptyWarning";
        QTest::newRow("five characters") << "aB1!x" << "" << "NewPasswordFailsLengthRequirementWarning";
        QTest::newRow("two classes") << "abcdefgh123456" << "" << "NewPasswordFailsOptionalRequirementsWarning";
        QTest::newRow("equal to the current one")
            << CurrentPassword << CurrentPassword << "NewPasswordCannotEqualCurrentPasswordWarning";
        QTest::newRow("not confirmed") << "abCD12" << "" << "ConfirmNewPasswordEmptyWarning";
        QTest::newRow("confirmed in another case") << "abCD12" << "ABcd12" << "NewPasswordNotConfirmedWarning";
    }

    // After any failed check no request is sent, the wizard stays on the reinitialize page, and
    // the registry keeps the current password.
    void theNewPasswordIsCheckedInOrder()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, warning);
        Session s;
        s.authenticate();
        s.choose(password, confirmation);
        s.expectWarnings(1);
        s.wizard->next();
        QCOMPARE(s.warnings, QStringList{Tr("ResetPasswordReinitializeWizardPage",
                                             "ResetPasswordReinitializeWizardPageTitle")
                                          + ": " + Tr("ResetPasswordReinitializeWizardPage", qPrintable(warning))});
        QVERIFY(qobject_cast<ResetPasswordReinitializeWizardPage*>(s.wizard->currentPage()));
        QVERIFY(s.exchanger.requests().empty());
        QVERIFY(Matches(TheRegistry().getUserPassword(), QString::fromLatin1(CurrentPassword)));
    }

    // A successful change sends one request that carries only the user id and the new encoding,
    // reaches the confirmation page, and leaves no way back.
    void aStoredPasswordSendsOnlyTheIdAndTheEncoding()
    {
        Session s;
        s.authenticate();
        s.choose(QStringLiteral("abCD12"), QStringLiteral("abCD12"));
        // The change goes outside the bus, and is shown to the auditor.
        struct AuditedChanges
        {
            // Majors seen by the auditor, in the order the calls came.
            std::vector<int> majors;
            // The installed lambda captures this, so the destructor removes it before the object
            // goes away.
            AuditedChanges()
            {
                OffBusExchange::setAuditor([this](int major, int, const std::string&, int, int, const std::string&) {
                    majors.push_back(major);
                });
            }
            ~AuditedChanges() { OffBusExchange::setAuditor(nullptr); }
        } audited;
        // The step where the update request is sent.
        s.wizard->next();
        QVERIFY2(s.driver.unexpected().isEmpty(), qPrintable(s.driver.unexpected().join('\n')));

        QVERIFY(qobject_cast<ResetPasswordConfirmationWizardPage*>(s.wizard->currentPage()));
        QCOMPARE(s.exchanger.requests().size(), std::size_t(1));
        QCOMPARE(audited.majors, std::vector<int>{65});
        kvis::data::UpdateUserRequest sent;
        QVERIFY(sent.ParseFromString(s.exchanger.requests().front().payload));
        // The password is copied from the sent request because its salted encoding cannot be
        // predicted. Comparing the serialized forms then proves that no other field was set.
        kvis::data::UpdateUserRequest expected;
        expected.mutable_user()->set_user_id(7);
        expected.mutable_user()->mutable_user_security_descriptor()->set_password(
            sent.user().user_security_descriptor().password());
        QCOMPARE(sent.SerializeAsString(), expected.SerializeAsString());
        QVERIFY(Matches(sent.user().user_security_descriptor().password(), QStringLiteral("abCD12")));
        // The registry takes the exact encoding that was sent.
        QCOMPARE(TheRegistry().getUserPassword(), sent.user().user_security_descriptor().password());

        // Committed: no way back; Finish closes.
        QVERIFY(!s.wizard->button(QWizard::BackButton)->isVisible()
                || !s.wizard->button(QWizard::BackButton)->isEnabled());
        QVERIFY(!s.wizard->button(QWizard::CancelButton)->isVisible());
        // The summary reports length 6 and the three classes "abCD12" meets, without the symbol
        // class.
        const QString summary = s.edit<QTextEdit>("textEdit")->toPlainText();
        QVERIFY(summary.contains(
            Tr("ResetPasswordConfirmationWizardPage", "PasswordHasThisLength").arg(6)));
        const char* const classes[] = {"PasswordLowercaseRequirement", "PasswordUppercaseRequirement",
                                       "PasswordNumberRequirement"};
        for (const char* met : classes)
            QVERIFY2(summary.contains(Tr("ResetPasswordConfirmationWizardPage", met)), met);
        QVERIFY(!summary.contains(Tr("ResetPasswordConfirmationWizardPage", "PasswordSymbolRequirement")));
        // Finish accepts the dialog.
        s.wizard->button(QWizard::FinishButton)->click();
        QCOMPARE(s.wizard->result(), int(QDialog::Accepted));
    }

    // arrives false means no answer comes back. Otherwise a non-zero major or minor code refuses
    // the change.
    void aRefusedChangeIsWarnedAndRetriedWithANewSalt_data()
    {
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("minorErcode");
        QTest::addColumn<QString>("warning");
        // No readable answer: the server may hold the new password, and the
        // user must know which one to try.
        QTest::newRow("no reply") << false << 0 << 0 << "PasswordMayHaveChangedWarning";
        QTest::newRow("refused") << true << 4 << 0 << "PasswordNotChangedWarning";
        QTest::newRow("minor error") << true << 0 << 3 << "PasswordNotChangedWarning";
    }

    void aRefusedChangeIsWarnedAndRetriedWithANewSalt()
    {
        QFETCH(bool, arrives);
        QFETCH(int, majorErcode);
        QFETCH(int, minorErcode);
        QFETCH(QString, warning);
        Session s;
        // Saved so the test can show that a failed change leaves the registry as it was.
        const std::string before = TheRegistry().getUserPassword();
        // Replaces the default answer for this pair with the row's answer before the first
        // attempt.
        s.exchanger.script(65, 1, ScriptedExchanger::Answer{arrives, std::string(), majorErcode, minorErcode});
        s.authenticate();
        s.choose(QStringLiteral("abCD12!"), QStringLiteral("abCD12!"));
        s.expectWarnings(1);
        s.wizard->next();
        QCOMPARE(s.warnings, QStringList{Tr("ResetPasswordReinitializeWizardPage",
                                             "ResetPasswordReinitializeWizardPageTitle")
                                          + ": " + Tr("ResetPasswordReinitializeWizardPage", qPrintable(warning))});
        QVERIFY(qobject_cast<ResetPasswordReinitializeWizardPage*>(s.wizard->currentPage()));
        QCOMPARE(TheRegistry().getUserPassword(), before);
        // Both fields keep what was typed, so the user can try again without retyping.
        QCOMPARE(s.edit<QLineEdit>("newPasswordLineEdit")->text(), QStringLiteral("abCD12!"));
        QCOMPARE(s.edit<QLineEdit>("confirmNewPasswordLineEdit")->text(), QStringLiteral("abCD12!"));

        // The second attempt is answered with the default answer and succeeds.
        s.exchanger.script(65, 1, ScriptedExchanger::Answer{});
        s.wizard->next();
        QVERIFY(qobject_cast<ResetPasswordConfirmationWizardPage*>(s.wizard->currentPage()));
        QCOMPARE(s.exchanger.requests().size(), std::size_t(2));
        kvis::data::UpdateUserRequest first;
        kvis::data::UpdateUserRequest second;
        QVERIFY(first.ParseFromString(s.exchanger.requests().at(0).payload));
        QVERIFY(second.ParseFromString(s.exchanger.requests().at(1).payload));
        // The same password gives a different encoding on each attempt. Only the second encoding
        // ends up in the registry.
        QVERIFY(first.user().user_security_descriptor().password()
                != second.user().user_security_descriptor().password());
        QVERIFY(Matches(second.user().user_security_descriptor().password(), QStringLiteral("abCD12!")));
        QCOMPARE(TheRegistry().getUserPassword(), second.user().user_security_descriptor().password());
    }

private:
    QTranslator m_translator;
};

// Supplies main and the application object the widgets need, then runs the fixture.
QTEST_MAIN(ResetPasswordTest)
#include "resetpassword_test.moc"
