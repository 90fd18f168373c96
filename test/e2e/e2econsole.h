#ifndef QUILLON_TEST_E2ECONSOLE_H
#define QUILLON_TEST_E2ECONSOLE_H

#include <QPointer>

#include "consoleview.h"
#include "consolewindowfactory.h"

// The program's console, except that quitting is only counted: the test's
// own event loop must go on.
class E2eConsole : public ConsoleView
{
public:
    explicit E2eConsole(QWidget* parent) : ConsoleView(parent) {}
    int quits = 0;

protected:
    void quitApplication() override { ++quits; }
};

// Opens the E2eConsole where the program opens its console, and remembers it.
class E2eConsoleFactory : public ConsoleWindowFactory
{
public:
    AbstractViewWindow* create(QWidget* parent) const override
    {
        E2eConsole* console = new E2eConsole(parent);
        created = console;
        return console;
    }

    mutable QPointer<E2eConsole> created;
};

#endif
