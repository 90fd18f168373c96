#ifndef QUILLON_GUI_PROCESSBODYTRY_H
#define QUILLON_GUI_PROCESSBODYTRY_H

#include <QByteArray>
#include <QProcess>

#include "bodytry.h"
#include "processbodytryroad.h"

class QTimer;

// One body tried in its own process (see ProcessBodyTryRoad). The process is
// killed and reaped when the try is deleted before it ended.
class ProcessBodyTry : public BodyTry
{
    Q_OBJECT

public:
    ProcessBodyTry(const QString& program, const QStringList& arguments, const ProcessBodyTryRoad::Limits& limits,
                   const BodyTryRoad::Request& request, const BodyTryRoad::Done& done);
    ~ProcessBodyTry() override;

    // What the process is sent: the protocol's lines, then the body.
    static QByteArray requestBytes(const BodyTryRoad::Request& request, int budgetMs);
    // Whether what the process said, and how it ended, make the body safe.
    static bool judge(const QByteArray& output, const ProcessBodyTryRoad::Limits& limits);

private:
    void finish(bool safe);
    void ended(int exitCode, QProcess::ExitStatus status);

    ProcessBodyTryRoad::Limits m_limits;
    BodyTryRoad::Done m_done;
    QProcess* m_process;
    QTimer* m_timeout;
    QByteArray m_output;
};

#endif
