/*
 * Only forwards the parent to AbstractPaneListWidget; it adds no behavior.
 */
#include "abstractmainpanelistwidget.h"

AbstractMainPaneListWidget::AbstractMainPaneListWidget(QWidget* parent)
    : AbstractPaneListWidget(parent)
{
}

AbstractMainPaneListWidget::~AbstractMainPaneListWidget() = default;
