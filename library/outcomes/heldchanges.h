#ifndef QUILLON_CLIENT_HELDCHANGES_H
#define QUILLON_CLIENT_HELDCHANGES_H

#include <map>
#include <vector>
#include <tuple>

#include <QPointer>
#include <QString>

#include "recordkind.h"
#include "unsettledchange.h"

class QObject;

// The client's changes of unknown outcome, one per record, seen by every
// window: a change held by one window is looked up before any window changes
// that record again. A hold lives as long as the window whose look-up it
// runs (the look-up reads through that window); log-off ends them all.
class HeldChanges
{
public:
    struct Key
    {
        RecordKind kind;
        // Where ids are only unique within another record (a holder's key of
        // a document or a folder), that record's id; 0 otherwise.
        int scope;
        int id;
        bool operator<(const Key& other) const
        {
            return std::tie(kind, scope, id) < std::tie(other.kind, other.scope, other.id);
        }
    };

    struct Held
    {
        UnsettledChange::LookUp lookUp;
        // The change among those of the record (a move's target, a name
        // typed; ChangeRetry::removal() for a delete).
        QString detail;
        // The window whose look-up this is.
        QPointer<QObject> owner;
        // Tells a hold from one that replaced it while its look-up ran.
        unsigned long long serial = 0;
    };

    HeldChanges() = default;
    HeldChanges(const HeldChanges&) = delete;
    HeldChanges& operator=(const HeldChanges&) = delete;

    // The one store of the client.
    static HeldChanges& client();

    // The change held for the record, or nullptr (also once its window went).
    Held* find(const Key& key);
    // Holds the record's change, replacing what was held.
    void hold(const Key& key, QObject* owner, const QString& detail, UnsettledChange::LookUp lookUp);
    // Runs the look-up of the record's held change (NotMade when none is
    // held): Made and NotMade end the hold, Unknown keeps it. The look-up
    // may change the store meanwhile.
    changes::Found settle(const Key& key);
    void erase(const Key& key);
    // The ids of `kind` within `scope` that have a change held.
    std::vector<int> ids(RecordKind kind, int scope);
    // The session ended: nothing held is the next session's.
    void clear();

private:
    std::map<Key, Held> m_held;
    unsigned long long m_serial = 0;
};

#endif
