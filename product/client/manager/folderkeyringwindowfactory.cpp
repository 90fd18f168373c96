/*
 * Makes each folder's keyring window as a parentless FolderKeyringView, adds keys to it through
 * the view's addFolderKey signal, and reads back the folder id of any widget that is such a view.
 * A file-local pointer lets an installed factory take the place of the program's own, which is
 * built on first use.
 */
#include "folderkeyringwindowfactory.h"

#include "abstractviewwindow.h"
#include "folderkeyringview.h"

namespace {

// Not owned; set only by install() and read on every call to current().
const FolderKeyringWindowFactory* g_installed = nullptr;

} // namespace

FolderKeyringWindowFactory::~FolderKeyringWindowFactory() = default;

AbstractViewWindow* FolderKeyringWindowFactory::create(int folderId, const QString& folderName) const
{
    return new FolderKeyringView(folderId, folderName, nullptr);
}

void FolderKeyringWindowFactory::addFolderKey(AbstractViewWindow* keyring,
                                              const kvis::data::FolderKey& key) const
{
    // Any other widget, nullptr included, fails the cast and gets no key.
    if (auto* view = qobject_cast<FolderKeyringView*>(keyring))
        emit view->addFolderKey(key);
}

std::optional<int> FolderKeyringWindowFactory::folderId(const QWidget* widget) const
{
    // Lets the keyring manager tell its own windows apart from the other top-level widgets.
    if (const auto* view = qobject_cast<const FolderKeyringView*>(widget))
        return view->getFolderId();
    return std::nullopt;
}

const FolderKeyringWindowFactory& FolderKeyringWindowFactory::current()
{
    static const FolderKeyringWindowFactory program;
    // The pointer is read on each call, so a later install() or install(nullptr) changes which
    // factory the next call returns.
    return g_installed != nullptr ? *g_installed : program;
}

void FolderKeyringWindowFactory::install(const FolderKeyringWindowFactory* factory)
{
    g_installed = factory;
}
