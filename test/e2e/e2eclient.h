#ifndef QUILLON_TEST_E2E_E2ECLIENT_H
#define QUILLON_TEST_E2E_E2ECLIENT_H

#include <chrono>
#include <cstdlib>

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryFile>
#include <QTranslator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTest>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "consoleview.h"
#include "consolewindowfactory.h"
#include "cryptographer.h"
#include "dbid.h"
#include "findchild.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "registry.h"
#include "spellchecker.h"
#include "startup.h"

// What the end-to-end tests of the editor windows share: the program's
// console with quitting only counted, and a log-on typed as a user types it.
namespace e2e {

class Console : public ConsoleView
{
public:
    explicit Console(QWidget* parent) : ConsoleView(parent) {}
    int quits = 0;

protected:
    void quitApplication() override { ++quits; }
};

class ConsoleFactory : public ConsoleWindowFactory
{
public:
    AbstractViewWindow* create(QWidget* parent) const override
    {
        Console* console = new Console(parent);
        created = console;
        return console;
    }

    mutable QPointer<Console> created;
};

using testing_support::Child;

// Time-outs short enough that a silent server fails a test quickly.
constexpr std::chrono::milliseconds LoweredTimeout(1000);

// Prepares the process as the program's start does: the English catalogue,
// the built-in key pair, the time-zone table and the dictionary files, with
// the lowered time-outs. False when the catalogue is missing.
inline bool PrepareProcess(QTranslator& catalogue, QTemporaryFile& dictionaryFile,
                           QTemporaryFile& affixFile)
{
    if (!catalogue.load(QStringLiteral(":build/client_en.qm")))
        return false;
    QCoreApplication::installTranslator(&catalogue);
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
    ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
    MessageChannel::setTimeouts(LoweredTimeout, LoweredTimeout);
    startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
    startup::LoadSpellChecker(QStringLiteral(":resources/resource.dic"),
                              QStringLiteral(":resources/resource.aff"), dictionaryFile, affixFile);
    return true;
}

// Forgets what an earlier test left: the user, the session key and id, and
// the words added to the spell checker.
inline void ForgetSession()
{
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
    ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
    ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance()->reset();
    MessageDispatcher::setSessionId(DbId::m_NullId);
}

inline void Type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Logs the demo user on through the console's log-on dialog.
inline bool LogOn(ConsoleView* console, int port)
{
    testing_support::ModalDriver driver;
    driver.answer<LogonDialog>([port](LogonDialog* dialog) {
        Type(Child<QLineEdit>(dialog, "userNameLineEdit"), QStringLiteral("demo"));
        Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), QStringLiteral("demo"));
        QLineEdit* server = Child<QLineEdit>(dialog, "serverNameLineEdit");
        if (server->isVisible() || server->text().isEmpty()) {
            Type(server, QStringLiteral("127.0.0.1"));
            QSpinBox* box = Child<QSpinBox>(dialog, "serverPortSpinBox");
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(port));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
    });
    Child<QAction>(console, "logOnAction")->trigger();
    return console->isLoggedOn() && driver.unexpected().isEmpty();
}

} // namespace e2e

#endif
