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
class AnsweringExchange : public OffBusExchange
{
public:
    using Answer = std::function<bool(int majorOpcode, int minorOpcode, const std::string& request,
                                      std::string& reply)>;

    explicit AnsweringExchange(Answer answer)
        : m_answer(std::move(answer))
        , m_override(*this)
    {
    }

    Reply exchange(int majorOpcode, int minorOpcode, const std::string& request) const override
    {
        Reply outcome;
        if (!m_answer(majorOpcode, minorOpcode, request, outcome.payload)) {
            outcome.payload.clear();
            return outcome;
        }
        outcome.arrived = true;
        outcome.majorErcode = 0;
        outcome.minorErcode = 0;
        return outcome;
    }

private:
    Answer m_answer;
    ScopedOverride<OffBusExchange> m_override;
};

} // namespace testing_support

#endif
