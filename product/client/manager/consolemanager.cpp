#include "consolemanager.h"

#include <QApplication>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "consolewindowfactory.h"

namespace {

constexpr common::Evcode APPLICATION_STARTED = -1;

} // namespace

ConsoleManager::ConsoleManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

ConsoleManager::~ConsoleManager() = default;

void ConsoleManager::receiveEvent(const common::Evcode majorEvcode,
                                  const common::Evcode minorEvcode, const std::string&)
{
    if (majorEvcode != APPLICATION_STARTED || minorEvcode != 1)
        return;
    // No window is active at start-up, so the console is a top-level window.
    AbstractViewWindow* console =
        ConsoleWindowFactory::current().create(QApplication::activeWindow());
    if (console == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(console);
    console->show();
}
