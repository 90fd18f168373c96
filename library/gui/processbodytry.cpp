#include "processbodytry.h"

#include <sys/resource.h>

#include <QList>
#include <QProcessEnvironment>
#include <QTimer>

namespace {

// The process says no more than a few lines; anything beyond is not read.
constexpr int MaxOutput = 4096;

// The value of the line "`key` <number>" in `output`, or -1.
long long Value(const QByteArray& output, const QByteArray& key)
{
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 2 || fields[0] != key)
            continue;
        bool ok = false;
        const long long value = fields[1].toLongLong(&ok);
        return ok && value >= 0 ? value : -1;
    }
    return -1;
}

} // namespace

ProcessBodyTry::ProcessBodyTry(const QString& program, const QStringList& arguments,
                               const ProcessBodyTryRoad::Limits& limits, const BodyTryRoad::Request& request,
                               const BodyTryRoad::Done& done)
    : m_limits(limits)
    , m_done(done)
    , m_process(new QProcess(this))
    , m_timeout(new QTimer(this))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display is needed to lay text out, and none is opened.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process->setProcessEnvironment(environment);
    m_process->setStandardErrorFile(QProcess::nullDevice());
    const rlim_t cpu = static_cast<rlim_t>(std::max(1, limits.cpuLimitSeconds));
    const rlim_t data = static_cast<rlim_t>(limits.dataLimitKiB) * 1024;
    // In the child between fork and exec: system calls only. At the CPU
    // limit the system sends SIGXCPU, which ends the process, and SIGKILL a
    // second later; past the data limit its allocations fail. A killed try
    // leaves no core file.
    const bool dataLimited = ProcessBodyTryRoad::limitsData();
    m_process->setChildProcessModifier([cpu, data, dataLimited] {
        const rlimit cpuLimit{cpu, cpu + 1};
        ::setrlimit(RLIMIT_CPU, &cpuLimit);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (dataLimited) {
            const rlimit dataLimit{data, data};
            ::setrlimit(RLIMIT_DATA, &dataLimit);
        }
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, [this] {
        const QByteArray read = m_process->readAllStandardOutput();
        m_output += read.left(std::max<qsizetype>(0, MaxOutput - m_output.size()));
    });
    connect(m_process, &QProcess::finished, this, &ProcessBodyTry::ended);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finish(false);
    });
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        m_process->kill();
        finish(false);
    });
    m_timeout->start(std::max(0, limits.timeoutMs));
    m_process->start(program, arguments);
    m_process->write(requestBytes(request, limits.budgetMs));
    m_process->closeWriteChannel();
}

ProcessBodyTry::~ProcessBodyTry()
{
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        // Reaped now: a killed process ends at once.
        m_process->waitForFinished(5000);
    }
}

QByteArray ProcessBodyTry::requestBytes(const BodyTryRoad::Request& request, int budgetMs)
{
    const QByteArray html = request.html.toUtf8();
    QByteArray bytes;
    bytes += "quillon-bodytry 1\n";
    bytes += "width " + QByteArray::number(request.width) + '\n';
    bytes += "editing " + QByteArray(request.editing ? "1" : "0") + '\n';
    bytes += "budget-ms " + QByteArray::number(budgetMs) + '\n';
    bytes += "size " + QByteArray::number(html.size()) + '\n';
    return bytes + html;
}

bool ProcessBodyTry::judge(const QByteArray& output, const ProcessBodyTryRoad::Limits& limits)
{
    const long long cpuMs = Value(output, "cpu-ms");
    const long long growthKiB = Value(output, "peak-growth-kib");
    return Value(output, "laid-out") == 1 && cpuMs >= 0 && cpuMs <= limits.budgetMs && growthKiB >= 0
        && growthKiB <= limits.peakGrowthKiB;
}

void ProcessBodyTry::ended(int exitCode, QProcess::ExitStatus status)
{
    m_output += m_process->readAllStandardOutput().left(std::max<qsizetype>(0, MaxOutput - m_output.size()));
    finish(status == QProcess::NormalExit && exitCode == 0 && judge(m_output, m_limits));
}

void ProcessBodyTry::finish(bool safe)
{
    m_timeout->stop();
    if (!m_done)
        return;
    // Called once; the caller may delete this try from within.
    const BodyTryRoad::Done done = std::move(m_done);
    m_done = nullptr;
    done(safe);
}
