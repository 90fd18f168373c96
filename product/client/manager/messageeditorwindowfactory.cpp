/*
 * Makes the message editor windows over a message and reads back the message id of any widget that
 * is a MessageEditorView. A file-local pointer lets an installed factory replace the program's
 * own.
 */
#include "messageeditorwindowfactory.h"

#include "abstractviewwindow.h"
#include "messageeditorview.h"

namespace {

const MessageEditorWindowFactory* g_installed = nullptr;

} // namespace

MessageEditorWindowFactory::~MessageEditorWindowFactory() = default;

AbstractViewWindow* MessageEditorWindowFactory::create(const kvis::data::Message& message) const
{
    return new MessageEditorView(message, nullptr);
}

std::optional<int> MessageEditorWindowFactory::messageId(const QWidget* widget) const
{
    // Widgets that are not editors give nothing, so the window scan passes over them.
    const auto* editor = qobject_cast<const MessageEditorView*>(widget);
    if (editor == nullptr)
        return std::nullopt;
    return editor->getMessage().message_id();
}

const MessageEditorWindowFactory& MessageEditorWindowFactory::current()
{
    static const MessageEditorWindowFactory program;
    // The built-in instance is made on first use and serves whenever no factory is installed.
    return g_installed != nullptr ? *g_installed : program;
}

void MessageEditorWindowFactory::install(const MessageEditorWindowFactory* factory)
{
    g_installed = factory;
}
