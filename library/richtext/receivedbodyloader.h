#ifndef QUILLON_RICHTEXT_RECEIVEDBODYLOADER_H
#define QUILLON_RICHTEXT_RECEIVEDBODYLOADER_H

#include <functional>

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>

#include "htmlbounds.h"
#include "pendingbodytry.h"

class QObject;
class ReceivedBodyPane;

// Shows HTML that another user wrote in a pane, decides what it becomes
// there and holds the try of what the pre-scan cannot vouch for: the window's
// panes and the program that tries bodies load a body through it alike, so
// that a try lays a body out as the window will.
//
// A body is read bounded (HtmlBounds::load) in the wrap mode it needs, with
// the vertical scroll bar standing for large tables; a body whose try failed
// becomes plain text with a closing line. For an editor it says why the body
// cannot be edited. Pasted HTML is tried on the same road.
class ReceivedBodyLoader
{
public:
    // Why a body given for editing cannot be edited and saved.
    enum class NotEditable
    {
        No,
        // It is being tried.
        BeingRead,
        // Shown in part.
        PartialBody,
        // The bounds wrote its structure differently (a split list).
        Restructured,
        // The bounds broke clusters of its text (marks stacked past their
        // budget), with characters of their own.
        ClustersBroken,
        // A block is longer than an editor lays out at each keystroke.
        BlocksTooLong,
        // Saved again, it would pass the size a body may have.
        TooLargeToSave,
        // Its try failed: it is shown whole as plain text.
        ShownAsPlainText
    };

    // `owner` parents the tries while they run.
    ReceivedBodyLoader(ReceivedBodyPane& pane, QObject* owner);
    ~ReceivedBodyLoader();
    ReceivedBodyLoader(const ReceivedBodyLoader&) = delete;
    ReceivedBodyLoader& operator=(const ReceivedBodyLoader&) = delete;

    // Shows `html` as the whole content (as an editor's when `editing`): at
    // once when the pre-scan vouches for it and `mustTry` is false, else once
    // its try ends. A body or paste given before is no longer wanted.
    void show(const QString& html, bool editing, bool mustTry = false);
    bool beingTried() const;
    NotEditable notEditable() const;

    // Tries pasted HTML, read as an editor reads it; `done` gets the
    // verdict unless another paste or a body comes first.
    void tryPasted(const QString& html, const std::function<void(bool safe)>& done);
    void dropPasteTry();

    // Readies the wrapping for `text` about to enter the pane (the whole
    // content when `whole`).
    void fitWrapModeTo(const QString& text, bool whole);

    // Whether the text holds a run of characters the layout cannot break
    // that is too long to wrap at word boundaries.
    static bool holdsLongRun(const QString& text);
    // Whether the document's tables are too large to lay out once more when
    // a scroll bar comes.
    static bool holdsLargeTables(const QTextDocument& document);
    // Whether a block is too long to lay out again at each keystroke.
    static bool holdsBlockTooLongToEdit(const QTextDocument& document);
    // Whether a block holds more format runs than an editor lays out again
    // at each keystroke (one of the blocks too long to edit).
    static bool holdsTooManyRunsToEdit(const QTextDocument& document);

private:
    // The vertical scroll bar stands from the start for a body that surely
    // brings it, so that its coming does not lay the body out again; else
    // it comes as needed.
    void standScrollBar(bool stands);

    void tryEnded(bool safe, bool later);
    // Ends the try of a body no longer wanted; the pane is as before it.
    void endTry();
    // Shows a body known to be safe to read; for an editor, notes why it
    // cannot be edited when it cannot.
    void showSafe(const QString& html, bool editing);
    // Shows the body bounded as the whole content; true when it is whole.
    bool showBounded(const QString& html, bool editing);
    void showAsPlainText(const QString& html, bool editing);

    ReceivedBodyPane& m_pane;
    NotEditable m_notEditable;
    // The vertical scroll bar stands for the body shown.
    bool m_scrollBarStands;
    // The try of a received body, the body and how it is to be shown.
    PendingBodyTry m_try;
    QString m_triedHtml;
    bool m_triedForEditing;
    // The pre-scan's verdict on the body given last, which its bounds take.
    HtmlBounds::Prescan m_prescan = HtmlBounds::Prescan::NotAsked;
    // The document the body is tried for, and the watch on its changes.
    QPointer<QTextDocument> m_triedDocument;
    QMetaObject::Connection m_triedChange;
    PendingBodyTry m_pasteTry;
};

#endif
