/*
 * Turns what a look-up found of an unsettled change into the words of the window's notice and into
 * a decision on whether the next change may be sent. The free functions in changeretry hold that
 * wording and that decision. ChangeRetry keeps one UnsettledChange together with the kind, id and
 * detail of the change it stands for. clearToSend settles it only when the next change is aimed at
 * that same record.
 */
#include "changeretry.h"

#include <utility>

#include <QLatin1Char>

#include "failurenotice.h"

namespace changeretry {

// Made and NotMade each have a fixed text. Unknown uses OutcomeText with relisted false, so the
// stale-listing words are added, and it also marks the pane when markStale is set.
changes::Found Report(changes::Found found, FailureNotice* notice,
                      const std::function<void(const QString&)>& markStale)
{
    switch (found) {
    case changes::Found::Made:
        notice->show(FailureNotice::changeMadeText());
        break;
    case changes::Found::NotMade:
        notice->show(FailureNotice::changeNotMadeText());
        break;
    case changes::Found::Unknown:
        notice->show(OutcomeText(changes::Outcome::Unknown, false));
        if (markStale)
            markStale(FailureNotice::listingMayBeStaleText());
        break;
    }
    return found;
}

// For a refusal with an empty refusal text and relisted false, the result is just the stale words,
// with no leading space.
QString OutcomeText(changes::Outcome outcome, bool relisted, const QString& refusal)
{
    QString text;
    if (outcome == changes::Outcome::Refused)
        text = refusal;
    else if (outcome == changes::Outcome::Unknown)
        text = FailureNotice::changeUnknownText();
    else
        return text;
    if (!relisted)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + FailureNotice::listingMayBeStaleText();
    return text;
}

Retry Settle(UnsettledChange& unsettled, FailureNotice* notice, bool sameAsHeld,
             const std::function<void(const QString&)>& markStale)
{
    // With nothing held there is nothing to look up.
    if (!unsettled.isHeld())
        return Retry::Send;
    switch (unsettled.settle()) {
    case changes::Found::Unknown:
        Report(changes::Found::Unknown, notice, markStale);
        return Retry::AskAgain;
    case changes::Found::Made:
        Report(changes::Found::Made, notice);
        // A change found made that differs from the new request still lets the new request go.
        return sameAsHeld ? Retry::Done : Retry::Send;
    case changes::Found::NotMade:
        // What the notice said of it no longer holds: the change goes now.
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

ChangeRetry::ChangeRetry(FailureNotice* notice, std::function<void(const QString&)> markStale)
    : m_notice(notice), m_markStale(std::move(markStale))
{
}

bool ChangeRetry::clearToSend(int kind, int id, int detail)
{
    // Another kind or id leaves the held change alone. The detail decides only whether a change
    // proved made is the same one asked for again.
    if (!m_unsettled.isHeld() || std::get<0>(m_record) != kind || std::get<1>(m_record) != id)
        return true;
    return settle(m_unsettled, std::get<2>(m_record) == detail) == changeretry::Retry::Send;
}

changes::Found ChangeRetry::follow(int kind, int id, changes::Outcome outcome, UnsettledChange::LookUp lookUp,
                                   int detail)
{
    // A known outcome is returned as it is, with Refused reported as NotMade; only an unknown one
    // is recorded, held and looked up.
    if (outcome != changes::Outcome::Unknown)
        return outcome == changes::Outcome::Made ? changes::Found::Made : changes::Found::NotMade;
    m_record = std::make_tuple(kind, id, detail);
    return report(m_unsettled.follow(outcome, std::move(lookUp)));
}

void ChangeRetry::hold(int kind, int id, UnsettledChange::LookUp lookUp, int detail)
{
    m_record = std::make_tuple(kind, id, detail);
    m_unsettled.hold(std::move(lookUp));
    report(changes::Found::Unknown);
}

changes::Found ChangeRetry::report(changes::Found found) const
{
    return changeretry::Report(found, m_notice, m_markStale);
}

changeretry::Retry ChangeRetry::settle(UnsettledChange& unsettled, bool sameAsHeld) const
{
    return changeretry::Settle(unsettled, m_notice, sameAsHeld, m_markStale);
}
