#include <climits>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <gtest/gtest.h>

#include "clockcomponent.h"
#include "connector.h"

namespace {

struct Tick
{
    int major;
    int minor;
    std::string event;
    bool operator==(const Tick& o) const
    {
        return major == o.major && minor == o.minor && event == o.event;
    }
};

std::ostream& operator<<(std::ostream& os, const Tick& t)
{
    return os << '(' << t.major << ", " << t.minor << ", \"" << t.event << "\")";
}

// Takes what comes up from the clock, as the system connector above it would.
class Above : public Component
{
public:
    std::vector<Tick> events;
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                      const std::string& event) override
    {
        events.push_back({majorEvcode, minorEvcode, event});
    }
};

// The clock wired as the application wires it: below a connector, with the
// rest of the bus above that. Requests reach it only through the connector.
// The timer is driven by hand; no test waits for it.
class ClockTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Timers can only be started in a thread with an event dispatcher.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "clock_tests";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(QObject::connect(
            &m_clock,
            SIGNAL(deliverEvent(common::Evcode const, common::Evcode const, std::string const &)),
            &m_system,
            SLOT(receiveEvent(common::Evcode const, common::Evcode const, std::string const &))));
        ASSERT_TRUE(QObject::connect(
            &m_system,
            SIGNAL(deliverRequest(common::Opcode const, common::Opcode const, std::string const &)),
            &m_clock,
            SLOT(receiveRequest(common::Opcode const, common::Opcode const, std::string const &))));
        ASSERT_TRUE(QObject::connect(
            &m_system,
            SIGNAL(deliverEvent(common::Evcode const, common::Evcode const, std::string const &)),
            &m_above,
            SLOT(receiveEvent(common::Evcode const, common::Evcode const, std::string const &))));
        m_timer = m_clock.findChild<QTimer*>();
        ASSERT_NE(m_timer, nullptr);
    }

    void request(int major, int minor = 1, const std::string& payload = std::string())
    {
        m_system.receiveRequest(major, minor, payload);
    }

    // What the event loop does when the interval has run out.
    void fireTimer() { ASSERT_TRUE(QMetaObject::invokeMethod(m_timer, "timeout")); }

    ClockComponent m_clock{nullptr};
    Connector m_system{nullptr};
    Above m_above;
    QTimer* m_timer = nullptr;
};

TEST_F(ClockTest, StoppedUntilStarted)
{
    EXPECT_FALSE(m_timer->isActive());
    EXPECT_TRUE(m_above.events.empty());
}

TEST_F(ClockTest, StartRequestRunsAOneMinuteRepeatingTimerWhateverItsMinor)
{
    for (const int minor : {1, 5, -1, 0}) {
        SCOPED_TRACE(minor);
        request(-54);
        request(-53, minor, "ignored payload");
        EXPECT_TRUE(m_timer->isActive());
        EXPECT_EQ(m_timer->interval(), 60000);
        EXPECT_FALSE(m_timer->isSingleShot());
    }
}

TEST_F(ClockTest, EveryTimeoutSendsOneTickUpTheBus)
{
    request(-53);
    fireTimer();
    fireTimer();
    EXPECT_EQ(m_above.events, (std::vector<Tick>{{-3, 1, ""}, {-3, 1, ""}}));
    EXPECT_TRUE(m_timer->isActive()); // a tick does not end the run
}

TEST_F(ClockTest, StopRequestStopsItWhateverItsMinor)
{
    for (const int minor : {1, 7, -54}) {
        SCOPED_TRACE(minor);
        request(-53);
        request(-54, minor);
        EXPECT_FALSE(m_timer->isActive());
    }
    request(-54); // stopping a stopped clock is harmless
    EXPECT_FALSE(m_timer->isActive());
}

TEST_F(ClockTest, SecondStartRestartsTheFullInterval)
{
    request(-53);
    // Stand-in for a clock that is close to its next tick.
    m_timer->start(1000);
    // (Qt's coarse timers may shift a deadline by a few percent either way.)
    ASSERT_LT(m_timer->remainingTime(), 2000);

    request(-53);
    EXPECT_TRUE(m_timer->isActive());
    EXPECT_EQ(m_timer->interval(), 60000);
    EXPECT_GT(m_timer->remainingTime(), 30000);
}

// Only the two clock majors concern the clock; in particular the server's
// update majors 53 and 54 are not its start and stop.
const int kOtherMajors[] = {53, 54, -52, -55, -3, -1, 0, 1, 3, 4, 61, -26, INT_MIN, INT_MAX};

TEST_F(ClockTest, OtherRequestsLeaveAStoppedClockStopped)
{
    for (const int major : kOtherMajors) {
        request(major, 1, "payload");
        EXPECT_FALSE(m_timer->isActive()) << major;
    }
}

TEST_F(ClockTest, OtherRequestsLeaveARunningClockRunningOnItsInterval)
{
    request(-53);
    for (const int major : kOtherMajors) {
        request(major, -53, "payload");
        EXPECT_TRUE(m_timer->isActive()) << major;
        EXPECT_EQ(m_timer->interval(), 60000) << major;
    }
    EXPECT_TRUE(m_above.events.empty());
}

TEST_F(ClockTest, RepeatedSignalConnectionStillGivesOneTickPerTimeout)
{
    m_clock.connectSignals();
    m_clock.connectSignals();
    request(-53);
    fireTimer();
    EXPECT_EQ(m_above.events, (std::vector<Tick>{{-3, 1, ""}}));
}

TEST_F(ClockTest, SendsNothingElseUpOrDown)
{
    std::vector<int> downRequests;
    std::vector<int> upReplies;
    QObject::connect(&m_clock, &Component::deliverRequest,
                     [&](common::Opcode major, common::Opcode, const std::string&) {
                         downRequests.push_back(major);
                     });
    QObject::connect(&m_clock, &Component::deliverReply,
                     [&](common::Opcode major, common::Opcode, const std::string&, common::Ercode,
                         common::Ercode, const std::string&) { upReplies.push_back(major); });
    request(-53);
    fireTimer();
    request(-54);
    EXPECT_TRUE(downRequests.empty());
    EXPECT_TRUE(upReplies.empty());
    EXPECT_EQ(m_above.events.size(), 1u);
}

} // namespace
