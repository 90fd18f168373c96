#ifndef QUILLON_BENCH_RESIDENTMEMORY_H
#define QUILLON_BENCH_RESIDENTMEMORY_H

// The program's resident memory as the system counts it, in KiB: what it
// holds now (VmRSS), and its peak (VmHWM) since the last ResetPeakResident.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace bench {

inline double ProcStatusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

inline double ResidentKib()
{
    return ProcStatusKib("VmRSS:");
}

inline double PeakResidentKib()
{
    return ProcStatusKib("VmHWM:");
}

inline void ResetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace bench

#endif
