#include "pixmapcachewatch.h"

#include <dlfcn.h>

#include <QPixmap>
#include <QPixmapCache>
#include <QString>

namespace {

testing_support::PixmapCacheWatch* g_watch = nullptr;

template <class Function>
Function Toolkits(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

namespace testing_support {

PixmapCacheWatch::PixmapCacheWatch() : m_outer(g_watch)
{
    g_watch = this;
}

PixmapCacheWatch::~PixmapCacheWatch()
{
    g_watch = m_outer;
}

} // namespace testing_support

// The toolkit's two inserts, seen by the watch first. A program that links
// this file calls these instead of the toolkit's, which they call in turn.
bool QPixmapCache::insert(const QString& key, const QPixmap& pixmap)
{
    using Insert = bool (*)(const QString&, const QPixmap&);
    static const Insert toolkits = Toolkits<Insert>("_ZN12QPixmapCache6insertERK7QStringRK7QPixmap");
    if (g_watch != nullptr)
        g_watch->recordNamed(key);
    return toolkits(key, pixmap);
}

QPixmapCache::Key QPixmapCache::insert(const QPixmap& pixmap)
{
    using Insert = QPixmapCache::Key (*)(const QPixmap&);
    static const Insert toolkits = Toolkits<Insert>("_ZN12QPixmapCache6insertERK7QPixmap");
    if (g_watch != nullptr)
        g_watch->recordUnnamed();
    return toolkits(pixmap);
}
