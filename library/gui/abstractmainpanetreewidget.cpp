/*
 * Only forwards the parent to AbstractPaneTreeWidget; it adds no behavior.
 */
#include "abstractmainpanetreewidget.h"

AbstractMainPaneTreeWidget::AbstractMainPaneTreeWidget(QWidget* parent)
    : AbstractPaneTreeWidget(parent)
{
}

AbstractMainPaneTreeWidget::~AbstractMainPaneTreeWidget() = default;
