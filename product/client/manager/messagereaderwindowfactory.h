#ifndef QUILLON_CLIENT_MANAGER_MESSAGEREADERWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_MESSAGEREADERWINDOWFACTORY_H

#include <optional>

#include "message3.pb.h"

class AbstractViewWindow;
class QWidget;

// How the message-reader manager makes and recognises the message reader windows; see
// ConsoleWindowFactory.
class MessageReaderWindowFactory
{
public:
    MessageReaderWindowFactory() = default;
    virtual ~MessageReaderWindowFactory();

    // A new top-level message reader without a parent over its own copy of the
    // message, or nullptr when none can be made.
    virtual AbstractViewWindow* create(const kvis::data::Message& message) const;
    // The message_id of the window's copy of its message (0 when absent);
    // nothing when the widget is not a message reader.
    virtual std::optional<int> messageId(const QWidget* widget) const;

    // The factory in use: the one installed last, or the program's own.
    static const MessageReaderWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const MessageReaderWindowFactory* factory);
};

#endif
