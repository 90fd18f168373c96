// The entry point of Quillon Client: prepares the process, hands the built-in
// resources to their services, builds the component bus and runs the event
// loop.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStyleFactory>
#include <QTemporaryFile>
#include <QTimer>
#include <QTranslator>
#include <QtGlobal>

#include <ace/Log_Msg.h>

#include "abstractapplication.h"
#include "applicationcomponent.h"
#include "metatypes.h"
#include "startup.h"

namespace {

const QString ApplicationName = QStringLiteral("QuillonClient");
const QString ApplicationVersion = QStringLiteral("1.0.0");
const QString OrganizationName = QStringLiteral("Orrelby Inc");
const QString OrganizationDomain = QStringLiteral("orrelby.com");
const QString TranslationsResourceFileName = QStringLiteral(":build/client_en.qm");
const QString TimeZoneResourceFileName = QStringLiteral(":resources/resource.tmz");
const QString DictionaryResourceFileName = QStringLiteral(":resources/resource.dic");
const QString AffixResourceFileName = QStringLiteral(":resources/resource.aff");

const char* const SIGINT_MESSAGE = "Quillon Client received SIGINT signal!";
const char* const SIGTERM_MESSAGE = "Quillon Client received SIGTERM signal!";

// SIGINT and SIGTERM travel from the handler to the event loop through this
// pipe: logging and ending the process are not safe inside a handler.
int SignalPipe[2] = {-1, -1};
// Set by the handler while a signal waits for the event loop.
volatile std::sig_atomic_t SignalPending = 0;

const char* SignalMessage(int sig)
{
    return sig == SIGINT ? SIGINT_MESSAGE : SIGTERM_MESSAGE;
}

bool OpenSignalPipe()
{
    if (SignalPipe[0] >= 0)
        return true;
    // Non-blocking, so that neither the handler nor the loop ever waits on it.
    return ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

// The loop's side of a signal: the message, then the end of the process with
// exit code 1 and no shutdown (the clock is not stopped, no log-off is sent).
void EndOnPendingSignal()
{
    unsigned char sig = 0;
    if (SignalPipe[0] < 0 || ::read(SignalPipe[0], &sig, 1) != 1)
        return;
    qCritical("%s", SignalMessage(sig));
    std::fflush(stdout);
    std::_Exit(1);
}

bool InstallSignalHandler(int sig, void (*handler)(int))
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A blocking exchange with the server goes on; the loop acts afterwards.
    action.sa_flags = SA_RESTART;
    return ::sigaction(sig, &action, nullptr) == 0;
}

} // namespace

// Installed for SIGINT and SIGTERM. Only async-signal-safe calls: the event
// loop writes the message and ends the process. A second signal while the
// first still waits (the loop is blocked, for instance in an exchange with a
// server that does not answer) ends the process at once.
void signal_handler(int sig)
{
    const int savedErrno = errno;
    if (SignalPending) {
        const char* message = SignalMessage(sig);
        (void)!::write(STDERR_FILENO, message, std::strlen(message));
        (void)!::write(STDERR_FILENO, "\n", 1);
        ::_exit(1);
    }
    SignalPending = 1;
    const unsigned char byte = static_cast<unsigned char>(sig);
    (void)!::write(SignalPipe[1], &byte, 1);
    errno = savedErrno;
}

int main(int argc, char** argv)
{
    QElapsedTimer startupTimer;
    startupTimer.start();

    // Windows that open long bodies again reuse the memory of the last.
    startup::KeepFreedMemory();
    // A write to a connection that the peer closed fails instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // SIGINT and SIGTERM end the event loop through a pipe the loop watches,
    // so that the process shuts down as it does on log-off.
    if (!OpenSignalPipe() || !InstallSignalHandler(SIGINT, signal_handler)) {
        qCritical("Cannot register signal handler for SIGINT!");
        return 1;
    }
    if (!InstallSignalHandler(SIGTERM, signal_handler)) {
        qCritical("Cannot register signal handler for SIGERR!");
        return 1;
    }

    // The application object, and the watch on the signal pipe.
    AbstractApplication* application = new AbstractApplication(argc, argv);
    QSocketNotifier* signalNotifier =
        new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, application);
    QObject::connect(signalNotifier, &QSocketNotifier::activated, application,
                     [] { EndOnPendingSignal(); });

    int exitCode = 1;
    // The catalogue and the spell checker's temporary files live until main
    // returns; the files go first.
    QTranslator translator;
    QTemporaryFile dictionaryFile;
    QTemporaryFile affixFile;
    bool prepared = false;
    try {
        // One widget style on every desktop.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // The identity comes before the event log, which is named after
        // the application, and before anything opens the settings store.
        QCoreApplication::setApplicationName(ApplicationName);
        QCoreApplication::setApplicationVersion(ApplicationVersion);
        QCoreApplication::setOrganizationName(OrganizationName);
        QCoreApplication::setOrganizationDomain(OrganizationDomain);
        // Network failures, internal checks and audit lines go to the
        // system log only.
        const QByteArray programName = QCoreApplication::applicationName().toUtf8();
        ACE_LOG_MSG->open(programName.constData(), ACE_Log_Msg::SYSLOG, nullptr);
        // Writes to a system log that is not there fail silently: say so once.
        startup::NoteUnreachableSystemLog(stderr);
        // The icon of every window.
        QApplication::setWindowIcon(QIcon(QStringLiteral(":icons/32x32/shield_key.png")));
        // The built-in resources: already registered while the program was loaded; again is harmless.
        Q_INIT_RESOURCE(client);
        // The English catalogue: without it every text shows as its key.
        if (translator.load(TranslationsResourceFileName))
            QCoreApplication::installTranslator(&translator);
        // The time-zone table.
        startup::LoadTimeZoneTable(TimeZoneResourceFileName);
        // The spell checker's dictionary and affix files.
        startup::LoadSpellChecker(DictionaryResourceFileName, AffixResourceFileName,
                                  dictionaryFile, affixFile);
        // The record types that travel in signals and item data.
        data::RegisterMetaTypes();
        prepared = true;
    } catch (...) {
        qCritical("Quillon Client uncaught exception!");
    }

    if (prepared) {
        // The bus, the clock and the view managers; then the event loop.
        try {
            new ApplicationComponent(application);
            QTimer::singleShot(0, application, [&startupTimer] {
                if (qEnvironmentVariableIntValue("QUILLON_CLIENT_STARTUP_TIMING") == 1) {
                    std::printf("Quillon Client start-up: %.3f ms\n",
                                static_cast<double>(startupTimer.nsecsElapsed()) / 1e6);
                    std::fflush(stdout);
                }
                qInfo("Quillon Client ready");
                // For tests and measurements: a plain quit once running.
                if (qEnvironmentVariableIntValue("QUILLON_CLIENT_QUIT_AFTER_START") == 1)
                    QCoreApplication::quit();
            });
            exitCode = application->exec();
            // A signal that came while the loop was finishing still ends the
            // process as a signal does.
            EndOnPendingSignal();
        } catch (...) {
            qCritical("Quillon Client uncaught exception!");
            exitCode = 1;
        }
    }

    // The application component goes with its parent and stops the clock.
    delete application;
    // A signal that came during the shutdown, when no loop was left to see
    // it, still ends the process as a signal does.
    EndOnPendingSignal();
    // The event loop's exit code, or 1 after a failed start.
    return exitCode;
}
