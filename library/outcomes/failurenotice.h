#ifndef QUILLON_GUI_FAILURENOTICE_H
#define QUILLON_GUI_FAILURENOTICE_H

#include <QObject>
#include <QPointer>
#include <QString>

#include "recordkind.h"

namespace reads {
enum class Outcome;
}

class QLabel;
class QStatusBar;
class QWidget;

// A line in a window's status bar that says what failed and stays there until
// the user's next action in that window (a key press or a mouse press inside
// it). Temporary status messages and status tips, which a mouse that merely
// moves over a tool button sends, never wipe it. The notice is a child of the
// status bar and goes with it.
class FailureNotice : public QObject
{
    Q_OBJECT

public:
    explicit FailureNotice(QStatusBar* statusBar);
    ~FailureNotice() override;

    // Shows `text` as plain text, replacing what was shown.
    void show(const QString& text);
    // Hides the notice; the next action in the window does the same.
    void clear();
    QString text() const;
    bool isShown() const;

    // The texts every window uses for the outcomes of a change or a listing.
    // "The server's answer could not be read; the change may have been made."
    static QString changeUnknownText();
    // The window's listing could not be read again after such a change.
    static QString listingMayBeStaleText();
    // The window's listing was not read again: the server had not answered
    // in the same operation, so no read was sent.
    static QString listingNotReadAgainText();
    // Of those two, the one that is true now: not read again when the
    // operation failing fast sent no read.
    static QString listingBehindText();
    // A listing or look-up that failed: what is shown may be incomplete.
    static QString listingFailedText();
    // Said after every notice while the server's last reply said it knows
    // the session no more.
    static QString sessionEndedText();
    // `text` as a notice or a box that tells of a failure says it: followed
    // by sessionEndedText() while the server knows the session no more.
    static QString withSessionCause(const QString& text);
    // The answer was lost, and reading again showed what became of the change.
    // "The server's answer could not be read, but the change was made."
    static QString changeMadeText();
    // "The server's answer could not be read; the change was not made."
    static QString changeNotMadeText();
    // Before another change of a record, what the look-up found of the
    // earlier change whose answer was lost.
    static QString earlierChangeMadeText();
    static QString earlierChangeNotMadeText();
    // ... when the earlier change was a delete that was made.
    static QString alreadyDeletedText(RecordKind kind);
    // A create not sent because what its place holds could not be read first
    // (without it, a record made meanwhile could pass for the new one).
    static QString createNotSentText();
    // An item came back but could not be read (not: "did not come").
    static QString itemUnreadableText();
    // An item asked for to open a window did not come: what happened to it,
    // refused, unreadable or unanswered (not for an item read whole).
    static QString itemNotOpenedText(reads::Outcome outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QStatusBar> m_statusBar;
    QPointer<QLabel> m_label;
};

#endif
