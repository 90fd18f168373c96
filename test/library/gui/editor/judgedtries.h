#ifndef QUILLON_TEST_GUI_JUDGEDTRIES_H
#define QUILLON_TEST_GUI_JUDGEDTRIES_H

#include <memory>

#include "bodytry.h"
#include "bodytryroad.h"

namespace testing_support {

// Judges every try at once, safe or not, as a helper would.
class JudgingTryRoad : public BodyTryRoad
{
public:
    explicit JudgingTryRoad(bool safe) : m_safe(safe) {}

    std::unique_ptr<BodyTry> start(const Request&, const Done& done) const override
    {
        ++started;
        done(m_safe);
        return nullptr;
    }

    mutable int started = 0;

private:
    bool m_safe;
};

// Keeps every try running until the test gives its verdict through `done`
// (only while the try it returned lives).
class HeldTryRoad : public BodyTryRoad
{
public:
    std::unique_ptr<BodyTry> start(const Request&, const Done& verdict) const override
    {
        ++started;
        done = verdict;
        return std::make_unique<BodyTry>();
    }

    mutable int started = 0;
    mutable Done done;
};

} // namespace testing_support

#endif
