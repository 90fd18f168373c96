#ifndef QUILLON_CLIENT_CHANGERETRY_H
#define QUILLON_CLIENT_CHANGERETRY_H

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>

#include "heldchanges.h"
#include "recordkind.h"
#include "unsettledchange.h"

class FailureNotice;

// What a window does with a change of unknown outcome, the same in every
// window: it is held with the look-up that finds it, looked up before the
// change is asked for again, and the window's notice says what became of it
// in the same words everywhere (made after all, not made, or still unknown
// with a listing that may be behind).
namespace changeretry {

enum class Retry {
    Send,     // nothing held, or the earlier change is settled: send this one
    AskAgain, // the server still cannot be read: send nothing, ask again
    Done,     // the earlier change was made and is what was asked for again
    Gone,     // an earlier delete of the record was made: nothing is left to change
};

// What the dialog that asked for a change does next.
enum class Next {
    Done,     // the change is made: now, or found made by a look-up
    AskAgain, // refused, not made, or still unknown: ask again with what was typed
    Stop,     // nothing is left to ask: nothing was sent, the record is gone, or the window went
};

// What a window's send of a change gave: its outcome (none when nothing went,
// or the window went meanwhile) and the look-up, outside the bus, that finds
// the change should the answer be lost.
struct Sent
{
    std::optional<changes::Outcome> outcome;
    UnsettledChange::LookUp lookUp;
    // A create not sent because what its place holds could not be read
    // first.
    bool placeUnread = false;

    // The create's place could not be read: nothing went.
    static Sent PlaceUnread()
    {
        Sent sent;
        sent.placeUnread = true;
        return sent;
    }
};

// Says in `notice` what a look-up found of the window's own change; returns
// `found`. `markStale`, when given, also marks the window's pane for an
// outcome still unknown.
changes::Found Report(changes::Found found, FailureNotice* notice,
                      const std::function<void(const QString&)>& markStale = {});

// The words for a change of the window's own that was refused (in the
// window's `refusal`) or whose outcome is unknown, followed, when the window
// could not read its listing again after it (`relisted` false), by the words
// that the listing may be stale. For a change made (or one the window only
// follows), only those last words, and only when the listing was not read
// again; empty otherwise.
QString OutcomeText(changes::Outcome outcome, bool relisted, const QString& refusal = QString());

// The detail of a change that sends texts (a subject and a body): the same
// texts give the same detail, without keeping a copy of a long body.
QString TextsDetail(std::initializer_list<std::string> texts);

} // namespace changeretry

// One road for a window's changes of unknown outcome: held by the record they
// change (not by the operation), in the client's one store (HeldChanges), so
// that the next change of that record, whatever it is and from whichever
// window, looks the held one up first; nothing is made twice, nothing not
// made is called made, and the notice says what the look-up found. A dialog
// closed or cancelled meanwhile does not end a hold; only a look-up does.
class ChangeRetry
{
public:
    // `owner`: the window whose look-ups these are (a hold goes with it).
    // `scope`: where ids are unique only within a record (a holder's key of
    // one document), that record's id.
    ChangeRetry(QObject* owner, FailureNotice* notice, std::function<void(const QString&)> markStale = {},
                int scope = 0);
    ChangeRetry(const ChangeRetry&) = delete;
    ChangeRetry& operator=(const ChangeRetry&) = delete;

    // The detail of a delete.
    static QString removal();
    // What the window does when a look-up finds that a held delete removed a
    // record it may still show (held by another window, or looked up late).
    void onGone(std::function<void(RecordKind kind, int id)> gone);

    // `kind` and `id` name the record (for a create, where it goes),
    // `detail` the change among those of the record (a move's target
    // folder, a name typed, removal() for a delete).
    // Before a change of the record: Send when it may be sent; AskAgain when
    // the change held for it is still unknown; Done when that one was made
    // and is the one asked for again; Gone when it was a delete that was
    // made. Each is said in the window's notice; a different change held and
    // looked up is said too, and stays said when this one is made.
    changeretry::Retry settle(RecordKind kind, int id, const QString& detail);
    // The same as a yes or no: true when it may be sent.
    bool clearToSend(RecordKind kind, int id, const QString& detail);
    bool clearToSend(RecordKind kind, int id, int detail);
    // After the window's own change of the record: an unknown outcome is held
    // and looked up at once, and the notice says what became of it.
    changes::Found follow(RecordKind kind, int id, changes::Outcome outcome, UnsettledChange::LookUp lookUp,
                          const QString& detail);
    changes::Found follow(RecordKind kind, int id, changes::Outcome outcome, UnsettledChange::LookUp lookUp,
                          int detail);
    // Holds a change whose read-back failed, without looking it up now.
    void hold(RecordKind kind, int id, UnsettledChange::LookUp lookUp, const QString& detail);
    void hold(RecordKind kind, int id, UnsettledChange::LookUp lookUp, int detail);
    bool isHeld(RecordKind kind, int id) const;
    // The records of `kind` with a change held.
    std::vector<int> heldIds(RecordKind kind) const;
    // Runs the look-up of the change held for the record, without a word:
    // Made and NotMade end the hold, Unknown keeps it; NotMade when nothing
    // is held.
    changes::Found lookUp(RecordKind kind, int id);
    // Ends the hold of the record (it went, or its change is settled).
    void forget(RecordKind kind, int id);

    // One asking of a change of the record (`kind`, `id`; `detail` the
    // change typed), the same for every dialog and window: the change held
    // for the record is looked up first, and nothing goes unless it may
    // (settle). Then `send` builds and sends the change, a create after
    // reading what its place holds (not sent when that read fails, and
    // said so). An unknown outcome is told by `paneShows` from the pane read
    // again after it, unless `paneBehind` says that read failed (or the pane
    // shows something else); when the pane cannot tell, the change is held
    // with its look-up, past the dialog. A window without `paneShows` has
    // the look-up run at once, and the notice says what it found.
    changeretry::Next ask(RecordKind kind, int id, const QString& detail,
                          const std::function<changeretry::Sent()>& send,
                          const std::function<changes::Found()>& paneShows = {},
                          const std::function<bool()>& paneBehind = {});

    changes::Found report(changes::Found found) const;
    // The window's change was made now: the notice keeps what the look-up
    // before it found of an earlier change, and drops anything else.
    void madeNow();

private:
    HeldChanges::Key key(RecordKind kind, int id) const;

    QPointer<QObject> m_owner;
    FailureNotice* m_notice;
    std::function<void(const QString&)> m_markStale;
    std::function<void(RecordKind, int)> m_gone;
    const int m_scope;
    // What the last look-up before a change said of a different change.
    QString m_earlier;
};

#endif
