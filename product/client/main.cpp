// The entry point of Quillon Client: prepares the process, hands the built-in
// resources to their services, builds the component bus and runs the event
// loop.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QTranslator>
#include <QtGlobal>

#include <ace/Log_Msg.h>

#include "abstractapplication.h"
#include "applicationcomponent.h"
#include "bodytryroad.h"
#include "metatypes.h"
#include "privateprocess.h"
#include "startup.h"
#include "stopsignals.h"

namespace {

const QString ApplicationName = QStringLiteral("QuillonClient");
const QString ApplicationVersion = QStringLiteral("1.0.0");
const QString OrganizationName = QStringLiteral("Orrelby Inc");
const QString OrganizationDomain = QStringLiteral("orrelby.com");
const QString TranslationsResourceFileName = QStringLiteral(":build/client_en.qm");
const QString TimeZoneResourceFileName = QStringLiteral(":resources/resource.tmz");
const QString DictionaryResourceFileName = QStringLiteral(":resources/resource.dic");
const QString AffixResourceFileName = QStringLiteral(":resources/resource.aff");

} // namespace

int main(int argc, char** argv)
{
    // Before anything is read: what the client holds (a view-only body,
    // the session key) leaves it by no core file, debugger or /proc read of
    // another process of the user.
    if (!privateprocess::MakePrivate()) {
        std::fputs("Quillon Client cannot keep its memory from other processes!\n", stderr);
        return 1;
    }
    QElapsedTimer startupTimer;
    startupTimer.start();

    // Windows that open long bodies again reuse the memory of the last.
    startup::KeepFreedMemory();
    // A write to a connection that the peer closed fails instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // SIGINT and SIGTERM end the event loop through a pipe the loop watches,
    // so that the process shuts down as it does on log-off.
    if (!stopsignals::OpenPipe() || !stopsignals::Install(SIGINT)) {
        qCritical("Cannot register signal handler for SIGINT!");
        return 1;
    }
    if (!stopsignals::Install(SIGTERM)) {
        qCritical("Cannot register signal handler for SIGERR!");
        return 1;
    }

    // The application object, and the watch on the signal pipe.
    AbstractApplication* application = new AbstractApplication(argc, argv);
    stopsignals::Watch(application);

    int exitCode = 1;
    // The catalogue lives until main returns.
    QTranslator translator;
    bool prepared = false;
    try {
        // One widget style on every desktop, whose standard icons every
        // dialog shares.
        AbstractApplication::installStyle();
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
        startup::LoadSpellChecker(DictionaryResourceFileName, AffixResourceFileName);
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
                if (qEnvironmentVariableIntValue("QUILLON_CLIENT_QUIT_AFTER_START") == 1) {
                    QCoreApplication::quit();
                    return;
                }
                // The first received body a window tries waits no more than
                // the next.
                BodyTryRoad::current().prepare();
            });
            exitCode = application->exec();
            // A signal that came while the loop was finishing still ends the
            // process as a signal does.
            stopsignals::EndOnPending();
        } catch (...) {
            qCritical("Quillon Client uncaught exception!");
            exitCode = 1;
        }
    }

    // The application component goes with its parent and stops the clock.
    delete application;
    // A signal that came during the shutdown, when no loop was left to see
    // it, still ends the process as a signal does.
    stopsignals::EndOnPending();
    // The event loop's exit code, or 1 after a failed start.
    return exitCode;
}
