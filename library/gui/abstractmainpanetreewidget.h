#ifndef QUILLON_GUI_ABSTRACTMAINPANETREEWIDGET_H
#define QUILLON_GUI_ABSTRACTMAINPANETREEWIDGET_H

#include "abstractpanetreewidget.h"

class QWidget;

// Marks the main tree pane of a browser window.
class AbstractMainPaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT

public:
    explicit AbstractMainPaneTreeWidget(QWidget* parent);
    ~AbstractMainPaneTreeWidget() override;
};

#endif
