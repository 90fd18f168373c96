// The key wizard pages end to end: the program's bus and console log the demo
// user on to the stand-in server on 127.0.0.1; the test wizard then hosts the
// revision and user pages, which ask the real dispatcher, and the test walks
// them with the keyboard as a new user would.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "e2econsole.h"
#include "cryptographer.h"
#include "dbid.h"
#include "dbtimestamp.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "networksettingsdialog.h"
#include "outofdatebar.h"
#include "registry.h"
#include "revisionhistorylistwidget.h"
#include "scopedoverride.h"
#include "silentpeers.h"
#include "scopedtimezone.h"
#include "seed.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectfolderkeyuserwizardpage.h"
#include "selectrevisionwizardpage.h"
#include "selectuserswidget.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"
#include "testkeywizard.h"

using testing_support::ModalDriver;

namespace {

// Looks up a descendant by object name; findChild searches recursively by default. A missing name
// ends the whole process through qFatal rather than failing one test, so callers never receive
// null.
template <class T>
T* Child(QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

// Collects the item texts in row order, so a QCOMPARE against a QStringList checks both the
// entries and their order; an empty list yields an empty QStringList.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Flattens a layout depth first, in the order its items were added, and descends into nested
// layouts. Items that hold neither a widget nor a layout, such as spacers, are dropped, so the
// returned indices count widgets only.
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

// A button pressed from the keyboard: focus, then the space bar.
void Press(QWidget* button)
{
    button->setFocus();
    // keyClick sends press and release; a QAbstractButton clicks on the release of Space, so this
    // emits clicked just as a keyboard user would.
    QTest::keyClick(button, Qt::Key_Space);
}

// The picker of a user page, as the keyboard reaches it.
struct Picker
{
    QRadioButton* homeGroups;
    QRadioButton* myGroups;
    QListWidget* groups;
    QPushButton* includeAll;
    QListWidget* unselected;
    QPushButton* addAll;
    QListWidget* selected;

    // Maps positions in the flattened layout of the users widget to controls. Positions 3, 5, 7
    // and 9 hold widgets not driven here; the other test uses position 7 as Add. qobject_cast
    // yields null when a position holds a widget of another type, so a reordered layout shows up
    // at the first use of that pointer.
    explicit Picker(SelectUsersWidget* widget)
    {
        const QList<QWidget*> w = WidgetsOf(widget->getLayout());
        homeGroups = qobject_cast<QRadioButton*>(w.at(0));
        myGroups = qobject_cast<QRadioButton*>(w.at(1));
        groups = qobject_cast<QListWidget*>(w.at(2));
        includeAll = qobject_cast<QPushButton*>(w.at(4));
        unselected = qobject_cast<QListWidget*>(w.at(6));
        addAll = qobject_cast<QPushButton*>(w.at(8));
        selected = qobject_cast<QListWidget*>(w.at(10));
    }
};

} // namespace

// initTestCase builds one application and one logged-on session for the whole run. Both test
// functions then open their own TestKeyWizard against it, and cleanupTestCase tears everything
// down in the reverse order.
class KeyWizardsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // If this QVERIFY fails, initTestCase returns early and QtTest skips every test function.
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        // Emplaced before anything else and reset last in cleanupTestCase, so it spans the whole
        // run.
        m_timeouts.emplace();
        // The zone table is loaded before any timestamp is formatted; the revision test converts
        // server times to local strings.
        startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // Process-wide singletons are cleared and the dispatcher's session id set to the null id
        // before the logon below.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);

        // Seeded before start, so the demo rows exist before any client request arrives; the port
        // it listens on is read in logOn.
        m_server = std::make_unique<standin::StandinServer>();
        standin::seed::Demo(*m_server);
        m_server->start();
        // Returns the first column of the first row as an int. It needs at least one row, and
        // std::stoi throws on non-numeric text.
        const auto id = [this](const std::string& sql) { return std::stoi(m_server->query(sql)[0][0]); };
        // The ids are looked up by name, so the tests do not depend on how the seed numbers its
        // rows.
        m_quarterly = id("SELECT document_id FROM documents WHERE document_name = 'Quarterly report'");
        m_reports = id("SELECT folder_id FROM folders WHERE folder_name = 'Reports'");

        // The override is installed before ApplicationComponent is built, so the console window
        // the component asks for comes from m_factory and is recorded in created, which the next
        // QVERIFY checks.
        m_factoryInUse.emplace(m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        QVERIFY(m_factory.created);
        logOn();
    }

    void cleanupTestCase()
    {
        // The console window goes first. Flushing DeferredDelete then runs any deleteLater queued
        // by its teardown while the component, factory and server still exist.
        delete m_factory.created.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Resets run in the reverse order of setup in initTestCase.
        m_component.reset();
        m_factoryInUse.reset();
        m_server.reset();
        m_settings.reset();
        m_timeouts.reset();
    }

    void theRevisionPageListsTheSeededRevisions()
    {
        // Scoped to this function, so the local strings in the list and those built for the
        // expectation below come from the same zone.
        const testing_support::ScopedTimeZone tz("Europe/Paris");
        // The revision page comes first with id 0, and the document permissions page follows; both
        // are for the seeded document.
        TestKeyWizard wizard({TestKeyWizard::Revision, TestKeyWizard::DocumentPermissions}, m_quarterly);
        wizard.show();
        // The keyboard reaches the active window only.
        wizard.activateWindow();
        // Without an active window, the key events below would not reach the focused widget.
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        auto* page = wizard.find<SelectRevisionWizardPage>();
        // The first radio button found is taken to be the current-revision choice.
        auto* current = page->findChildren<QRadioButton*>().at(0);
        auto* list = page->findChild<RevisionHistoryListWidget*>();

        // Arrow down from "Current Revision" chooses "Previous Revision".
        current->setFocus();
        // Down in an auto-exclusive radio group checks the next button, which switches the page to
        // previous revisions and shows the list.
        QTest::keyClick(current, Qt::Key_Down);
        QVERIFY(!current->isChecked());
        QVERIFY(list->isVisible());
        QStringList expected;
        // The expectation is built through the same DbTimestamp conversion the list uses, newest
        // first, so the local format is not hardcoded.
        for (const char* start : {"2026-03-02 08:15:00", "2026-02-10 14:30:00", "2026-01-05 09:00:00"})
            expected << QString::fromStdString(DbTimestamp(start).toLocalRfcString());
        QCOMPARE(Texts(list), expected);
        // The field holds the raw start string of the selected row, and the first row is selected
        // as soon as the list appears.
        QCOMPARE(wizard.field("revisionSysStart"), QVariant("2026-03-02 08:15:00"));

        // The second revision, then Return for Next.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(wizard.field("revisionSysStart"), QVariant("2026-02-10 14:30:00"));
        // Return in the list reaches the wizard's default button, Next; the page id moves to 1,
        // the permissions page, whose update field starts false.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(wizard.currentId(), 1);
        QCOMPARE(wizard.field("permissionUpdateDocument"), QVariant(false));
    }

    void theUserPagesLeaveOutWhoHoldsAKey()
    {
        // Two user pages: one for the document key and one for the folder key.
        TestKeyWizard wizard({TestKeyWizard::DocumentUser, TestKeyWizard::FolderUser}, m_quarterly, m_reports);
        wizard.show();
        auto* documentPage = wizard.find<SelectDocumentKeyUserWizardPage>();
        auto* folderPage = wizard.find<SelectFolderKeyUserWizardPage>();
        QVERIFY(!Child<OutOfDateBar>(documentPage, "holdersNotListedBar")->isVisible());
        QAbstractButton* next = wizard.button(QWizard::NextButton);

        // The same keyboard walk runs on both pages. The Return at the end of the first pass moves
        // from the document page to the folder page.
        for (const auto& [page, widget] : QList<QPair<QWizardPage*, SelectUsersWidget*>>{
                 {documentPage, documentPage->selectUsersWidget}, {folderPage, folderPage->selectUsersWidget}}) {
            QCOMPARE(wizard.currentPage(), page);
            Picker picker(widget);
            QCOMPARE(Texts(picker.groups), QStringList({"Editors", "Research"}));
            // Neither Next nor Finish is enabled until at least one user has been chosen.
            QVERIFY(!next->isEnabled() && !wizard.button(QWizard::FinishButton)->isEnabled());

            // Both home groups in: ada holds a key already and is not offered.
            picker.groups->setFocus();
            // Ctrl+A selects every group in the groups list, here both home groups.
            QTest::keyClick(picker.groups, Qt::Key_A, Qt::ControlModifier);
            Press(picker.includeAll);
            // Include All offers the members of the chosen groups, leaving out the user who
            // already holds a key.
            QCOMPARE(Texts(picker.unselected), QStringList({"Chen, Wei", "Hale, Brook"}));

            Press(picker.addAll);
            QCOMPARE(Texts(picker.selected), QStringList({"Chen, Wei", "Hale, Brook"}));

            // The own user group (ada and chen) offers nobody more: chen is
            // chosen already and ada holds a key.
            picker.myGroups->setFocus();
            // Space checks the own-groups radio button, which refills the groups list from that
            // source.
            QTest::keyClick(picker.myGroups, Qt::Key_Space);
            QCOMPARE(Texts(picker.groups), QStringList({"Reviewers"}));
            picker.groups->setFocus();
            QTest::keyClick(picker.groups, Qt::Key_A, Qt::ControlModifier);
            Press(picker.includeAll);
            // Every member of that group is either chosen already or holds a key, so nothing is
            // offered.
            QCOMPARE(Texts(picker.unselected), QStringList());
            QCOMPARE(Texts(picker.selected), QStringList({"Chen, Wei", "Hale, Brook"}));
            // The page reports complete once the selected list is non-empty.
            QVERIFY(page->isComplete());
            QTest::keyClick(picker.selected, Qt::Key_Return);
        }
        // After the loop, the wizard is still on the folder page, its last, with Finish enabled.
        QCOMPARE(wizard.currentPage(), folderPage);
        QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
    }

private:
    // Declared first among the members, so it is destroyed last if cleanupTestCase has not already
    // reset it.
    std::optional<testing_support::SilentPeers> m_timeouts;
    void logOn()
    {
        // Each answer is registered before the action that opens its dialog, because the dialog
        // runs modally inside trigger() and the driver answers it there.
        ModalDriver driver;
        const int port = m_server->port();
        driver.answer<NetworkSettingsDialog>([port](NetworkSettingsDialog* dialog) {
            Type(Child<QLineEdit>(dialog, "serverNameLineEdit"), QStringLiteral("127.0.0.1"));
            TypePort(Child<QSpinBox>(dialog, "serverPortSpinBox"), port);
            QComboBox* zones = Child<QComboBox>(dialog, "defaultTimeZoneComboBox");
            // findText returns -1 for a missing zone, and setCurrentIndex(-1) then leaves the
            // combo box empty.
            zones->setCurrentIndex(zones->findText(QStringLiteral("Europe/Paris")));
            QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
        });
        Child<QAction>(m_factory.created, "networkSettingsAction")->trigger();
        driver.answer<LogonDialog>([](LogonDialog* dialog) {
            Type(Child<QLineEdit>(dialog, "userNameLineEdit"), QStringLiteral("demo"));
            Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), QStringLiteral("demo"));
            // Return in the password field accepts the logon dialog.
            QTest::keyClick(Child<QLineEdit>(dialog, "userPasswordLineEdit"), Qt::Key_Return);
        });
        Child<QAction>(m_factory.created, "logOnAction")->trigger();
        // unexpected() lists dialogs that opened without a registered answer; joining it puts
        // their names in the failure message.
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QVERIFY(m_factory.created->isLoggedOn());
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<standin::StandinServer> m_server;
    // Declared before m_factoryInUse, so the override is destroyed before the factory it points
    // at.
    E2eConsoleFactory m_factory;
    std::optional<testing_support::ScopedOverride<ConsoleWindowFactory>> m_factoryInUse;
    std::unique_ptr<ApplicationComponent> m_component;
    int m_quarterly = 0;
    int m_reports = 0;
};

// QTEST_MAIN builds the QApplication and runs the private slots in order. The .moc include is
// needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(KeyWizardsEndToEndTest)
#include "keywizards_e2e_test.moc"
