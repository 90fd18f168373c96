/*
 * Makes the folder keys windows as parentless FolderKeysView objects. A file-local pointer lets an
 * installed factory replace the program's own.
 */
#include "folderkeyswindowfactory.h"

#include "abstractviewwindow.h"
#include "folderkeysview.h"

namespace {

const FolderKeysWindowFactory* g_installed = nullptr;

} // namespace

FolderKeysWindowFactory::~FolderKeysWindowFactory() = default;

AbstractViewWindow* FolderKeysWindowFactory::create() const
{
    return new FolderKeysView(nullptr);
}

const FolderKeysWindowFactory& FolderKeysWindowFactory::current()
{
    static const FolderKeysWindowFactory program;
    // The built-in instance is made on first use and serves whenever no factory is installed.
    return g_installed != nullptr ? *g_installed : program;
}

void FolderKeysWindowFactory::install(const FolderKeysWindowFactory* factory)
{
    g_installed = factory;
}
