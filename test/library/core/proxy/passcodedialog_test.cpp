// The passcode keypad: its pad and echo field, what the keys do, and how it
// ends (accepted with the digits, or rejected with no passcode).
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "modaldriver.h"
#include "openerscatalogue.h"
#include "passcodedialog.h"

using openers_testing::KeypadButton;
using openers_testing::KeypadGrid;
using openers_testing::Press;

class PasscodeDialogTest : public QObject
{
    Q_OBJECT

private:
    // Runs the keypad modally, presses `keys` on it and, when the keys leave
    // it open, closes it as its window's close button would.
    static int Run(PasscodeDialog& keypad, const QString& keys, QString* echoBeforeLastKey,
                   QString* shownBeforeLastKey)
    {
        testing_support::ModalDriver driver;
        driver.answer<PasscodeDialog>([&](PasscodeDialog* shown) {
            auto* echo = shown->findChild<QLineEdit*>();
            if (!Press(*shown, keys.left(keys.size() - 1)))
                return;
            *echoBeforeLastKey = echo->text();
            *shownBeforeLastKey = echo->displayText();
            Press(*shown, keys.right(1));
            if (shown->isVisible())
                shown->close();
        });
        const int result = keypad.exec();
        if (driver.pending() != 0 || !driver.unexpected().isEmpty())
            return -1;
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openers_testing::InstallEnglishCatalogues());
    }

    void padHasTwelveLabelledKeysUnderAMaskedEchoField()
    {
        QWidget window;
        PasscodeDialog keypad(&window);
        QCOMPARE(keypad.parentWidget(), &window);
        QCOMPARE(keypad.windowTitle(), QStringLiteral("Set Passcode"));

        // The echo field sits above the grid, both in a box inside the
        // dialog's own box.
        auto* outer = qobject_cast<QVBoxLayout*>(keypad.layout());
        QVERIFY(outer);
        QCOMPARE(outer->count(), 1);
        auto* inner = qobject_cast<QVBoxLayout*>(outer->itemAt(0)->layout());
        QVERIFY(inner);
        auto* echo = qobject_cast<QLineEdit*>(inner->itemAt(0)->widget());
        QVERIFY(echo);
        QVERIFY(KeypadGrid(keypad));
        QCOMPARE(KeypadGrid(keypad)->count(), 12);

        QVERIFY(echo->isReadOnly());
        QCOMPARE(echo->echoMode(), QLineEdit::Password);
        QCOMPARE(echo->focusPolicy(), Qt::NoFocus);
        QVERIFY(echo->alignment() & Qt::AlignHCenter);
        QVERIFY(echo->font().family() != QStringLiteral("Courier"));

        const QStringList labels{"1",      "2  ABC", "3  DEF", "4  GHI", "5  JKL",  "6  MNO",
                                 "7 PQRS", "8  TUV", "9 WXYZ", "Enter ", "0     ", "Delete"};
        for (int i = 0; i < labels.size(); ++i) {
            QPushButton* button = KeypadButton(keypad, i / 3, i % 3);
            QVERIFY2(button, qPrintable(labels[i]));
            QCOMPARE(button->text(), labels[i]);
            QCOMPARE(button->font().family(), QStringLiteral("Courier"));
            QCOMPARE(button->font().pointSize(), 12);
            QCOMPARE(button->font().weight(), QFont::Normal);
            QVERIFY(!button->font().italic());
        }
    }

    void keysBuildThePasscode_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("echoBeforeLastKey");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("passcode");

        QTest::newRow("1 2 3 Enter") << "123E" << "123" << int(QDialog::Accepted) << "123";
        QTest::newRow("every digit in turn") << "1234567890E" << "1234567890" << int(QDialog::Accepted)
                                             << "1234567890";
        QTest::newRow("the 0 key types 0 alone") << "0E" << "0" << int(QDialog::Accepted) << "0";
        QTest::newRow("Delete drops the last digit") << "789DE" << "78" << int(QDialog::Accepted) << "78";
        QTest::newRow("Delete on an empty field") << "DD45E" << "45" << int(QDialog::Accepted) << "45";
        QTest::newRow("no length limit") << QString(40, QLatin1Char('9')) + "E" << QString(40, QLatin1Char('9'))
                                         << int(QDialog::Accepted) << QString(40, QLatin1Char('9'));
        QTest::newRow("1 Delete Enter") << "1DE" << "" << int(QDialog::Rejected) << "";
        QTest::newRow("Enter at once") << "E" << "" << int(QDialog::Rejected) << "";
        QTest::newRow("digits then closed") << "12C" << "12" << int(QDialog::Rejected) << "";
    }

    void keysBuildThePasscode()
    {
        QFETCH(QString, keys);
        QFETCH(QString, echoBeforeLastKey);
        QFETCH(int, result);
        QFETCH(QString, passcode);

        QWidget window;
        PasscodeDialog keypad(&window);
        QString echoed;
        QString shown;
        // 'C' is no key: the keypad is then closed without Enter.
        QCOMPARE(Run(keypad, keys, &echoed, &shown), result);
        QCOMPARE(echoed, echoBeforeLastKey);
        QCOMPARE(keypad.getPasscode(), passcode);
        // The field masks every digit it holds.
        QCOMPARE(shown.size(), echoed.size());
        for (const QChar c : shown)
            QVERIFY(!c.isDigit());
    }

    void keyboardCannotReachTheEchoField()
    {
        QWidget window;
        PasscodeDialog keypad(&window);
        keypad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keypad));
        auto* echo = keypad.findChild<QLineEdit*>();
        QVERIFY(echo);

        // Tabbing round the pad never lands on the field.
        for (int i = 0; i < 13; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &keypad, Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != echo);
        }
        QTest::keyClicks(echo, QStringLiteral("123"));
        QTest::keyClicks(&keypad, QStringLiteral("456"));
        QCOMPARE(echo->text(), QString());

        QVERIFY(Press(keypad, QStringLiteral("7")));
        QTest::keyClick(echo, Qt::Key_Backspace);
        QCOMPARE(echo->text(), QStringLiteral("7"));
        keypad.close();
    }

    void escapeRejectsAndKeepsNoPasscode()
    {
        QWidget window;
        PasscodeDialog keypad(&window);
        testing_support::ModalDriver driver;
        driver.answer<PasscodeDialog>([](PasscodeDialog* shown) {
            Press(*shown, QStringLiteral("42"));
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        QCOMPARE(keypad.exec(), int(QDialog::Rejected));
        QCOMPARE(driver.unexpected(), QStringList());
        QCOMPARE(keypad.getPasscode(), QString());
    }

    void setPasscodeTrimsAndLeavesTheFieldAlone()
    {
        QWidget window;
        PasscodeDialog keypad(&window);
        keypad.setPasscode(QStringLiteral("  42 \t"));
        QCOMPARE(keypad.getPasscode(), QStringLiteral("42"));
        QCOMPARE(keypad.findChild<QLineEdit*>()->text(), QString());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication application(argc, argv);
    PasscodeDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "passcodedialog_test.moc"
