#ifndef QUILLON_TEST_SUPPORT_PIXMAPCACHEWATCH_H
#define QUILLON_TEST_SUPPORT_PIXMAPCACHEWATCH_H

#include <QStringList>

namespace testing_support {

// The pictures put in the process's pixmap cache while an object of this
// class lives: the keys of those put under a name, and how many were put
// under none. The cache keeps what it is given until it is full (10 MiB),
// so a window that puts pictures of its own there each time it is drawn
// grows the process with every window opened and closed, where the
// memory it takes would say less than the pictures counted. Only puts made
// from outside the toolkit's GUI library are seen: its widgets and styles'
// (which draw controls, arrows and icons), and the program's own.
// A program that uses it defines the cache's two inserts
// (pixmapcachewatch.cpp) over the toolkit's.
class PixmapCacheWatch
{
public:
    PixmapCacheWatch();
    ~PixmapCacheWatch();
    PixmapCacheWatch(const PixmapCacheWatch&) = delete;
    PixmapCacheWatch& operator=(const PixmapCacheWatch&) = delete;

    // Every picture put, named or not.
    int puts() const { return static_cast<int>(m_keys.size()) + m_unnamed; }
    const QStringList& keys() const { return m_keys; }

    // Called by the inserts.
    void recordNamed(const QString& key) { m_keys.append(key); }
    void recordUnnamed() { ++m_unnamed; }

private:
    PixmapCacheWatch* m_outer;
    QStringList m_keys;
    int m_unnamed = 0;
};

} // namespace testing_support

#endif
