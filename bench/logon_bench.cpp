// The console's log-on against the stand-in server on loopback, for a user who
// keeps 1 000 words in the personal dictionary: the request (3, 1) down the
// program's own bus, the session the server component installs, the console's
// switch to the logged-on mode and the words fetched with (35, 1) and handed to
// the spell checker. Between two log-ons the console logs off as it does for
// the user (question answered, session ended, spell checker reset), untimed.
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "applicationcomponent.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "spellchecker.h"
#include "standinserver.h"
#include "startup.h"

namespace {

const int LOGON_BENCH_WORDS = 1000;
const char* const LOGON_BENCH_USER = "scrivener";
const char* const LOGON_BENCH_PASSWORD = "inkwell";
const char* const LOGON_BENCH_ZONE = "Europe/Paris";

// The program's console, except that quitting is only counted: logging off
// ends the application, and the run must go on.
class BenchConsole : public ConsoleView
{
public:
    explicit BenchConsole(QWidget* parent) : ConsoleView(parent) {}

    using ConsoleView::logOff;

    int quits = 0;

protected:
    void quitApplication() override { ++quits; }
};

class BenchConsoleFactory : public ConsoleWindowFactory
{
public:
    AbstractViewWindow* create(QWidget* parent) const override
    {
        BenchConsole* console = new BenchConsole(parent);
        created = console;
        return console;
    }

    mutable QPointer<BenchConsole> created;
};

// A made-up word per number, letters only and in no English word list, so
// that the spell checker knows it only once the log-on loaded it.
std::string StoredWord(int number)
{
    std::string word = "zqx";
    for (int i = 0; i < 3; ++i) {
        word += static_cast<char>('a' + number % 26);
        number /= 26;
    }
    return word + "ule";
}

bool Accepts(const std::string& word)
{
    Hunspell* checker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance()->getSpellChecker();
    return checker != nullptr && checker->spell(word);
}

// Answers the log-off question with Yes from inside its own event loop, as the
// user does. Anything else that turns up modal is closed and counted, so that
// the run can never hang on it.
class LogOffAnswerer
{
public:
    LogOffAnswerer()
    {
        s_previousHandler = qInstallMessageHandler(&LogOffAnswerer::Filter);
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    ~LogOffAnswerer() { qInstallMessageHandler(s_previousHandler); }
    LogOffAnswerer(const LogOffAnswerer&) = delete;
    LogOffAnswerer& operator=(const LogOffAnswerer&) = delete;

    int answered = 0;
    int unexpected = 0;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        QMessageBox* box = qobject_cast<QMessageBox*>(modal);
        QAbstractButton* yes = box != nullptr ? box->button(QMessageBox::Yes) : nullptr;
        if (yes != nullptr) {
            ++answered;
            yes->click();
            return;
        }
        ++unexpected;
        if (QDialog* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    // The offscreen platform complains each time the question is shown; one
    // line per iteration would bury the results.
    static void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(QLatin1String("does not support propagateSizeHints")))
            return;
        if (s_previousHandler != nullptr)
            s_previousHandler(type, context, message);
    }

    static QtMessageHandler s_previousHandler;
    QTimer m_timer;
};

QtMessageHandler LogOffAnswerer::s_previousHandler = nullptr;

// The program as main prepares it, offscreen, with its settings in a folder of
// its own, and the stand-in holding the user and the words: made once for the
// whole run.
class LogonBenchWorld
{
public:
    static LogonBenchWorld& Instance()
    {
        static LogonBenchWorld world;
        return world;
    }

    BenchConsole* console() const { return m_console.data(); }
    unsigned short port() const { return m_server.port(); }

    // The console's own log-off. True when the console is logged off again and
    // the server holds no session.
    bool logOff()
    {
        LogOffAnswerer answerer;
        const bool quitting = m_console->logOff();
        return quitting && answerer.answered == 1 && answerer.unexpected == 0
            && !m_console->isLoggedOn() && m_server.sessions().empty();
    }

    ~LogonBenchWorld()
    {
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        m_server.stop();
        QCoreApplication::removeTranslator(&m_catalogue);
    }

    LogonBenchWorld(const LogonBenchWorld&) = delete;
    LogonBenchWorld& operator=(const LogonBenchWorld&) = delete;

private:
    LogonBenchWorld()
    {
        bench::EnsureApplication();
        // As the program does: a peer that goes away must not end the run.
        std::signal(SIGPIPE, SIG_IGN);
        // The built-in client keys pair with the stand-in's.
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        // The console keeps its geometry and picture paths in the settings:
        // never in the user's real store.
        if (!m_settingsFolder.isValid())
            qFatal("logon bench: no temporary settings folder");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
        QCoreApplication::setOrganizationName(QStringLiteral("Orrelby Inc"));
        QCoreApplication::setApplicationName(QStringLiteral("QuillonClient"));

        if (m_catalogue.load(QStringLiteral(":build/client_en.qm")))
            QCoreApplication::installTranslator(&m_catalogue);
        startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
        startup::LoadSpellChecker(QStringLiteral(":resources/resource.dic"),
                                  QStringLiteral(":resources/resource.aff"));

        standin::UserAccount account;
        account.name = LOGON_BENCH_USER;
        account.password = LOGON_BENCH_PASSWORD;
        account.firstName = "Bench";
        account.lastName = "Scrivener";
        const int userId = m_server.addUser(account);
        for (int i = 0; i < LOGON_BENCH_WORDS; ++i)
            m_server.addDictionaryWord(userId, StoredWord(i));
        m_server.start();

        ConsoleWindowFactory::install(&m_factory);
        m_component = std::make_unique<ApplicationComponent>();
        ConsoleWindowFactory::install(nullptr);
        m_console = m_factory.created;
        if (m_console.isNull())
            qFatal("logon bench: the application component opened no console");
    }

    QTemporaryDir m_settingsFolder;
    QTranslator m_catalogue;
    standin::StandinServer m_server;
    BenchConsoleFactory m_factory;
    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<BenchConsole> m_console;
};

void BM_ConsoleLogOn(benchmark::State& state)
{
    LogonBenchWorld& world = LogonBenchWorld::Instance();
    BenchConsole* console = world.console();
    const std::string lastWord = StoredWord(LOGON_BENCH_WORDS - 1);
    if (console->isLoggedOn() || Accepts(lastWord)) {
        state.SkipWithError("the console did not start logged off");
        return;
    }
    const QString server = QStringLiteral("127.0.0.1");
    const QString user = QString::fromLatin1(LOGON_BENCH_USER);
    const QString password = QString::fromLatin1(LOGON_BENCH_PASSWORD);
    const QString zone = QString::fromLatin1(LOGON_BENCH_ZONE);
    const int port = world.port();

    for (auto _ : state) {
        const bool sent = console->logOnWithNamePassword(user, password, server, port, zone);

        state.PauseTiming();
        const bool loggedOn = sent && console->getMode() == console->getLoggedOnMode();
        const bool wordsLoaded = Accepts(lastWord) && Accepts(StoredWord(0));
        const bool loggedOff = world.logOff();
        state.ResumeTiming();

        if (!loggedOn) {
            state.SkipWithError("the console is not in the logged-on mode after the log-on");
            break;
        }
        if (!wordsLoaded) {
            state.SkipWithError("the stored words did not reach the spell checker");
            break;
        }
        if (!loggedOff || Accepts(lastWord)) {
            state.SkipWithError("the log-off did not bring the console back to its start");
            break;
        }
    }
    state.counters["words"] = LOGON_BENCH_WORDS;
}
BENCHMARK(BM_ConsoleLogOn)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
