/*
 * Makes and drives document browser windows for the manager. create() builds a parentless
 * DocumentBrowserView, and the two key methods act on a window only when it really is a
 * DocumentBrowserView, leaving windows of other kinds alone. current() and install() choose
 * between a replacement factory and the static default.
 */
#include "documentbrowserwindowfactory.h"

#include "abstractviewwindow.h"
#include "documentbrowserview.h"

namespace {

const DocumentBrowserWindowFactory* g_installed = nullptr;

} // namespace

DocumentBrowserWindowFactory::~DocumentBrowserWindowFactory() = default;

AbstractViewWindow* DocumentBrowserWindowFactory::create() const
{
    return new DocumentBrowserView(nullptr);
}

void DocumentBrowserWindowFactory::addFolderKeyShortcutItem(AbstractViewWindow* browser,
                                                            const kvis::data::FolderKey& key) const
{
    // qobject_cast yields nullptr for any other window type and for nullptr, so such a call does
    // nothing.
    if (auto* documentBrowser = qobject_cast<DocumentBrowserView*>(browser))
        emit documentBrowser->addFolderKeyShortcutItem(key);
}

void DocumentBrowserWindowFactory::openFolderKey(AbstractViewWindow* browser,
                                                 const kvis::data::FolderKey& key) const
{
    if (auto* documentBrowser = qobject_cast<DocumentBrowserView*>(browser))
        documentBrowser->openFolderKey(key);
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
