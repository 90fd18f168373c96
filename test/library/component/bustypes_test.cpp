/*
 * Checks through Qt's meta-objects that every kind of bus node offers the deliver signals and
 * receive slots under the spelled-out bus type names, in each shortened form that trailing default
 * arguments allow. It also checks that the view manager's reply handlers exist with protected
 * access and that the bus type names resolve to Qt meta types. A last test checks that a queued
 * link carries a reply's arguments intact. BusMethods builds the expected signature list, and
 * ExpectBusMethods looks each entry up on one meta-object.
 */
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaType>

#include <gtest/gtest.h>

#include "abstractexecutiveconnector.h"
#include "abstractserviceconnector.h"
#include "abstractservicerouter.h"
#include "abstractsystemconnector.h"
#include "abstractsystemrouter.h"
#include "abstractviewmanager.h"
#include "busrecorder.h"
#include "component.h"
#include "connector.h"

namespace {

// Other parts of the program connect to the nodes by these spelled-out
// signatures; a node whose meta-object spells them differently cannot be linked.
const char* const kEvent = "(common::Evcode,common::Evcode,std::string)";
// Kept in normalized form, without const, references or spaces, because that is the form
// indexOfMethod matches.
const char* const kReply =
    "(common::Opcode,common::Opcode,std::string,common::Ercode,common::Ercode,std::string)";
const char* const kRequest = "(common::Opcode,common::Opcode,std::string)";

struct Signature
{
    QMetaMethod::MethodType type;
    std::string signature;
};

// Each bus method with every shortened form that its defaults allow.
std::vector<Signature> BusMethods()
{
    std::vector<Signature> all;
    // Qt's moc registers a method once for each trailing argument that a default makes omissible,
    // so each method is expected with every prefix of its arguments, from `required` arguments up
    // to all of them.
    const struct { const char* name; const char* full; int required; } methods[] = {
        {"Event", kEvent, 1},
        {"Reply", kReply, 1},
        {"Request", kRequest, 1},
    };
    for (const auto& m : methods) {
        const QByteArray full(m.full);
        // Strips the outer parentheses and splits on commas. This works because no bus type name
        // contains a comma. kEvent gives three names, so n runs from 1 to 3.
        const QList<QByteArray> args = full.mid(1, full.size() - 2).split(',');
        for (int n = m.required; n <= args.size(); ++n) {
            const std::string params = "(" + args.mid(0, n).join(',').toStdString() + ")";
            // Event and Request give three prefixes each and Reply gives six, so the list holds 2
            // × 12 = 24 signatures.
            all.push_back({QMetaMethod::Signal, std::string("deliver") + m.name + params});
            all.push_back({QMetaMethod::Slot, std::string("receive") + m.name + params});
        }
    }
    return all;
}

void ExpectBusMethods(const QMetaObject& meta)
{
    SCOPED_TRACE(meta.className());
    for (const auto& s : BusMethods()) {
        const int index = meta.indexOfMethod(s.signature.c_str());
        // ASSERT returns from this helper at the first missing signature, so method() is never
        // called with -1.
        ASSERT_GE(index, 0) << s.signature;
        EXPECT_EQ(meta.method(index).methodType(), s.type) << s.signature;
    }
}

TEST(BusSignatures, EveryNodeKindOffersTheBusSignaturesWithTheirDefaults)
{
    // staticMetaObject lets abstract classes be checked without making an instance of them.
    for (const QMetaObject* meta :
         {&Component::staticMetaObject, &Connector::staticMetaObject,
          &AbstractExecutiveConnector::staticMetaObject, &AbstractServiceConnector::staticMetaObject,
          &AbstractServiceRouter::staticMetaObject, &AbstractSystemConnector::staticMetaObject,
          &AbstractSystemRouter::staticMetaObject, &AbstractViewManager::staticMetaObject}) {
        ExpectBusMethods(*meta);
    }
}

TEST(BusSignatures, ManagerHandlersHaveTheirOwnDefaults)
{
    const QMetaObject& meta = AbstractViewManager::staticMetaObject;
    // The success handler may be called with the major code alone...
    for (const char* s : {"processReply(common::Opcode)", "processReply(common::Opcode,common::Opcode)",
                          "processReply(common::Opcode,common::Opcode,std::string)",
                          "processReply(common::Opcode,common::Opcode,std::string,std::string)"}) {
        const int index = meta.indexOfMethod(s);
        ASSERT_GE(index, 0) << s;
        // Each shortened form must stay protected, so that only subclasses can call it.
        EXPECT_EQ(meta.method(index).access(), QMetaMethod::Protected) << s;
    }
    // ...the failure handler only with everything.
    EXPECT_GE(meta.indexOfMethod("processError(common::Opcode,common::Opcode,std::string,"
                                 "common::Ercode,common::Ercode,std::string)"),
              0);
    // No shortened form of the failure handler may exist, because it takes no defaults.
    EXPECT_LT(meta.indexOfMethod("processError(common::Opcode)"), 0);
}

TEST(BusTypes, KnownToQtByTheirBusNames)
{
    Connector node(nullptr); // the first node makes them known
    for (const char* name : {"common::Opcode", "common::Evcode", "common::Ercode"}) {
        const QMetaType type = QMetaType::fromName(name);
        ASSERT_TRUE(type.isValid()) << name;
        // Equality with int shows the three bus names are registered as aliases of int.
        EXPECT_EQ(type, QMetaType::fromType<int>()) << name;
    }
    EXPECT_EQ(QMetaType::fromName("std::string"), QMetaType::fromType<std::string>());
}

// Every link of the bus is direct, but a queued link must still carry the
// bus types intact should anyone make one.
TEST(BusTypes, QueuedLinkCarriesEveryArgument)
{
    // QCoreApplication keeps the argc and argv it is given, so they must outlive app. The
    // application is needed to deliver queued calls.
    int argc = 1;
    char name[] = "bus_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    std::vector<bustest::Delivery> log;
    bustest::Recorder above("above", &log);
    Connector connector(nullptr);
    // The length constructor keeps the leading NUL, so a copy that treats the request as a C
    // string would shorten it and fail the comparison.
    const std::string binary("\0a\xff", 3);
    ASSERT_TRUE(QObject::connect(
        &connector,
        SIGNAL(deliverReply(common::Opcode const, common::Opcode const, std::string const &,
                            common::Ercode const, common::Ercode const, std::string const &)),
        &above,
        SLOT(receiveReply(common::Opcode const, common::Opcode const, std::string const &,
                          common::Ercode const, common::Ercode const, std::string const &)),
        Qt::QueuedConnection));

    emit connector.deliverReply(61, -4, binary, 88, 2, "reply");
    // A queued call waits for the event loop, so nothing is logged yet.
    EXPECT_TRUE(log.empty());
    // Runs the posted call, which copies every argument through its meta type into the recorder.
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (std::vector<bustest::Delivery>{
                       bustest::Reply("above", 61, -4, binary, 88, 2, "reply")}));
}

} // namespace
