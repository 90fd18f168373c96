#include "processbodytry.h"

#include <cstring>

#include <QDebug>
#include <QList>
#include <QTimer>
#include <QtGlobal>

#include "helperprocess.h"

namespace {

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

QString SignalName(int signal)
{
    const char* name = ::sigabbrev_np(signal);
    return name != nullptr ? QStringLiteral("SIG") + QString::fromLatin1(name) : QString::number(signal);
}

} // namespace

ProcessBodyTry::ProcessBodyTry(std::unique_ptr<HelperProcess> started, const HelperProcess::Setup& setup,
                               const BodyTryLimits& limits, const BodyTryRoad::Request& request,
                               const BodyTryRoad::Done& done)
    : m_limits(limits)
    , m_done(done)
    , m_setup(setup)
    , m_request(requestBytes(request, limits.budgetRatio))
    , m_process(nullptr)
    , m_timeout(new QTimer(this))
{
    m_timeout->setSingleShot(true);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        m_process->kill();
        fail(QStringLiteral("gave no answer within %1 ms").arg(m_limits.timeoutMs));
    });
    run(std::move(started));
}

void ProcessBodyTry::run(std::unique_ptr<HelperProcess> started)
{
    m_process = started != nullptr ? started.release() : new HelperProcess;
    const bool running = m_process->running();
    m_process->setParent(this);
    connect(m_process, &HelperProcess::finished, this, &ProcessBodyTry::ended);
    connect(m_process, &HelperProcess::failedToStart, this,
            [this] { fail(QStringLiteral("could not be started")); });
    m_timeout->start(std::max(0, m_limits.timeoutMs));
    if (!running && !m_process->start(m_setup)) {
        // From the loop, as every other verdict: the caller has its try then.
        QMetaObject::invokeMethod(
            this, [this] { fail(QStringLiteral("could not be started")); }, Qt::QueuedConnection);
        return;
    }
    m_process->send(m_request);
}

ProcessBodyTry::~ProcessBodyTry()
{
    m_process->disconnect(this);
}

QByteArray ProcessBodyTry::requestBytes(const BodyTryRoad::Request& request, int budgetRatio)
{
    const QByteArray html = request.html.toUtf8();
    QByteArray bytes;
    bytes += "quillon-bodytry 1\n";
    bytes += "width " + QByteArray::number(request.width) + '\n';
    bytes += "editing " + QByteArray(request.editing ? "1" : "0") + '\n';
    bytes += "budget-ratio " + QByteArray::number(budgetRatio) + '\n';
    bytes += "size " + QByteArray::number(html.size()) + '\n';
    return bytes + html;
}

bool ProcessBodyTry::judge(int exitCode, int signal, const QByteArray& output,
                           const BodyTryLimits& limits)
{
    // The process's own verdict and the client's reading of its figures must
    // both hold: neither is taken on the other's word.
    const long long cpuMs = Value(output, "cpu-ms");
    const long long growthKiB = Value(output, "peak-growth-kib");
    // A body may cost no more than so many bare reads of plain text
    // measured in the same process.
    return signal == 0 && exitCode == 0 && Value(output, "laid-out") == 1 && cpuMs >= 0
        && withinCpu(cpuMs, limits.budgetRatio, Value(output, "yardstick-ms")) && growthKiB >= 0
        && growthKiB <= limits.peakGrowthKiB;
}

bool ProcessBodyTry::withinCpu(long long cpuMs, long long budgetRatio, long long yardstickMs)
{
    // Divided, so that no ratio overflows.
    return budgetRatio > 0 && yardstickMs > 0 && cpuMs / budgetRatio + (cpuMs % budgetRatio != 0 ? 1 : 0) <= yardstickMs;
}

void ProcessBodyTry::ended(int exitCode, int signal)
{
    // Ended by a signal before it read the request: stopped from outside,
    // not by the body, which is tried once more in a process of its own.
    if (signal != 0 && !m_retried && Value(m_process->output(), "request-read") != 1) {
        m_retried = true;
        qWarning().noquote() << QStringLiteral("The try of a received body was ended by %1 before it read the "
                                               "body; it is tried once more.")
                                    .arg(SignalName(signal));
        m_process->disconnect(this);
        m_process->deleteLater();
        run(nullptr);
        return;
    }
    if (judge(exitCode, signal, m_process->output(), m_limits)) {
        finish(true);
        return;
    }
    if (signal != 0)
        fail(QStringLiteral("was ended by %1").arg(SignalName(signal)));
    else if (exitCode != 0)
        fail(QStringLiteral("ended with exit code %1").arg(exitCode));
    else
        fail(QStringLiteral("found the body over its budget"));
}

void ProcessBodyTry::fail(const QString& reason)
{
    if (!m_done)
        return;
    // What the process wrote on its standard error, in case it says why.
    const QByteArray error = m_process->errorHead();
    if (error.isEmpty())
        qWarning().noquote() << QStringLiteral("The try of a received body %1.").arg(reason);
    else
        qWarning().noquote() << QStringLiteral("The try of a received body %1. It wrote:\n%2")
                                    .arg(reason, QString::fromLocal8Bit(error));
    finish(false);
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
