/*
 * Keeps one process-wide map, created on first use of client(), from a record's key to its held
 * change of unknown outcome. find and ids drop any hold whose owning window has been deleted,
 * since its look-up can no longer run. settle runs a hold's look-up and ends the hold only when
 * the look-up gave Made or NotMade and the hold was not replaced meanwhile.
 */
#include "heldchanges.h"

#include <utility>

#include <QObject>

HeldChanges& HeldChanges::client()
{
    static HeldChanges store;
    return store;
}

HeldChanges::Held* HeldChanges::find(const Key& key)
{
    const auto held = m_held.find(key);
    if (held == m_held.end())
        return nullptr;
    // Its window is gone, and with it the only way to look it up.
    if (held->second.owner.isNull()) {
        m_held.erase(held);
        return nullptr;
    }
    return &held->second;
}

void HeldChanges::hold(const Key& key, QObject* owner, const QString& detail, UnsettledChange::LookUp lookUp)
{
    Held& held = m_held[key];
    held.lookUp = std::move(lookUp);
    held.detail = detail;
    held.owner = owner;
    // Each hold gets a fresh serial, even one that replaces the same key, so settle can tell its
    // own hold from a newer one.
    held.serial = ++m_serial;
}

changes::Found HeldChanges::settle(const Key& key)
{
    const Held* held = find(key);
    if (held == nullptr)
        return changes::Found::NotMade;
    // Run from a copy: the look-up may replace or end this very hold.
    const UnsettledChange::LookUp lookUp = held->lookUp;
    const unsigned long long serial = held->serial;
    const changes::Found found = lookUp();
    const auto after = m_held.find(key);
    // For example, a look-up that holds the same key again raises its serial from 4 to 5, so the
    // old serial no longer matches and the new hold stays.
    if (found != changes::Found::Unknown && after != m_held.end() && after->second.serial == serial)
        m_held.erase(after);
    return found;
}

void HeldChanges::erase(const Key& key)
{
    m_held.erase(key);
}

std::vector<int> HeldChanges::ids(RecordKind kind, int scope)
{
    std::vector<int> ids;
    for (auto held = m_held.begin(); held != m_held.end();) {
        if (held->second.owner.isNull()) {
            held = m_held.erase(held);
            continue;
        }
        if (held->first.kind == kind && held->first.scope == scope)
            ids.push_back(held->first.id);
        ++held;
    }
    return ids;
}

void HeldChanges::clear()
{
    m_held.clear();
}
