#ifndef QUILLON_RICHTEXT_PROCESSBODYTRY_H
#define QUILLON_RICHTEXT_PROCESSBODYTRY_H

#include <memory>

#include <QByteArray>
#include <QString>

#include "bodytry.h"
#include "bodytrylimits.h"
#include "bodytryroad.h"
#include "helperprocess.h"

class QTimer;

// One body tried in its own process (see ProcessBodyTryRoad). The process is
// killed and reaped when the try is deleted before it ended.
class ProcessBodyTry : public BodyTry
{
    Q_OBJECT

public:
    // Sends the request to `started` when it is given (a process started
    // ahead, which the try then owns), else to a process it starts.
    ProcessBodyTry(std::unique_ptr<HelperProcess> started, const HelperProcess::Setup& setup,
                   const BodyTryLimits& limits, const BodyTryRoad::Request& request,
                   const BodyTryRoad::Done& done);
    ~ProcessBodyTry() override;

    // What the process is sent: the protocol's lines, then the body.
    static QByteArray requestBytes(const BodyTryRoad::Request& request, int budgetRatio);
    // Whether how the process ended (its exit code, or the signal that ended
    // it) and what it said make the body safe.
    static bool judge(int exitCode, int signal, const QByteArray& output, const BodyTryLimits& limits);
    // Whether `cpuMs` is within `budgetRatio` yardsticks (none when either
    // is not above 0); the process and the client judge alike. No figure
    // overflows.
    static bool withinCpu(long long cpuMs, long long budgetRatio, long long yardstickMs);

private:
    // Sends the request to `started`, or to a process it starts.
    void run(std::unique_ptr<HelperProcess> started);
    void ended(int exitCode, int signal);
    void fail(const QString& reason);
    void finish(bool safe);

    BodyTryLimits m_limits;
    BodyTryRoad::Done m_done;
    HelperProcess::Setup m_setup;
    QByteArray m_request;
    bool m_retried = false;
    HelperProcess* m_process;
    QTimer* m_timeout;
};

#endif
