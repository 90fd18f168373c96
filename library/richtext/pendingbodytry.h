#ifndef QUILLON_RICHTEXT_PENDINGBODYTRY_H
#define QUILLON_RICHTEXT_PENDINGBODYTRY_H

#include <functional>

#include "bodytryroad.h"

class BodyTry;
class QObject;

// At most one try of HTML on the road in force (BodyTryRoad) for a pane: a
// received body's, or pasted HTML's. Starting another or dropping it ends
// the one running, whose verdict is then never given.
class PendingBodyTry
{
public:
    // `later` is false when the road judged before start() returned.
    using Ended = std::function<void(bool safe, bool later)>;

    // A running try is a child of `owner`, which ends it when it goes.
    explicit PendingBodyTry(QObject* owner);
    ~PendingBodyTry();
    PendingBodyTry(const PendingBodyTry&) = delete;
    PendingBodyTry& operator=(const PendingBodyTry&) = delete;

    // Starts the try of `request`; `ended` is called once with the verdict.
    // A road that neither tries nor judges leaves the HTML not known safe.
    void start(const BodyTryRoad::Request& request, Ended ended);
    // Whether a try was started and has not ended.
    bool running() const;
    void drop();

private:
    void end(bool safe);

    QObject* m_owner;
    BodyTry* m_try;
    bool m_awaiting;
    Ended m_ended;
};

#endif
