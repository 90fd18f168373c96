// The audit trail of changes whose answer was lost: the window's request
// goes through the service router to the stand-in, whose reply goes wrong
// after the change ran. Exactly one audit line records the attempt, from the
// request, as a failure of the client's own no-reply pair.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "buscodes.h"
#include "buslink.h"
#include "component.h"
#include "deletedocumentrequest3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "registry.h"
#include "servicerouter.h"

#include "transportfixture.h"

using standin::FaultSwitches;

namespace {

// A window's place above the router: what it sends goes down through the
// router; the audit events that come up are written down.
class AuditedWindow : public Component
{
public:
    void receiveEvent(const common::Evcode major, const common::Evcode minor, const std::string& event) override
    {
        if (major == common::ev::AUDIT)
            lines.push_back({minor, event});
    }

    struct Line
    {
        int kind;
        std::string text;
    };
    std::vector<Line> lines;
};

struct Change
{
    const char* what;
    int major;
    int kind;
    std::string request;
    std::vector<std::string> pairs;  // what the line must say of the request
};

std::vector<Change> Changes()
{
    kvis::data::InsertFolderRequest newFolder;
    newFolder.mutable_folder()->set_folder_name("Minutes");
    newFolder.mutable_folder()->set_folder_parent_id(11);
    kvis::data::InsertDocumentRequest newDocument;
    newDocument.mutable_document()->set_document_name("Budget");
    newDocument.mutable_document()->set_document_folder_id(11);
    kvis::data::InsertMessageRequest newMessage;
    newMessage.mutable_message()->set_message_subject("Plans");
    kvis::data::DeleteFolderRequest deleteFolder;
    deleteFolder.set_folder_id(41);
    deleteFolder.set_folder_name("Old");
    kvis::data::DeleteDocumentRequest deleteDocument;
    deleteDocument.set_document_id(42);
    deleteDocument.set_document_name("Draft");
    kvis::data::DeleteMessageRequest deleteMessage;
    deleteMessage.set_message_id(43);
    deleteMessage.set_message_subject("Hello");
    return {
        {"new folder", common::op::INSERT_FOLDER, common::kind::INSERT_FOLDER, newFolder.SerializeAsString(),
         {"cs1=Minutes cs1Label=folderName"}},
        {"new document", common::op::INSERT_DOCUMENT, common::kind::INSERT_DOCUMENT,
         newDocument.SerializeAsString(), {"cs1=Budget cs1Label=documentName"}},
        {"new message", common::op::INSERT_MESSAGE, common::kind::INSERT_MESSAGE, newMessage.SerializeAsString(),
         {"cs1=Plans cs1Label=messageSubject"}},
        {"delete folder", common::op::DELETE_FOLDER, common::kind::DELETE_FOLDER, deleteFolder.SerializeAsString(),
         {"cn1=41 cn1Label=folderId", "cs1=Old cs1Label=folderName"}},
        {"delete document", common::op::DELETE_DOCUMENT, common::kind::DELETE_DOCUMENT,
         deleteDocument.SerializeAsString(), {"cn1=42 cn1Label=documentId", "cs1=Draft cs1Label=documentName"}},
        {"delete message", common::op::DELETE_MESSAGE, common::kind::DELETE_MESSAGE,
         deleteMessage.SerializeAsString(), {"cn1=43 cn1Label=messageId", "cs1=Hello cs1Label=messageSubject"}},
    };
}

struct Fault
{
    const char* what;
    std::function<void(FaultSwitches&)> set;
};

class E2eAuditFaultsTest : public e2e::TransportFixture
{
protected:
    void SetUp() override
    {
        // The device the lines name, as the program sets it.
        QCoreApplication::setApplicationName(QStringLiteral("QuillonClient"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        QCoreApplication::setOrganizationName(QStringLiteral("Orrelby Inc"));
        ASSERT_NO_FATAL_FAILURE(logOnAlice());
        // Alice's account audits changes, with their details.
        Registry* registry = ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
        kvis::data::User alice = registry->getUser();
        alice.mutable_user_security_descriptor()->set_audits((1 << 4) | (1 << 5) | (1 << 14) | (1 << 15));
        registry->setUser(alice);
        ASSERT_TRUE(bus::ConnectRequest(&m_window, &m_router));
        ASSERT_TRUE(bus::ConnectEvent(&m_router, &m_window));
        ASSERT_TRUE(bus::ConnectReply(&m_router, &m_window));
        ASSERT_TRUE(bus::ConnectRequest(&m_router, &m_component));
        ASSERT_TRUE(bus::ConnectReply(&m_component, &m_router));
    }

    // Sends the change as its window does, under the faults set, and returns
    // the one audit line it left, after checking that the line is whole, of
    // the change's kind and names what the request names.
    std::string sendAndTakeTheOneLine(const Change& change)
    {
        m_window.lines.clear();
        BeginOperation();
        emit m_window.deliverRequest(change.major, common::tag::DEFAULT, change.request);
        m_server.clearFaults();
        if (m_window.lines.size() != 1u) {
            ADD_FAILURE() << m_window.lines.size() << " audit events";
            return std::string();
        }
        const AuditedWindow::Line& line = m_window.lines.front();
        EXPECT_EQ(change.kind, line.kind);
        EXPECT_EQ(0u, line.text.find("CEF:0|Orrelby Inc|QuillonClient|1.0.0|")) << line.text;
        for (const std::string& pair : change.pairs)
            EXPECT_NE(std::string::npos, line.text.find(pair)) << line.text;
        return line.text;
    }

    ServiceRouter m_router;
    AuditedWindow m_window;
};

TEST_F(E2eAuditFaultsTest, AChangeWhoseAnswerWasLostIsAuditedOnceFromItsRequest)
{
    const std::vector<Fault> faults = {
        {"closed before the reply", [](FaultSwitches& f) { f.closeAfterHeaderBytes = 0; }},
        {"a wrong tag", [](FaultSwitches& f) { f.wrongTag = true; }},
        {"cut inside the code part", [](FaultSwitches& f) { f.closeInsideCode = true; }},
    };
    for (const Fault& fault : faults) {
        for (const Change& change : Changes()) {
            SCOPED_TRACE(std::string(change.what) + " / " + fault.what);
            FaultSwitches switches;
            switches.onlyForMajor = change.major;
            switches.forNextReplies = 1;
            fault.set(switches);
            m_server.setFaults(switches);
            const std::string line = sendAndTakeTheOneLine(change);
            EXPECT_NE(std::string::npos, line.find(" outcome=failure reason=-1 ")) << line;
        }
    }
}

// An insert answered (0, 0) with bytes that cannot be read may have made its
// record: it is audited once, from its request, without the id only a
// readable answer could give.
TEST_F(E2eAuditFaultsTest, AnInsertWhoseAnswerCannotBeReadIsAuditedOnceFromItsRequest)
{
    for (const Change& change : Changes()) {
        if (change.major != common::op::INSERT_FOLDER && change.major != common::op::INSERT_DOCUMENT
            && change.major != common::op::INSERT_MESSAGE)
            continue;
        SCOPED_TRACE(change.what);
        m_server.setFaults(FaultSwitches::Arm(standin::ReplyFault::UnreadablePayload, change.major, 1));
        const std::string line = sendAndTakeTheOneLine(change);
        EXPECT_EQ(std::string::npos, line.find(" cn1=")) << line;
    }
}

} // namespace
