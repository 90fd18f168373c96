/*
 * Makes the message reader windows over a message and reads back the message id of any widget that
 * is a MessageReaderView. A file-local pointer lets an installed factory replace the program's
 * own.
 */
#include "messagereaderwindowfactory.h"

#include "abstractviewwindow.h"
#include "messagereaderview.h"

namespace {

const MessageReaderWindowFactory* g_installed = nullptr;

} // namespace

MessageReaderWindowFactory::~MessageReaderWindowFactory() = default;

AbstractViewWindow* MessageReaderWindowFactory::create(const kvis::data::Message& message) const
{
    return new MessageReaderView(message, nullptr);
}

std::optional<int> MessageReaderWindowFactory::messageId(const QWidget* widget) const
{
    // Widgets that are not readers give nothing, so the window scan passes over them.
    const auto* reader = qobject_cast<const MessageReaderView*>(widget);
    if (reader == nullptr)
        return std::nullopt;
    return reader->getMessage().message_id();
}

const MessageReaderWindowFactory& MessageReaderWindowFactory::current()
{
    static const MessageReaderWindowFactory program;
    // The built-in instance is made on first use and serves whenever no factory is installed.
    return g_installed != nullptr ? *g_installed : program;
}

void MessageReaderWindowFactory::install(const MessageReaderWindowFactory* factory)
{
    g_installed = factory;
}
