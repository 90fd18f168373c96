#include "abstractservercomponent.h"

#include <exception>

#include <QtGlobal>

#include "messagedispatcher.h"
#include "waitcursor.h"

AbstractServerComponent::AbstractServerComponent(QObject* parent)
    : Component(parent)
{
}

AbstractServerComponent::~AbstractServerComponent() = default;

void AbstractServerComponent::receiveRequest(const common::Opcode majorOpcode,
                                             const common::Opcode minorOpcode,
                                             const std::string& request)
{
    defaultRequestHandler(majorOpcode, minorOpcode, request);
}

void AbstractServerComponent::defaultRequestHandler(const common::Opcode majorOpcode,
                                                    const common::Opcode minorOpcode,
                                                    const std::string& request)
{
    common::Ercode majorErcode = common::er::NO_REPLY_MAJOR;
    common::Ercode minorErcode = common::er::NO_REPLY_MINOR;
    std::string reply;
    {
        utils::WaitCursor waitCursor(true);
        try {
            MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
            // A frame that failed after its header (dispatch false with the
            // reply's codes) is as unusable as no frame at all: the requester
            // gets (-1, 1) either way rather than waiting for a reply that
            // never comes.
            if (dispatcher.dispatch()) {
                majorErcode = dispatcher.getMajorErcode();
                minorErcode = dispatcher.getMinorErcode();
                reply = dispatcher.getReply();
            }
        } catch (const std::exception& e) {
            qWarning("AbstractServerComponent::defaultRequestHandler: %s", e.what());
            majorErcode = common::er::NO_REPLY_MAJOR;
            minorErcode = common::er::NO_REPLY_MINOR;
            reply.clear();
        }
        waitCursor.restore();
    }
    // Outside the try: whatever the receivers throw is theirs, and must not
    // turn into a second reply.
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}
