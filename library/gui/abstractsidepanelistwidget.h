#ifndef QUILLON_GUI_ABSTRACTSIDEPANELISTWIDGET_H
#define QUILLON_GUI_ABSTRACTSIDEPANELISTWIDGET_H

#include "abstractpanelistwidget.h"

class QWidget;

// Marks the side list pane of a browser window.
class AbstractSidePaneListWidget : public AbstractPaneListWidget
{
    Q_OBJECT

public:
    explicit AbstractSidePaneListWidget(QWidget* parent);
    ~AbstractSidePaneListWidget() override;
};

#endif
