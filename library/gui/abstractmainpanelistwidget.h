#ifndef QUILLON_GUI_ABSTRACTMAINPANELISTWIDGET_H
#define QUILLON_GUI_ABSTRACTMAINPANELISTWIDGET_H

#include "abstractpanelistwidget.h"

class QWidget;

// Marks the main list pane of a browser window.
class AbstractMainPaneListWidget : public AbstractPaneListWidget
{
    Q_OBJECT

public:
    explicit AbstractMainPaneListWidget(QWidget* parent);
    ~AbstractMainPaneListWidget() override;
};

#endif
