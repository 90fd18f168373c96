// Preloaded into the client by the start-up tests: stands between the clock
// and its timer. Each start and stop of the clock's timer is written down, one
// line each, and the timer is then started or stopped as asked. When asked, the
// clock's start throws instead, which is an exception out of the application
// component's constructor, or its stop raises a signal, which is a signal
// during the shutdown.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <dlfcn.h>

#include <QObject>
#include <QTimer>

namespace {

bool IsClockTimer(const QTimer* timer)
{
    const QObject* owner = timer->parent();
    return owner != nullptr
        && std::strcmp(owner->metaObject()->className(), "ClockComponent") == 0;
}

void Note(const char* line)
{
    if (const char* path = std::getenv("QUILLON_CLOCK_PROBE_FILE")) {
        if (std::FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s\n", line);
            std::fclose(file);
        }
    }
}

template <class Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

void QTimer::start(int msec)
{
    if (IsClockTimer(this)) {
        if (std::getenv("QUILLON_CLOCK_PROBE_THROW") != nullptr)
            throw std::runtime_error("the clock cannot start");
        Note("start");
    }
    static const auto next = Next<void (*)(QTimer*, int)>("_ZN6QTimer5startEi");
    if (next != nullptr)
        next(this, msec);
}

void QTimer::stop()
{
    if (IsClockTimer(this) && isActive()) {
        Note("stop");
        // A signal that arrives while main shuts down.
        if (const char* sig = std::getenv("QUILLON_CLOCK_PROBE_SIGNAL_ON_STOP"))
            std::raise(std::atoi(sig));
    }
    static const auto next = Next<void (*)(QTimer*)>("_ZN6QTimer4stopEv");
    if (next != nullptr)
        next(this);
}
