/*
 * Builds the console window through a factory that can be replaced: current() hands out the
 * factory last passed to install(), or else a function-local static default whose create() makes a
 * ConsoleView.
 */
#include "consolewindowfactory.h"

#include "abstractviewwindow.h"
#include "consoleview.h"

namespace {

// Not owned, so an installed factory must outlive its use.
const ConsoleWindowFactory* g_installed = nullptr;

} // namespace

ConsoleWindowFactory::~ConsoleWindowFactory() = default;

AbstractViewWindow* ConsoleWindowFactory::create(QWidget* parent) const
{
    return new ConsoleView(parent);
}

const ConsoleWindowFactory& ConsoleWindowFactory::current()
{
    static const ConsoleWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void ConsoleWindowFactory::install(const ConsoleWindowFactory* factory)
{
    g_installed = factory;
}
