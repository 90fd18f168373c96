/*
 * Checks a folder key before use and sends the asking window's request. The opener first copies
 * the key. It then checks the time conditions and the view permission through a
 * FolderKeyValidator, and next the passcode through the keypad. Only when both checks pass does it
 * serialise a request and emit it on the window's deliverRequest signal.
 */
#include "folderkeyopener.h"

#include <string>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "buscodes.h"
#include "folderkeyvalidator.h"
#include "keyopening.h"
#include "openfolderkeyrequest3.pb.h"
#include "registry.h"
#include "selectfolderkeyrequest3.pb.h"
#include "timezonedatabase.h"

namespace {

bool ValidateFolderKeyConditions(const FolderKeyReader& reader, AbstractViewWindow* window)
{
    // The validator reads the key against the shared time zone database singleton.
    const FolderKeyValidator validator(
        reader, ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->getTimeZoneDatabase());
    return keyopening::ConditionsAllowOpening(validator.conditions(), window);
}

bool ValidateFolderKeyPassword(const FolderKeyReader& reader, AbstractViewWindow* window)
{
    return keyopening::PasscodeAllowsOpening(reader.password(), window);
}

bool Send(AbstractViewWindow* window, common::Opcode majorOpcode, common::Opcode minorOpcode,
          const google::protobuf::Message& request)
{
    std::string payload;
    // A request that fails to serialise is dropped and reported as not sent, with no warning
    // shown.
    if (!request.SerializeToString(&payload))
        return false;
    emit window->deliverRequest(majorOpcode, minorOpcode, payload);
    return true;
}

} // namespace

FolderKeyOpener::FolderKeyOpener(const kvis::data::FolderKey& key) : m_reader(key) {}

FolderKeyOpener::~FolderKeyOpener() = default;

// The window's lists may be rebuilt while the keypad or a warning waits, which
// can replace the record the reader views; the request is built from the key
// as it was checked, so it never goes out for another key.
bool FolderKeyOpener::openSubfolderKeys(AbstractViewWindow* window) const
{
    const kvis::data::FolderKey key = m_reader;
    const FolderKeyReader reader(key);
    if (!ValidateFolderKeyConditions(reader, window) || !ValidateFolderKeyPassword(reader, window))
        return false;
    kvis::data::SelectFolderKeyRequest request;
    // The request names the user held by the registry singleton and takes the key's folder as the
    // parent.
    request.set_folder_key_user_id(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_id());
    request.set_folder_parent_id(reader.folderId());
    return Send(window, common::op::SELECT_FOLDER_KEY, common::tag::FOLDER_KEYS_IN_FOLDER, request);
}

bool FolderKeyOpener::openBrowserWindow(AbstractViewWindow* window) const
{
    const kvis::data::FolderKey key = m_reader;
    const FolderKeyReader reader(key);
    if (!ValidateFolderKeyConditions(reader, window) || !ValidateFolderKeyPassword(reader, window))
        return false;
    kvis::data::OpenFolderKeyRequest request;
    // The whole checked copy goes out, so the browser receives the key exactly as it was
    // validated.
    request.add_folder_key()->CopyFrom(key);
    return Send(window, common::local::OPEN_DOCUMENT_BROWSER, common::tag::OPEN_FOLDER_KEY, request);
}
