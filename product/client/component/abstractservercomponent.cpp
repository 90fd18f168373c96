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
            // A frame that failed after its header is as unusable as no frame
            // at all, but the requester is told which: (-1, 2) for one that
            // came and could not be read, (-1, 1) for none.
            if (dispatcher.dispatch()) {
                majorErcode = dispatcher.getMajorErcode();
                minorErcode = dispatcher.getMinorErcode();
                reply = dispatcher.getReply();
            } else if (dispatcher.replyUnreadable()) {
                minorErcode = common::er::UNREADABLE_REPLY_MINOR;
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
