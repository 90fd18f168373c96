// One asking of a change, as every dialog and window takes it: what was held
// for the record is looked up first, the change goes only when it may, and
// one whose answer was lost is told by the pane read again, by its look-up,
// or held past the dialog; the notice says what became of it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QObject>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "changeretry.h"
#include "failurenotice.h"
#include "heldchanges.h"
#include "retrywindow.h"

namespace {

using changeretry::Next;
using changes::Found;
using changes::Outcome;

// What was held for the record before this asking.
enum class Earlier {
    None,
    SameMade,     // the same change, found made by its look-up
    SameNotMade,  // the same change, found not made
    SameUnknown,  // the same change, still unknown
    DeleteMade,   // a delete of the record, found made
    OtherNotMade, // another change of the record, found not made
};

// What the window's send gives.
enum class Gives { Made, Refused, Unknown, Nothing, PlaceUnread };

// What the pane read again after a lost answer shows: no pane (the look-up
// runs at once), or the pane's verdict, or a pane whose re-read failed.
enum class Pane { None, Made, NotMade, Unknown, Behind };

struct Row
{
    std::string name;
    Earlier earlier;
    Gives gives;
    Pane pane;
    Found lookUp; // what the sent change's look-up answers
    Next next;
    int sends;   // sends made
    int lookUps; // runs of the sent change's look-up during the asking
    bool held;   // a hold is left for the record
    QString words;
};

const RecordKind Kind = RecordKind::Document;
const int Id = 4;
const QString Typed = QStringLiteral("name Report");

using Window = RetryWindow;

std::vector<Row> Rows()
{
    const QString made = FailureNotice::changeMadeText();
    const QString notMade = FailureNotice::changeNotMadeText();
    const QString unknown = FailureNotice::changeUnknownText() + QLatin1Char(' ')
                            + FailureNotice::listingMayBeStaleText();
    const QString notSent = FailureNotice::createNotSentText();
    const QString gone = FailureNotice::alreadyDeletedText(Kind);
    const QString earlierNotMade = FailureNotice::earlierChangeNotMadeText();
    const QString none;
    // clang-format off
    return {
        // Nothing held: the change goes, and its verdict stands.
        {"made", Earlier::None, Gives::Made, Pane::None, Found::Made, Next::Done, 1, 0, false, none},
        {"refused", Earlier::None, Gives::Refused, Pane::None, Found::Made, Next::AskAgain, 1, 0, false, none},
        {"nothing sent", Earlier::None, Gives::Nothing, Pane::Made, Found::Made, Next::Stop, 1, 0, false, none},
        {"place unread", Earlier::None, Gives::PlaceUnread, Pane::Made, Found::Made, Next::AskAgain, 1, 0, false,
         notSent},
        // Lost, no pane: the look-up runs at once and says what it found.
        {"lost, found made", Earlier::None, Gives::Unknown, Pane::None, Found::Made, Next::Done, 1, 1, false, made},
        {"lost, found not made", Earlier::None, Gives::Unknown, Pane::None, Found::NotMade, Next::AskAgain, 1, 1,
         false, notMade},
        {"lost, look-up lost", Earlier::None, Gives::Unknown, Pane::None, Found::Unknown, Next::AskAgain, 1, 1, true,
         unknown},
        // Lost, the pane read again tells; when it cannot, the change is held
        // without a look-up now.
        {"lost, pane shows it", Earlier::None, Gives::Unknown, Pane::Made, Found::Made, Next::Done, 1, 0, false, none},
        {"lost, pane shows it not", Earlier::None, Gives::Unknown, Pane::NotMade, Found::Made, Next::AskAgain, 1, 0,
         false, none},
        {"lost, pane cannot tell", Earlier::None, Gives::Unknown, Pane::Unknown, Found::Made, Next::AskAgain, 1, 0,
         true, none},
        {"lost, pane behind", Earlier::None, Gives::Unknown, Pane::Behind, Found::Made, Next::AskAgain, 1, 0, true,
         none},
        // Held before: looked up first.
        {"held, found made", Earlier::SameMade, Gives::Made, Pane::None, Found::Made, Next::Done, 0, 0, false, made},
        {"held, still unknown", Earlier::SameUnknown, Gives::Made, Pane::None, Found::Made, Next::AskAgain, 0, 0, true,
         unknown},
        {"held, not made, sent again and refused", Earlier::SameNotMade, Gives::Refused, Pane::None, Found::Made,
         Next::AskAgain, 1, 0, false, none},
        {"held delete made", Earlier::DeleteMade, Gives::Made, Pane::None, Found::Made, Next::Stop, 0, 0, false, gone},
        {"held other not made, this one lost and held", Earlier::OtherNotMade, Gives::Unknown, Pane::Unknown,
         Found::Made, Next::AskAgain, 1, 0, true, earlierNotMade},
    };
    // clang-format on
}

std::optional<Outcome> OutcomeOf(Gives gives)
{
    switch (gives) {
    case Gives::Made:
        return Outcome::Made;
    case Gives::Refused:
        return Outcome::Refused;
    case Gives::Unknown:
        return Outcome::Unknown;
    case Gives::Nothing:
    case Gives::PlaceUnread:
        break;
    }
    return std::nullopt;
}

class ChangeRetryAskTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "changeretryask_test";
            static char* argv[] = {name, nullptr};
            static QApplication application(argc, argv);
        }
    }

    void SetUp() override { HeldChanges::client().clear(); }
    void TearDown() override { HeldChanges::client().clear(); }

    // Holds what the row says was held before, as the window did.
    static void HoldEarlier(Window& window, Earlier earlier)
    {
        const auto answering = [](Found found) { return UnsettledChange::LookUp([found] { return found; }); };
        switch (earlier) {
        case Earlier::None:
            return;
        case Earlier::SameMade:
            return window.retry.hold(Kind, Id, answering(Found::Made), Typed);
        case Earlier::SameNotMade:
            return window.retry.hold(Kind, Id, answering(Found::NotMade), Typed);
        case Earlier::SameUnknown:
            return window.retry.hold(Kind, Id, answering(Found::Unknown), Typed);
        case Earlier::DeleteMade:
            return window.retry.hold(Kind, Id, answering(Found::Made), ChangeRetry::removal());
        case Earlier::OtherNotMade:
            return window.retry.hold(Kind, Id, answering(Found::NotMade), QStringLiteral("9"));
        }
    }
};

TEST_F(ChangeRetryAskTest, eachAskingEndsAsItsAnswersSay)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        HeldChanges::client().clear();
        Window window;
        HoldEarlier(window, row.earlier);
        int sends = 0;
        int lookUps = 0;
        const auto send = [&] {
            ++sends;
            if (row.gives == Gives::PlaceUnread)
                return changeretry::Sent::PlaceUnread();
            return changeretry::Sent{OutcomeOf(row.gives), [&lookUps, found = row.lookUp] {
                                         ++lookUps;
                                         return found;
                                     }};
        };
        int paneAsked = 0;
        const auto paneShows = [&] {
            ++paneAsked;
            switch (row.pane) {
            case Pane::Made:
                return Found::Made;
            case Pane::NotMade:
                return Found::NotMade;
            default:
                break;
            }
            return Found::Unknown;
        };
        const auto behind = [&row] { return row.pane == Pane::Behind; };
        const Next next = row.pane == Pane::None ? window.retry.ask(Kind, Id, Typed, send)
                                                 : window.retry.ask(Kind, Id, Typed, send, paneShows, behind);
        EXPECT_EQ(next, row.next);
        EXPECT_EQ(sends, row.sends);
        EXPECT_EQ(lookUps, row.lookUps);
        // A pane whose re-read failed is not asked what it shows.
        if (row.pane == Pane::Behind) {
            EXPECT_EQ(paneAsked, 0);
        }
        EXPECT_EQ(window.retry.isHeld(Kind, Id), row.held);
        EXPECT_EQ(window.said().toStdString(), row.words.toStdString());
        // What is held after a send is the sent change: the next asking looks
        // it up.
        if (row.held && row.sends == 1) {
            const int before = lookUps;
            window.retry.lookUp(Kind, Id);
            EXPECT_EQ(lookUps, before + 1);
        }
    }
}

// A window that closes while its change is sent asks nothing more and holds
// nothing through a look-up that would read through it.
TEST_F(ChangeRetryAskTest, aWindowThatClosesDuringTheSendStops)
{
    auto owner = std::make_unique<QObject>();
    QStatusBar bar;
    FailureNotice notice(&bar);
    ChangeRetry retry(owner.get(), &notice);
    const Next next = retry.ask(Kind, Id, Typed, [&] {
        owner.reset();
        return changeretry::Sent{Outcome::Unknown, [] { return Found::Made; }};
    }, [] { return Found::Unknown; });
    EXPECT_EQ(next, Next::Stop);
    EXPECT_FALSE(retry.isHeld(Kind, Id));
}

// A hold one window left is looked up before another window's asking of the
// same record, and that window's words say what became of it.
TEST_F(ChangeRetryAskTest, anotherWindowsHoldIsLookedUpFirst)
{
    Window first;
    Window second;
    int firstLookUps = 0;
    first.retry.ask(Kind, Id, Typed, [&] {
        return changeretry::Sent{Outcome::Unknown, [&firstLookUps] {
                                     ++firstLookUps;
                                     return Found::Made;
                                 }};
    }, [] { return Found::Unknown; });
    ASSERT_TRUE(first.retry.isHeld(Kind, Id));
    int sends = 0;
    const Next next = second.retry.ask(Kind, Id, Typed, [&] {
        ++sends;
        return changeretry::Sent{Outcome::Made, {}};
    });
    EXPECT_EQ(next, Next::Done);
    EXPECT_EQ(sends, 0);
    EXPECT_EQ(firstLookUps, 1);
    EXPECT_EQ(second.said().toStdString(), FailureNotice::changeMadeText().toStdString());
    EXPECT_FALSE(first.retry.isHeld(Kind, Id));
}

} // namespace
