#ifndef QUILLON_CLIENT_MANAGER_RECORDKEYRINGMANAGER_H
#define QUILLON_CLIENT_MANAGER_RECORDKEYRINGMANAGER_H

#include <string>

#include <QString>
#include <QWidget>

#include "abstractviewmanager.h"
#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "arenareply.h"
#include "buscodes.h"
#include "changejudge.h"
#include "dbid.h"
#include "readjudge.h"
#include "windowscan.h"

// What the document and the folder keyring managers do alike: a keyring
// listing opens the record's keyring window, or raises the one already open,
// and the deletion of the record closes its keyrings. `Traits` says which
// messages carry a kind of key and its record (DocumentKeyringTraits,
// FolderKeyringTraits); `Factory` makes and recognises the windows.
template <class Traits, class Factory>
class RecordKeyringManager : public AbstractViewManager
{
protected:
    explicit RecordKeyringManager(ApplicationComponent* applicationComponent)
        : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
    {
    }

    void processReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const std::string& reply = std::string()) override
    {
        if (majorOpcode == Traits::DeleteRecord)
            closeKeyring(request, reply);
        else if (majorOpcode == Traits::SelectKeys)
            openKeyring(minorOpcode, request, reply);
    }

    // The keyring listing: the record's keyring opens with the keys of the
    // reply.
    void openKeyring(const common::Opcode minorOpcode, const std::string& request, const std::string& reply)
    {
        if (minorOpcode != Traits::KeyringTag)
            return;
        typename Traits::SelectRequest select;
        if (!select.ParseFromString(request))
            return;
        const int recordId = Traits::recordIdOf(select);
        // The name ends at its first NUL byte.
        const QString recordName = QString::fromUtf8(Traits::recordNameOf(select).c_str());

        // An open keyring keeps its keys, edited or not: the listing is dropped.
        if (keyringViewExists(recordId, windowscan::Action::Raise))
            return;

        // A failed listing is not an empty keyring: saving it would look like
        // the record has no keys. (Replies with another error pair do not
        // come here.)
        data::ArenaReply<typename Traits::SelectReply> listed;
        if (reads::Judge(0, 0, reply, listed) != reads::Outcome::Read)
            return;

        const Factory& factory = Factory::current();
        AbstractViewWindow* keyring = factory.create(recordId, recordName);
        if (keyring == nullptr)
            return;
        Traits::orderForDisplay(listed.mutableReply());
        // Filled before it is on the bus.
        for (const typename Traits::Key& key : Traits::keysOf(listed.get()))
            Traits::addKey(factory, keyring, key);
        m_applicationComponent->connectAbstractViewWindow(keyring);
        keyring->show();
    }

    // The record's deletion: its keyrings close.
    void closeKeyring(const std::string& request, const std::string& reply)
    {
        typename Traits::DeleteRecordRequest deletion;
        if (!deletion.ParseFromString(request))
            return;
        // Only a deletion the server made closes the keyring: a refused one
        // (a zero return code) or one whose answer cannot be read leaves it.
        if (changes::Judge<typename Traits::DeleteRecordReply>(0, 0, reply) != changes::Outcome::Made)
            return;
        const DbId recordId(Traits::recordIdOf(deletion));
        if (!recordId.null())
            keyringViewExists(recordId, windowscan::Action::Close);
    }

private:
    // Every keyring of the record, shown or hidden, is raised or closed; true
    // when there was at least one. A keyring with unsaved changes may ask the
    // user and stay open.
    static bool keyringViewExists(int recordId, windowscan::Action action)
    {
        const Factory& factory = Factory::current();
        return windowscan::RaiseOrClose(
            [&factory](const QWidget* window) { return Traits::windowRecordId(factory, window); }, recordId, action);
    }

    ApplicationComponent* m_applicationComponent;
};

#endif
