#ifndef QUILLON_TEST_CLIENT_VIEW_SHAREDICONS_H
#define QUILLON_TEST_CLIENT_VIEW_SHAREDICONS_H

#include <QAbstractItemView>
#include <QAction>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

// The icons a window shows, in a fixed order: its own, its actions', and the
// first row's of each of its item views. Two windows of one kind that share
// their icons give the same cache keys, so closing and opening windows adds
// no new entry to the pixmap cache.
namespace sharedicons {

inline QList<qint64> IconKeys(const QWidget& window)
{
    QList<qint64> keys{window.windowIcon().cacheKey()};
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (!action->icon().isNull())
            keys.append(action->icon().cacheKey());
    }
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QModelIndex first = view->model() != nullptr ? view->model()->index(0, 0) : QModelIndex();
        const QIcon icon = first.data(Qt::DecorationRole).value<QIcon>();
        if (!icon.isNull())
            keys.append(icon.cacheKey());
    }
    return keys;
}

} // namespace sharedicons

#endif
