#ifndef QUILLON_CLIENT_CHANGERETRY_H
#define QUILLON_CLIENT_CHANGERETRY_H

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QString>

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

// `sameAsHeld`: the change asked for now is the one held (the same name
// typed again), so that a made one ends the dialog instead of being sent
// twice.
Retry Settle(UnsettledChange& unsettled, FailureNotice* notice, bool sameAsHeld,
             const std::function<void(const QString&)>& markStale = {});

} // namespace changeretry

// The changes of a window's records whose outcome is unknown (a create, a
// rename, a delete, a move, a mark), one per record for as long as the window
// lives: the next change of the same record looks the held one up first, so
// that nothing is made twice and nothing not made is called made. A dialog
// closed or cancelled meanwhile does not end a hold; only a look-up does.
class ChangeRetry
{
public:
    explicit ChangeRetry(FailureNotice* notice, std::function<void(const QString&)> markStale = {});
    ChangeRetry(const ChangeRetry&) = delete;
    ChangeRetry& operator=(const ChangeRetry&) = delete;

    // `kind` tells records of different tables apart (the change's major
    // opcode), `id` the record (for a create, where it goes), `detail` the
    // change among those of its kind (a move's target folder, a name typed;
    // empty or 0 where a kind has one change only).
    // Before a change of the record: Send when it may be sent; AskAgain when
    // the change held for it is still unknown; Done when that one was made
    // and is the one asked for again (said so).
    changeretry::Retry settle(int kind, int id, const QString& detail);
    // The same as a yes or no: true when it may be sent.
    bool clearToSend(int kind, int id, int detail = 0);
    // After the window's own change of the record: an unknown outcome is held
    // and looked up at once, and the notice says what became of it.
    changes::Found follow(int kind, int id, changes::Outcome outcome, UnsettledChange::LookUp lookUp,
                          const QString& detail);
    changes::Found follow(int kind, int id, changes::Outcome outcome, UnsettledChange::LookUp lookUp,
                          int detail = 0);
    // Holds a change whose read-back failed, without looking it up now.
    void hold(int kind, int id, UnsettledChange::LookUp lookUp, const QString& detail);
    void hold(int kind, int id, UnsettledChange::LookUp lookUp, int detail = 0);
    bool isHeld(int kind, int id) const;
    // The records of `kind` with a change held.
    std::vector<int> heldIds(int kind) const;
    // Runs the look-up of the change held for the record, without a word:
    // Made and NotMade end the hold, Unknown keeps it; NotMade when nothing
    // is held.
    changes::Found lookUp(int kind, int id);
    // Ends the hold of the record (it went, or its change is settled).
    void forget(int kind, int id);

    changes::Found report(changes::Found found) const;

private:
    struct Held
    {
        UnsettledChange change;
        QString detail;
    };
    using Key = std::pair<int, int>;

    FailureNotice* m_notice;
    std::function<void(const QString&)> m_markStale;
    std::map<Key, Held> m_held;
};

#endif
