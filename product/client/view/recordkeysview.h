#ifndef QUILLON_CLIENT_VIEW_RECORDKEYSVIEW_H
#define QUILLON_CLIENT_VIEW_RECORDKEYSVIEW_H

#include <type_traits>

#include <QPointer>
#include <QTreeWidgetItem>

#include "arenareply.h"
#include "documentkeyopener.h"
#include "failurenotice.h"
#include "keylisting.h"
#include "keysview.h"
#include "readjudge.h"

// The listing of the keys of one kind given to the logged-on user: what "My
// Document Keyring" and "My Folder Keyring" do alike with their keys. `View`
// is the concrete window, whose signal adds a key to its pane and which the
// key opener takes; `Traits` names the listing and the key's messages
// (DocumentKeysTraits, FolderKeysTraits).
template <class View, class Traits>
class RecordKeysView : public KeysView
{
protected:
    using KeysView::KeysView;

    bool listKeys(int userId) override
    {
        data::ArenaReply<typename Traits::SelectReply> reply;
        if (reads::ReadOffBus(Traits::SelectKeys, Traits::ListingTag, Traits::listing(userId).SerializeAsString(),
                              reply)
            != reads::Outcome::Read)
            return false;
        clearRows();
        for (const typename Traits::Key& key : Traits::keysOf(reply.get()))
            Traits::added(static_cast<View*>(this), key);
        return true;
    }

    // Opens what the key of the current row grants, through the key opener.
    void openCurrentKey()
    {
        QTreeWidgetItem* item = currentRow();
        if (item == nullptr)
            return;
        const typename Traits::Key key = keylisting::KeyOf<typename Traits::Key>(item);
        typename Traits::Opener opener(key);
        QPointer<KeysView> self(this);
        if (!opener.open(static_cast<View*>(this)) || !self)
            return;
        // A document that did not open is said so here, where it was asked for.
        if constexpr (std::is_same_v<typename Traits::Opener, DocumentKeyOpener>) {
            switch (opener.opening()) {
            case DocumentKeyOpener::Opening::Opened:
                break;
            case DocumentKeyOpener::Opening::Unreadable:
                failureNotice()->show(FailureNotice::itemNotOpenedText(reads::Outcome::Unreadable));
                break;
            case DocumentKeyOpener::Opening::NotAnswered:
                failureNotice()->show(FailureNotice::itemNotOpenedText(reads::Outcome::NoReply));
                break;
            case DocumentKeyOpener::Opening::NotOpened:
                failureNotice()->show(FailureNotice::itemNotOpenedText(reads::Outcome::Refused));
                break;
            }
        }
    }
};

#endif
