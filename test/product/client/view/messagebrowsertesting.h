/*
 * Test double for the program's request bus, plus builders for the protobuf records that the tests
 * feed through it. Attaching a browser connects its deliverRequest signal to a handler. The
 * handler first records the request as a Sent, then looks up a Responder by major opcode. It then
 * hands the resulting Answer to every attached browser's receiveReply, all inside the emit. The
 * tests fill answers before the browsers send anything, and read sent, usually filtered through
 * of, afterwards.
 */
#ifndef QUILLON_TEST_VIEW_MESSAGEBROWSERTESTING_H
#define QUILLON_TEST_VIEW_MESSAGEBROWSERTESTING_H

// A bus for message browsers under test: it records what every browser sends
// and answers from a script, delivering each reply to every browser, as the
// program's bus does, before the sending emit returns.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "message3.pb.h"
#include "messagebrowserview.h"
#include "messagefolder3.pb.h"

namespace messagebrowsertest {

// The logged-on user of these tests, his root message folder, and Ada, who
// writes to him.
constexpr int Me = 7;
constexpr int Root = 70;
constexpr int Ada = 8;

// One record per emitted request, kept in emit order; from is the browser that emitted it.
struct Sent
{
    int majorOpcode;
    int minorOpcode;
    std::string payload;
    MessageBrowserView* from;

    // Parses the payload as the given request type; the result of ParseFromString is ignored, so a
    // payload of another type yields whatever fields happened to parse.
    template <class Request>
    Request as() const
    {
        Request request;
        request.ParseFromString(payload);
        return request;
    }
};

// Error codes default to zero and the reply to empty, so a default Answer looks like a success
// with no content.
struct Answer
{
    int majorErcode = 0;
    int minorErcode = 0;
    std::string reply;
};

class ScriptedBus : public QObject
{
public:
    using Responder = std::function<Answer(const Sent& sent)>;

    // Each browser is added to m_views before connecting, so a browser's own request is answered
    // to itself as well; a browser attached later misses replies to requests sent before it was
    // attached.
    void attach(MessageBrowserView* view)
    {
        m_views.push_back(view);
        connect(view, &AbstractMainWindow::deliverRequest, this,
                [this, view](int majorOpcode, int minorOpcode, const std::string& payload) {
                    sent.push_back(Sent{majorOpcode, minorOpcode, payload, view});
                    // A request whose major opcode has no responder is still recorded but gets no
                    // reply at all.
                    const auto found = answers.find(majorOpcode);
                    if (found == answers.end())
                        return;
                    const Answer answer = found->second(sent.back());
                    // The reply goes to every browser, not just the sender, and carries the
                    // sender's original payload as the request.
                    for (MessageBrowserView* each : m_views)
                        each->receiveReply(majorOpcode, minorOpcode, payload, answer.majorErcode,
                                           answer.minorErcode, answer.reply);
                });
    }

    // A reply that no browser asked for, as the editor's or reader's.
    void deliver(int majorOpcode, int minorOpcode, const std::string& request, const Answer& answer)
    {
        for (MessageBrowserView* each : m_views)
            each->receiveReply(majorOpcode, minorOpcode, request, answer.majorErcode, answer.minorErcode,
                               answer.reply);
    }

    // Returns copies, in sending order, of the recorded requests with this major opcode.
    std::vector<Sent> of(int majorOpcode) const
    {
        std::vector<Sent> found;
        for (const Sent& each : sent) {
            if (each.majorOpcode == majorOpcode)
                found.push_back(each);
        }
        return found;
    }

    std::vector<Sent> sent;
    std::map<int, Responder> answers;

private:
    std::vector<MessageBrowserView*> m_views;
};

// The body is the subject wrapped in a paragraph and the creation date is fixed; only the
// modification date and permissions vary per call.
inline kvis::data::Message Message(int id, int ownerId, int folderId, const std::string& subject,
                                   const std::string& modified = "2025-03-04 05:06:07", int permissions = 0x381)
{
    kvis::data::Message message;
    message.set_message_id(id);
    message.set_message_user_id(ownerId);
    message.set_message_folder_id(folderId);
    message.set_message_subject(subject);
    message.set_message_body("<p>" + subject + "</p>");
    message.set_message_creation_date("2025-03-01 01:02:03");
    message.set_message_modification_date(modified);
    message.mutable_message_security_descriptor()->set_permissions(permissions);
    return message;
}

// Takes the message by value and turns it into userId's received copy filed in folderId; the
// copy's message id mirrors message_id, and properties are 1 when unread, 0 otherwise.
inline kvis::data::Message Copy(kvis::data::Message message, int userId, int folderId, bool unread)
{
    message.set_message_user_is_recipient(true);
    message.set_message_user_message_id(message.message_id());
    message.set_message_user_user_id(userId);
    message.set_message_user_message_folder_id(folderId);
    message.set_message_user_properties(unread ? 1 : 0);
    return message;
}

inline kvis::data::MessageFolder Folder(int id, int parentId, const std::string& name)
{
    kvis::data::MessageFolder folder;
    folder.set_message_folder_id(id);
    folder.set_message_folder_parent_id(parentId);
    folder.set_message_folder_name(name);
    return folder;
}

// Only the reply's return code and sqlc are set; the Answer's error codes stay zero. For example,
// Change<R>(1) gives return_code 1 and sqlc 0.
template <class Reply>
Answer Change(int returnCode, int sqlc = 0)
{
    Reply reply;
    reply.set_return_code(returnCode);
    reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    Answer answer;
    reply.SerializeToString(&answer.reply);
    return answer;
}

} // namespace messagebrowsertest

#endif
