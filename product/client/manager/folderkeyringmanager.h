#ifndef QUILLON_CLIENT_MANAGER_FOLDERKEYRINGMANAGER_H
#define QUILLON_CLIENT_MANAGER_FOLDERKEYRINGMANAGER_H

#include <string>

#include <QObject>

#include "buscodes.h"
#include "folderkeyringtraits.h"
#include "folderkeyringwindowfactory.h"
#include "recordkeyringmanager.h"

class ApplicationComponent;

// The view manager of the folder keyring windows. It sits on the bus between
// the service connector and the executive connector and links every window it
// creates to the bus through the application component, its parent. A key
// listing (SELECT_FOLDER_KEY, FOLDER_KEYRING) opens the folder's keyring with
// the keys ordered by the names of the users they were given to, or raises
// the one already open; a deleted folder (DELETE_FOLDER) closes its keyring.
class FolderKeyringManager : public RecordKeyringManager<FolderKeyringTraits, FolderKeyringWindowFactory>
{
    Q_OBJECT

public:
    explicit FolderKeyringManager(ApplicationComponent* applicationComponent);
    ~FolderKeyringManager() override;

    void handleSelectFolderKeyReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                    const std::string& request, const std::string& reply);
    void handleDeleteFolderReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                 const std::string& request, const std::string& reply);
};

#endif
