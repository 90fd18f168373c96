#ifndef QUILLON_TEST_SUPPORT_ANSWERINGEXCHANGE_H
#define QUILLON_TEST_SUPPORT_ANSWERINGEXCHANGE_H

#include <functional>
#include <string>
#include <utility>

#include "offbusexchange.h"
#include "scopedoverride.h"

namespace testing_support {

// Takes the server's place in the exchanges outside the bus for its
// lifetime, and answers each with a function: true with `reply` filled is a
// reply frame with the error pair (0, 0), false is no reply frame at all.
// The function may also answer as the server refuses: Refuse(reply) gives a
// reply frame with an error pair of the server's own and an empty payload.
class AnsweringExchange : public OffBusExchange
{
public:
    using Answer = std::function<bool(int majorOpcode, int minorOpcode, const std::string& request,
                                      std::string& reply)>;

    // The server's "bad id", as a refused operation answers.
    static constexpr int RefusalMajor = 44;

    explicit AnsweringExchange(Answer answer)
        : m_answer(std::move(answer))
        , m_override(*this)
    {
    }

    // Called from an Answer: this reply is a refusal with an empty payload.
    static bool Refuse(std::string& reply)
    {
        reply = RefusalMark();
        return true;
    }

    Reply exchange(int majorOpcode, int minorOpcode, const std::string& request) const override
    {
        Reply outcome;
        if (!m_answer(majorOpcode, minorOpcode, request, outcome.payload)) {
            outcome.payload.clear();
            return outcome;
        }
        outcome.arrived = true;
        if (outcome.payload == RefusalMark()) {
            outcome.payload.clear();
            outcome.majorErcode = RefusalMajor;
            outcome.minorErcode = 0;
            return outcome;
        }
        outcome.majorErcode = 0;
        outcome.minorErcode = 0;
        return outcome;
    }

private:
    // No reply message starts with these bytes (field 0 is no field).
    static const std::string& RefusalMark()
    {
        static const std::string mark("\0\0refused", 9);
        return mark;
    }

    Answer m_answer;
    ScopedOverride<OffBusExchange> m_override;
};

} // namespace testing_support

#endif
