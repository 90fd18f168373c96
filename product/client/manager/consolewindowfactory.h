#ifndef QUILLON_CLIENT_MANAGER_CONSOLEWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_CONSOLEWINDOWFACTORY_H

class AbstractViewWindow;
class QWidget;

// How the console manager makes the console window. The managers reach every
// kind of window through a factory like this one, so that the program can
// install its real windows and the tests their own.
class ConsoleWindowFactory
{
public:
    ConsoleWindowFactory() = default;
    virtual ~ConsoleWindowFactory();

    // A new console window with the given parent (none at start-up), or
    // nullptr when no console can be made. The program's factory makes a
    // ConsoleView.
    virtual AbstractViewWindow* create(QWidget* parent) const;

    // The factory in use: the one installed last, or the program's own.
    static const ConsoleWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const ConsoleWindowFactory* factory);
};

#endif
