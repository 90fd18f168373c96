/*
 * Opens document browser windows on the open-document-browser request. The default minor code
 * gives one empty browser, and the open-folder-key minor code gives one browser per key in the
 * parsed request. Each browser comes from the installed DocumentBrowserWindowFactory and is
 * connected to the bus by the application component. It is shown before the factory adds the key's
 * shortcut and then opens the key.
 */
#include "documentbrowsermanager.h"

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "documentbrowserwindowfactory.h"
#include "openfolderkeyrequest3.pb.h"

DocumentBrowserManager::DocumentBrowserManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

DocumentBrowserManager::~DocumentBrowserManager() = default;

void DocumentBrowserManager::receiveRequest(const common::Opcode majorOpcode,
                                            const common::Opcode minorOpcode,
                                            const std::string& request)
{
    if (majorOpcode != common::local::OPEN_DOCUMENT_BROWSER)
        return;
    const DocumentBrowserWindowFactory& factory = DocumentBrowserWindowFactory::current();
    // An empty browser, or one per folder key.
    if (minorOpcode == common::tag::DEFAULT) {
        AbstractViewWindow* browser = factory.create();
        if (browser == nullptr)
            return;
        m_applicationComponent->connectAbstractViewWindow(browser);
        browser->show();
        return;
    }
    if (minorOpcode != common::tag::OPEN_FOLDER_KEY)
        return;

    kvis::data::OpenFolderKeyRequest openFolderKeyRequest;
    // A request that does not parse opens nothing.
    if (!openFolderKeyRequest.ParseFromString(request))
        return;
    // One browser per key; opening a key may wait on the server or on the
    // passcode dialog before the next browser is made.
    for (const kvis::data::FolderKey& key : openFolderKeyRequest.folder_key()) {
        AbstractViewWindow* browser = factory.create();
        // A factory that makes no window ends the loop, so later keys get no browser, while
        // browsers made for earlier keys stay open.
        if (browser == nullptr)
            return;
        m_applicationComponent->connectAbstractViewWindow(browser);
        browser->show();
        factory.addFolderKeyShortcutItem(browser, key);
        factory.openFolderKey(browser, key);
    }
}
