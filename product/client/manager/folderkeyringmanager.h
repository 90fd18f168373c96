#ifndef QUILLON_CLIENT_MANAGER_FOLDERKEYRINGMANAGER_H
#define QUILLON_CLIENT_MANAGER_FOLDERKEYRINGMANAGER_H

#include <string>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"

class ApplicationComponent;

// The view manager of the folder keyring windows. It sits on the bus between
// the service connector and the executive connector and links every window it
// creates to the bus through the application component, its parent. A key
// listing (39, -37) opens the folder's keyring with the keys ordered by the
// names of the users they were given to, or raises the one already open; a
// deleted folder (10) closes its keyring.
class FolderKeyringManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit FolderKeyringManager(ApplicationComponent* applicationComponent);
    ~FolderKeyringManager() override;

    void handleSelectFolderKeyReply(const common::Opcode majorOpcode,
                                    const common::Opcode minorOpcode, const std::string& request,
                                    const std::string& reply);
    void handleDeleteFolderReply(const common::Opcode majorOpcode,
                                 const common::Opcode minorOpcode, const std::string& request,
                                 const std::string& reply);

protected slots:
    void processReply(const common::Opcode majorOpcode,
                      const common::Opcode minorOpcode = 1,
                      const std::string& request = std::string(),
                      const std::string& reply = std::string()) override;

private:
    ApplicationComponent* m_applicationComponent;
};

#endif
