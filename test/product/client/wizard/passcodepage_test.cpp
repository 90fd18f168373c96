// The passcode page's state machine, driven by its keypad and radio buttons;
// its queued transitions run by spinning the event loop.
#include <memory>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTranslator>

#include "modaldriver.h"
#include "selectpasscodewizardpage.h"
#include "testkeywizard.h"

namespace {

// Ten rounds of processEvents let chains of posted transitions finish. A chain longer than this
// would leave the tests reading a state that has not settled.
void Spin()
{
    // The machine posts its transitions; a few rounds settle them.
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The passcode page after a lead-in page, so that Back and Next can be tried.
struct Keypad
{
    std::unique_ptr<TestKeyWizard> wizard;
    SelectPasscodeWizardPage* page = nullptr;
    QRadioButton* none = nullptr;
    QRadioButton* passcode = nullptr;
    QLabel* status = nullptr;
    QLineEdit* line = nullptr;
    QList<QPushButton*> keys;
    // Answers the message boxes that the page opens. Each test checks that its unexpected() list
    // is empty at the end.
    testing_support::ModalDriver driver;
    QStringList warnings;

    Keypad()
    {
        // The pages are status, passcode and days, so the passcode page gets id 1 and the days
        // page id 2.
        wizard = std::make_unique<TestKeyWizard>(
            QList<TestKeyWizard::Page>{TestKeyWizard::ActiveStatus, TestKeyWizard::Passcode, TestKeyWizard::ActiveDays});
        wizard->show();
        page = wizard->find<SelectPasscodeWizardPage>();
        const auto radios = page->findChildren<QRadioButton*>();
        // The order of the radios follows child creation: the first one is "no passcode" and the
        // second one is "passcode".
        none = radios.at(0);
        passcode = radios.at(1);
        // The first QLabel child is taken as the status prompt.
        status = page->findChildren<QLabel*>().at(0);
        line = page->findChild<QLineEdit*>();
        // The keys are used by index: 0 to 8 are the digits 1 to 9, 9 is Enter, 10 is 0 and 11 is
        // Delete.
        keys = page->findChildren<QPushButton*>();
        // The machine settles on the status page first, then next() moves to the passcode page.
        Spin();
        wizard->next();
    }

    // Queues `count` warnings to be recorded and answered with OK.
    void expectWarnings(int count)
    {
        // Each queued answer handles one message box: it records "title: text" and clicks OK.
        // Boxes beyond the count are not answered here.
        for (int index = 0; index < count; ++index)
            driver.answer<QMessageBox>([this](QMessageBox* box) {
                warnings << box->windowTitle() + ": " + box->text();
                box->button(QMessageBox::Ok)->click();
            });
    }

    void press(QRadioButton* button)
    {
        // A real mouse click toggles the radio as a user would, then the event loop is spun so the
        // machine reacts.
        QTest::mouseClick(button, Qt::LeftButton);
        Spin();
    }

    // Digits, "E" for Enter and "D" for Delete.
    void type(const QString& keysToPress)
    {
        for (const QChar key : keysToPress) {
            if (key == QLatin1Char('E'))
                keys.at(9)->click();
            else if (key == QLatin1Char('D'))
                keys.at(11)->click();
            else
                keys.at(key == QLatin1Char('0') ? 10 : key.digitValue() - 1)->click();
            // Spinning after each key lets every press settle before the next one.
            Spin();
        }
    }

    // Both the line and a key must be visible for the keypad to count as shown.
    bool keypadShown() const { return line->isVisible() && keys.at(0)->isVisible(); }
};

// These match the recorded form: the box title, ": ", then the message.
const QString Empty = QStringLiteral("Warning: A passcode cannot be empty.");
const QString Mismatch = QStringLiteral("Warning: The passcodes you entered do not match.");

} // namespace

class PasscodePageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
    }

    void theKeypadIsHiddenAndNextFreeAtStart()
    {
        Keypad k;
        QCOMPARE(k.wizard->currentPage(), k.page);
        QVERIFY(k.none->isChecked());
        QVERIFY(!k.keypadShown() && !k.status->isVisible());
        QCOMPARE(k.wizard->field("noPasscode"), QVariant(true));
        QCOMPARE(k.wizard->field("passcode"), QVariant(QString()));
        QCOMPARE(k.wizard->field("passcodeIsValid"), QVariant(false));
        // These texts confirm the key layout that type() relies on. The Enter label has a trailing
        // space.
        QCOMPARE(k.keys.at(0)->text(), QStringLiteral("1"));
        QCOMPARE(k.keys.at(9)->text(), QStringLiteral("Enter "));
        // With no passcode, Next goes straight to the days page and opens no box.
        k.wizard->next();
        QCOMPARE(k.wizard->currentId(), 2);
        QVERIFY(k.driver.unexpected().isEmpty());
    }

    // Each row: what is typed after choosing a passcode; the warnings seen;
    // the prompt, its colour, the line; the stored passcode and the flag.
    void transitions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("valid");
        const QString enter = "Please enter a passcode.";
        const QString reenter = "Please re-enter the passcode.";
        const QString done = "A passcode has been successfully validated and associated with the key.";
        QTest::newRow("nothing yet") << "" << QStringList() << enter << "black" << "" << "" << false;
        QTest::newRow("digits typed") << "120" << QStringList() << enter << "black" << "120" << "" << false;
        // Deletes on an empty line do nothing. Typing 1 then Delete leaves the line empty, with no
        // warning.
        QTest::newRow("delete on an empty line") << "DD1D" << QStringList() << enter << "black" << "" << "" << false;
        QTest::newRow("delete one digit") << "123D" << QStringList() << enter << "black" << "12" << "" << false;
        // Enter on an empty line warns Empty and keeps the first prompt.
        QTest::newRow("empty enter") << "E" << QStringList{Empty} << enter << "black" << "" << "" << false;
        // The first entry is stored, the line is cleared and the prompt turns red. The passcode is
        // not valid yet.
        QTest::newRow("first entry") << "4711E" << QStringList() << reenter << "red" << "" << "4711" << false;
        // A wrong re-entry warns Mismatch but keeps 4711 and the red re-entry prompt.
        QTest::newRow("mismatch keeps the first") << "4711E47E" << QStringList{Mismatch} << reenter << "red" << ""
                                                  << "4711" << false;
        // An empty re-entry counts as a mismatch, not as an empty passcode.
        QTest::newRow("empty re-entry") << "4711EE" << QStringList{Mismatch} << reenter << "red" << "" << "4711" << false;
        // After a mismatch, a correct re-entry still validates.
        QTest::newRow("right after a wrong one") << "4711E1E4711E" << QStringList{Mismatch} << done << "black"
                                                 << "4711" << "4711" << true;
        // On a match the line keeps the digits, the flag is set and the keypad hides.
        QTest::newRow("match") << "4711E4711E" << QStringList() << done << "black" << "4711" << "4711" << true;
        QTest::newRow("one digit is enough") << "5E5E" << QStringList() << done << "black" << "5" << "5" << true;
    }

    void transitions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, warnings);
        QFETCH(QString, prompt);
        QFETCH(QString, colour);
        QFETCH(QString, line);
        QFETCH(QString, stored);
        QFETCH(bool, valid);
        Keypad k;
        // The answers are queued before typing, so each box is answered as it opens.
        k.expectWarnings(warnings.size());
        k.press(k.passcode);
        QVERIFY(k.keypadShown() && k.status->isVisible());
        k.type(typed);
        QCOMPARE(k.warnings, warnings);
        QCOMPARE(k.status->text(), prompt);
        // The colour is checked as a substring of the prompt's style sheet.
        QVERIFY2(k.status->styleSheet().contains(colour), qPrintable(k.status->styleSheet()));
        QCOMPARE(k.line->text(), line);
        QCOMPARE(k.wizard->field("passcode"), QVariant(stored));
        QCOMPARE(k.wizard->field("passcodeIsValid"), QVariant(valid));
        QCOMPARE(k.wizard->field("noPasscode"), QVariant(false));
        // The keypad stays shown exactly as long as the passcode is not valid.
        QCOMPARE(k.keypadShown(), !valid);
        QVERIFY(k.driver.unexpected().isEmpty());

        // The no-passcode button clears everything, whatever the state.
        k.press(k.none);
        QVERIFY(!k.keypadShown() && !k.status->isVisible());
        QCOMPARE(k.wizard->field("passcode"), QVariant(QString()));
        QCOMPARE(k.wizard->field("passcodeIsValid"), QVariant(false));
        // And the passcode button starts over.
        k.press(k.passcode);
        // Starting again shows the first prompt with an empty line.
        QCOMPARE(k.status->text(), QStringLiteral("Please enter a passcode."));
        QCOMPARE(k.line->text(), QString());
    }

    void nextRefusesAnUnconfirmedPasscodeAndCompletesAFullReentry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("passcode");
        // Next with nothing typed warns Empty and stays on the page.
        QTest::newRow("empty first entry") << "" << QStringList{Empty} << false << "";
        // Digits without Enter warn Mismatch, and nothing is stored.
        QTest::newRow("first entry without Enter") << "12" << QStringList{Mismatch} << false << "";
        // With the first entry stored, an empty re-entry warns Empty rather than Mismatch.
        QTest::newRow("empty re-entry") << "12E" << QStringList{Empty} << false << "12";
        QTest::newRow("partial re-entry") << "12E1" << QStringList{Mismatch} << false << "12";
        // Typed in full but Enter not pressed: completed, not dropped.
        QTest::newRow("full re-entry without Enter") << "12E12" << QStringList() << true << "12";
        QTest::newRow("confirmed") << "12E12E" << QStringList() << true << "12";
    }

    void nextRefusesAnUnconfirmedPasscodeAndCompletesAFullReentry()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, warnings);
        QFETCH(bool, accepted);
        QFETCH(QString, passcode);
        Keypad k;
        k.press(k.passcode);
        k.type(typed);
        // No typed sequence here opens a box, so the answers are queued only for the boxes that
        // Next opens.
        k.expectWarnings(warnings.size());
        k.wizard->next();
        Spin();
        QCOMPARE(k.warnings, warnings);
        // Id 2 is the days page and id 1 the passcode page, where a refusal leaves the wizard.
        QCOMPARE(k.wizard->currentId(), accepted ? 2 : 1);
        QCOMPARE(k.wizard->field("passcode"), QVariant(passcode));
        QCOMPARE(k.wizard->field("passcodeIsValid"), QVariant(accepted));
        if (accepted) {
            // The page shows what the key gets.
            k.wizard->back();
            QCOMPARE(k.status->text(),
                     QStringLiteral("A passcode has been successfully validated and associated with the key."));
            QVERIFY(!k.keypadShown());
        }
        QVERIFY(k.driver.unexpected().isEmpty());
    }

    void backKeepsTheFieldsInStepWithTheMachine()
    {
        Keypad k;
        k.press(k.passcode);
        // This confirms 31 before leaving the page.
        k.type("31E31E");
        k.wizard->next();
        k.wizard->back();
        // Two steps back return to the status page, id 0. Coming forward again must keep the
        // confirmed passcode and the checked radio.
        k.wizard->back();
        QCOMPARE(k.wizard->currentId(), 0);
        k.wizard->next();
        Spin();
        QVERIFY(k.passcode->isChecked() && !k.none->isChecked());
        QCOMPARE(k.wizard->field("noPasscode"), QVariant(false));
        QCOMPARE(k.wizard->field("passcode"), QVariant("31"));
        QCOMPARE(k.wizard->field("passcodeIsValid"), QVariant(true));
        QVERIFY(!k.keypadShown());
        k.wizard->next();
        // The kept state is enough for Next to pass without a new entry or any box.
        QCOMPARE(k.wizard->currentId(), 2);
        QVERIFY(k.driver.unexpected().isEmpty());
    }

private:
    // A member, so the installed translator outlives every test.
    QTranslator m_translator;
};

QTEST_MAIN(PasscodePageTest)
#include "passcodepage_test.moc"
