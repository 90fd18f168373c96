// The key and account wizards end to end: the program's bus and console log
// the demo user on to the stand-in server on 127.0.0.1; the user creates keys
// from a document keyring through the real wizard and changes the password
// from the console's Reset Password, as a user would.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "createdocumentkeyconfirmationwizardpage.h"
#include "createdocumentkeywizard.h"
#include "createfolderkeywizard.h"
#include "cryptographer.h"
#include "dbid.h"
#include "failurenotice.h"
#include "documenteditorwindowfactory.h"
#include "documentkeyringview.h"
#include "documentkeysview.h"
#include "folderkeyringview.h"
#include "e2econsole.h"
#include "e2epasscodes.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "recordingfactory.h"
#include "networksettingsdialog.h"
#include "passcodedialog.h"
#include "registry.h"
#include "resetpasswordconfirmationwizardpage.h"
#include "resetpasswordwizard.h"
#include "scopedoverride.h"
#include "silentpeers.h"
#include "heldkeys.h"
#include "seed.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderkeyuserwizardpage.h"
#include "selectpasscodewizardpage.h"
#include "selectuserswidget.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"

using e2e::EnterPasscode;
using e2e::TypePasscode;
using testing_support::ModalDriver;

namespace
{

// Ends the whole run through qFatal when no child has that object name, so a renamed widget stops
// the test at once rather than leaving a null pointer for a later step.
template <class T> T* Child(QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// The process-wide instance that ACE_Singleton returns to every caller, the program's code
// included; ACE_Null_Mutex means no lock is taken.
Cryptographer& TheCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

// The same shared Registry instance the program reads; the tests compare against it and clear it
// in initTestCase.
Registry& TheRegistry()
{
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

// The first visible top-level widget of type T, or null; windows of that type that are hidden are
// skipped.
template <class T>
T* TopLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Flattens a layout depth-first into its widgets in item order, going into nested layouts and
// skipping items that are neither, such as spacers; createKeys picks widgets by their index in
// this list.
QList<QWidget*> WidgetsOf(QLayout* layout)
{
    QList<QWidget*> widgets;
    for (int index = 0; index < layout->count(); ++index) {
        if (QWidget* item = layout->itemAt(index)->widget())
            widgets << item;
        else if (QLayout* sub = layout->itemAt(index)->layout())
            widgets << WidgetsOf(sub);
    }
    return widgets;
}

// Runs a property wizard from the keyring's action: Next, the choice, Next,
// Finish.
void WalkPropertyWizard(QWidget* keyring, const char* action, const std::function<void(QWizard*)>& choose)
{
    // The answer is registered before the action fires, because the wizard runs modally inside
    // trigger() and the driver has to answer it there.
    ModalDriver driver;
    driver.answer<QWizard>([&](QWizard* wizard) {
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        // `choose` sees the wizard on the page reached by the first Next and sets what that wizard
        // is about.
        choose(wizard);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
    });
    Child<QAction>(keyring, action)->trigger();
    // The run stops if the answer was never used or the driver recorded anything unexpected.
    if (driver.pending() != 0 || !driver.unexpected().isEmpty())
        qFatal("%s ran no wizard: %s", action, qPrintable(driver.unexpected().join('\n')));
}

// Where the document editor will open: the document it is given.
using RecordingEditorFactory = e2e::RecordingFactory<DocumentEditorWindowFactory, kvis::data::Document>;

} // namespace

class AccountWizardsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loads the English catalogue from the resources and installs it, so that texts compared
        // below, such as the failure notice, come out of the catalogue.
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        // Engaged here and reset last in cleanupTestCase, so it spans the whole run.
        m_timeouts.emplace();
        startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // The singletons and the session id live for the whole process, so they are reset to a
        // known state before the first log-on.
        TheRegistry().clear();
        TheCryptographer().clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);

        // The server is seeded with the demo data and started before the component exists, so the
        // console has something to connect to.
        m_server = std::make_unique<standin::StandinServer>();
        standin::seed::Demo(*m_server);
        m_server->start();
        // The factory overrides go in before ApplicationComponent is built, so the console it
        // creates comes from m_factory and sets `created`, which is checked next.
        m_factoryInUse.emplace(m_factory);
        m_editorsInUse.emplace(m_editors);
        m_component = std::make_unique<ApplicationComponent>();
        QVERIFY(m_factory.created);
        // Points the console at the test server's port through the real network settings dialog.
        setNetwork();
    }

    void cleanupTestCase()
    {
        // The console window is deleted first and pending deferred deletions are run while the
        // component, the overrides and the server still exist; the rest is released roughly in the
        // reverse order of setup.
        delete m_factory.created.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        m_factoryInUse.reset();
        m_editorsInUse.reset();
        m_server.reset();
        m_settings.reset();
        m_timeouts.reset();
    }

    void theDemoUserCreatesKeysFromTheDocumentKeyring()
    {
        QVERIFY(logOn(QStringLiteral("demo")));
        // query returns rows of column strings; front().front() is the first column of the first
        // row.
        const std::string readMe =
            m_server->query("SELECT document_id FROM documents WHERE document_name = 'Read me'").front().front();
        // A lambda, so the count can be taken again after the wizard has run.
        const auto count = [this, &readMe] {
            return m_server->query("SELECT count(*) FROM document_keys WHERE document_key_document_id = " + readMe)
                .front()
                .front();
        };
        const std::string before = count();

        // The request the document browser sends for its Keyring action.
        kvis::data::SelectDocumentKeyRequest open;
        open.set_document_key_document_id(std::stoi(readMe));
        open.set_document_key_document_name("Read me");
        // Emitting the console's deliverRequest with the serialized request opens the keyring
        // window that is looked up next.
        emit m_factory.created->deliverRequest(36, -34, open.SerializeAsString());
        DocumentKeyringView* keyring = TopLevel<DocumentKeyringView>();
        QVERIFY(keyring);
        QTreeWidget* pane = keyring->findChild<QTreeWidget*>();
        // The number of rows before the wizard, to check that the pane shows both new keys
        // afterwards.
        const int shown = pane->topLevelItemCount();

        QString summary;
        // Creates one key per user chosen by createKeys and fills `summary` with the text of the
        // wizard's last page.
        const QStringList chosen = createKeys(keyring, summary);
        QCOMPARE(chosen.size(), 2);
        for (const QString& name : chosen)
            QVERIFY2(summary.contains(name), qPrintable(summary));

        // The stand-in stores one key per user, each behind the passcode.
        QCOMPARE(std::stoi(count()), std::stoi(before) + 2);
        QCOMPARE(pane->topLevelItemCount(), shown + 2);
        // The test expects exactly the two new keys to match the 64-character password filter.
        const auto stored = m_server->query(
            "SELECT password, permissions, active, expiration_date FROM document_keys"
            " WHERE document_key_document_id = " + readMe + " AND length(password) = 64");
        QCOMPARE(stored.size(), std::size_t(2));
        // The passcode typed in createKeys is 12, so its hash must decode each new key's stored
        // password.
        const std::string hash = TheCryptographer().hashPassword("12");
        for (const auto& row : stored) {
            QVERIFY(TheCryptographer().decodePassword(hash, row[0]));
            QCOMPARE(row[1], std::string("65"));
            QCOMPARE(row[2], std::string("1048575"));
        }

        // The owner changes one property after the other of the first key
        // through the property wizards; each is saved at once.
        const QString lastName = chosen.at(0).section(QStringLiteral(", "), 0, 0);
        // Sets hours, duration, expiry and passcode of the first chosen user's key, each saved
        // through its own wizard.
        const QDate expiry = changeProperties(keyring, chosen.at(0));
        // The revision wizard is walked with no choice made, so its default lands in the revision
        // column checked below.
        WalkPropertyWizard(keyring, "setRevisionAction", [](QWizard*) {});
        const auto changed = m_server->query(
            "SELECT k.active_from, k.active_to, k.active_region, k.session_duration, k.expiration_date, k.password,"
            " k.document_key_document_revision FROM document_keys k JOIN users u ON u.user_id = k.document_key_user_id"
            " WHERE k.document_key_document_id = " + readMe + " AND u.user_last_name = '" + lastName.toStdString() + "'");
        QCOMPARE(changed.size(), std::size_t(1));
        // Columns in order: active hours 8:00 to 17:00, a region set by the hours wizard, 3 hours
        // stored as 3 × 3600 = 10800 seconds, the expiry at midnight, passcode 34, and the
        // revision the default gave.
        QCOMPARE(changed[0][0], std::string("08:00:00"));
        QCOMPARE(changed[0][1], std::string("17:00:00"));
        QVERIFY(!changed[0][2].empty());
        QCOMPARE(changed[0][3], std::string("10800"));
        QCOMPARE(changed[0][4], expiry.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00");
        QVERIFY(TheCryptographer().decodePassword(TheCryptographer().hashPassword("34"), changed[0][5]));
        QCOMPARE(changed[0][6], std::string("9999-12-31 00:00:00"));
        // The keyring is deleted, so the next TopLevel lookup cannot find it.
        delete keyring;
        logOff();

        // The other user logs on (a seeded user's password is the name) and
        // opens the document with the passcode of the new key.
        const std::string holderHash = m_server->query(
            "SELECT user_name FROM users WHERE user_last_name = '"
            + chosen.at(1).section(QStringLiteral(", "), 0, 0).toStdString() + "'")[0][0];
        // The server keeps user names hashed, so the holder's plain name is found by hashing each
        // seeded candidate and comparing it with the stored value.
        QString holder;
        for (const char* name : {"ada", "brook", "chen"}) {
            if (TheCryptographer().hashUserName(name) == holderHash)
                holder = QString::fromLatin1(name);
        }
        QVERIFY(!holder.isEmpty());
        // Logs on as the holder, with the name used as the password, as the comment above says.
        QVERIFY(logOn(holder, holder));
        Child<QAction>(m_factory.created, "documentKeysAction")->trigger();
        DocumentKeysView* keys = TopLevel<DocumentKeysView>();
        QVERIFY(keys);
        QTreeWidget* list = keys->findChild<QTreeWidget*>();
        // Selects the row whose second column reads "Read me"; if several do, the last one stays
        // current.
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(1) == QStringLiteral("Read me"))
                list->setCurrentItem(list->topLevelItem(i));
        }
        QVERIFY(list->currentItem());
        {
            ModalDriver driver;
            // Passcode 12 still opens the document, since only the first chosen user's key was
            // changed to 34 and this holder is the second.
            driver.answer<PasscodeDialog>([](PasscodeDialog* keypad) { TypePasscode(keypad, QStringLiteral("12")); });
            Child<QAction>(keys, "openDocumentAction")->trigger();
            QCOMPARE(driver.pending(), 0);
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        }
        // The recording factory captured exactly one editor opening, for the Read me document.
        QCOMPARE(m_editors.opened.size(), std::size_t(1));
        QCOMPARE(m_editors.opened[0].document_id(), std::stoi(readMe));
        delete keys;
        logOff();
    }

    // A Finish whose key the server refuses keeps the wizard, on its last
    // page with every choice; the next Finish creates only what is missing.
    void aRefusedFinishKeepsTheWizardAndItsChoices()
    {
        QVERIFY(logOn(QStringLiteral("demo")));
        // A document nobody holds a key to yet, in this test's server.
        const std::string readMe =
            m_server->query("SELECT document_id FROM documents WHERE document_name = 'Welcome'").front().front();
        // Here count returns a number, so the checks below can do arithmetic on it.
        const auto count = [this, &readMe] {
            return std::stoi(
                m_server->query("SELECT count(*) FROM document_keys WHERE document_key_document_id = " + readMe)
                    .front()
                    .front());
        };
        const int before = count();
        kvis::data::SelectDocumentKeyRequest open;
        open.set_document_key_document_id(std::stoi(readMe));
        open.set_document_key_document_name("Welcome");
        emit m_factory.created->deliverRequest(36, -34, open.SerializeAsString());
        DocumentKeyringView* keyring = TopLevel<DocumentKeyringView>();
        QVERIFY(keyring);

        // The fault is set before the wizard runs, so the server refuses one of the keys that its
        // Finish sends.
        standin::FaultSwitches faults;
        faults.refuseNextChangeOf = 21; // the first of the new keys
        m_server->setFaults(faults);
        QString summary;
        QString summaryAgain;
        QString noticeAgain;
        bool onLastPage = false;
        int madeMeanwhile = 0;
        // The third argument answers the wizard when it shows again after the refused Finish: it
        // records whether the page holds the summary, the summary text, the keyring's failure
        // notice and the key count at that moment, then clicks Finish once more.
        const QStringList chosen = createKeys(keyring, summary, [&](QWizard* wizard) {
            onLastPage = wizard->currentPage()->findChild<QTextEdit*>() != nullptr;
            if (onLastPage)
                summaryAgain = wizard->currentPage()->findChild<QTextEdit*>()->toPlainText();
            noticeAgain = keyring->failureNotice()->text();
            madeMeanwhile = count();
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        QCOMPARE(chosen.size(), 2);
        QVERIFY(onLastPage);
        QCOMPARE(summaryAgain, summary);
        QCOMPARE(noticeAgain, QStringLiteral("The server did not create the document key."));
        // before + 1: the first Finish made one of the two keys; the refused one was missing until
        // the second Finish.
        QCOMPARE(madeMeanwhile, before + 1);
        // One key per chosen user, none twice.
        QCOMPARE(count(), before + 2);
        // The pane shows every key of a document that had none before, so its row count equals the
        // stored count.
        QCOMPARE(keyring->findChild<QTreeWidget*>()->topLevelItemCount(), before + 2);
        keyring->close();
    }

    // A key another session made meanwhile (written into the server while
    // the wizard is open) is no key an earlier Finish made: New Key sends for
    // that holder, the server's refusal keeps the wizard open with its words,
    // and the other session's key stays as it was.
    void aKeyMadeMeanwhileIsNoEarlierFinish()
    {
        QVERIFY(logOn(QStringLiteral("demo")));
        // A document of the demo user's nobody holds a key to yet.
        const auto document = m_server->query(
            "SELECT document_id, document_name FROM documents WHERE document_user_id = (SELECT document_user_id FROM"
            " documents WHERE document_name = 'Welcome') AND document_id NOT IN (SELECT document_key_document_id FROM"
            " document_keys) ORDER BY document_id LIMIT 1");
        QVERIFY(!document.empty());
        const std::string welcome = document.front().at(0);
        // The user id of Hale, who is among the holders the wizard chooses and gets a key from
        // outside the wizard.
        const int hale = std::stoi(
            m_server->query("SELECT user_id FROM users WHERE user_last_name = 'Hale'").front().front());
        kvis::data::SelectDocumentKeyRequest open;
        open.set_document_key_document_id(std::stoi(welcome));
        open.set_document_key_document_name(document.front().at(1));
        emit m_factory.created->deliverRequest(36, -34, open.SerializeAsString());
        DocumentKeyringView* keyring = TopLevel<DocumentKeyringView>();
        QVERIFY(keyring);
        // Returns the count and the lowest permissions of the keys that one holder has for this
        // document.
        const auto keysOf = [this, &welcome](const std::string& holder) {
            return m_server->query("SELECT count(*), min(permissions) FROM document_keys WHERE document_key_document_id = "
                                   + welcome + " AND document_key_user_id = " + holder)
                .front();
        };
        // Made while the wizard is open, once its holders are chosen.
        const auto madeMeanwhile = [this, &welcome, hale] {
            // The key is written straight into the server's store, as another session would have
            // made it, with permissions 1, which keysOf checks afterwards.
            standin::KeyTerms terms;
            terms.holderId = hale;
            terms.ownerId = std::stoi(
                m_server->query("SELECT document_user_id FROM documents WHERE document_id = " + welcome).front().front());
            terms.permissions = 1;
            standin::HeldKeys(m_server->store()).insertDocumentKey(std::stoi(welcome), terms);
        };
        QString summary;
        QString noticeAgain;
        // createKeys runs madeMeanwhile just before the first Finish; when the wizard shows again
        // after the refusal, the answer records the failure notice and rejects the wizard instead
        // of finishing.
        const QStringList chosen = createKeys(
            keyring, summary,
            [&](QWizard* wizard) {
                noticeAgain = keyring->failureNotice()->text();
                wizard->reject();
            },
            madeMeanwhile);
        // Hale must be chosen exactly once, or the key made meanwhile would not be in the way of
        // the Finish.
        QVERIFY2(chosen.filter(QStringLiteral("Hale")).size() == 1, qPrintable(chosen.join(", ")));
        QCOMPARE(noticeAgain, QStringLiteral("The server did not create the document key."));
        // Still one key for Hale, still with permissions 1: the wizard neither added a second key
        // nor overwrote the one made meanwhile.
        QCOMPARE(keysOf(std::to_string(hale)), (std::vector<std::string>{"1", "1"}));
        keyring->close();
    }

    void theDemoUserCreatesAndChangesFolderKeys()
    {
        QVERIFY(logOn(QStringLiteral("demo")));
        const std::string letters =
            m_server->query("SELECT folder_id FROM folders WHERE folder_name = 'Letters'").front().front();
        kvis::data::SelectFolderKeyRequest open;
        open.set_folder_key_folder_id(std::stoi(letters));
        open.set_folder_key_folder_name("Letters");
        // Emitting the console's deliverRequest with the serialized folder request opens the
        // folder keyring that is looked up next.
        emit m_factory.created->deliverRequest(39, -37, open.SerializeAsString());
        FolderKeyringView* keyring = TopLevel<FolderKeyringView>();
        QVERIFY(keyring);

        QString summary;
        const QStringList chosen = createKeys(keyring, summary);
        QCOMPARE(chosen.size(), 2);
        // As for documents, the test expects exactly the two new folder keys to match the
        // 64-character password filter, each behind passcode 12.
        const auto stored = m_server->query("SELECT password, permissions FROM folder_keys WHERE folder_key_folder_id = "
                                            + letters + " AND length(password) = 64");
        QCOMPARE(stored.size(), std::size_t(2));
        for (const auto& row : stored) {
            QVERIFY(TheCryptographer().decodePassword(TheCryptographer().hashPassword("12"), row[0]));
            QCOMPARE(row[1], std::string("65"));
        }

        const QString lastName = chosen.at(0).section(QStringLiteral(", "), 0, 0);
        // The same property changes as for the document key; folder keys have no region or
        // revision column, so the query reads fewer columns.
        const QDate expiry = changeProperties(keyring, chosen.at(0));
        const auto changed = m_server->query(
            "SELECT k.active_from, k.active_to, k.session_duration, k.expiration_date, k.password FROM folder_keys k"
            " JOIN users u ON u.user_id = k.folder_key_user_id WHERE k.folder_key_folder_id = " + letters
            + " AND u.user_last_name = '" + lastName.toStdString() + "'");
        QCOMPARE(changed.size(), std::size_t(1));
        QCOMPARE(changed[0][0], std::string("08:00:00"));
        QCOMPARE(changed[0][1], std::string("17:00:00"));
        QCOMPARE(changed[0][2], std::string("10800"));
        QCOMPARE(changed[0][3], expiry.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00");
        QVERIFY(TheCryptographer().decodePassword(TheCryptographer().hashPassword("34"), changed[0][4]));
        delete keyring;
        logOff();
    }

    // A password change the server refuses because it ended the session says
    // why in the wizard's own box, and so does the log-off after it: not
    // only that it failed.
    void aSessionTheServerEndedIsNamedInTheBoxes()
    {
        QVERIFY(logOn(QStringLiteral("demo")));
        // Reads the demo user's stored password, looked up by the hashed user name, once now and
        // again after the refused change.
        const std::string passwordOf =
            "SELECT password FROM users WHERE user_name = '" + TheCryptographer().hashUserName("demo") + "'";
        const std::string stored = m_server->query(passwordOf)[0][0];
        const QString newPassword = QStringLiteral("Orrelby8");
        // The leading space means both boxes must end with a space followed by the session-ended
        // text, not only contain it.
        const QString cause = QLatin1Char(' ') + FailureNotice::sessionEndedText();

        QString refusal;
        bool stayed = false;
        // Starts at -1, so the check below also fails when the wizard's answer never ran.
        qsizetype unanswered = -1;
        {
            ModalDriver driver;
            driver.answer<ResetPasswordWizard>([&](ResetPasswordWizard* wizard) {
                ToNewPassword(wizard, newPassword);
                // The server forgets the session before the change goes.
                m_server->query("DELETE FROM sessions");
                // The wizard's box opens inside this answer: a driver of its own.
                ModalDriver boxes;
                // The wizard's box opens while this answer is still running, so it needs a driver
                // registered inside the answer.
                boxes.answer<QMessageBox>([&refusal](QMessageBox* box) {
                    refusal = box->text();
                    box->button(QMessageBox::Ok)->click();
                });
                QTest::mouseClick(wizard->button(QWizard::CommitButton), Qt::LeftButton);
                // Any answer left unused or any unexpected modal counts against zero.
                unanswered = boxes.pending() + boxes.unexpected().size();
                // Still not on the confirmation page means the refusal kept the wizard where it
                // was.
                stayed = qobject_cast<ResetPasswordConfirmationWizardPage*>(wizard->currentPage()) == nullptr;
                wizard->reject();
            });
            Child<QAction>(m_factory.created, "resetPasswordAction")->trigger();
            QCOMPARE(driver.pending(), 0);
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        }
        QCOMPARE(unanswered, 0);
        QVERIFY(stayed);
        QVERIFY2(refusal.endsWith(cause), qPrintable(refusal));
        // The server still holds the old password, so the refused change wrote nothing.
        QCOMPARE(m_server->query(passwordOf)[0][0], stored);

        QString logOffWords;
        {
            ModalDriver driver;
            // Two box answers: the first confirms the log-off with Yes, the second records the
            // text of the box that follows and clicks Ok.
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            driver.answer<QMessageBox>([&logOffWords](QMessageBox* box) {
                logOffWords = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            Child<QAction>(m_factory.created, "logOffAction")->trigger();
            QCOMPARE(driver.pending(), 0);
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        }
        QVERIFY(!m_factory.created->isLoggedOn());
        // The log-off box names the ended session the same way as the wizard's box did.
        QVERIFY2(logOffWords.endsWith(cause), qPrintable(logOffWords));
    }

    void theDemoUserResetsThePasswordAndLogsOnWithIt()
    {
        QVERIFY(logOn(QStringLiteral("demo")));
        const QString newPassword = QStringLiteral("Orrelby7");

        // Set inside the answer, so it tells whether Commit reached the confirmation page.
        bool confirmed = false;
        {
            ModalDriver driver;
            driver.answer<ResetPasswordWizard>([&](ResetPasswordWizard* wizard) {
                ToNewPassword(wizard, newPassword);
                QTest::mouseClick(wizard->button(QWizard::CommitButton), Qt::LeftButton);
                confirmed = qobject_cast<ResetPasswordConfirmationWizardPage*>(wizard->currentPage()) != nullptr;
                QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
            });
            Child<QAction>(m_factory.created, "resetPasswordAction")->trigger();
            QCOMPARE(driver.pending(), 0);
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        }
        QVERIFY(confirmed);

        // The stand-in keeps the new encoding, and so does the Registry.
        const std::string stored = m_server->query("SELECT password FROM users WHERE user_name = '" +
                                                   TheCryptographer().hashUserName("demo") + "'")[0][0];
        // The Registry holds the same encoded password as the server, so the client and server
        // agree after the reset.
        QCOMPARE(stored, TheRegistry().getUserPassword());
        QVERIFY(TheCryptographer().decodePassword(TheCryptographer().hashPassword(newPassword.toStdString()), stored));

        logOff();
        // The old password "demo" is now refused; logOn's box answer clicks Ok on the refusal, and
        // the console stays logged off.
        QVERIFY(!logOn(QStringLiteral("demo")));
        QVERIFY(logOn(newPassword));
        logOff();
    }

private:
    // Walks the reset-password wizard as demo up to its Commit, with
    // `newPassword` typed twice.
    static void ToNewPassword(QWizard* wizard, const QString& newPassword)
    {
        // The Next button is taken once and clicked on both pages; demo's current password is
        // "demo", as logOn's calls use.
        QAbstractButton* next = wizard->button(QWizard::NextButton);
        QTest::mouseClick(next, Qt::LeftButton);
        Type(Child<QLineEdit>(wizard, "userNameLineEdit"), QStringLiteral("demo"));
        Type(Child<QLineEdit>(wizard, "currentPasswordLineEdit"), QStringLiteral("demo"));
        QTest::mouseClick(next, Qt::LeftButton);
        Type(Child<QLineEdit>(wizard, "newPasswordLineEdit"), newPassword);
        Type(Child<QLineEdit>(wizard, "confirmNewPasswordLineEdit"), newPassword);
    }

    std::optional<testing_support::SilentPeers> m_timeouts;
    // Walks the create-key wizard that the keyring's New runs: every page at
    // its defaults but the passcode, 12, and the users, every user of the
    // home groups who holds no key yet. The chosen users' names.
    // `again`, when given, answers the wizard when it opens once more after a
    // Finish whose keys were not all made.
    // `beforeFinish` runs once the wizard's choices are made, just before its
    // first Finish.
    QStringList createKeys(QWidget* keyring, QString& summary, std::function<void(QWizard*)> again = {},
                           const std::function<void()>& beforeFinish = {})
    {
        // Filled inside the answer with the names in the list of chosen users, in their row order.
        QStringList chosen;
        ModalDriver driver;
        driver.answer<QWizard>([&](QWizard* wizard) {
            QAbstractButton* next = wizard->button(QWizard::NextButton);
            // Clicks Next until the passcode page is current, so every page before it keeps its
            // defaults.
            while (!qobject_cast<SelectPasscodeWizardPage*>(wizard->currentPage()))
                QTest::mouseClick(next, Qt::LeftButton);
            EnterPasscode(wizard->currentPage(), {0, 1, 9, 0, 1, 9}); // 1, 2, Enter, twice
            // The wizard's passcodeIsValid field must be true once the passcode has been entered
            // twice, or the run stops.
            if (!wizard->field(QStringLiteral("passcodeIsValid")).toBool())
                qFatal("the passcode was not confirmed");
            QTest::mouseClick(next, Qt::LeftButton);

            SelectUsersWidget* picker = nullptr;
            // Both create-key wizards hold a SelectUsersWidget on their user page; any other
            // wizard stops the run.
            if (auto* document = qobject_cast<CreateDocumentKeyWizard*>(wizard))
                picker = document->getSelectDocumentKeyUserWizardPage()->selectUsersWidget;
            else if (auto* folder = qobject_cast<CreateFolderKeyWizard*>(wizard))
                picker = folder->getSelectFolderKeyUserWizardPage()->selectUsersWidget;
            if (!picker)
                qFatal("not a create-key wizard");
            // Indices into the flattened layout of SelectUsersWidget: 2 is the list whose items
            // are all selected, 4 and 8 the buttons marked below, and 10 the list of chosen users;
            // a change to that layout shifts them.
            const QList<QWidget*> w = WidgetsOf(picker->getLayout());
            qobject_cast<QListWidget*>(w.at(2))->selectAll();
            QTest::mouseClick(qobject_cast<QPushButton*>(w.at(4)), Qt::LeftButton); // Include All
            QTest::mouseClick(qobject_cast<QPushButton*>(w.at(8)), Qt::LeftButton); // Add All
            auto* selected = qobject_cast<QListWidget*>(w.at(10));
            for (int row = 0; row < selected->count(); ++row)
                chosen << selected->item(row)->text();
            QTest::mouseClick(next, Qt::LeftButton);
            // The page after the user page holds the summary in a QTextEdit.
            summary = wizard->currentPage()->findChild<QTextEdit*>()->toPlainText();
            if (beforeFinish)
                beforeFinish();
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        // A second answer for the same wizard type answers it when it shows again after a Finish
        // that did not make every key.
        if (again)
            driver.answer<QWizard>(again);
        Child<QAction>(keyring, "newAction")->trigger();
        // The run stops if an answer given to the driver was never used or something unexpected
        // showed up.
        if (driver.pending() != 0 || !driver.unexpected().isEmpty())
            qFatal("the create-key wizard did not run: %s", qPrintable(driver.unexpected().join('\n')));
        return chosen;
    }

    // Changes hours (8:00 to 17:00), duration (3 hours), expiration (a week
    // ahead) and passcode (34) of the key of `userName`, each through its
    // wizard; the expiration date chosen.
    QDate changeProperties(QWidget* keyring, const QString& userName)
    {
        // Makes the key row whose first column is `userName` current, so each property wizard
        // below acts on that key.
        QTreeWidget* pane = keyring->findChild<QTreeWidget*>();
        for (int row = 0; row < pane->topLevelItemCount(); ++row) {
            if (pane->topLevelItem(row)->text(0) == userName)
                pane->setCurrentItem(pane->topLevelItem(row));
        }
        // A week from today; returned so the caller can compare it with the stored expiration
        // date.
        const QDate expiry = QDate::currentDate().addDays(7);
        WalkPropertyWizard(keyring, "setActiveHoursAction", [](QWizard* wizard) {
            // The page's second radio button is clicked before the times are set; only the time
            // part of each QDateTime shows in the stored hours.
            wizard->currentPage()->findChildren<QRadioButton*>().at(1)->click();
            wizard->setField(QStringLiteral("fromTime"), QDateTime(QDate(2000, 1, 1), QTime(8, 0)));
            wizard->setField(QStringLiteral("toTime"), QDateTime(QDate(2000, 1, 1), QTime(17, 0)));
        });
        WalkPropertyWizard(keyring, "setSessionDurationAction", [](QWizard* wizard) {
            wizard->setField(QStringLiteral("restrictedDuration"), true);
            // With index 1 of the combo box, 3 gives the duration the tests read back as 10800
            // seconds, that is 3 hours.
            wizard->setField(QStringLiteral("durationSpinBox"), 3);
            wizard->setField(QStringLiteral("durationComboBox"), 1);
        });
        WalkPropertyWizard(keyring, "setExpirationDateAction", [&expiry](QWizard* wizard) {
            wizard->setField(QStringLiteral("expirationDateCalendar"), expiry);
        });
        WalkPropertyWizard(keyring, "setPasscodeAction", [](QWizard* wizard) {
            EnterPasscode(wizard->currentPage(), {2, 3, 9, 2, 3, 9}); // 3, 4, Enter, twice
        });
        return expiry;
    }

    void setNetwork()
    {
        ModalDriver driver;
        const int port = m_server->port();
        // The port is copied into the answer, which runs after this function has handed the dialog
        // to the driver.
        driver.answer<NetworkSettingsDialog>([port](NetworkSettingsDialog* dialog) {
            Type(Child<QLineEdit>(dialog, "serverNameLineEdit"), QStringLiteral("127.0.0.1"));
            TypePort(Child<QSpinBox>(dialog, "serverPortSpinBox"), port);
            QComboBox* zones = Child<QComboBox>(dialog, "defaultTimeZoneComboBox");
            zones->setCurrentIndex(zones->findText(QStringLiteral("Europe/Paris")));
            QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
        });
        Child<QAction>(m_factory.created, "networkSettingsAction")->trigger();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
    }

    // True when the console logged on; a refusal's box is answered.
    bool logOn(const QString& password, const QString& userName = QStringLiteral("demo"))
    {
        ModalDriver driver;
        driver.answer<LogonDialog>([password, userName](LogonDialog* dialog) {
            Type(Child<QLineEdit>(dialog, "userNameLineEdit"), userName);
            Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), password);
            QTest::keyClick(Child<QLineEdit>(dialog, "userPasswordLineEdit"), Qt::Key_Return);
        });
        // The second answer clicks Ok on the box a refused log-on shows; after a successful log-on
        // it stays unused.
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        Child<QAction>(m_factory.created, "logOnAction")->trigger();
        // Success is read from the console's state, not from the dialog.
        return m_factory.created->isLoggedOn();
    }

    void logOff()
    {
        ModalDriver driver;
        // Confirms the log-off question with Yes; the checks after trigger() ensure no other modal
        // appeared and the console is logged off.
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Child<QAction>(m_factory.created, "logOffAction")->trigger();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QVERIFY(!m_factory.created->isLoggedOn());
    }

    // cleanupTestCase resets these members explicitly in its own order, before their destruction
    // in reverse declaration order.
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<standin::StandinServer> m_server;
    E2eConsoleFactory m_factory;
    std::optional<testing_support::ScopedOverride<ConsoleWindowFactory>> m_factoryInUse;
    RecordingEditorFactory m_editors;
    std::optional<testing_support::ScopedOverride<DocumentEditorWindowFactory>> m_editorsInUse;
    std::unique_ptr<ApplicationComponent> m_component;
};

QTEST_MAIN(AccountWizardsEndToEndTest)
#include "accountwizards_e2e_test.moc"
