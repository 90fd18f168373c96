/*
 * Makes the message browser windows and passes an opened message to any widget that is a
 * MessageBrowserView. A file-local pointer lets an installed factory replace the program's own.
 */
#include "messagebrowserwindowfactory.h"

#include "abstractviewwindow.h"
#include "messagebrowserview.h"

namespace {

const MessageBrowserWindowFactory* g_installed = nullptr;

} // namespace

MessageBrowserWindowFactory::~MessageBrowserWindowFactory() = default;

AbstractViewWindow* MessageBrowserWindowFactory::create() const
{
    return new MessageBrowserView(nullptr);
}

bool MessageBrowserWindowFactory::handleOpenMessage(QWidget* widget, const kvis::data::Message& message) const
{
    // A null widget or one of another class gives nullptr, so false comes back and nothing is
    // sent.
    auto* view = qobject_cast<MessageBrowserView*>(widget);
    if (view == nullptr)
        return false;
    view->handleOpenMessage(message);
    return true;
}

const MessageBrowserWindowFactory& MessageBrowserWindowFactory::current()
{
    static const MessageBrowserWindowFactory program;
    // The built-in instance is made on first use and serves whenever no factory is installed.
    return g_installed != nullptr ? *g_installed : program;
}

void MessageBrowserWindowFactory::install(const MessageBrowserWindowFactory* factory)
{
    g_installed = factory;
}
