#include "folderkeysmanager.h"

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "folderkeyswindowfactory.h"

namespace {

constexpr common::Opcode OPEN_FOLDER_KEYS = -28;

} // namespace

FolderKeysManager::FolderKeysManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

FolderKeysManager::~FolderKeysManager() = default;

void FolderKeysManager::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                       const std::string&)
{
    if (majorOpcode != OPEN_FOLDER_KEYS)
        return;
    AbstractViewWindow* window = FolderKeysWindowFactory::current().create();
    if (window == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
