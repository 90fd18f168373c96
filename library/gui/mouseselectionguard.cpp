/*
 * Intercepts a text pane's selecting keys and mouse events so that the selection is set on the
 * pane's cursor directly. install() attaches one guard as event filter to both the pane, which
 * gets the keys, and its viewport, which gets the mouse. The handlers are static and take the
 * toolkit's own handling as a callback. The filter supplies one that resends the event with
 * m_handing set, so the resent event passes the filter untouched. Releases run the toolkit with
 * the selection put aside and back; double clicks and most selecting keys are handled here alone.
 */
#include "mouseselectionguard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

void MouseSelectionGuard::install(QTextEdit* pane)
{
    // The pane becomes the guard's parent, so the guard is deleted with it and no handle is
    // returned.
    auto* guard = new MouseSelectionGuard(pane);
    pane->installEventFilter(guard);
    pane->viewport()->installEventFilter(guard);
}

MouseSelectionGuard::MouseSelectionGuard(QTextEdit* pane) : QObject(pane), m_pane(pane), m_viewport(pane->viewport()), m_handing(false)
{
}

bool MouseSelectionGuard::eventFilter(QObject* watched, QEvent* event)
{
    // A resent event must reach the pane's own handlers instead of being caught a second time.
    if (m_handing)
        return false;
    // The pane's own handling runs with the guard out of the way.
    const auto hand = [this](QObject* to, QEvent* handed) {
        // Restoring the earlier value rather than false keeps a nested hand-on from clearing the
        // flag too soon.
        const bool before = m_handing;
        m_handing = true;
        QCoreApplication::sendEvent(to, handed);
        m_handing = before;
    };
    // Keys arrive at the pane itself, mouse events at its viewport.
    if (watched == m_pane && event->type() == QEvent::KeyPress)
        return selectByKeyboard(*m_pane, static_cast<QKeyEvent*>(event),
                                [this, hand](QKeyEvent* key) { hand(m_pane, key); });
    if (watched != m_viewport)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        // The release is always consumed: releaseAside resends it itself, and passing it on too
        // would deliver it twice.
        releaseAside(*m_pane, [this, hand, event] { hand(m_viewport, event); });
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick)
        return selectWord(*m_pane, static_cast<QMouseEvent*>(event));
    return false;
}

// The toolkit's Select All and its keys that extend the selection also hand
// the selection over: the pane selects as the toolkit would.
bool MouseSelectionGuard::selectByKeyboard(QTextEdit& pane, QKeyEvent* event,
                                           const std::function<void(QKeyEvent*)>& toolkitKey)
{
    if (event->matches(QKeySequence::SelectAll)) {
        event->accept();
        pane.selectAll();
        return true;
    }
    // Select All works even on a pane not selectable by keyboard; the moves below need that flag.
    if (!(pane.textInteractionFlags() & Qt::TextSelectableByKeyboard))
        return false;
    static const struct
    {
        QKeySequence::StandardKey key;
        QTextCursor::MoveOperation move;
        // Where the selection goes when the move finds no line to go to.
        QTextCursor::MoveOperation atEdge;
    } moves[] = {
        {QKeySequence::SelectNextChar, QTextCursor::Right, QTextCursor::NoMove},
        {QKeySequence::SelectPreviousChar, QTextCursor::Left, QTextCursor::NoMove},
        {QKeySequence::SelectNextWord, QTextCursor::WordRight, QTextCursor::NoMove},
        {QKeySequence::SelectPreviousWord, QTextCursor::WordLeft, QTextCursor::NoMove},
        {QKeySequence::SelectStartOfLine, QTextCursor::StartOfLine, QTextCursor::NoMove},
        {QKeySequence::SelectEndOfLine, QTextCursor::EndOfLine, QTextCursor::NoMove},
        {QKeySequence::SelectStartOfBlock, QTextCursor::StartOfBlock, QTextCursor::NoMove},
        {QKeySequence::SelectEndOfBlock, QTextCursor::EndOfBlock, QTextCursor::NoMove},
        {QKeySequence::SelectStartOfDocument, QTextCursor::Start, QTextCursor::NoMove},
        {QKeySequence::SelectEndOfDocument, QTextCursor::End, QTextCursor::NoMove},
        {QKeySequence::SelectNextLine, QTextCursor::Down, QTextCursor::End},
        {QKeySequence::SelectPreviousLine, QTextCursor::Up, QTextCursor::Start},
    };
    QTextCursor cursor = pane.textCursor();
    for (const auto& each : moves) {
        if (!event->matches(each.key))
            continue;
        event->accept();
        // Visual navigation skips hidden paragraphs, as keyboard moves in the pane do; the
        // cursor's own setting is restored afterwards.
        const bool visual = cursor.visualNavigation();
        cursor.setVisualNavigation(true);
        // Up from the first line fails and falls back to Start, selecting to the beginning, and
        // Down on the last line goes to End; other failed moves leave the selection unchanged.
        if (!cursor.movePosition(each.move, QTextCursor::KeepAnchor) && each.atEdge != QTextCursor::NoMove)
            cursor.movePosition(each.atEdge, QTextCursor::KeepAnchor);
        cursor.setVisualNavigation(visual);
        pane.setTextCursor(cursor);
        pane.ensureCursorVisible();
        return true;
    }
    if (!event->matches(QKeySequence::SelectNextPage) && !event->matches(QKeySequence::SelectPreviousPage))
        return false;
    // A page is the toolkit's to measure: it moves the bare caret a page,
    // and the selection then runs from the anchor to there.
    event->accept();
    // The anchor is saved and the selection cleared, so the toolkit moves only a bare caret and
    // finds nothing to hand over.
    const int anchor = cursor.anchor();
    cursor.clearSelection();
    pane.setTextCursor(cursor);
    // The same key with Shift taken off, so the toolkit performs a plain page move.
    QKeyEvent page(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                   event->isAutoRepeat(), event->count());
    toolkitKey(&page);
    // Example: anchor 10 and the page moved the caret to 480; the cursor is set to 10, then
    // extended to 480, selecting 10 to 480 with the caret at 480.
    QTextCursor selected = pane.textCursor();
    const int position = selected.position();
    selected.setPosition(anchor);
    selected.setPosition(position, QTextCursor::KeepAnchor);
    pane.setTextCursor(selected);
    return true;
}

// The toolkit hands the selection over at a mouse release only when it finds
// one then.
void MouseSelectionGuard::releaseAside(QTextEdit& pane, const std::function<void()>& toolkitRelease)
{
    const QTextCursor kept = pane.textCursor();
    // With nothing selected, or no mouse selection on the platform, nothing needs keeping out and
    // the toolkit handles the release as it is.
    if (!kept.hasSelection() || !QGuiApplication::clipboard()->supportsSelection()) {
        toolkitRelease();
        return;
    }
    QTextCursor bare = kept;
    bare.clearSelection();
    {
        // Blocked so that listeners do not see the selection vanish and come back for a single
        // release.
        const QSignalBlocker quiet(&pane);
        pane.setTextCursor(bare);
    }
    toolkitRelease();
    // A release that placed the caret (a click in the selection) keeps it.
    if (pane.textCursor() == bare)
        pane.setTextCursor(kept);
}

bool MouseSelectionGuard::selectWord(QTextEdit& pane, QMouseEvent* event)
{
    // Only a left double click on a mouse-selectable pane, on a platform with a mouse selection,
    // is taken; any other goes to the toolkit.
    if (event->button() != Qt::LeftButton || !(pane.textInteractionFlags() & Qt::TextSelectableByMouse)
        || !QGuiApplication::clipboard()->supportsSelection())
        return false;
    event->accept();
    QTextCursor word = pane.cursorForPosition(event->position().toPoint());
    word.select(QTextCursor::WordUnderCursor);
    pane.setTextCursor(word);
    return true;
}
