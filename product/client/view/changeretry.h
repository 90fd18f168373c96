#ifndef QUILLON_CLIENT_CHANGERETRY_H
#define QUILLON_CLIENT_CHANGERETRY_H

#include "unsettledchange.h"

class FailureNotice;

// What a window's dialog does with a change asked for again while an earlier
// one of unknown outcome is held: the earlier one is looked up first, and the
// window's notice says what became of it.
namespace changeretry {

enum class Retry {
    Send,     // nothing held, or the earlier change is settled: send this one
    AskAgain, // the server still cannot be read: send nothing, ask again
    Done,     // the earlier change was made and is what was asked for again
};

// `sameAsHeld`: the change asked for now is the one held (the same name
// typed again), so that a made one ends the dialog instead of being sent
// twice.
Retry Settle(UnsettledChange& unsettled, FailureNotice* notice, bool sameAsHeld);

// Right after a change of unknown outcome whose window read the record again:
// `read` whether that re-read worked and `holds` whether it shows the
// change. A change the re-read could not tell is held with `lookUp`.
// Returns true when the change is made.
bool FollowReread(UnsettledChange& unsettled, bool read, bool holds, UnsettledChange::LookUp lookUp);

} // namespace changeretry

#endif
