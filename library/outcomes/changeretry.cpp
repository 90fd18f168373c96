/*
 * Routes a window's changes of unknown outcome through the client's one HeldChanges store and puts
 * every result into the window's notice. settle looks up what is held for a record before a new
 * change and decides whether to send it. follow and hold put an unknown outcome in the store, and
 * follow also looks it up at once. ask chains settle, the caller's send, and the pane or look-up
 * that judges an unknown answer. Calls that run a look-up or a send guard the owner with a
 * QPointer and leave the notice alone once it is gone.
 */
#include "changeretry.h"

#include <utility>

#include <QByteArray>
#include <QCryptographicHash>
#include <QLatin1Char>

#include "failurenotice.h"

namespace changeretry {

// Only Unknown calls markStale, passing the words for a made change; OutcomeText cuts these to the
// listing-behind warning, since relisted is false.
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

// Worked through: (Refused, true, r) gives r; (Unknown, false) gives the unknown text, a space,
// then the listing-behind text; (Made, true) gives an empty string.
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

QString TextsDetail(std::initializer_list<std::string> texts)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const std::string& text : texts) {
        // Each text's length first, so that no two splits of the same bytes
        // read alike.
        hash.addData(QByteArray::number(qulonglong(text.size())) + ':');
        // For example, {"ab", "c"} is hashed as 2:ab1:c and {"a", "bc"} as 1:a2:bc, so the two
        // give different 64-character hex details.
        hash.addData(QByteArrayView(text.data(), qsizetype(text.size())));
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace changeretry

ChangeRetry::ChangeRetry(QObject* owner, FailureNotice* notice, std::function<void(const QString&)> markStale,
                         int scope)
    : m_owner(owner), m_notice(notice), m_markStale(std::move(markStale)), m_scope(scope)
{
}

QString ChangeRetry::removal()
{
    // No name typed or folder id reads so.
    return QStringLiteral("\n(delete)");
}

void ChangeRetry::onGone(std::function<void(RecordKind, int)> gone)
{
    m_gone = std::move(gone);
}

// The scope is part of the key, so equal ids under different scopes are held apart.
HeldChanges::Key ChangeRetry::key(RecordKind kind, int id) const
{
    return HeldChanges::Key{kind, m_scope, id};
}

changeretry::Retry ChangeRetry::settle(RecordKind kind, int id, const QString& detail)
{
    using changeretry::Retry;
    // Emptied first, so that only this look-up's words about a different change reach madeNow.
    m_earlier.clear();
    HeldChanges& store = HeldChanges::client();
    const HeldChanges::Key held = key(kind, id);
    const HeldChanges::Held* change = store.find(held);
    if (change == nullptr)
        return Retry::Send;
    // These are taken before store.settle, which ends the hold on Made or NotMade.
    const bool removed = change->detail == removal();
    const bool same = change->detail == detail;
    const bool own = change->owner == m_owner;
    // The look-up may reach a window that closes meanwhile.
    QPointer<QObject> self(m_owner);
    const changes::Found found = store.settle(held);
    // With the window gone, no notice is touched: Unknown still asks again, and anything else
    // counts as Gone.
    if (!self)
        return found == changes::Found::Unknown ? Retry::AskAgain : Retry::Gone;
    switch (found) {
    case changes::Found::Unknown:
        changeretry::Report(changes::Found::Unknown, m_notice, m_markStale);
        return Retry::AskAgain;
    case changes::Found::Made:
        // A made delete outranks whatever is asked now; the notice says made only for this
        // window's own identical delete, and otherwise that the record was already deleted.
        if (removed) {
            // Nothing is left to change: not a refusal of this change.
            m_notice->show(same && own ? FailureNotice::changeMadeText() : FailureNotice::alreadyDeletedText(kind));
            if (m_gone)
                m_gone(kind, id);
            return Retry::Gone;
        }
        // The same change, already made, needs no second send.
        if (same) {
            changeretry::Report(changes::Found::Made, m_notice);
            return Retry::Done;
        }
        // A different change was made; this one is still sent, and those words survive madeNow.
        m_earlier = FailureNotice::earlierChangeMadeText();
        break;
    case changes::Found::NotMade:
        // Asked for again, what the notice said of it no longer holds: the
        // change goes now. Another change goes too, and the earlier one is
        // not dropped without a word.
        if (same) {
            m_notice->clear();
            return Retry::Send;
        }
        m_earlier = FailureNotice::earlierChangeNotMadeText();
        break;
    }
    // Reached only for a different held change, made or not; its words are shown, then this change
    // goes.
    m_notice->show(m_earlier);
    return Retry::Send;
}

bool ChangeRetry::clearToSend(RecordKind kind, int id, const QString& detail)
{
    return settle(kind, id, detail) == changeretry::Retry::Send;
}

bool ChangeRetry::clearToSend(RecordKind kind, int id, int detail)
{
    // An int detail compares as its decimal text, so 42 matches a held "42".
    return clearToSend(kind, id, QString::number(detail));
}

changes::Found ChangeRetry::follow(RecordKind kind, int id, changes::Outcome outcome,
                                   UnsettledChange::LookUp lookUp, const QString& detail)
{
    // A known outcome passes straight through, with no hold and no notice: Refused becomes
    // NotMade.
    if (outcome != changes::Outcome::Unknown)
        return outcome == changes::Outcome::Made ? changes::Found::Made : changes::Found::NotMade;
    HeldChanges& store = HeldChanges::client();
    const HeldChanges::Key held = key(kind, id);
    // Held before the look-up, so that an answer still Unknown stays in the store for the record's
    // next change.
    store.hold(held, m_owner, detail, std::move(lookUp));
    QPointer<QObject> self(m_owner);
    const changes::Found found = store.settle(held);
    if (!self)
        return found;
    return report(found);
}

changes::Found ChangeRetry::follow(RecordKind kind, int id, changes::Outcome outcome,
                                   UnsettledChange::LookUp lookUp, int detail)
{
    return follow(kind, id, outcome, std::move(lookUp), QString::number(detail));
}

void ChangeRetry::hold(RecordKind kind, int id, UnsettledChange::LookUp lookUp, const QString& detail)
{
    HeldChanges::client().hold(key(kind, id), m_owner, detail, std::move(lookUp));
}

void ChangeRetry::hold(RecordKind kind, int id, UnsettledChange::LookUp lookUp, int detail)
{
    hold(kind, id, std::move(lookUp), QString::number(detail));
}

bool ChangeRetry::isHeld(RecordKind kind, int id) const
{
    return HeldChanges::client().find(key(kind, id)) != nullptr;
}

std::vector<int> ChangeRetry::heldIds(RecordKind kind) const
{
    return HeldChanges::client().ids(kind, m_scope);
}

changes::Found ChangeRetry::lookUp(RecordKind kind, int id)
{
    return HeldChanges::client().settle(key(kind, id));
}

void ChangeRetry::forget(RecordKind kind, int id)
{
    HeldChanges::client().erase(key(kind, id));
}

changeretry::Next ChangeRetry::ask(RecordKind kind, int id, const QString& detail,
                                   const std::function<changeretry::Sent()>& send,
                                   const std::function<changes::Found()>& paneShows,
                                   const std::function<bool()>& paneBehind)
{
    using changeretry::Next;
    // A look-up or a send may reach a window that closes meanwhile.
    QPointer<QObject> self(m_owner);
    // settle writes its own notice; here its result is only mapped.
    const changeretry::Retry retry = settle(kind, id, detail);
    if (!self)
        return Next::Stop;
    switch (retry) {
    case changeretry::Retry::AskAgain:
        return Next::AskAgain;
    case changeretry::Retry::Done:
        return Next::Done;
    case changeretry::Retry::Gone:
        return Next::Stop;
    case changeretry::Retry::Send:
        break;
    }
    const changeretry::Sent sent = send();
    if (!self)
        return Next::Stop;
    // Nothing went, so nothing is held.
    if (sent.placeUnread) {
        // Unread, a record made meanwhile could not be told from this one's.
        m_notice->show(FailureNotice::createNotSentText());
        return Next::AskAgain;
    }
    if (!sent.outcome)
        return Next::Stop;
    switch (*sent.outcome) {
    case changes::Outcome::Made:
        return Next::Done;
    case changes::Outcome::Refused:
        return Next::AskAgain;
    case changes::Outcome::Unknown:
        break;
    }
    // Without a pane, follow holds the change, looks it up and reports what it found.
    if (!paneShows) {
        const changes::Found found = follow(kind, id, changes::Outcome::Unknown, sent.lookUp, detail);
        if (!self)
            return Next::Stop;
        return found == changes::Found::Made ? Next::Done : Next::AskAgain;
    }
    // A pane known to be behind cannot tell, so paneShows is not called and the answer counts as
    // Unknown.
    const changes::Found found =
        paneBehind && paneBehind() ? changes::Found::Unknown : paneShows();
    if (!self)
        return Next::Stop;
    // Only Unknown is held; a pane showing Made or NotMade ends here with no hold and no notice
    // from ask.
    if (found == changes::Found::Unknown)
        hold(kind, id, sent.lookUp, detail);
    return found == changes::Found::Made ? Next::Done : Next::AskAgain;
}

changes::Found ChangeRetry::report(changes::Found found) const
{
    return changeretry::Report(found, m_notice, m_markStale);
}

void ChangeRetry::madeNow()
{
    if (m_earlier.isEmpty())
        m_notice->clear();
    else
        m_notice->show(m_earlier);
}
