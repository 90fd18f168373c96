#include "changeretry.h"

#include <utility>

#include <QLatin1Char>

#include "failurenotice.h"

namespace changeretry {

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
            markStale(OutcomeText(changes::Outcome::Made, false));
        break;
    }
    return found;
}

QString OutcomeText(changes::Outcome outcome, bool relisted, const QString& refusal)
{
    QString text;
    if (outcome == changes::Outcome::Refused)
        text = refusal;
    else if (outcome == changes::Outcome::Unknown)
        text = FailureNotice::changeUnknownText();
    if (!relisted)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + FailureNotice::listingBehindText();
    return text;
}

Retry Settle(UnsettledChange& unsettled, FailureNotice* notice, bool sameAsHeld,
             const std::function<void(const QString&)>& markStale)
{
    if (!unsettled.isHeld())
        return Retry::Send;
    switch (unsettled.settle()) {
    case changes::Found::Unknown:
        Report(changes::Found::Unknown, notice, markStale);
        return Retry::AskAgain;
    case changes::Found::Made:
        Report(changes::Found::Made, notice);
        return sameAsHeld ? Retry::Done : Retry::Send;
    case changes::Found::NotMade:
        // What the notice said of it no longer holds: the change goes now.
        notice->clear();
        break;
    }
    return Retry::Send;
}

} // namespace changeretry

ChangeRetry::ChangeRetry(FailureNotice* notice, std::function<void(const QString&)> markStale)
    : m_notice(notice), m_markStale(std::move(markStale))
{
}

changeretry::Retry ChangeRetry::settle(int kind, int id, const QString& detail)
{
    const Key key(kind, id);
    const auto held = m_held.find(key);
    if (held == m_held.end())
        return changeretry::Retry::Send;
    const changeretry::Retry retry =
        changeretry::Settle(held->second.change, m_notice, held->second.detail == detail, m_markStale);
    // Looked up, the hold ends; the look-up may have changed the map.
    const auto after = m_held.find(key);
    if (after != m_held.end() && !after->second.change.isHeld())
        m_held.erase(after);
    return retry;
}

bool ChangeRetry::clearToSend(int kind, int id, int detail)
{
    return settle(kind, id, QString::number(detail)) == changeretry::Retry::Send;
}

changes::Found ChangeRetry::follow(int kind, int id, changes::Outcome outcome, UnsettledChange::LookUp lookUp,
                                   const QString& detail)
{
    if (outcome != changes::Outcome::Unknown)
        return outcome == changes::Outcome::Made ? changes::Found::Made : changes::Found::NotMade;
    const Key key(kind, id);
    Held& held = m_held[key];
    held.detail = detail;
    const changes::Found found = held.change.follow(outcome, std::move(lookUp));
    const auto after = m_held.find(key);
    if (after != m_held.end() && !after->second.change.isHeld())
        m_held.erase(after);
    return report(found);
}

changes::Found ChangeRetry::follow(int kind, int id, changes::Outcome outcome, UnsettledChange::LookUp lookUp,
                                   int detail)
{
    return follow(kind, id, outcome, std::move(lookUp), QString::number(detail));
}

void ChangeRetry::hold(int kind, int id, UnsettledChange::LookUp lookUp, const QString& detail)
{
    Held& held = m_held[Key(kind, id)];
    held.detail = detail;
    held.change.hold(std::move(lookUp));
}

void ChangeRetry::hold(int kind, int id, UnsettledChange::LookUp lookUp, int detail)
{
    hold(kind, id, std::move(lookUp), QString::number(detail));
}

bool ChangeRetry::isHeld(int kind, int id) const
{
    return m_held.count(Key(kind, id)) != 0;
}

std::vector<int> ChangeRetry::heldIds(int kind) const
{
    std::vector<int> ids;
    for (const auto& held : m_held) {
        if (held.first.first == kind)
            ids.push_back(held.first.second);
    }
    return ids;
}

changes::Found ChangeRetry::lookUp(int kind, int id)
{
    const Key key(kind, id);
    const auto held = m_held.find(key);
    if (held == m_held.end())
        return changes::Found::NotMade;
    const changes::Found found = held->second.change.settle();
    const auto after = m_held.find(key);
    if (after != m_held.end() && !after->second.change.isHeld())
        m_held.erase(after);
    return found;
}

void ChangeRetry::forget(int kind, int id)
{
    m_held.erase(Key(kind, id));
}

changes::Found ChangeRetry::report(changes::Found found) const
{
    return changeretry::Report(found, m_notice, m_markStale);
}
