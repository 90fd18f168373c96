#ifndef QUILLON_CLIENT_VIEW_URLLISTWIDGET_H
#define QUILLON_CLIENT_VIEW_URLLISTWIDGET_H

#include <QListWidget>

#include "url.h"

class QWidget;

// The web links of a document, sorted by their text, each text once; an
// entry keeps the link's description in its status tip. Takes no drops: the
// dock around it does.
class UrlListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit UrlListWidget(QWidget* parent);
    ~UrlListWidget() override;

private slots:
    // A link whose text is listed already changes nothing, its description
    // included.
    void addUrl(Url url);
};

#endif
