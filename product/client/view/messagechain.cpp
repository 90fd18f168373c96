#include "messagechain.h"

#include "buscodes.h"
#include "messagefunctions.h"
#include "messagereader.h"
#include "offbusexchange.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"

using namespace common;

namespace messagechain {

namespace {

const QString Rule = QStringLiteral("<hr>");

} // namespace

bool CanDisplayMessage(const kvis::data::Message& message, bool copy, bool text, bool pdf,
                       bool print)
{
    const MessageReader reader(message);
    if (!reader.permission(MessageProxy::PermissionViewMessageContents))
        return false;
    if (copy && !reader.permission(MessageProxy::PermissionCopyMessageContentsToClipboard))
        return false;
    if (text && !reader.permission(MessageProxy::PermissionExportMessageContentsToTextFile))
        return false;
    if (pdf && !reader.permission(MessageProxy::PermissionExportMessageContentsToPdfFile))
        return false;
    if (print)
        return reader.permission(MessageProxy::PermissionPrintMessageContents);
    return true;
}

QPair<QString, QString> GetMessageChain(const kvis::data::Message& message, bool copy, bool text,
                                        bool pdf, bool print)
{
    QString chain;
    if (CanDisplayMessage(message, copy, text, pdf, print))
        chain = FormatMessageReplyContent(message);

    QString parentChain;
    kvis::data::SelectMessageRequest request;
    request.set_message_chain_id(message.message_parent_id());
    kvis::data::SelectMessageReply reply;
    if (OffBusExchange::Exchange(op::SELECT_MESSAGE, tag::DEFAULT, request, reply)) {
        for (const kvis::data::Message& ancestor : reply.message()) {
            if (!CanDisplayMessage(ancestor, copy, text, pdf, print))
                continue;
            const QString block = FormatMessageReplyContent(ancestor);
            parentChain = parentChain.isEmpty() ? block : parentChain + Rule + block;
        }
    }

    if (chain.isEmpty())
        chain = parentChain;
    else if (!parentChain.isEmpty())
        chain += Rule + parentChain;
    return qMakePair(chain, parentChain);
}

} // namespace messagechain
