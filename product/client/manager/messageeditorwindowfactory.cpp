#include "messageeditorwindowfactory.h"

#include "abstractviewwindow.h"

namespace {

const MessageEditorWindowFactory* g_installed = nullptr;

} // namespace

MessageEditorWindowFactory::~MessageEditorWindowFactory() = default;

AbstractViewWindow* MessageEditorWindowFactory::create(const kvis::data::Message&) const
{
    return nullptr;
}

std::optional<int> MessageEditorWindowFactory::messageId(const QWidget*) const
{
    return std::nullopt;
}

const MessageEditorWindowFactory& MessageEditorWindowFactory::current()
{
    static const MessageEditorWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void MessageEditorWindowFactory::install(const MessageEditorWindowFactory* factory)
{
    g_installed = factory;
}
