#include "documentkeysmanager.h"

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "documentkeyswindowfactory.h"

namespace {

constexpr common::Opcode OPEN_DOCUMENT_KEYS = -27;

} // namespace

DocumentKeysManager::DocumentKeysManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

DocumentKeysManager::~DocumentKeysManager() = default;

void DocumentKeysManager::receiveRequest(const common::Opcode majorOpcode, const common::Opcode,
                                         const std::string&)
{
    if (majorOpcode != OPEN_DOCUMENT_KEYS)
        return;
    AbstractViewWindow* window = DocumentKeysWindowFactory::current().create();
    if (window == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(window);
    window->show();
}
