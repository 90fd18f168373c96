#ifndef QUILLON_GUI_ABSTRACTSIDEPANETREEWIDGET_H
#define QUILLON_GUI_ABSTRACTSIDEPANETREEWIDGET_H

#include "abstractpanetreewidget.h"

class QWidget;

// Marks the side tree pane of a browser window.
class AbstractSidePaneTreeWidget : public AbstractPaneTreeWidget
{
    Q_OBJECT

public:
    explicit AbstractSidePaneTreeWidget(QWidget* parent);
    ~AbstractSidePaneTreeWidget() override;
};

#endif
