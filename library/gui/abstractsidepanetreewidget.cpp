/*
 * Hands the owning window through to the tree pane base.
 */
#include "abstractsidepanetreewidget.h"

AbstractSidePaneTreeWidget::AbstractSidePaneTreeWidget(QWidget* parent)
    : AbstractPaneTreeWidget(parent)
{
}

AbstractSidePaneTreeWidget::~AbstractSidePaneTreeWidget() = default;
