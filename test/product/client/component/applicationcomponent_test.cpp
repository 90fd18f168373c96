// The wiring of the component bus: who is linked to whom, and in which order
// each node sees what travels on it.
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include "applicationcomponent.h"
#include "buslink.h"
#include "busprobe.h"
#include "clockcomponent.h"
#include "consolemanager.h"
#include "documentbrowsermanager.h"
#include "documenteditormanager.h"
#include "documentkeyringmanager.h"
#include "documentkeysmanager.h"
#include "folderkeyringmanager.h"
#include "folderkeysmanager.h"
#include "messagebrowsermanager.h"
#include "messageeditormanager.h"
#include "messagereadermanager.h"
#include "usergroupbrowsermanager.h"

namespace {

using startuptest::E;
using startuptest::Log;
using startuptest::Probe;
using startuptest::ProbeManager;
using startuptest::Q;
using startuptest::R;

// Returns the one direct child of type T, or nullptr when there is none or more than one, so a
// missing or duplicated node fails the caller's ASSERT_NE.
template <class T>
T* OnlyChild(QObject* parent)
{
    const QList<T*> found = parent->findChildren<T*>(Qt::FindDirectChildrenOnly);
    return found.size() == 1 ? found.front() : nullptr;
}

QTimer* ClockTimer(ClockComponent* clock)
{
    // findChild searches recursively by default, so the timer is found even if the clock does not
    // own it directly. A null clock yields a null timer.
    return clock == nullptr ? nullptr : clock->findChild<QTimer*>();
}

// A component with two windows and one extra manager linked the way the view
// managers link theirs, and a probe under the system connector that sees what
// reaches the bottom of the bus.
class WiredBus : public ::testing::Test
{
protected:
    // Links W1 before W2, and the log shows them in that order wherever both windows receive
    // something. The bottom probe is linked under the system connector, so what leaves the bus
    // downward is logged as "bottom".
    void SetUp() override
    {
        component = std::make_unique<ApplicationComponent>();
        systemConnector = OnlyChild<SystemConnector>(component.get());
        serverComponent = OnlyChild<ServerComponent>(component.get());
        clock = OnlyChild<ClockComponent>(component.get());
        ASSERT_NE(systemConnector, nullptr);
        ASSERT_NE(serverComponent, nullptr);
        ASSERT_NE(clock, nullptr);

        ASSERT_TRUE(component->connectAbstractViewWindow(&firstWindow));
        ASSERT_TRUE(component->connectAbstractViewWindow(&secondWindow));
        ASSERT_TRUE(component->connectAbstractViewManager(&lastManager));
        ASSERT_TRUE(bus::ConnectRequest(systemConnector, &bottom));
    }

    // Members are destroyed in reverse order. The component, declared after the log and the
    // probes, therefore goes first, and the request it sends down while dying still reaches a live
    // bottom probe and log.
    Log log;
    Probe firstWindow{"W1", &log};
    Probe secondWindow{"W2", &log};
    ProbeManager lastManager{"M", &log};
    Probe bottom{"bottom", &log};
    // Held by pointer so that SetUp can create it after the probes exist.
    std::unique_ptr<ApplicationComponent> component;
    SystemConnector* systemConnector = nullptr;
    ServerComponent* serverComponent = nullptr;
    ClockComponent* clock = nullptr;
};

TEST(ApplicationComponentTest, OwnsTheNodesTheClockAndTheManagersInConstructionOrder)
{
    ApplicationComponent component;
    std::vector<std::string> classes;
    // QObject::children lists children in the order they were added, so this checks the order in
    // which the constructor creates its nodes and managers.
    for (QObject* child : component.children())
        classes.push_back(child->metaObject()->className());
    const std::vector<std::string> expected = {
        "SystemConnector",        "SystemRouter",           "ServerComponent",
        "ServiceConnector",       "ServiceRouter",          "ExecutiveConnector",
        "ClockComponent",         "ConsoleManager",         "UserGroupBrowserManager",
        "DocumentBrowserManager", "DocumentEditorManager",  "FolderKeyringManager",
        "DocumentKeyringManager", "DocumentKeysManager",    "FolderKeysManager",
        "MessageBrowserManager",  "MessageEditorManager",   "MessageReaderManager",
    };
    EXPECT_EQ(classes, expected);
}

TEST(ApplicationComponentTest, StartsTheClockOnceWiredAndStopsItWhenDestroyed)
{
    Log log;
    Probe bottom("bottom", &log);
    auto component = std::make_unique<ApplicationComponent>();
    QTimer* timer = ClockTimer(OnlyChild<ClockComponent>(component.get()));
    ASSERT_NE(timer, nullptr);
    // The clock runs as soon as the component is built, before anything is linked under it. Its
    // 60000 ms interval is one minute.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 60000);

    SystemConnector* systemConnector = OnlyChild<SystemConnector>(component.get());
    ASSERT_TRUE(bus::ConnectRequest(systemConnector, &bottom));
    // The clock is linked ahead of this: it has acted on the request by now.
    bool stoppedWhenAsked = false;
    QObject::connect(systemConnector, &Connector::deliverRequest,
                     [timer, &stoppedWhenAsked](common::Opcode major, common::Opcode,
                                                const std::string&) {
                         // Only request -54 is checked. The clock's own link to this signal was
                         // made earlier, so it has already run by the time this lambda sees the
                         // request.
                         if (major == -54)
                             stoppedWhenAsked = !timer->isActive();
                     });
    // Destroying the component sends exactly one request, -54 with minor 1, down to the bottom and
    // nothing else.
    component.reset();
    EXPECT_EQ(log, Log({Q("bottom", -54, 1)}));
    EXPECT_TRUE(stoppedWhenAsked);
}

TEST(ApplicationComponentTest, DestroyingItsParentDestroysIt)
{
    auto parent = std::make_unique<QObject>();
    // QPointer becomes null once its object is deleted, which here can only happen through the
    // QObject parent.
    QPointer<ApplicationComponent> component = new ApplicationComponent(parent.get());
    parent.reset();
    EXPECT_TRUE(component.isNull());
}

TEST_F(WiredBus, ClockRequestsFromAWindowReachTheClock)
{
    QTimer* timer = ClockTimer(clock);
    ASSERT_TRUE(timer->isActive());
    // Either window reaches the clock: -54 from the first stops the timer and -53 from the second
    // starts it again.
    emit firstWindow.deliverRequest(-54);
    EXPECT_FALSE(timer->isActive());
    emit secondWindow.deliverRequest(-53);
    EXPECT_TRUE(timer->isActive());
}

TEST_F(WiredBus, WindowsSeeAnAuditedServerReplyAndItsEventBeforeAnyManager)
{
    // The windows receive an event for this reply before any node receives the reply, and the
    // manager receives the event not at all. Replies arrive in link order: W1, W2, then M.
    emit serverComponent->deliverReply(37, -35, "select", 0, 0, "documents");
    EXPECT_EQ(log, Log({
                       E("W1", -32, -37),
                       E("W2", -32, -37),
                       R("W1", 37, -35, "select", 0, 0, "documents"),
                       R("W2", 37, -35, "select", 0, 0, "documents"),
                       R("M", 37, -35, "select", 0, 0, "documents"),
                   }));
}

TEST_F(WiredBus, AFailedExchangeIsAuditedLikeASuccessfulOne)
{
    // Non-zero error codes and an empty reply do not suppress the event; only the event's minor
    // code differs from the successful case.
    emit serverComponent->deliverReply(7, 1, "delete", -1, 1, std::string());
    EXPECT_EQ(log, Log({
                       E("W1", -32, -8),
                       E("W2", -32, -8),
                       R("W1", 7, 1, "delete", -1, 1, ""),
                       R("W2", 7, 1, "delete", -1, 1, ""),
                       R("M", 7, 1, "delete", -1, 1, ""),
                   }));
}

TEST_F(WiredBus, AReplyThatIsNotAuditedComesUpAlone)
{
    // Major code 36 produces no event, unlike 37 and 7 above.
    emit serverComponent->deliverReply(36, -35, "keys", 0, 0, "found");
    EXPECT_EQ(log, Log({
                       R("W1", 36, -35, "keys", 0, 0, "found"),
                       R("W2", 36, -35, "keys", 0, 0, "found"),
                       R("M", 36, -35, "keys", 0, 0, "found"),
                   }));
}

TEST_F(WiredBus, ClockTicksReachTheWindowsBeforeTheManagers)
{
    // Minor code 1 in the log comes from the signal's default argument.
    emit clock->deliverEvent(-3);
    EXPECT_EQ(log, Log({E("W1", -3, 1), E("W2", -3, 1), E("M", -3, 1)}));
}

TEST_F(WiredBus, AWindowRequestGoesDownThroughTheRouterBeforeAnyManagerSeesIt)
{
    // The request reaches the bottom before the manager, and no window, including the sender, sees
    // it.
    emit firstWindow.deliverRequest(-22, 1, "payload");
    EXPECT_EQ(log, Log({Q("bottom", -22, 1, "payload"), Q("M", -22, 1, "payload")}));
}

TEST_F(WiredBus, AWindowsAuditRequestEndsAtTheRouterAsAnEvent)
{
    // Request -20 from a window never reaches the bottom: the windows receive an event in its
    // place, and the manager still receives the request.
    emit secondWindow.deliverRequest(-20, 1, "printed");
    EXPECT_EQ(log, Log({E("W1", -32, -35), E("W2", -32, -35), Q("M", -20, 1, "printed")}));
}

TEST_F(WiredBus, AManagersRequestBypassesTheRouter)
{
    // The same request sent by a manager goes straight down to the bottom; no event is raised, and
    // the manager does not see its own request.
    emit lastManager.deliverRequest(-20, 1, "printed");
    EXPECT_EQ(log, Log({Q("bottom", -20, 1, "printed")}));
}

TEST_F(WiredBus, WhatAManagerSendsUpReachesOnlyTheWindows)
{
    // Nothing a manager sends upward comes back to the manager or goes down to the bottom.
    emit lastManager.deliverEvent(-47);
    emit lastManager.deliverReply(50, 2, "users", 0, 0, "found");
    EXPECT_EQ(log, Log({
                       E("W1", -47, 1),
                       E("W2", -47, 1),
                       R("W1", 50, 2, "users", 0, 0, "found"),
                       R("W2", 50, 2, "users", 0, 0, "found"),
                   }));
}

} // namespace

// An object that has only some of the bus signals and slots.
class HalfWindow : public QObject
{
    Q_OBJECT

public:
    // Records the major code of each event that reaches this object.
    std::vector<int> events;

signals:
    // The default arguments let a test emit the signal with only a major code, as the bus probes
    // do.
    void deliverRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode = 1,
                        const std::string& request = std::string());

public slots:
    // Having a receiveEvent slot but no receiveReply slot is what makes linking this object as a
    // window fail partway.
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode = 1,
                      const std::string& = std::string())
    {
        events.push_back(majorEvcode);
    }
};

namespace {

// connectAbstractViewWindow links in a fixed order (event, then reply, then request) and returns
// false at the first link it cannot make. Links already made stay in place.
TEST_F(WiredBus, LinkingAWindowStopsAtTheFirstConnectionThatFails)
{
    HalfWindow window;
    EXPECT_FALSE(component->connectAbstractViewWindow(&window));
    // The event link was made before the reply link failed ...
    emit clock->deliverEvent(-3);
    EXPECT_EQ(window.events, std::vector<int>({-3}));
    // ... and the request link, which comes after it, was not.
    log.clear();
    emit window.deliverRequest(-22);
    // The log is cleared first so that only the request link is tested; the clock event above
    // wrote to it.
    EXPECT_TRUE(log.empty());
}

TEST(ApplicationComponentTest, NothingIsLinkedToANullNode)
{
    ApplicationComponent component;
    // Both connect methods refuse a null node and report false instead of linking anything.
    EXPECT_FALSE(component.connectAbstractViewWindow(nullptr));
    EXPECT_FALSE(component.connectAbstractViewManager(nullptr));
}

} // namespace

#include "applicationcomponent_test.moc"
