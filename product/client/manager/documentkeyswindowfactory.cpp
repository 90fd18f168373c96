/*
 * Makes the parentless DocumentKeysView windows. current() returns the factory last given to
 * install(), or the static default when none was given or nullptr was.
 */
#include "documentkeyswindowfactory.h"

#include "abstractviewwindow.h"
#include "documentkeysview.h"

namespace {

// Not owned, so an installed factory must outlive its use.
const DocumentKeysWindowFactory* g_installed = nullptr;

} // namespace

DocumentKeysWindowFactory::~DocumentKeysWindowFactory() = default;

AbstractViewWindow* DocumentKeysWindowFactory::create() const
{
    return new DocumentKeysView(nullptr);
}

const DocumentKeysWindowFactory& DocumentKeysWindowFactory::current()
{
    static const DocumentKeysWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void DocumentKeysWindowFactory::install(const DocumentKeysWindowFactory* factory)
{
    g_installed = factory;
}
