/*
 * Hands the owning window through to the list pane base.
 */
#include "abstractsidepanelistwidget.h"

AbstractSidePaneListWidget::AbstractSidePaneListWidget(QWidget* parent)
    : AbstractPaneListWidget(parent)
{
}

AbstractSidePaneListWidget::~AbstractSidePaneListWidget() = default;
