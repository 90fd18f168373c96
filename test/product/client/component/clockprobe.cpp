// Preloaded into the client by the start-up tests: stands between the clock
// and its timer. Each start and stop of the clock's timer is written down, one
// line each, and the timer is then started or stopped as asked. When asked, the
// clock's start throws instead, which is an exception out of the application
// component's constructor, or its stop raises a signal, which is a signal
// during the shutdown. When asked, its start also writes down the widget
// style the program installed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <dlfcn.h>

#include <QApplication>
#include <QIcon>
#include <QObject>
#include <QProxyStyle>
#include <QString>
#include <QStyle>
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

// The style the program has installed by the time its bus stands: its name,
// and whether it hands out a standard icon it made before or a new one.
void NoteStyle()
{
    const QStyle* style = QApplication::style();
    if (style == nullptr) {
        Note("style none");
        return;
    }
    const auto* proxy = qobject_cast<const QProxyStyle*>(style);
    const QString name = (proxy != nullptr ? proxy->baseStyle() : style)->name();
    const bool shared = style->standardIcon(QStyle::SP_DirIcon).cacheKey()
        == style->standardIcon(QStyle::SP_DirIcon).cacheKey();
    Note(qPrintable(QStringLiteral("style %1 icons %2").arg(name, shared ? QStringLiteral("shared") : QStringLiteral("made anew"))));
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
        if (std::getenv("QUILLON_CLOCK_PROBE_STYLE") != nullptr)
            NoteStyle();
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
