#ifndef QUILLON_TEST_SUPPORT_OPENWATCH_H
#define QUILLON_TEST_SUPPORT_OPENWATCH_H

// The files opened or read in watched folders (inotify), for checks that
// text shown by the program reads nothing outside it.
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testing_support {

class OpenWatch
{
public:
    OpenWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch() { ::close(m_fd); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watch(const QString& folder, const QString& label)
    {
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
        if (wd < 0)
            return false;
        m_labels[wd] = label;
        return true;
    }

    // "<label>/<name>" of each file opened since the last call. In /dev (a
    // folder labelled "dev") only /dev/zero counts: the toolkit opens
    // /dev/null and /dev/urandom itself now and then.
    QStringList opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + i);
                const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
                const QString entry = m_labels.value(event->wd) + QLatin1Char('/') + name;
                const bool device = m_labels.value(event->wd) == QLatin1String("dev");
                if (!names.contains(entry) && (!device || name == QLatin1String("zero")))
                    names << entry;
                i += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

private:
    int m_fd;
    QMap<int, QString> m_labels;
};

} // namespace testing_support

#endif
