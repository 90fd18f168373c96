/*
 * Makes editor windows and recognises them for the manager's window scan. create() builds a
 * parentless DocumentEditorView over the document, and documentId() answers only for widgets that
 * are DocumentEditorViews. An installed factory, if any, replaces the static default.
 */
#include "documenteditorwindowfactory.h"

#include "abstractviewwindow.h"
#include "documenteditorview.h"

namespace {

const DocumentEditorWindowFactory* g_installed = nullptr;

} // namespace

DocumentEditorWindowFactory::~DocumentEditorWindowFactory() = default;

AbstractViewWindow* DocumentEditorWindowFactory::create(const kvis::data::Document& document) const
{
    return new DocumentEditorView(document, nullptr);
}

std::optional<int> DocumentEditorWindowFactory::documentId(const QWidget* widget) const
{
    if (const auto* editor = qobject_cast<const DocumentEditorView*>(widget))
        return editor->getDocument()->document_id();
    // Any other widget, including nullptr, gives no id.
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
