/*
 * Tests how a change whose outcome is unknown is held until a look-up settles it. `OneAnswer` is
 * installed as the off-bus exchange and returns a single scripted answer. `LookUpNamed` asks
 * through `LookUpOffBus` whether a document named "report" is listed. `UnsettledChange` takes the
 * look-up on `follow` or `hold` and runs it again on each `settle` while the answer stays
 * `Unknown`.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "selectdocumentreply3.pb.h"
#include "scopedoverride.h"
#include "unsettledchange.h"

namespace {

using changes::Found;
using Documents = kvis::data::SelectDocumentReply;

// The server's place outside the bus: one answer, as it came.
class OneAnswer : public OffBusExchange
{
public:
    explicit OneAnswer(Reply answer)
        : m_answer(std::move(answer))
    {
    }
    // Every call raises `m_asked` and returns the same answer, whatever codes or request it is
    // given.
    Reply exchange(int, int, const std::string&) const override
    {
        ++m_asked;
        return m_answer;
    }
    mutable int m_asked = 0;

private:
    Reply m_answer;
};

// The SQL diagnostic is always set, to 0 by default. A nonzero value such as 100 makes the listing
// a failed answer rather than an empty one.
std::string Listing(const std::vector<std::string>& names, int sqlc = 0)
{
    kvis::data::SelectDocumentReply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
    for (const std::string& name : names)
        reply.add_document()->set_document_name(name);
    return reply.SerializeAsString();
}

OffBusExchange::Reply Arrived(int major, int minor, std::string payload)
{
    OffBusExchange::Reply reply;
    reply.arrived = true;
    reply.majorErcode = major;
    reply.minorErcode = minor;
    reply.payload = std::move(payload);
    return reply;
}

Found LookUpNamed(const std::string& name)
{
    // The predicate returns true as soon as any listed document has the name. The cases below show
    // it decides `Made` or `NotMade` only for a whole answer; everything else is `Unknown`.
    return changes::LookUpOffBus<Documents>(37, 1, "look-up", [&](const Documents& reply) {
        for (const auto& document : reply.document())
            if (document.document_name() == name)
                return true;
        return false;
    });
}

} // namespace

TEST(UnsettledChange, ALookUpDecidesOnlyFromAWholeAnswer)
{
    struct Case
    {
        const char* what;
        OffBusExchange::Reply answer;
        Found found;
    };
    // Only a (0, 0) answer that parses and has no diagnostic can say `NotMade`. A refusal, a
    // diagnostic, unparsable bytes or a missing reply all leave the outcome `Unknown`.
    const Case cases[] = {
        {"listed", Arrived(0, 0, Listing({"a", "report"})), Found::Made},
        {"whole listing without it", Arrived(0, 0, Listing({"a"})), Found::NotMade},
        {"empty whole listing", Arrived(0, 0, Listing({})), Found::NotMade},
        // A refusal is no empty answer, whatever shape it takes.
        {"refused with an empty payload", Arrived(23, 4, ""), Found::Unknown},
        {"refused with a listing", Arrived(23, 4, Listing({"report"})), Found::Unknown},
        {"sql diagnostic", Arrived(0, 0, Listing({}, 100)), Found::Unknown},
        {"bytes that do not parse", Arrived(0, 0, std::string("\xff\xff\xff", 3)), Found::Unknown},
        {"no reply", OffBusExchange::Reply(), Found::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OneAnswer server(c.answer);
        const testing_support::ScopedOverride<OffBusExchange> use(server);
        EXPECT_EQ(LookUpNamed("report"), c.found);
    }
}

TEST(UnsettledChange, NothingIsSentAgainUntilALookUpTells)
{
    UnsettledChange unsettled;
    // Nothing held: the change may be sent.
    EXPECT_EQ(unsettled.settle(), Found::NotMade);

    int lookUps = 0;
    Found next = Found::Unknown;
    // An `Unknown` outcome runs the look-up once (`lookUps` is 1) and holds it. The `settle` calls
    // that follow run it again, making 2 and then 3, and the change is released once the look-up
    // returns `Made`.
    EXPECT_EQ(unsettled.follow(changes::Outcome::Unknown, [&] { ++lookUps; return next; }), Found::Unknown);
    EXPECT_TRUE(unsettled.isHeld());
    // Still unknown: held, and asked again at the next try.
    EXPECT_EQ(unsettled.settle(), Found::Unknown);
    EXPECT_TRUE(unsettled.isHeld());
    next = Found::Made;
    EXPECT_EQ(unsettled.settle(), Found::Made);
    EXPECT_FALSE(unsettled.isHeld());
    EXPECT_EQ(lookUps, 3);

    // A known outcome ends whatever was held, without a look-up.
    unsettled.hold([&] { ++lookUps; return Found::Unknown; });
    // A known outcome settles at once: `Refused` gives `NotMade` and `Made` gives `Made`, so a
    // `nullptr` look-up is never called and the held look-ups are dropped.
    EXPECT_EQ(unsettled.follow(changes::Outcome::Refused, nullptr), Found::NotMade);
    EXPECT_FALSE(unsettled.isHeld());
    unsettled.hold([&] { ++lookUps; return Found::Unknown; });
    EXPECT_EQ(unsettled.follow(changes::Outcome::Made, nullptr), Found::Made);
    // Still 3: neither look-up passed to `hold` was ever run.
    EXPECT_EQ(lookUps, 3);
}
