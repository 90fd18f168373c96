/*
 * Opens the console window when the application-started event arrives on the bus with the default
 * tag. The installed ConsoleWindowFactory makes the window, the application component connects it
 * to the bus, and only then is it shown.
 */
#include "consolemanager.h"

#include <QApplication>

#include "abstractviewwindow.h"
#include "applicationcomponent.h"
#include "consolewindowfactory.h"

ConsoleManager::ConsoleManager(ApplicationComponent* applicationComponent)
    : AbstractViewManager(applicationComponent), m_applicationComponent(applicationComponent)
{
}

ConsoleManager::~ConsoleManager() = default;

void ConsoleManager::receiveEvent(const common::Evcode majorEvcode,
                                  const common::Evcode minorEvcode, const std::string&)
{
    if (majorEvcode != common::ev::APPLICATION_STARTED || minorEvcode != common::tag::DEFAULT)
        return;
    // No window is active at start-up, so the console is a top-level window.
    AbstractViewWindow* console =
        ConsoleWindowFactory::current().create(QApplication::activeWindow());
    // A factory that makes no window leaves the event without effect.
    if (console == nullptr)
        return;
    m_applicationComponent->connectAbstractViewWindow(console);
    console->show();
}
