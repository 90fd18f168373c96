#ifndef QUILLON_CLIENT_CHANGERETRY_H
#define QUILLON_CLIENT_CHANGERETRY_H

#include <functional>
#include <tuple>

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
// that the listing may be stale. Empty for a change made.
QString OutcomeText(changes::Outcome outcome, bool relisted, const QString& refusal = QString());

// `sameAsHeld`: the change asked for now is the one held (the same name
// typed again), so that a made one ends the dialog instead of being sent
// twice.
Retry Settle(UnsettledChange& unsettled, FailureNotice* notice, bool sameAsHeld,
             const std::function<void(const QString&)>& markStale = {});

// Right after a change of unknown outcome whose window read the record again:
// `read` whether that re-read worked and `holds` whether it shows the
// change. A change the re-read could not tell is held with `lookUp`.
// Returns true when the change is made.
bool FollowReread(UnsettledChange& unsettled, bool read, bool holds, UnsettledChange::LookUp lookUp);

} // namespace changeretry

// The one change of a window's records whose outcome is unknown (a delete,
// a move, a mark): the next change of the same record looks it up first, so
// that nothing is made twice and nothing not made is called made.
class ChangeRetry
{
public:
    explicit ChangeRetry(FailureNotice* notice, std::function<void(const QString&)> markStale = {});
    ChangeRetry(const ChangeRetry&) = delete;
    ChangeRetry& operator=(const ChangeRetry&) = delete;

    // `kind` tells records of different tables apart (the change's major
    // opcode), `id` the record, `detail` the change among those of its kind
    // (a move's target folder; 0 where a kind has one change only).
    // Before a change of the record: true when it may be sent; false when
    // the change held for it is still unknown, or proved made and is the one
    // asked for again (said so).
    bool clearToSend(int kind, int id, int detail = 0);
    // After the window's own change of the record: an unknown outcome is held
    // and looked up at once, and the notice says what became of it.
    changes::Found follow(int kind, int id, changes::Outcome outcome, UnsettledChange::LookUp lookUp,
                          int detail = 0);
    // Holds a change whose read-back failed, without looking it up now; the
    // notice says it is still unknown.
    void hold(int kind, int id, UnsettledChange::LookUp lookUp, int detail = 0);

    changes::Found report(changes::Found found) const;
    changeretry::Retry settle(UnsettledChange& unsettled, bool sameAsHeld) const;

private:
    FailureNotice* m_notice;
    std::function<void(const QString&)> m_markStale;
    UnsettledChange m_unsettled;
    std::tuple<int, int, int> m_record{0, 0, 0};
};

#endif
