#include "folderkeyringwindowfactory.h"

#include "abstractviewwindow.h"

namespace {

const FolderKeyringWindowFactory* g_installed = nullptr;

} // namespace

FolderKeyringWindowFactory::~FolderKeyringWindowFactory() = default;

AbstractViewWindow* FolderKeyringWindowFactory::create(int, const QString&) const
{
    return nullptr;
}

void FolderKeyringWindowFactory::addFolderKey(AbstractViewWindow*, const kvis::data::FolderKey&) const
{
}

std::optional<int> FolderKeyringWindowFactory::folderId(const QWidget*) const
{
    return std::nullopt;
}

const FolderKeyringWindowFactory& FolderKeyringWindowFactory::current()
{
    static const FolderKeyringWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void FolderKeyringWindowFactory::install(const FolderKeyringWindowFactory* factory)
{
    g_installed = factory;
}
