#ifndef QUILLON_CLIENT_VIEW_RECORDKEYSVIEW_H
#define QUILLON_CLIENT_VIEW_RECORDKEYSVIEW_H

#include <QTreeWidgetItem>

#include "arenareply.h"
#include "keylisting.h"
#include "keysview.h"
#include "offbusexchange.h"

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
        if (!OffBusExchange::Exchange(Traits::SelectKeys, Traits::ListingTag, Traits::listing(userId),
                                      reply.mutableReply())
            || reply->sql_diag_rec().sqlc() != 0)
            return false;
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
        opener.open(static_cast<View*>(this));
    }
};

#endif
