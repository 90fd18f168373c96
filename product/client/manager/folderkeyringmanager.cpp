/*
 * Binds the folder keyring to RecordKeyringManager. A folder-key listing reply goes with its minor
 * code to openKeyring, and a folder deletion reply goes to closeKeyring. FolderKeyringTraits and
 * FolderKeyringWindowFactory supply the folder-specific parts.
 */
#include "folderkeyringmanager.h"

FolderKeyringManager::FolderKeyringManager(ApplicationComponent* applicationComponent)
    : RecordKeyringManager(applicationComponent)
{
}

FolderKeyringManager::~FolderKeyringManager() = default;

void FolderKeyringManager::handleSelectFolderKeyReply(const common::Opcode, const common::Opcode minorOpcode,
                                                      const std::string& request, const std::string& reply)
{
    openKeyring(minorOpcode, request, reply);
}

void FolderKeyringManager::handleDeleteFolderReply(const common::Opcode, const common::Opcode,
                                                   const std::string& request, const std::string& reply)
{
    closeKeyring(request, reply);
}
