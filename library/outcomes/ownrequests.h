#ifndef QUILLON_GUI_OWNREQUESTS_H
#define QUILLON_GUI_OWNREQUESTS_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>

#include "buscodes.h"
#include "changejudge.h"
#include "readjudge.h"

class QObject;

// The requests one window has on the bus, and what became of them. Every
// window sees every reply; a reply is this window's when the request it
// answers is one this window is sending now (the bus is synchronous, so the
// reply arrives inside the emit), named by its codes and its payload, so that
// another window of the same kind that sends the same request meanwhile (a
// re-read) is not taken for this one. A window fills its panes, shows its
// refusals and offers its retries only for replies that are its own; the
// rest it follows silently to stay in step.
//
//     OwnRequests m_requests{this};
//     const auto sent = m_requests.send(major, minor, payload,
//                                       [&] { emit deliverRequest(major, minor, payload); });
//     if (!sent.ownerAlive) return;           // a reply closed the window
//     if (sent.change == changes::Outcome::Made) ...
//
//     // in the reply handler, after judging the reply:
//     const bool mine = m_requests.settle(major, minor, request, outcome);
//     if (mine && outcome == changes::Outcome::Refused) notice->show(...);
class OwnRequests
{
public:
    // What the handlers recorded for one request while it was on the bus.
    struct Sent
    {
        // False when a reply closed and deleted the window during the emit:
        // touch nothing of it then.
        bool ownerAlive = true;
        // The change's outcome, if a handler settled it (none: no handler
        // judged the reply).
        std::optional<changes::Outcome> change;
        // The listing's outcome, if a handler settled it as a read.
        std::optional<reads::Outcome> read;
        bool readFailed() const { return read && *read != reads::Outcome::Read; }
    };

    // `owner` is the window these requests belong to.
    explicit OwnRequests(const QObject* owner);
    OwnRequests(const OwnRequests&) = delete;
    OwnRequests& operator=(const OwnRequests&) = delete;

    // Sends one request with it on record for the length of `emitRequest`
    // (which emits it) and gives back what the reply handlers recorded.
    Sent send(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& payload,
              const std::function<void()>& emitRequest);

    // The one rule: this reply answers a request this window is sending, or
    // arrives while something acts for the window (see ActingFor).
    bool isMine(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request) const;

    // Records a change's outcome on this window's request; true when the reply
    // is this window's (the only case in which it may speak of it).
    bool settle(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request,
                changes::Outcome outcome);
    // The same for a select.
    bool settleRead(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request,
                    reads::Outcome outcome);

    // While one lives, every reply is the window's: for an opener or a dialog
    // that sends through the window requests the window did not compose.
    class ActingFor
    {
    public:
        explicit ActingFor(OwnRequests& requests);
        ~ActingFor();
        ActingFor(const ActingFor&) = delete;
        ActingFor& operator=(const ActingFor&) = delete;

        // A select settled while this one lived was not read.
        bool readFailed() const;

    private:
        QPointer<const QObject> m_owner;
        OwnRequests& m_requests;
        const bool m_outerReadFailed;
    };

private:
    struct OnBus
    {
        common::Opcode majorOpcode;
        common::Opcode minorOpcode;
        std::string payload;
        Sent sent;
    };
    OnBus* find(common::Opcode majorOpcode, common::Opcode minorOpcode, const std::string& request);

    QPointer<const QObject> m_owner;
    std::vector<OnBus> m_onBus;
    int m_actingFor = 0;
    bool m_actingReadFailed = false;
};

#endif
