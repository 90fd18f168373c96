#include "documentbrowsermanager.h"

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "documentbrowserwindowfactory.h"
#include "openfolderkeyrequest3.pb.h"

namespace {

constexpr common::Opcode OPEN_DOCUMENT_BROWSER = -26;
constexpr common::Opcode EMPTY_BROWSER = 1;
constexpr common::Opcode OPEN_FOLDER_KEY = -36;

} // namespace

DocumentBrowserManager::DocumentBrowserManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

DocumentBrowserManager::~DocumentBrowserManager() = default;

void DocumentBrowserManager::receiveRequest(const common::Opcode majorOpcode,
                                            const common::Opcode minorOpcode,
                                            const std::string& request)
{
    if (majorOpcode != OPEN_DOCUMENT_BROWSER)
        return;
    const DocumentBrowserWindowFactory& factory = DocumentBrowserWindowFactory::current();
    if (minorOpcode == EMPTY_BROWSER) {
        AbstractViewWindow* browser = factory.create();
        if (browser == nullptr)
            return;
        m_applicationComponent->connectAbstractViewWindow(browser);
        browser->show();
        return;
    }
    if (minorOpcode != OPEN_FOLDER_KEY)
        return;

    kvis::data::OpenFolderKeyRequest openFolderKeyRequest;
    if (!openFolderKeyRequest.ParseFromString(request))
        return;
    // One browser per key; opening a key may wait on the server or on the
    // passcode dialog before the next browser is made.
    for (const kvis::data::FolderKey& key : openFolderKeyRequest.folder_key()) {
        AbstractViewWindow* browser = factory.create();
        if (browser == nullptr)
            return;
        m_applicationComponent->connectAbstractViewWindow(browser);
        browser->show();
        factory.addFolderKeyShortcutItem(browser, key);
        factory.openFolderKey(browser, key);
    }
}
