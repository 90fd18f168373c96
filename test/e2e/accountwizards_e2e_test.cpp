// The account wizards end to end: the program's bus and console log the demo
// user on to the stand-in server on 127.0.0.1, and the user changes the
// password from the console's Reset Password, as a user would.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "cryptographer.h"
#include "dbid.h"
#include "e2econsole.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "networksettingsdialog.h"
#include "registry.h"
#include "resetpasswordconfirmationwizardpage.h"
#include "resetpasswordwizard.h"
#include "seed.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"

using testing_support::ModalDriver;

namespace
{

template <class T> T* Child(QObject* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

Cryptographer& TheCryptographer()
{
    return *ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance();
}

Registry& TheRegistry()
{
    return *ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
}

} // namespace

class AccountWizardsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        MessageChannel::setTimeouts(std::chrono::milliseconds(1000), std::chrono::milliseconds(1000));
        startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        TheRegistry().clear();
        TheCryptographer().clear();
        MessageDispatcher::setSessionId(DbId::m_NullId);

        m_server = std::make_unique<standin::StandinServer>();
        standin::seed::Demo(*m_server);
        m_server->start();
        ConsoleWindowFactory::install(&m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        QVERIFY(m_factory.created);
        setNetwork();
    }

    void cleanupTestCase()
    {
        delete m_factory.created.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        ConsoleWindowFactory::install(nullptr);
        m_server.reset();
        m_settings.reset();
        MessageChannel::resetTimeouts();
    }

    void theDemoUserResetsThePasswordAndLogsOnWithIt()
    {
        QVERIFY(logOn(QStringLiteral("demo")));
        const QString newPassword = QStringLiteral("Orrelby7");

        bool confirmed = false;
        {
            ModalDriver driver;
            driver.answer<ResetPasswordWizard>([&](ResetPasswordWizard* wizard) {
                QAbstractButton* next = wizard->button(QWizard::NextButton);
                QTest::mouseClick(next, Qt::LeftButton);
                Type(Child<QLineEdit>(wizard, "userNameLineEdit"), QStringLiteral("demo"));
                Type(Child<QLineEdit>(wizard, "currentPasswordLineEdit"), QStringLiteral("demo"));
                QTest::mouseClick(next, Qt::LeftButton);
                Type(Child<QLineEdit>(wizard, "newPasswordLineEdit"), newPassword);
                Type(Child<QLineEdit>(wizard, "confirmNewPasswordLineEdit"), newPassword);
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
        QCOMPARE(stored, TheRegistry().getUserPassword());
        QVERIFY(TheCryptographer().decodePassword(TheCryptographer().hashPassword(newPassword.toStdString()), stored));

        logOff();
        QVERIFY(!logOn(QStringLiteral("demo")));
        QVERIFY(logOn(newPassword));
        logOff();
    }

private:
    void setNetwork()
    {
        ModalDriver driver;
        const int port = m_server->port();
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
    bool logOn(const QString& password)
    {
        ModalDriver driver;
        driver.answer<LogonDialog>([password](LogonDialog* dialog) {
            Type(Child<QLineEdit>(dialog, "userNameLineEdit"), QStringLiteral("demo"));
            Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), password);
            QTest::keyClick(Child<QLineEdit>(dialog, "userPasswordLineEdit"), Qt::Key_Return);
        });
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        Child<QAction>(m_factory.created, "logOnAction")->trigger();
        return m_factory.created->isLoggedOn();
    }

    void logOff()
    {
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Child<QAction>(m_factory.created, "logOffAction")->trigger();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QVERIFY(!m_factory.created->isLoggedOn());
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<standin::StandinServer> m_server;
    E2eConsoleFactory m_factory;
    std::unique_ptr<ApplicationComponent> m_component;
};

QTEST_MAIN(AccountWizardsEndToEndTest)
#include "accountwizards_e2e_test.moc"
