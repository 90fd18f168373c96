#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QObject>

#include "ownrequests.h"

namespace {

using changes::Outcome;

// Two windows of one kind on a synchronous bus: every reply reaches both, and
// each settles it against its own requests.
struct Window
{
    std::unique_ptr<QObject> object = std::make_unique<QObject>();
    OwnRequests requests{object.get()};
    bool spoke = false;

    void handle(int major, int minor, const std::string& request, Outcome outcome)
    {
        if (requests.settle(major, minor, request, outcome))
            spoke = true;
    }
};

TEST(OwnRequests, OnlyTheSenderSettlesItsReplyAndLearnsItsOutcome)
{
    Window a;
    Window b;
    const auto bus = [&](int major, int minor, const std::string& payload, Outcome outcome) {
        a.handle(major, minor, payload, outcome);
        b.handle(major, minor, payload, outcome);
    };
    const auto sent = a.requests.send(31, 1, "folder", [&] { bus(31, 1, "folder", Outcome::Refused); });
    EXPECT_TRUE(sent.ownerAlive);
    ASSERT_TRUE(sent.change.has_value());
    EXPECT_EQ(*sent.change, Outcome::Refused);
    EXPECT_TRUE(a.spoke);
    EXPECT_FALSE(b.spoke);
    // Nothing is left on record once the emit is over.
    EXPECT_FALSE(a.requests.isMine(31, 1, "folder"));
}

TEST(OwnRequests, ARequestIsNamedByItsCodesAndPayload)
{
    Window a;
    Window b;
    bool listingIsA = false;
    bool listingIsB = false;
    // While a's change is on the bus, b re-reads its own folder: that listing
    // is b's, not a's, though a is still waiting.
    a.requests.send(31, 1, "insert", [&] {
        b.requests.send(40, -4, "list 7", [&] {
            listingIsA = a.requests.isMine(40, -4, "list 7");
            listingIsB = b.requests.isMine(40, -4, "list 7");
        });
    });
    EXPECT_FALSE(listingIsA);
    EXPECT_TRUE(listingIsB);
    EXPECT_FALSE(a.requests.isMine(31, 2, "insert"));
}

TEST(OwnRequests, ReadsAreSettledAndActingForMakesEveryReplyTheWindows)
{
    Window a;
    const auto sent = a.requests.send(40, -4, "list", [&] {
        a.requests.settleRead(40, -4, "list", reads::Outcome::Unreadable);
    });
    EXPECT_TRUE(sent.readFailed());
    EXPECT_FALSE(sent.change.has_value());
    {
        const OwnRequests::ActingFor opener(a.requests);
        EXPECT_TRUE(a.requests.isMine(41, 3, "anything"));
        EXPECT_TRUE(a.requests.settleRead(39, -40, "subfolder keys", reads::Outcome::Read));
        EXPECT_FALSE(opener.readFailed());
        a.requests.settleRead(39, -40, "subfolder keys", reads::Outcome::Refused);
        EXPECT_TRUE(opener.readFailed());
    }
    EXPECT_FALSE(a.requests.isMine(41, 3, "anything"));
}

TEST(OwnRequests, AReplyThatClosesTheWindowIsSurvived)
{
    auto a = std::make_unique<Window>();
    OwnRequests* requests = &a->requests;
    const auto sent = requests->send(38, 1, "delete", [&] {
        const OwnRequests::ActingFor opener(*requests);
        a.reset();
    });
    EXPECT_FALSE(sent.ownerAlive);
}

} // namespace
