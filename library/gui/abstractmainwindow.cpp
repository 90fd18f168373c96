/*
 * Provides the bus-node behavior of the main window: construction registers the bus types,
 * receiveReply routes each reply by its error codes, and the request, event, reply and error
 * handlers do nothing until a subclass overrides them.
 */
#include "abstractmainwindow.h"

AbstractMainWindow::AbstractMainWindow(QWidget* parent) : QMainWindow(parent)
{
    common::RegisterBusTypes();
}

AbstractMainWindow::~AbstractMainWindow() = default;

// Empty: a window ignores requests unless a subclass overrides this slot.
void AbstractMainWindow::receiveRequest(const common::Opcode, const common::Opcode,
                                        const std::string&)
{
}

void AbstractMainWindow::receiveReply(const common::Opcode majorOpcode,
                                      const common::Opcode minorOpcode,
                                      const std::string& request,
                                      const common::Ercode majorErcode,
                                      const common::Ercode minorErcode,
                                      const std::string& reply)
{
    // OR-ing the codes tests both at once: (0,0) goes to processReply, while (-1,1) or (0,5) goes
    // to processError.
    if ((majorErcode | minorErcode) != 0)
        processError(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
    else
        processReply(majorOpcode, minorOpcode, request, reply);
}

void AbstractMainWindow::receiveEvent(const common::Evcode, const common::Evcode,
                                      const std::string&)
{
}

void AbstractMainWindow::processReply(const common::Opcode, const common::Opcode,
                                      const std::string&, const std::string&)
{
}

void AbstractMainWindow::processError(const common::Opcode, const common::Opcode,
                                      const std::string&, const common::Ercode,
                                      const common::Ercode, const std::string&)
{
}
