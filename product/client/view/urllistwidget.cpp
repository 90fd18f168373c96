#include "urllistwidget.h"

#include <QListWidgetItem>

UrlListWidget::UrlListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setSortingEnabled(true);
    setAcceptDrops(false);
}

UrlListWidget::~UrlListWidget() = default;

void UrlListWidget::addUrl(Url url)
{
    // The stored text, so that the link is found and hashed as stored.
    const QString text = url.text();
    if (!findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    QListWidgetItem* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    item->setData(Qt::StatusTipRole, url.getDescription());
    addItem(item);
}
