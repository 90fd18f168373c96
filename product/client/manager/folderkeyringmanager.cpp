#include "folderkeyringmanager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "arenareply.h"
#include "dbid.h"
#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "folderkeyringwindowfactory.h"
#include "windowscan.h"
#include "selectfolderkeyreply3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "userreader.h"

namespace {

constexpr common::Opcode DELETE_FOLDER = 10;
constexpr common::Opcode SELECT_FOLDER_KEY = 39;
constexpr common::Opcode OPEN_FOLDER_KEYRING = -37;

enum FolderKeyRingAction { RaiseFolderKeyring = 1, CloseFolderKeyring = 2 };

// Every keyring of the folder, shown or hidden, is raised or closed; true when
// there was at least one. A keyring with unsaved changes may ask the user and
// stay open.
bool FolderKeyringViewExists(int folderId, FolderKeyRingAction action)
{
    const FolderKeyringWindowFactory& factory = FolderKeyringWindowFactory::current();
    return windowscan::RaiseOrClose(
        [&factory](const QWidget* window) { return factory.folderId(window); }, folderId,
        action == RaiseFolderKeyring ? windowscan::Action::Raise : windowscan::Action::Close);
}

// The keys by the alphabetical name of the user each was given to, compared
// byte by byte as UTF-8 (upper case before lower case, no locale); a key
// without a user, or whose user lacks a first or last name, comes first.
void SortByUserName(google::protobuf::RepeatedPtrField<kvis::data::FolderKey>& keys)
{
    std::vector<std::pair<std::string, kvis::data::FolderKey>> named;
    named.reserve(static_cast<std::size_t>(keys.size()));
    for (kvis::data::FolderKey& key : keys) {
        std::string name = UserReader(key.folder_key_user()).displayNameAlphabetical();
        named.emplace_back(std::move(name), std::move(key));
    }
    // std::string compares its bytes as unsigned values.
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    keys.Clear();
    for (auto& entry : named)
        *keys.Add() = std::move(entry.second);
}

} // namespace

FolderKeyringManager::FolderKeyringManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

FolderKeyringManager::~FolderKeyringManager() = default;

void FolderKeyringManager::processReply(const common::Opcode majorOpcode,
                                        const common::Opcode minorOpcode,
                                        const std::string& request, const std::string& reply)
{
    if (majorOpcode == DELETE_FOLDER)
        handleDeleteFolderReply(majorOpcode, minorOpcode, request, reply);
    else if (majorOpcode == SELECT_FOLDER_KEY)
        handleSelectFolderKeyReply(majorOpcode, minorOpcode, request, reply);
}

void FolderKeyringManager::handleSelectFolderKeyReply(const common::Opcode,
                                                      const common::Opcode minorOpcode,
                                                      const std::string& request,
                                                      const std::string& reply)
{
    if (minorOpcode != OPEN_FOLDER_KEYRING)
        return;
    kvis::data::SelectFolderKeyRequest selectFolderKeyRequest;
    if (!selectFolderKeyRequest.ParseFromString(request))
        return;
    const int folderId = selectFolderKeyRequest.folder_key_folder_id();
    // The name ends at its first NUL byte.
    const QString folderName =
        QString::fromUtf8(selectFolderKeyRequest.folder_key_folder_name().c_str());

    // An open keyring keeps its keys, edited or not: the listing is dropped.
    if (FolderKeyringViewExists(folderId, RaiseFolderKeyring))
        return;

    data::ArenaReply<kvis::data::SelectFolderKeyReply> selectFolderKeyReply;
    if (!selectFolderKeyReply.parse(reply))
        return;
    // A failed listing is not an empty keyring: saving it would look like the
    // folder has no keys.
    if (selectFolderKeyReply->sql_diag_rec().sqlc() != 0)
        return;

    const FolderKeyringWindowFactory& factory = FolderKeyringWindowFactory::current();
    AbstractViewWindow* keyring = factory.create(folderId, folderName);
    if (keyring == nullptr)
        return;
    SortByUserName(*selectFolderKeyReply.mutableReply().mutable_folder_key());
    // Filled before it is on the bus.
    for (const kvis::data::FolderKey& key : selectFolderKeyReply->folder_key())
        factory.addFolderKey(keyring, key);
    m_applicationComponent->connectAbstractViewWindow(keyring);
    keyring->show();
}

void FolderKeyringManager::handleDeleteFolderReply(const common::Opcode, const common::Opcode,
                                                   const std::string& request,
                                                   const std::string& reply)
{
    kvis::data::DeleteFolderRequest deleteFolderRequest;
    kvis::data::DeleteFolderReply deleteFolderReply;
    if (!deleteFolderRequest.ParseFromString(request)
        || !deleteFolderReply.ParseFromString(reply))
        return;
    // A return code of 0 says that nothing was deleted: the keyring stays.
    if (deleteFolderReply.return_code() == 0)
        return;
    const DbId folderId(deleteFolderRequest.folder_id());
    if (!folderId.null())
        FolderKeyringViewExists(folderId, CloseFolderKeyring);
}
