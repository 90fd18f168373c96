#include "messagereaderwindowfactory.h"

#include "abstractviewwindow.h"

namespace {

const MessageReaderWindowFactory* g_installed = nullptr;

} // namespace

MessageReaderWindowFactory::~MessageReaderWindowFactory() = default;

AbstractViewWindow* MessageReaderWindowFactory::create(const kvis::data::Message&) const
{
    return nullptr;
}

std::optional<int> MessageReaderWindowFactory::messageId(const QWidget*) const
{
    return std::nullopt;
}

const MessageReaderWindowFactory& MessageReaderWindowFactory::current()
{
    static const MessageReaderWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void MessageReaderWindowFactory::install(const MessageReaderWindowFactory* factory)
{
    g_installed = factory;
}
