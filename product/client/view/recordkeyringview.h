#ifndef QUILLON_CLIENT_VIEW_RECORDKEYRINGVIEW_H
#define QUILLON_CLIENT_VIEW_RECORDKEYRINGVIEW_H

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <QList>
#include <QPointer>
#include <QString>
#include <QTreeWidgetItem>
#include <QVariant>

#include "buscodes.h"
#include "changejudge.h"
#include "changeretry.h"
#include "failurenotice.h"
#include "keyringedits.h"
#include "keyringtree.h"
#include "keyringview.h"
#include "metatypes.h"
#include "outofdatebar.h"
#include "readjudge.h"
#include "unsettledchange.h"
#include "waitcursor.h"

// The keyring of one record, document or folder: what the two keyring
// windows do alike with the keys of their record. `View` is the concrete
// window, whose signals the rows follow; `Traits` says where a kind of key
// keeps its fields and which messages carry it (DocumentKeyringTraits,
// FolderKeyringTraits). Keys are inserted, saved and deleted through the bus;
// a row changes only when the server confirms the change, and when nobody can
// tell whether it did, the key is read back from the server.
template <class View, class Traits>
class RecordKeyringView : public KeyringView
{
public:
    void receiveReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const common::Ercode majorErcode = 0,
                      const common::Ercode minorErcode = 0,
                      const std::string& reply = std::string()) override;
    void newKey() override;
    void refreshKeys() override;

protected:
    using Key = typename Traits::Key;

    // The concrete window's texts, in its own catalogue context.
    struct Texts
    {
        QString insertRefused;
        QString updateRefused;
        QString deleteRefused;
        QString deleteTitle;
        // Holds %1 for the holder's name.
        QString deleteQuestion;
    };

    RecordKeyringView(int recordId, const QString& recordName, const Texts& texts, QWidget* parent);

    int recordId() const { return m_recordId; }
    QString recordName() const { return m_recordName; }
    // Makes the pane the window's central widget, before the menus are
    // initialized.
    void setPane(typename Traits::Pane* pane, const QString& caption);
    // Joins the window's signals to the pane's slots and the View toggles to
    // its columns.
    void connectPane();
    static QString userName(const Key& key);

    bool isRowModified(QTreeWidgetItem* keyItem) const override;
    void saveRow(QTreeWidgetItem* keyItem) override;
    void revertRow(QTreeWidgetItem* keyItem) override;
    void editRow(QTreeWidgetItem* keyItem, keyringedits::Edit edit) override;
    void deleteRow(QTreeWidgetItem* keyItem) override;
    void settleHeldChanges() override;

private:
    View* view() { return static_cast<View*>(this); }
    QTreeWidgetItem* keyItemOf(int userId) const;
    // Reads the keyring from the server and shows every key as it stands
    // there (added, updated or taken out); false, with the bar over the rows
    // kept as they were, when the keyring could not be read.
    bool rereadKeys();
    // Whether the server holds `userId`'s key as `edited` (read back).
    changes::Found lookUpUpdate(int userId, const Key& edited);
    // Whether the keys as shown prove an insert (`made`) or a delete of
    // `userId`'s key made; an insert names the key it `asked` for: only a
    // key as sent proves it.
    changes::Found keyShown(int userId, bool made, const std::optional<Key>& asked);
    // What became of a change the server was asked to make to `userId`'s key.
    // `madeWhenListed`: whether the key read back proves the change made
    // (an insert) or not made (a delete); nothing where it cannot tell.
    void settle(changes::Outcome outcome, int userId, const QString& refusal,
                std::optional<bool> madeWhenListed = std::nullopt, const std::optional<Key>& asked = std::nullopt);
    // One asking of a change of `userId`'s key (`detail` the change) on the
    // client's one road: a change held for the key is looked up first, and
    // one whose outcome the keys read back after it cannot tell is held with
    // `lookUp`. `send` gives nothing when there is nothing to send.
    changeretry::Next askChange(int userId, const QString& detail,
                                const std::function<std::optional<changes::Outcome>()>& send,
                                UnsettledChange::LookUp lookUp);
    // The detail of a New Key's insert: one insert of a holder's key is the
    // same change whatever its conditions.
    static QString insertion() { return QStringLiteral("\n(insert)"); }
    static QString updateOf(const Key& edited)
    {
        return changeretry::TextsDetail({Traits::descriptor(edited).SerializeAsString()});
    }

    const int m_recordId;
    const QString m_recordName;
    const Texts m_texts;
    typename Traits::Pane* m_pane = nullptr;
    // The changes whose answers were lost and whose keys could not be read
    // back, one per holder: looked up before the key is sent again.
    std::unique_ptr<ChangeRetry> m_held;
    ChangeRetry& held();
    // The holders whose key this keyring's New Key made (its answer, or the
    // look-up after a lost one): only such a key is one an earlier Finish
    // made; a key another session made meanwhile is sent for, and the
    // server's refusal keeps the wizard open.
    std::set<int> m_madeFor;
    // What the keys read back after the change just sent showed of it
    // (Unknown when they could not be read, or cannot tell).
    changes::Found m_shown = changes::Found::Unknown;
    // Every hold is of a holder's key of this record.
    static constexpr RecordKind KeyKind =
        Traits::InsertKey == common::op::INSERT_DOCUMENT_KEY ? RecordKind::DocumentKey : RecordKind::FolderKey;
};

template <class View, class Traits>
ChangeRetry& RecordKeyringView<View, Traits>::held()
{
    // The notice is the keyring window's, made with its status bar.
    if (!m_held)
        m_held = std::make_unique<ChangeRetry>(this, failureNotice(), std::function<void(const QString&)>(),
                                               m_recordId);
    return *m_held;
}

template <class View, class Traits>
RecordKeyringView<View, Traits>::RecordKeyringView(int recordId, const QString& recordName, const Texts& texts,
                                                   QWidget* parent)
    : KeyringView(parent), m_recordId(recordId), m_recordName(recordName), m_texts(texts)
{
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::setPane(typename Traits::Pane* pane, const QString& caption)
{
    m_pane = pane;
    setKeyPane(pane, caption);
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::connectPane()
{
    Traits::connectPane(view(), m_pane);
    connectViewActions(m_pane);
}

template <class View, class Traits>
QString RecordKeyringView<View, Traits>::userName(const Key& key)
{
    return QString::fromStdString(typename Traits::Reader(key).userDisplayName());
}

template <class View, class Traits>
QTreeWidgetItem* RecordKeyringView<View, Traits>::keyItemOf(int userId) const
{
    return keyringtree::FindUser<Traits>(m_pane, userId);
}

template <class View, class Traits>
bool RecordKeyringView<View, Traits>::rereadKeys()
{
    utils::WaitCursor waitCursor(true);
    const typename Traits::SelectRequest select = Traits::keyring(m_recordId, m_recordName.toStdString());
    typename Traits::SelectReply reply;
    if (reads::ReadOffBus(Traits::SelectKeys, Traits::KeyringTag, select.SerializeAsString(), reply)
        != reads::Outcome::Read) {
        m_outOfDate->markOutOfDate();
        return false;
    }
    std::set<int> listed;
    for (const Key& key : Traits::keysOf(reply)) {
        const int holder = typename Traits::Reader(key).userId();
        listed.insert(holder);
        // The row shows the key as the server holds it, added when it is new;
        // an edit the server does not hold stays in the row, unsaved.
        QTreeWidgetItem* row = keyItemOf(holder);
        if (row == nullptr)
            Traits::added(view(), key);
        else if (Traits::descriptor(keyringtree::Key<Traits>(row, keyringtree::KeyEditRole))
                     == Traits::descriptor(key)
                 || !keyringtree::IsModified<Traits>(row))
            Traits::updated(view(), key);
    }
    std::set<int> gone;
    for (int row = 0; row < m_pane->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_pane->topLevelItem(row);
        if (!keyringtree::IsKeyItem(item))
            continue;
        const int holder = Traits::userId(keyringtree::Key<Traits>(item, keyringtree::KeyBaseRole));
        if (listed.count(holder) == 0)
            gone.insert(holder);
    }
    for (int holder : gone)
        Traits::deleted(view(), holder);
    m_outOfDate->markRead();
    return true;
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::refreshKeys()
{
    QPointer<RecordKeyringView> self(this);
    const bool read = rereadKeys();
    if (!self)
        return;
    if (read)
        failureNotice()->clear();
    else
        failureNotice()->show(FailureNotice::listingFailedText());
}

template <class View, class Traits>
changes::Found RecordKeyringView<View, Traits>::lookUpUpdate(int userId, const Key& edited)
{
    if (!rereadKeys())
        return changes::Found::Unknown;
    // Read back, a key the server holds as edited is the row's saved key.
    const QTreeWidgetItem* row = keyItemOf(userId);
    return row != nullptr
                   && Traits::descriptor(keyringtree::Key<Traits>(row, keyringtree::KeyBaseRole))
                          == Traits::descriptor(edited)
               ? changes::Found::Made
               : changes::Found::NotMade;
}

template <class View, class Traits>
changes::Found RecordKeyringView<View, Traits>::keyShown(int userId, bool made, const std::optional<Key>& asked)
{
    const QTreeWidgetItem* row = keyItemOf(userId);
    // A key of that holder made meanwhile by someone else, with other
    // conditions, is no proof of this one.
    const bool listed = row != nullptr
                        && (!asked
                            || Traits::descriptor(keyringtree::Key<Traits>(row, keyringtree::KeyBaseRole))
                                   == Traits::descriptor(*asked));
    // An insert found made is this keyring's key (see newKey).
    if (made && listed)
        m_madeFor.insert(userId);
    return listed == made ? changes::Found::Made : changes::Found::NotMade;
}

template <class View, class Traits>
changeretry::Next RecordKeyringView<View, Traits>::askChange(int userId, const QString& detail,
                                                             const std::function<std::optional<changes::Outcome>()>& send,
                                                             UnsettledChange::LookUp lookUp)
{
    return held().ask(
        KeyKind, userId, detail,
        [&] {
            m_shown = changes::Found::Unknown;
            return changeretry::Sent{send(), std::move(lookUp)};
        },
        [this] { return m_shown; });
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::settleHeldChanges()
{
    QPointer<RecordKeyringView> self(this);
    for (int userId : held().heldIds(KeyKind)) {
        if (!self)
            return;
        // A key still unknown stays held: Save sends nothing for it.
        if (!held().isHeld(KeyKind, userId))
            continue;
        const changes::Found found = held().lookUp(KeyKind, userId);
        if (!self)
            return;
        if (found != changes::Found::Unknown)
            held().report(found);
    }
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::settle(changes::Outcome outcome, int userId, const QString& refusal,
                                             std::optional<bool> madeWhenListed, const std::optional<Key>& asked)
{
    const bool reread = outcome == changes::Outcome::Unknown && rereadKeys();
    reportOutcome(outcome, refusal, reread);
    // The key read back shows what became of the change: say that, not that
    // it may have been made. Not read back, the change is held (askChange)
    // and looked up before the key is changed again.
    if (outcome != changes::Outcome::Unknown || !madeWhenListed || !reread)
        return;
    m_shown = held().report(keyShown(userId, *madeWhenListed, asked));
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::receiveReply(const common::Opcode majorOpcode,
                                                   const common::Opcode minorOpcode,
                                                   const std::string& request,
                                                   const common::Ercode majorErcode,
                                                   const common::Ercode minorErcode, const std::string& reply)
{
    if (minorOpcode != ChangeMinor)
        return;
    using changes::Outcome;
    if (majorOpcode == Traits::InsertKey) {
        typename Traits::InsertRequest insert;
        if (!insert.ParseFromString(request) || Traits::recordId(Traits::keyOf(insert)) != m_recordId)
            return;
        typename Traits::InsertReply answer;
        const Outcome outcome = changes::Judge(majorErcode, minorErcode, reply, answer);
        const int userId = typename Traits::Reader(Traits::keyOf(insert)).userId();
        if (outcome == Outcome::Made) {
            Traits::added(view(), Traits::keyOf(insert));
            m_madeFor.insert(userId);
        }
        settle(outcome, userId, m_texts.insertRefused, true, Traits::keyOf(insert));
        // Refused as one the user already holds: the keyring shows that key.
        if (outcome == Outcome::Refused && answer.sql_diag_rec().sqlc() == common::sqlstate::PACKED_UNIQUE_VIOLATION
            && keyItemOf(userId) == nullptr)
            rereadKeys();
    } else if (majorOpcode == Traits::UpdateKey) {
        typename Traits::UpdateRequest update;
        if (!update.ParseFromString(request) || Traits::recordId(Traits::keyOf(update)) != m_recordId)
            return;
        const int userId = Traits::userId(Traits::keyOf(update));
        const Outcome outcome =
            changes::Judge<typename Traits::UpdateReply>(majorErcode, minorErcode, reply);
        // The update carries only what changed: the row's edited key is what
        // the server now holds.
        if (outcome == Outcome::Made) {
            held().forget(KeyKind, userId);
            if (QTreeWidgetItem* row = keyItemOf(userId))
                Traits::updated(view(), keyringtree::Key<Traits>(row, keyringtree::KeyEditRole));
        }
        QTreeWidgetItem* row = keyItemOf(userId);
        if (outcome != Outcome::Unknown || row == nullptr) {
            settle(outcome, userId, m_texts.updateRefused);
            return;
        }
        // Read back: the key tells whether it was made; when it cannot be
        // read, the update is held (askChange) and looked up before it is
        // sent again.
        const changes::Found found = lookUpUpdate(userId, keyringtree::Key<Traits>(row, keyringtree::KeyEditRole));
        reportOutcome(outcome, m_texts.updateRefused, found != changes::Found::Unknown);
        if (found != changes::Found::Unknown)
            m_shown = held().report(found);
    } else if (majorOpcode == Traits::DeleteKey) {
        typename Traits::DeleteRequest deletion;
        if (!deletion.ParseFromString(request) || Traits::recordIdOf(deletion) != m_recordId)
            return;
        const Outcome outcome = Traits::judgeDeletion(majorErcode, minorErcode, reply);
        if (outcome == Outcome::Made) {
            Traits::deleted(view(), Traits::userIdOf(deletion));
            // A key made for that holder later is no key of this keyring's.
            m_madeFor.erase(Traits::userIdOf(deletion));
        }
        settle(outcome, Traits::userIdOf(deletion), m_texts.deleteRefused, false);
    }
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::newKey()
{
    QPointer<RecordKeyringView> self(this);
    // Called at each Finish: the wizard stays, with its choices, until every
    // chosen holder has a key the server made.
    Traits::createKeys(this, m_recordId, m_recordName, [this, self](const QList<Key>& keys) {
        // What the server holds, not what the keyring shows: a key another
        // session made meanwhile would pass for this one. Unread, nothing
        // goes, and the wizard stays.
        if (!rereadKeys()) {
            if (self)
                failureNotice()->show(FailureNotice::createNotSentText());
            return !self;
        }
        bool allMade = true;
        for (const Key& key : keys) {
            if (!self)
                return true;
            const int userId = typename Traits::Reader(key).userId();
            // An insert whose answer was lost is never sent again blind: the
            // click on Finish ended the operation that timed out, and the key
            // is looked up first; one the server holds as asked is made. So
            // is one made at an earlier Finish.
            bool madeBefore = false;
            const changeretry::Next next = askChange(
                userId, insertion(),
                [&]() -> std::optional<changes::Outcome> {
                    if (m_madeFor.count(userId) != 0 && keyItemOf(userId) != nullptr) {
                        madeBefore = true;
                        return std::nullopt;
                    }
                    typename Traits::InsertRequest insert;
                    *Traits::mutableKeyOf(insert) = key;
                    return sendChange(Traits::InsertKey, insert);
                },
                [this, userId, key] {
                    return rereadKeys() ? keyShown(userId, true, key) : changes::Found::Unknown;
                });
            if (!self)
                return true;
            if (next != changeretry::Next::Done && !madeBefore && m_madeFor.count(userId) == 0)
                allMade = false;
        }
        return allMade || !self;
    });
}

template <class View, class Traits>
bool RecordKeyringView<View, Traits>::isRowModified(QTreeWidgetItem* keyItem) const
{
    return keyringtree::IsModified<Traits>(keyItem);
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::saveRow(QTreeWidgetItem* keyItem)
{
    if (!Traits::sendsRow(keyItem))
        return;
    // An earlier change of this key whose answer was lost is looked up
    // first: sent again blind, it might be made twice.
    const Key asked = keyringtree::Key<Traits>(keyItem, keyringtree::KeyEditRole);
    const int userId = Traits::userId(asked);
    askChange(
        userId, updateOf(asked),
        [&]() -> std::optional<changes::Outcome> {
            // The row as it stands after that look-up, which may have read
            // the keys again.
            QTreeWidgetItem* row = keyItemOf(userId);
            if (row == nullptr)
                return std::nullopt;
            // The key's ids and what was changed in it, nothing the listing
            // merely carried along.
            const Key edited = keyringtree::Key<Traits>(row, keyringtree::KeyEditRole);
            const Key saved = keyringtree::Key<Traits>(row, keyringtree::KeyBaseRole);
            typename Traits::UpdateRequest update;
            Key& key = *Traits::mutableKeyOf(update);
            key = Traits::changedKey(saved, edited);
            *Traits::mutableDescriptor(key) =
                keyringedits::ChangedDescriptor(Traits::descriptor(saved), Traits::descriptor(edited));
            return sendChange(Traits::UpdateKey, update);
        },
        [this, userId, asked] { return lookUpUpdate(userId, asked); });
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::revertRow(QTreeWidgetItem* keyItem)
{
    Traits::reverted(view(), keyringtree::Key<Traits>(keyItem, keyringtree::KeyBaseRole));
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::editRow(QTreeWidgetItem* keyItem, keyringedits::Edit edit)
{
    Key key = keyringtree::Key<Traits>(keyItem, keyringtree::KeyEditRole);
    const QString holder = userName(key);
    if (Traits::write(key, [&](auto& writer) { return keyringedits::Ask(edit, this, m_recordName, holder, writer); }))
        storeAndSave(keyItem, QVariant::fromValue(key));
}

template <class View, class Traits>
void RecordKeyringView<View, Traits>::deleteRow(QTreeWidgetItem* keyItem)
{
    const Key key = keyringtree::Key<Traits>(keyItem, keyringtree::KeyEditRole);
    if (!confirmDeletion(m_texts.deleteTitle, m_texts.deleteQuestion.arg(userName(key))))
        return;
    // An earlier change of this key whose answer was lost is looked up first:
    // a delete made already is not sent again.
    const int userId = Traits::userId(key);
    askChange(
        userId, ChangeRetry::removal(),
        [&]() -> std::optional<changes::Outcome> {
            if (keyItemOf(userId) == nullptr)
                return std::nullopt;
            return sendChange(Traits::DeleteKey, Traits::deletion(key));
        },
        [this, userId] { return rereadKeys() ? keyShown(userId, false, std::nullopt) : changes::Found::Unknown; });
}

#endif
