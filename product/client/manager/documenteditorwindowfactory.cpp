#include "documenteditorwindowfactory.h"

#include "abstractviewwindow.h"

namespace {

const DocumentEditorWindowFactory* g_installed = nullptr;

} // namespace

DocumentEditorWindowFactory::~DocumentEditorWindowFactory() = default;

AbstractViewWindow* DocumentEditorWindowFactory::create(const kvis::data::Document&) const
{
    return nullptr;
}

std::optional<int> DocumentEditorWindowFactory::documentId(const QWidget*) const
{
    return std::nullopt;
}

const DocumentEditorWindowFactory& DocumentEditorWindowFactory::current()
{
    static const DocumentEditorWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void DocumentEditorWindowFactory::install(const DocumentEditorWindowFactory* factory)
{
    g_installed = factory;
}
