#include "documentbrowserwindowfactory.h"

#include "abstractviewwindow.h"

namespace {

const DocumentBrowserWindowFactory* g_installed = nullptr;

} // namespace

DocumentBrowserWindowFactory::~DocumentBrowserWindowFactory() = default;

AbstractViewWindow* DocumentBrowserWindowFactory::create() const
{
    return nullptr;
}

void DocumentBrowserWindowFactory::addFolderKeyShortcutItem(AbstractViewWindow*,
                                                            const kvis::data::FolderKey&) const
{
}

void DocumentBrowserWindowFactory::openFolderKey(AbstractViewWindow*,
                                                 const kvis::data::FolderKey&) const
{
}

const DocumentBrowserWindowFactory& DocumentBrowserWindowFactory::current()
{
    static const DocumentBrowserWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void DocumentBrowserWindowFactory::install(const DocumentBrowserWindowFactory* factory)
{
    g_installed = factory;
}
