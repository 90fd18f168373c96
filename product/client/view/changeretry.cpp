#include "changeretry.h"

#include <utility>

#include <QLatin1Char>

#include "failurenotice.h"

namespace changeretry {

Retry Settle(UnsettledChange& unsettled, FailureNotice* notice, bool sameAsHeld)
{
    if (!unsettled.isHeld())
        return Retry::Send;
    switch (unsettled.settle()) {
    case changes::Found::Unknown:
        notice->show(FailureNotice::changeUnknownText() + QLatin1Char(' ') + FailureNotice::listingMayBeStaleText());
        return Retry::AskAgain;
    case changes::Found::Made:
        notice->show(FailureNotice::changeMadeText());
        return sameAsHeld ? Retry::Done : Retry::Send;
    case changes::Found::NotMade:
        // What the notice said of it no longer holds.
        notice->clear();
        break;
    }
    return Retry::Send;
}

bool FollowReread(UnsettledChange& unsettled, bool read, bool holds, UnsettledChange::LookUp lookUp)
{
    if (!read) {
        unsettled.hold(std::move(lookUp));
        return false;
    }
    unsettled.clear();
    return holds;
}

} // namespace changeretry
