#include "messagebrowserwindowfactory.h"

#include "abstractviewwindow.h"

namespace {

const MessageBrowserWindowFactory* g_installed = nullptr;

} // namespace

MessageBrowserWindowFactory::~MessageBrowserWindowFactory() = default;

AbstractViewWindow* MessageBrowserWindowFactory::create() const
{
    return nullptr;
}

bool MessageBrowserWindowFactory::handleOpenMessage(QWidget*, const kvis::data::Message&) const
{
    return false;
}

const MessageBrowserWindowFactory& MessageBrowserWindowFactory::current()
{
    static const MessageBrowserWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void MessageBrowserWindowFactory::install(const MessageBrowserWindowFactory* factory)
{
    g_installed = factory;
}
