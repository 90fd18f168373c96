#ifndef QUILLON_TEST_SUPPORT_SCRIPTEDEXCHANGE_H
#define QUILLON_TEST_SUPPORT_SCRIPTEDEXCHANGE_H

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "answeringexchange.h"

namespace testing_support {

// Takes the server's place in the direct exchanges of dialogs and wizard
// pages for its lifetime: records every request and answers from a script,
// in order. A queued failure, or an empty script without a responder, is an
// exchange that got no reply frame; a queued refusal is the server's error
// pair with an empty payload.
class ScriptedExchange
{
public:
    struct Sent
    {
        int majorOpcode;
        int minorOpcode;
        std::string payload;

        template <class Request>
        Request as() const
        {
            Request request;
            request.ParseFromString(payload);
            return request;
        }
    };
    // Answers what the script does not: true with `reply` filled, or false.
    using Responder = std::function<bool(const Sent& sent, std::string& reply)>;

    ScriptedExchange()
        : m_answering([this](int majorOpcode, int minorOpcode, const std::string& request, std::string& reply) {
            sent.push_back(Sent{majorOpcode, minorOpcode, request});
            if (!m_script.empty()) {
                const std::optional<std::string> next = m_script.front();
                m_script.pop_front();
                if (!next)
                    return false;
                reply = *next;
                return true;
            }
            return m_responder ? m_responder(sent.back(), reply) : false;
        })
    {
    }
    ScriptedExchange(const ScriptedExchange&) = delete;
    ScriptedExchange& operator=(const ScriptedExchange&) = delete;

    void reply(const google::protobuf::MessageLite& message) { m_script.push_back(message.SerializeAsString()); }
    void replyBytes(const std::string& bytes) { m_script.push_back(bytes); }
    void fail() { m_script.push_back(std::nullopt); }
    // The server's refusal: its own error pair and an empty payload.
    void refuse()
    {
        std::string bytes;
        AnsweringExchange::Refuse(bytes);
        m_script.push_back(bytes);
    }
    void respond(Responder responder) { m_responder = std::move(responder); }
    std::size_t pending() const { return m_script.size(); }

    std::vector<Sent> sent;

private:
    std::deque<std::optional<std::string>> m_script;
    Responder m_responder;
    AnsweringExchange m_answering;
};

} // namespace testing_support

#endif
