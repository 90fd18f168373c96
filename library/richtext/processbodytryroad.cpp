/*
 * Builds the setup each helper process is started with (program, arguments, a trimmed environment,
 * one shared working-folder descriptor, and CPU and data limits) and hands each request to a
 * ProcessBodyTry. start() gives the waiting spare process, when it still runs, to the new try,
 * then calls prepare() to start the next spare with the same setup. The spare is parented to the
 * application, and the road deletes it when the road goes.
 */
#include "processbodytryroad.h"

#include <fcntl.h>

#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "processbodytry.h"

bool ProcessBodyTryRoad::limitsData()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

QString ProcessBodyTryRoad::besideExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quillon-bodytry"));
}

QStringList ProcessBodyTryRoad::environment()
{
    // Only these names are copied, and only when they are set in the client's own environment; the
    // platform entry always comes first.
    static const QStringList Kept{
        QStringLiteral("HOME"),           QStringLiteral("LANG"),           QStringLiteral("LANGUAGE"),
        QStringLiteral("LC_ALL"),         QStringLiteral("LC_CTYPE"),       QStringLiteral("LC_NUMERIC"),
        QStringLiteral("LC_COLLATE"),     QStringLiteral("LC_MESSAGES"),    QStringLiteral("FONTCONFIG_FILE"),
        QStringLiteral("FONTCONFIG_PATH"), QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("XDG_CONFIG_HOME"),
        QStringLiteral("XDG_DATA_HOME"),  QStringLiteral("XDG_DATA_DIRS"),  QStringLiteral("XDG_CONFIG_DIRS"),
        QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("QT_FONT_DPI"),
        // A build under the sanitizers reads its options in every process.
        QStringLiteral("ASAN_OPTIONS"),   QStringLiteral("LSAN_OPTIONS"),   QStringLiteral("UBSAN_OPTIONS"),
    };
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    // No display is needed to lay text out, and none is opened.
    QStringList environment{QStringLiteral("QT_QPA_PLATFORM=offscreen")};
    for (const QString& name : Kept) {
        if (own.contains(name))
            environment << name + QLatin1Char('=') + own.value(name);
    }
    return environment;
}

int ProcessBodyTryRoad::workingFolder()
{
    // Made on the first call and kept for the client's life; a failure is kept as -1 and is not
    // retried.
    static const int folder = [] {
        QTemporaryDir made(QDir(QDir::tempPath()).filePath(QStringLiteral("quillon-bodytry-XXXXXX")));
        if (!made.isValid())
            return -1;
        // Open for the life of the client; the folder itself goes with
        // `made`, here.
        return ::open(QFile::encodeName(made.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }();
    return folder;
}

ProcessBodyTryRoad::ProcessBodyTryRoad()
    : ProcessBodyTryRoad(besideExecutable(), {}, Limits())
{
}

ProcessBodyTryRoad::ProcessBodyTryRoad(QString program, QStringList arguments, const Limits& limits)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
    , m_limits(limits)
{
}

ProcessBodyTryRoad::~ProcessBodyTryRoad()
{
    // A spare already deleted reads as null through the QPointer, and nothing is deleted then.
    delete m_spare.data();
}

// A copy starts its own processes.
ProcessBodyTryRoad::ProcessBodyTryRoad(const ProcessBodyTryRoad& other)
    : m_program(other.m_program)
    , m_arguments(other.m_arguments)
    , m_limits(other.m_limits)
{
}

HelperProcess::Setup ProcessBodyTryRoad::setup() const
{
    HelperProcess::Setup setup;
    setup.program = m_program;
    setup.arguments = m_arguments;
    setup.environment = environment();
    setup.workingFolder = workingFolder();
    // Limits of 0 or below are raised: at least one CPU second, and at least 1 KiB of data, so a
    // dataLimitKiB of 0 gives 1024 bytes.
    setup.cpuLimitSeconds = std::max(1, m_limits.cpuLimitSeconds);
    if (limitsData())
        setup.dataLimitBytes = std::max(1LL, m_limits.dataLimitKiB) * 1024;
    return setup;
}

std::unique_ptr<BodyTry> ProcessBodyTryRoad::start(const Request& request, const Done& done) const
{
    // The spare is taken out of the road before the try is built, so that prepare() below starts a
    // fresh one; a spare that has exited is dropped, and the try starts its own process.
    std::unique_ptr<HelperProcess> started(m_spare.data());
    m_spare = nullptr;
    if (started != nullptr && !started->running())
        started.reset();
    auto tried = std::make_unique<ProcessBodyTry>(std::move(started), setup(), m_limits, request, done);
    prepare();
    return tried;
}

void ProcessBodyTryRoad::prepare() const
{
    // A spare that still runs is kept; one that has exited is deleted and replaced.
    if (m_spare != nullptr && m_spare->running())
        return;
    delete m_spare.data();
    m_spare = new HelperProcess(QCoreApplication::instance());
    // On a failed start the road keeps no spare, and the next start() leaves the try to launch its
    // own process.
    if (!m_spare->start(setup())) {
        delete m_spare.data();
        m_spare = nullptr;
    }
}

pid_t ProcessBodyTryRoad::spareProcessId() const
{
    // 0 both when no spare was started and when its deletion has cleared the QPointer.
    return m_spare != nullptr ? m_spare->processId() : 0;
}

QString ProcessBodyTryRoad::program() const
{
    return m_program;
}

const ProcessBodyTryRoad::Limits& ProcessBodyTryRoad::limits() const
{
    return m_limits;
}
