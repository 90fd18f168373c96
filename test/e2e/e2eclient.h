#ifndef QUILLON_TEST_E2E_E2ECLIENT_H
#define QUILLON_TEST_E2E_E2ECLIENT_H

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTranslator>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <QTest>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consoleview.h"
#include "cryptographer.h"
#include "dbid.h"
#include "documentbrowserview.h"
#include "e2econsole.h"
#include "silentpeers.h"
#include "findchild.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "processbodytryroad.h"
#include "registry.h"
#include "scopedoverride.h"
#include "seed.h"
#include "spellchecker.h"
#include "standinserver.h"
#include "startup.h"
#include "unhurriedtries.h"

// What the end-to-end tests share beyond the console (e2econsole.h): the
// process set up as the program sets it up, a clean session, and a log-on
// typed as a user types it.
namespace e2e {

using testing_support::Child;

// Time-outs short enough that a silent server fails a test quickly, for a
// test that counts the waits the client asks of the kernel itself.
constexpr std::chrono::milliseconds LoweredTimeout(1000);

// Prepares the process as the program's start does: the English catalogue,
// the built-in key pair, the time-zone table and the dictionary, with the
// program's own time-outs; a wait on a connection a stand-in holds silent
// ends at once (silentpeers.h). False when the catalogue is missing.
inline bool PrepareProcess(QTranslator& catalogue)
{
    if (!catalogue.load(QStringLiteral(":build/client_en.qm")))
        return false;
    QCoreApplication::installTranslator(&catalogue);
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
    ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
    MessageChannel::resetTimeouts();
    MessageChannel::setSilentPeerProbe(&testing_support::HeldSilentByAStandin);
    startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
    startup::LoadSpellChecker(QStringLiteral(":resources/resource.dic"), QStringLiteral(":resources/resource.aff"));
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

// The program's bus and console, started as the program starts them, against
// a stand-in server with the demo data on 127.0.0.1; stopped in reverse.
class RunningClient
{
public:
    RunningClient()
        : m_server(std::make_unique<standin::StandinServer>())
    {
        ForgetSession();
        demoId = standin::seed::Demo(*m_server);
        m_server->start();
        m_triesInUse.emplace(m_tries);
        m_factoryInUse.emplace(m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        console = m_factory.created;
    }

    ~RunningClient()
    {
        delete console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        m_factoryInUse.reset();
        m_triesInUse.reset();
        m_server.reset();
    }

    RunningClient(const RunningClient&) = delete;
    RunningClient& operator=(const RunningClient&) = delete;

    standin::StandinServer& server() { return *m_server; }
    ApplicationComponent& component() { return *m_component; }

    QPointer<E2eConsole> console;
    int demoId = 0;

private:
    std::unique_ptr<standin::StandinServer> m_server;
    // The program's own helper, judged by the outcome of its try alone: a
    // chain tried on a loaded machine is shown as written all the same.
    ProcessBodyTryRoad m_tries{ProcessBodyTryRoad::besideExecutable(), {}, testing_support::UnhurriedTries()};
    std::optional<testing_support::ScopedOverride<BodyTryRoad>> m_triesInUse;
    E2eConsoleFactory m_factory;
    std::optional<testing_support::ScopedOverride<ConsoleWindowFactory>> m_factoryInUse;
    std::unique_ptr<ApplicationComponent> m_component;
};

// Logs a user of the demo data on through the console's log-on dialog (the
// demo data's password is the user's name). A test that drives modal widgets
// already passes its driver, which answers the dialog: two drivers would race
// for it.
inline bool LogOn(ConsoleView* console, int port, const QString& user = QStringLiteral("demo"),
                  testing_support::ModalDriver* running = nullptr)
{
    std::optional<testing_support::ModalDriver> own;
    if (running == nullptr)
        own.emplace();
    testing_support::ModalDriver& driver = running != nullptr ? *running : *own;
    driver.answer<LogonDialog>([port, user](LogonDialog* dialog) {
        Type(Child<QLineEdit>(dialog, "userNameLineEdit"), user);
        Type(Child<QLineEdit>(dialog, "userPasswordLineEdit"), user);
        QLineEdit* server = Child<QLineEdit>(dialog, "serverNameLineEdit");
        if (server->isVisible() || server->text().isEmpty()) {
            Type(server, QStringLiteral("127.0.0.1"));
            TypePort(Child<QSpinBox>(dialog, "serverPortSpinBox"), port);
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "okPushButton"), Qt::LeftButton);
    });
    Child<QAction>(console, "logOnAction")->trigger();
    return console->isLoggedOn() && driver.unexpected().isEmpty();
}

// Opens a new document browser from the console's action and waits until it
// is shown, at a size where both panes hold their rows.
inline DocumentBrowserView* OpenBrowser(ConsoleView* console)
{
    auto browsers = [] {
        QList<DocumentBrowserView*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* browser = qobject_cast<DocumentBrowserView*>(widget); browser && browser->isVisible())
                shown << browser;
        return shown;
    };
    const auto before = browsers();
    Child<QAction>(console, "documentBrowserAction")->trigger();
    auto after = browsers();
    // The list of top-level widgets has no order: the new one is the one
    // that was not there before.
    for (DocumentBrowserView* earlier : before)
        after.removeOne(earlier);
    if (after.size() != 1)
        qFatal("no browser opened");
    DocumentBrowserView* browser = after.first();
    browser->setGeometry(QRect(QPoint(0, 200), QSize(900, 600)));
    if (!QTest::qWaitForWindowExposed(browser))
        qFatal("the browser is not shown");
    return browser;
}

// The shown top-level windows of that class.
template <class Window>
QList<Window*> Windows()
{
    QList<Window*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window != nullptr && window->isVisible())
            windows << window;
    return windows;
}

// The one row of a list with that text; a test naming a row the list does
// not hold once stops at once.
inline QListWidgetItem* Item(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.size() != 1)
        qFatal("no single item %s", qPrintable(text));
    return found.first();
}

inline void Click(QListWidget* list, const QString& text)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(Item(list, text)).center());
}

inline void DoubleClick(QListWidget* list, const QString& text)
{
    const QPoint at = list->visualItemRect(Item(list, text)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

inline QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// The window's own action as its menus show it (the panes have theirs).
inline QAction* Named(QWidget* window, const QString& text)
{
    for (QAction* action : window->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
        if (action->text() == text)
            return action;
    qFatal("no action %s", qPrintable(text));
}

} // namespace e2e

#endif
