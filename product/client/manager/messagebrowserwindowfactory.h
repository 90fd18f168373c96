#ifndef QUILLON_CLIENT_MANAGER_MESSAGEBROWSERWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_MESSAGEBROWSERWINDOWFACTORY_H

#include "message3.pb.h"

class AbstractViewWindow;
class QWidget;

// How the message-browser manager makes and drives the message browser
// windows; see ConsoleWindowFactory.
class MessageBrowserWindowFactory
{
public:
    MessageBrowserWindowFactory() = default;
    virtual ~MessageBrowserWindowFactory();

    // A new top-level browser without a parent, or nullptr when none can be
    // made.
    virtual AbstractViewWindow* create() const;
    // When the widget is a message browser, lets it mark the message as read
    // (it decides whether the message needs it) and returns true; false for
    // any other widget.
    virtual bool handleOpenMessage(QWidget* widget, const kvis::data::Message& message) const;

    // The factory in use: the one installed last, or the program's own.
    static const MessageBrowserWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const MessageBrowserWindowFactory* factory);
};

#endif
