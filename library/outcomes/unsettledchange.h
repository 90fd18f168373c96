#ifndef QUILLON_GUI_UNSETTLEDCHANGE_H
#define QUILLON_GUI_UNSETTLEDCHANGE_H

#include <functional>
#include <string>

#include "buscodes.h"
#include "changejudge.h"
#include "readjudge.h"

// A change whose answer was lost (no reply, or one that could not be read) may
// have been made. It is never sent again blind: it is held with a look-up
// that finds the record by what identifies it, and the server is asked what
// it holds now before any resend. The windows hold their changes through
// ChangeRetry (changeretry.h), by record and for the whole client; this is
// one held change on its own, and what a look-up found.
namespace changes {

// What a look-up found of a change.
enum class Found {
    Made,    // the server holds the change
    NotMade, // the server was read whole and does not hold it
    Unknown, // the server could not be read (no reply, refused, unreadable)
};

// Looks a change up with one select sent outside the bus, judged by the read
// judge: a whole answer in which `holds` finds the change is Made, a whole
// answer without it NotMade, and any failed read (a refusal included: an
// error pair with an empty payload is no empty answer) Unknown.
template <class Reply>
Found LookUpOffBus(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request,
                   const std::function<bool(const Reply&)>& holds)
{
    Reply reply;
    if (reads::ReadOffBus(majorOpcode, minorOpcode, request, reply) != reads::Outcome::Read)
        return Found::Unknown;
    return holds(reply) ? Found::Made : Found::NotMade;
}

// Made and NotMade as the outcome of the change itself; Unknown stays unknown.
inline Outcome AsOutcome(Found found)
{
    switch (found) {
    case Found::Made:
        return Outcome::Made;
    case Found::NotMade:
        return Outcome::Refused;
    case Found::Unknown:
        break;
    }
    return Outcome::Unknown;
}

} // namespace changes

class UnsettledChange
{
public:
    using LookUp = std::function<changes::Found()>;

    UnsettledChange() = default;
    UnsettledChange(const UnsettledChange&) = delete;
    UnsettledChange& operator=(const UnsettledChange&) = delete;

    // Holds a change of unknown outcome with the look-up that decides it,
    // replacing what was held.
    void hold(LookUp lookUp);
    bool isHeld() const;
    // Forgets what is held (the window's record went, or the user gave up).
    void clear();

    // Before the change is sent again: with nothing held, NotMade (send).
    // Otherwise the look-up decides: Made and NotMade end the hold, Unknown
    // keeps it, and nothing may be sent.
    changes::Found settle();

    // Right after a change: Made and Refused stand as they are; Unknown holds
    // `lookUp` and runs it at once, so that a window that can tell says made
    // or not made, and one that cannot keeps it held for the next try.
    changes::Found follow(changes::Outcome outcome, LookUp lookUp);

private:
    LookUp m_lookUp;
};

#endif
