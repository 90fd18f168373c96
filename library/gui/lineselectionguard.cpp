#include "lineselectionguard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// The line a key sent to `watched` moves in: a line edit's own, or the one
// inside a spin box or an editable combo box, which hand their keys on to it
// directly.
QLineEdit* KeyLine(QObject* watched)
{
    if (auto* line = qobject_cast<QLineEdit*>(watched))
        return line;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
        return spin->findChild<QLineEdit*>();
    if (auto* combo = qobject_cast<QComboBox*>(watched))
        return combo->lineEdit();
    return nullptr;
}

} // namespace

LineSelectionGuard::LineSelectionGuard(QObject* parent) : QObject(parent) {}

void LineSelectionGuard::install(QCoreApplication* application)
{
    if (application == nullptr || application->findChild<LineSelectionGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new LineSelectionGuard(application));
}

bool LineSelectionGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (m_handing || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        QLineEdit* line = KeyLine(watched);
        return line != nullptr && selectByKeyboard(*line, *static_cast<QKeyEvent*>(event));
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* line = qobject_cast<QLineEdit*>(watched);
        if (line == nullptr || mouse->button() != Qt::LeftButton)
            return false;
        // As the toolkit judges it: where the line drags its text, a press
        // inside the selection may start a drag, and a release without one
        // clears the selection (unless the press changed it: a triple click).
        const int at = line->cursorPositionAt(mouse->position().toPoint());
        const bool inside = line->dragEnabled() && line->echoMode() == QLineEdit::Normal && line->hasSelectedText()
            && !(mouse->modifiers() & Qt::ShiftModifier) && at >= line->selectionStart() && at < line->selectionEnd();
        m_pressedInside = inside ? line : nullptr;
        m_pressedSelection = {line->selectionStart(), line->selectionLength()};
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        auto* line = qobject_cast<QLineEdit*>(watched);
        return line != nullptr && releaseAside(*line, mouse);
    }
    default:
        return false;
    }
}

bool LineSelectionGuard::selectByKeyboard(QLineEdit& line, const QKeyEvent& event)
{
    // Forward in reading order: the arrow keys move as the text runs.
    const bool reversed = line.isRightToLeft();
    if (event.matches(QKeySequence::SelectAll)) {
        line.selectAll();
    } else if (event.matches(QKeySequence::SelectNextChar)) {
        reversed ? line.cursorBackward(true) : line.cursorForward(true);
    } else if (event.matches(QKeySequence::SelectPreviousChar)) {
        reversed ? line.cursorForward(true) : line.cursorBackward(true);
    } else if (event.matches(QKeySequence::SelectNextWord)) {
        reversed ? line.cursorWordBackward(true) : line.cursorWordForward(true);
    } else if (event.matches(QKeySequence::SelectPreviousWord)) {
        reversed ? line.cursorWordForward(true) : line.cursorWordBackward(true);
    } else if (event.matches(QKeySequence::SelectStartOfLine) || event.matches(QKeySequence::SelectStartOfBlock)
               || event.matches(QKeySequence::SelectStartOfDocument)) {
        line.home(true);
    } else if (event.matches(QKeySequence::SelectEndOfLine) || event.matches(QKeySequence::SelectEndOfBlock)
               || event.matches(QKeySequence::SelectEndOfDocument)) {
        line.end(true);
    } else {
        return false;
    }
    return true;
}

bool LineSelectionGuard::releaseAside(QLineEdit& line, QMouseEvent* event)
{
    const QPointer<QLineEdit> guarded(&line);
    const bool selected = line.hasSelectedText();
    const int start = line.selectionStart();
    const int length = line.selectionLength();
    const bool pressedInside = m_pressedInside == &line && m_pressedSelection == qMakePair(start, length);
    m_pressedInside = nullptr;
    const bool backward = line.cursorPosition() == start;
    line.deselect();
    handOn(&line, event);
    // A press inside the selection ends it, as the toolkit has it.
    if (!selected || pressedInside || guarded == nullptr)
        return true;
    if (backward)
        line.setSelection(start + length, -length);
    else
        line.setSelection(start, length);
    return true;
}

void LineSelectionGuard::handOn(QObject* watched, QEvent* event)
{
    m_handing = true;
    QCoreApplication::sendEvent(watched, event);
    m_handing = false;
}
