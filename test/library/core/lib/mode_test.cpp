/*
 * Tests Mode. It registers modes with optional parents, the transitions allowed out of each mode,
 * and property values per mode for entering and leaving. setMode then writes those properties and
 * emits leaveMode and enterMode. Probe writes each property change into the same journal that the
 * fixture's signal handlers use, so one test compares a single ordered sequence of writes and
 * signals. WarningCollector captures Qt warnings so that refused registrations and switches can be
 * checked by their exact message. The cases pin id assignment, the leave and enter order across
 * parents, transition checks, value lookup up the parent chain, and skipping a destroyed target.
 */
#include "mode.h"

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// Everything a switch does, in the order it happens.
using Journal = std::vector<std::string>;

// A target whose property writes land in the journal, so that the order of
// property writes and signals can be compared as one sequence.
class Probe : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue)
    Q_PROPERTY(QString other READ other WRITE setOther)

public:
    // The journal is held by reference and must outlive the probe.
    Probe(const std::string& name, Journal& journal) : m_name(name), m_journal(journal) {}

    QString value() const { return m_value; }
    void setValue(const QString& value)
    {
        m_value = value;
        // The write is logged after the value is stored, so the journal order matches the order in
        // which Mode set properties.
        m_journal.push_back(m_name + ".value=" + value.toStdString());
    }
    QString other() const { return m_other; }
    void setOther(const QString& other)
    {
        m_other = other;
        m_journal.push_back(m_name + ".other=" + other.toStdString());
    }

private:
    std::string m_name;
    Journal& m_journal;
    QString m_value;
    QString m_other;
};

// Collects the Qt warnings written while it lives.
class WarningCollector
{
public:
    WarningCollector()
    {
        // Qt's handler is a plain function pointer with no context, so the active collector is
        // found through this static pointer.
        s_current = this;
        m_previous = qInstallMessageHandler(&WarningCollector::handle);
    }
    ~WarningCollector()
    {
        // Restores the handler that was active before, so collectors created one after another in
        // a loop each see only their own warnings.
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    const QStringList& warnings() const { return m_warnings; }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Only warnings are kept. Other messages are neither kept nor passed to the previous
        // handler while a collector lives.
        if (type == QtWarningMsg && s_current != nullptr)
            s_current->m_warnings.append(message);
    }

    static WarningCollector* s_current;
    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
};

WarningCollector* WarningCollector::s_current = nullptr;

class ModeTest : public ::testing::Test
{
protected:
    // The fixture owns both the mode and the journal, so the lambdas that capture `this` never
    // outlive what they log into.
    ModeTest() : mode(nullptr)
    {
        QObject::connect(&mode, &Mode::enterMode, [this](int m) {
            journal.push_back("enter " + mode.getModeName(m));
        });
        QObject::connect(&mode, &Mode::leaveMode, [this](int m) {
            journal.push_back("leave " + mode.getModeName(m));
        });
    }

    // Values for every mode and condition on one probe, named after them.
    void registerAllValues(Probe& probe, const std::vector<int>& modes)
    {
        // For each mode, sets property "value" to "<name>-in" on entering and "<name>-out" on
        // leaving, so mode P gives "P-in" and "P-out".
        for (int m : modes) {
            const QString name = QString::fromStdString(mode.getModeName(m));
            mode.registerProp(m, Mode::Entering, &probe, "value", name + "-in");
            mode.registerProp(m, Mode::Leaving, &probe, "value", name + "-out");
        }
    }

    Mode mode;
    Journal journal;
};

TEST_F(ModeTest, RegistrationTakesIdsInOrderAndNamesUnnamedModesByTheirId)
{
    WarningCollector collector;
    // The first id is 0. An empty name falls back to the id as text.
    EXPECT_EQ(mode.registerMode(-1, ""), 0);
    EXPECT_EQ(mode.getModeName(0), "0");

    // Id 1 would be its own parent: the id is used up, nothing is registered.
    EXPECT_EQ(mode.registerMode(1, "Self"), 1);
    EXPECT_EQ(collector.warnings(),
              QStringList{"Mode::registerMode: a mode cannot have itself as a parent!"});
    EXPECT_EQ(mode.getModeName(1), "");
    EXPECT_EQ(collector.warnings().last(), "Mode::getModeName: unregistered mode 1!");

    // The other overload; an unregistered parent leaves a top-level mode.
    EXPECT_EQ(mode.registerMode("Two", 0), 2);
    // Parent 42 is unregistered, so "Three" becomes a top-level mode without any warning, as the
    // unchanged count of two shows.
    EXPECT_EQ(mode.registerMode("Three", 42), 3);
    EXPECT_EQ(mode.getModeName(2), "Two");
    EXPECT_EQ(collector.warnings().size(), 2);

    // Switching to the refused id leaves the current mode at -1, meaning no mode has been set yet.
    mode.setMode(1);
    EXPECT_EQ(mode.getMode(), -1);
    EXPECT_EQ(collector.warnings().last(), "Mode::setMode: unregistered mode 1!");
}

TEST_F(ModeTest, FirstSwitchOnlyEntersParentFirst)
{
    Probe probe("p", journal);
    const int parent = mode.registerMode(-1, "P");
    const int child = mode.registerMode(parent, "A");
    registerAllValues(probe, {parent, child});
    EXPECT_EQ(mode.getMode(), -1);

    mode.setMode(child);

    // Starting from no mode, nothing is left. The parent is entered before the child, and each
    // mode's property write comes before its signal.
    EXPECT_EQ(journal, (Journal{"p.value=P-in", "enter P", "p.value=A-in", "enter A"}));
    EXPECT_EQ(mode.getMode(), child);
}

TEST_F(ModeTest, SwitchBetweenSiblingsLeavesAndReentersTheirParent)
{
    Probe probe("p", journal);
    const int parent = mode.registerMode(-1, "P");
    const int a = mode.registerMode(parent, "A");
    const int b = mode.registerMode(parent, "B");
    registerAllValues(probe, {parent, a, b});
    mode.setMode(a);
    journal.clear();

    mode.setMode(b);

    // Although P is shared by both siblings, the whole chain of A is left, innermost first, and
    // then B's chain is entered, outermost first.
    EXPECT_EQ(journal, (Journal{"p.value=A-out", "leave A", "p.value=P-out", "leave P",
                                "p.value=P-in", "enter P", "p.value=B-in", "enter B"}));
}

TEST_F(ModeTest, SettingTheCurrentModeAgainLeavesAndEntersIt)
{
    Probe probe("p", journal);
    const int a = mode.registerMode(-1, "A");
    registerAllValues(probe, {a});
    mode.setMode(a);
    journal.clear();

    mode.setMode(a);

    // Setting the current mode again is not a no-op: it leaves the mode and enters it again.
    EXPECT_EQ(journal, (Journal{"p.value=A-out", "leave A", "p.value=A-in", "enter A"}));
}

TEST_F(ModeTest, GetModeReportsTheOldModeWhileLeavingAndTheNewWhileEntering)
{
    const int a = mode.registerMode(-1, "A");
    const int b = mode.registerMode(-1, "B");
    mode.setMode(a);
    // -2 differs from any registered id and from -1, so a handler that never ran shows up as a
    // failure.
    int seenWhileLeaving = -2;
    int seenWhileEntering = -2;
    // Connected after the first switch, so only the switch from a to b is observed.
    QObject::connect(&mode, &Mode::leaveMode, [&](int) { seenWhileLeaving = mode.getMode(); });
    QObject::connect(&mode, &Mode::enterMode, [&](int) { seenWhileEntering = mode.getMode(); });

    mode.setMode(b);

    EXPECT_EQ(seenWhileLeaving, a);
    EXPECT_EQ(seenWhileEntering, b);
}

TEST_F(ModeTest, RegisteredTransitionsRestrictOnlyTheirSourceMode)
{
    Probe probe("p", journal);
    const int a = mode.registerMode(-1, "A");
    const int b = mode.registerMode(-1, "B");
    const int c = mode.registerMode(-1, "C");
    registerAllValues(probe, {a, b, c});
    mode.registerTran(a, b);

    WarningCollector collector;
    mode.setMode(a);
    journal.clear();
    // A refused switch writes no properties and emits no signals.
    mode.setMode(c);
    EXPECT_EQ(mode.getMode(), a);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(collector.warnings(),
              QStringList{"Mode::setMode: invalid transition from mode A to mode C!"});

    mode.setMode(b);
    EXPECT_EQ(mode.getMode(), b);
    // B has no transitions of its own, so any mode may follow it.
    mode.setMode(c);
    EXPECT_EQ(mode.getMode(), c);
    mode.setMode(a);
    EXPECT_EQ(mode.getMode(), a);
    EXPECT_EQ(collector.warnings().size(), 1);
}

TEST_F(ModeTest, RefusedTransitionsWarnAndStayUnregistered)
{
    const int a = mode.registerMode(-1, "A");
    const int b = mode.registerMode(-1, "B");
    mode.registerTran(a, b);

    struct Case
    {
        int from;
        int to;
        const char* warning;
    };
    const Case cases[] = {
        {7, b, "Mode::registerTran: mode set does not contain source mode!"},
        {a, 7, "Mode::registerTran: mode set does not contain target mode!"},
        {7, 8, "Mode::registerTran: mode set does not contain source mode!"},
        {a, b, "Mode::registerTran: transition from mode A to mode B is already registered!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        WarningCollector collector;
        mode.registerTran(c.from, c.to);
        EXPECT_EQ(collector.warnings(), QStringList{QString::fromLatin1(c.warning)});
    }

    // A refused A -> 7 added nothing: A still allows B only.
    WarningCollector collector;
    mode.setMode(a);
    // The first switch, from no mode, is allowed. The second, from A to A, is refused because B is
    // the only transition out of A.
    mode.setMode(a);
    EXPECT_EQ(collector.warnings(),
              QStringList{"Mode::setMode: invalid transition from mode A to mode A!"});
}

TEST_F(ModeTest, RefusedPropertyValuesWarnAndStoreNothing)
{
    Probe probe("p", journal);
    const int a = mode.registerMode(-1, "A");
    mode.registerProp(a, Mode::Entering, &probe, "value", "first-in");
    mode.registerProp(a, Mode::Leaving, &probe, "value", "first-out");

    struct Case
    {
        int mode;
        Mode::Condition condition;
        QObject* object;
        std::string name;
        QVariant value;
        const char* warning;
    };
    const Case cases[] = {
        {5, Mode::Entering, &probe, "other", "x", "Mode::registerProp: unregistered mode 5!"},
        {a, Mode::Entering, nullptr, "other", "x", "Mode::registerProp: null object!"},
        {a, Mode::Entering, &probe, "", "x", "Mode::registerProp: empty name!"},
        {a, Mode::Entering, &probe, "other", QVariant(), "Mode::registerProp: invalid value!"},
        {a, Mode::Entering, &probe, "missing", "x", "Mode::registerProp: invalid property!"},
        {a, Mode::Entering, &probe, "value", "second-in",
         "Property value for entering mode A is already registered!"},
        {a, Mode::Leaving, &probe, "value", "second-out",
         "Property value for leaving mode A is already registered!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        WarningCollector collector;
        mode.registerProp(c.mode, c.condition, c.object, c.name, c.value);
        EXPECT_EQ(collector.warnings(), QStringList{QString::fromLatin1(c.warning)});
    }

    // Only the first two registrations took effect.
    mode.setMode(a);
    mode.setMode(a);
    // Entering writes first-in, and setting A again writes first-out and then first-in once more,
    // so neither second value was stored.
    EXPECT_EQ(journal, (Journal{"p.value=first-in", "enter A", "p.value=first-out", "leave A",
                                "p.value=first-in", "enter A"}));
    // The refused "missing" registration did not create a dynamic property on the probe.
    EXPECT_EQ(probe.property("missing"), QVariant());
}

TEST_F(ModeTest, ValuesOfOneModeAndConditionApplyInReverseRegistrationOrder)
{
    Probe first("first", journal);
    Probe second("second", journal);
    const int a = mode.registerMode(-1, "A");
    mode.registerProp(a, Mode::Entering, &first, "value", "1");
    mode.registerProp(a, Mode::Entering, &second, "value", "2");
    mode.registerProp(a, Mode::Entering, &first, "other", "3");

    mode.setMode(a);

    // Values for one mode and condition are applied last-registered first: registered as 1, 2, 3,
    // they are written as 3, 2, 1, all before enterMode.
    EXPECT_EQ(journal, (Journal{"first.other=3", "second.value=2", "first.value=1", "enter A"}));
}

TEST_F(ModeTest, ModePropertyLookupClimbsTheParentChain)
{
    Probe probe("p", journal);
    Probe stranger("s", journal);
    const int top = mode.registerMode(-1, "Top");
    const int middle = mode.registerMode(top, "Middle");
    const int leaf = mode.registerMode(middle, "Leaf");
    mode.registerProp(top, Mode::Entering, &probe, "value", "top");
    mode.registerProp(top, Mode::Entering, &probe, "other", "top-other");
    mode.registerProp(middle, Mode::Entering, &probe, "value", "middle");
    mode.registerProp(leaf, Mode::Leaving, &probe, "value", "leaf-out");

    struct Case
    {
        const char* what;
        int mode;
        Mode::Condition condition;
        const QObject* object;
        std::string name;
        QVariant expected;
    };
    const Case cases[] = {
        {"own value", middle, Mode::Entering, &probe, "value", "middle"},
        {"nearest ancestor wins", leaf, Mode::Entering, &probe, "value", "middle"},
        {"found at the top", leaf, Mode::Entering, &probe, "other", "top-other"},
        {"other condition", leaf, Mode::Leaving, &probe, "value", "leaf-out"},
        {"nothing up the chain", middle, Mode::Leaving, &probe, "value", QVariant()},
        {"other object", leaf, Mode::Entering, &stranger, "value", QVariant()},
        {"unregistered mode", 9, Mode::Entering, &probe, "value", QVariant()},
        {"null object", leaf, Mode::Entering, nullptr, "value", QVariant()},
        {"empty name", leaf, Mode::Entering, &probe, "", QVariant()},
        {"no such property", leaf, Mode::Entering, &probe, "missing", QVariant()},
    };
    WarningCollector collector;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mode.getModeProp(c.mode, c.condition, c.object, c.name), c.expected);
    }
    // Invalid input gives an invalid QVariant without any warning, unlike registration.
    EXPECT_TRUE(collector.warnings().isEmpty());
}

TEST_F(ModeTest, SwitchesTheActionsOfAWindow)
{
    QAction logOn("Log on");
    QAction logOff("Log off");
    QAction viewLog("View log");
    viewLog.setCheckable(true);
    const int loggedOff = mode.registerMode(-1, "LoggedOff");
    const int loggedOn = mode.registerMode(-1, "LoggedOn");
    mode.registerTran(loggedOff, loggedOn);
    mode.registerTran(loggedOn, loggedOff);
    mode.registerProp(loggedOff, Mode::Entering, &logOn, "enabled", true);
    mode.registerProp(loggedOff, Mode::Entering, &logOff, "enabled", false);
    mode.registerProp(loggedOn, Mode::Entering, &logOn, "enabled", false);
    mode.registerProp(loggedOn, Mode::Entering, &logOff, "enabled", true);
    // viewLog's checked state is reset only when leaving LoggedOn.
    mode.registerProp(loggedOn, Mode::Leaving, &viewLog, "checked", false);

    mode.setMode(loggedOff);
    EXPECT_TRUE(logOn.isEnabled());
    EXPECT_FALSE(logOff.isEnabled());

    mode.setMode(loggedOn);
    viewLog.setChecked(true);
    EXPECT_FALSE(logOn.isEnabled());
    EXPECT_TRUE(logOff.isEnabled());

    mode.setMode(loggedOff);
    EXPECT_TRUE(logOn.isEnabled());
    EXPECT_FALSE(logOff.isEnabled());
    EXPECT_FALSE(viewLog.isChecked());
}

TEST_F(ModeTest, DestroyedTargetIsSkipped)
{
    Probe survivor("survivor", journal);
    const int a = mode.registerMode(-1, "A");
    auto doomed = std::make_unique<QAction>("Doomed");
    mode.registerProp(a, Mode::Entering, &survivor, "value", "in");
    mode.registerProp(a, Mode::Entering, doomed.get(), "enabled", false);
    // The target is destroyed after registration. The switch must skip it, without a crash, and
    // still write to the survivor.
    doomed.reset();

    mode.setMode(a);

    EXPECT_EQ(journal, (Journal{"survivor.value=in", "enter A"}));
}

} // namespace

#include "mode_test.moc"
