#ifndef QUILLON_BENCH_BENCHAPPLICATION_H
#define QUILLON_BENCH_BENCHAPPLICATION_H

#include <QApplication>
#include <QtGlobal>

#include "startup.h"

namespace bench {

// The widgets' application object of the benchmark program, made once on
// the offscreen platform unless another platform was asked for; it lives
// until the program ends. The process keeps freed memory as the client does.
inline void EnsureApplication()
{
    if (QApplication::instance())
        return;
    startup::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillon-bench";
    static char* argv[] = {name, nullptr};
    // Never destroyed: torn down among the other static objects at exit, the
    // application crashed the program after the figures were written.
    static QApplication* application = new QApplication(argc, argv);
    Q_UNUSED(application);
}

} // namespace bench

#endif
