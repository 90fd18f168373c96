// The create-key wizards as a keyring runs them: an accepted wizard is shown
// again, as the user left it, until the keys of its run are all made; a
// cancelled one ends the run.
#include <QList>
#include <QMainWindow>
#include <QStatusBar>
#include <QString>
#include <QTest>

#include "createkeyconfirmationwizardpage.h"
#include "documentkey3.pb.h"
#include "failurenotice.h"
#include "folderkey3.pb.h"
#include "keyfixtures.h"
#include "keyringwizardfactory.h"
#include "modaldriver.h"
#include "scriptedexchanger.h"

using testing_support::ModalDriver;

class KeyringWizardsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(keyfixtures::InstallEnglishCatalogue()); }

    void shownUntilTheKeysAreMade_data()
    {
        QTest::addColumn<bool>("folder");
        // One letter per showing of the wizard: Accepted or Rejected.
        QTest::addColumn<QString>("answers");
        // What the keyring says at each Finish: all made or not.
        QTest::addColumn<QList<bool>>("made");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("finishes");
        for (const bool folder : {false, true}) {
            const char* kind = folder ? "folder" : "document";
            QTest::addRow("%s: made at the first Finish", kind) << folder << "A" << QList<bool>{true} << true << 1;
            QTest::addRow("%s: made at the third Finish", kind)
                << folder << "AAA" << QList<bool>{false, false, true} << true << 3;
            QTest::addRow("%s: cancelled at once", kind) << folder << "R" << QList<bool>{} << false << 0;
            QTest::addRow("%s: cancelled after a Finish that made nothing", kind)
                << folder << "AR" << QList<bool>{false} << false << 1;
        }
    }

    void shownUntilTheKeysAreMade()
    {
        QFETCH(bool, folder);
        QFETCH(QString, answers);
        QFETCH(QList<bool>, made);
        QFETCH(bool, result);
        QFETCH(int, finishes);

        // The user pages' queries get no answer.
        ScriptedExchanger exchanger;
        ModalDriver driver;
        for (const QChar answer : answers) {
            if (answer == QLatin1Char('A'))
                driver.accept();
            else
                driver.reject();
        }
        int finished = 0;
        auto finish = [&made, &finished](const auto&) { return made.value(finished++, false); };
        const KeyringWizardFactory factory;
        const bool done = folder ? factory.createFolderKeys(nullptr, 9, QStringLiteral("Reports"), finish)
                                 : factory.createDocumentKeys(nullptr, 7, QStringLiteral("Welcome"), finish);

        QCOMPARE(done, result);
        QCOMPARE(finished, finishes);
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join(QLatin1Char('\n'))));
    }

    // The wizard that comes back after a Finish that failed says why itself,
    // on its last page: the keyring behind it says so only until the next
    // click there.
    void theWizardShownAgainSaysWhy()
    {
        for (const bool folder : {false, true}) {
            ScriptedExchanger exchanger;
            QMainWindow keyring;
            FailureNotice notice(keyring.statusBar());
            const QString why = FailureNotice::changeUnknownText();
            ModalDriver driver;
            driver.accept();
            QString shownAgain = QStringLiteral("not shown");
            driver.answer([&shownAgain](QWidget* wizard) {
                const auto* page = wizard->findChild<CreateKeyConfirmationWizardPage*>();
                shownAgain = page != nullptr ? page->reason() : QStringLiteral("no page");
                qobject_cast<QDialog*>(wizard)->reject();
            });
            auto finish = [&notice, &why](const auto&) {
                notice.show(why);
                return false;
            };
            const KeyringWizardFactory factory;
            if (folder)
                factory.createFolderKeys(&keyring, 9, QStringLiteral("Reports"), finish);
            else
                factory.createDocumentKeys(&keyring, 7, QStringLiteral("Welcome"), finish);
            QCOMPARE(shownAgain, why);
            QCOMPARE(driver.pending(), 0);
        }
    }
};

QTEST_MAIN(KeyringWizardsTest)
#include "keyringwizards_test.moc"
