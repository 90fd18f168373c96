#include "leftoverfiles.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include <QByteArray>
#include <QFile>

namespace {

// Files in progress at once: a few exports and the dictionary's two copies.
constexpr int PLACES = 16;
constexpr int PATH_BYTES = 4096;

struct Place
{
    char path[PATH_BYTES];
    // Set only once the path is whole, cleared before the place is reused,
    // so that a handler never reads half a path.
    volatile std::sig_atomic_t held;
};

Place Places[PLACES];

} // namespace

LeftoverFiles::Entry::Entry(const QString& path)
    : m_place(-1)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.isEmpty() || encoded.size() >= PATH_BYTES)
        return;
    for (int i = 0; i < PLACES; ++i) {
        if (Places[i].held)
            continue;
        std::memcpy(Places[i].path, encoded.constData(), size_t(encoded.size()) + 1);
        Places[i].held = 1;
        m_place = i;
        return;
    }
}

LeftoverFiles::Entry::~Entry()
{
    if (m_place >= 0)
        Places[m_place].held = 0;
}

bool LeftoverFiles::Entry::isHeld() const
{
    return m_place >= 0;
}

void LeftoverFiles::removeAll()
{
    for (Place& place : Places) {
        if (place.held)
            ::unlink(place.path);
    }
}
