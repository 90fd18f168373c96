#ifndef QUILLON_TEST_SUPPORT_SHOWNTOOLTIP_H
#define QUILLON_TEST_SUPPORT_SHOWNTOOLTIP_H

// The tool tip a user sees when resting the mouse on a widget: the toolkit
// shows it (laying it out, and loading what rich text names), and the check
// reads what it shows, not its source.
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPoint>
#include <QString>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWidget>

namespace testing_support {

// The text the tool tip shows for a rest at `position` (widget coordinates);
// empty when none shows. The tip is hidden again.
inline QString ShownToolTip(QWidget* widget, const QPoint& position)
{
    QHelpEvent event(QEvent::ToolTip, position, widget->mapToGlobal(position));
    QCoreApplication::sendEvent(widget, &event);
    if (!QToolTip::isVisible())
        return QString();
    const QString tip = QToolTip::text();
    QToolTip::hideText();
    // Read as the tip's label reads it; the fragment loads nothing.
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

} // namespace testing_support

#endif
