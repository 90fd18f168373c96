// Real drags of messages between two message browsers, on a real (virtual) X
// display: the offscreen platform runs no drags. Filing a message is pulling
// its row onto a folder entry or into the list of another browser; what a
// drop asks for is the move request on the bus. The drop rules themselves are
// messagebrowser_test's table.
#include <string>

#include <QApplication>
#include <QTest>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "messagebrowsertesting.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "messagerows.h"
#include "outsideprocess.h"
#include "outsideprogram.h"
#include "realdrag.h"
#include "registry.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"

using namespace messagebrowsertest;
using testing_support::RowBySubject;

namespace {

constexpr int Plans = 71;

template <class Reply, class Record>
Answer Listing(const std::vector<Record>& records, Record* (Reply::*add)())
{
    Reply reply;
    for (const Record& record : records)
        *(reply.*add)() = record;
    Answer answer;
    reply.SerializeToString(&answer.reply);
    return answer;
}

} // namespace

class MessageDragsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        kvis::data::User user;
        user.set_user_id(Me);
        user.set_user_message_folder_id(Root);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
    }

    // The own message "Minutes" and the received copy "Question" lie in the
    // root folder; both browsers list it and know the folder Plans.
    void aRowPulledOntoAFolderOrAnotherListAsksToFileIt()
    {
        ScriptedBus bus;
        bus.answers[45] = [](const Sent&) {
            return Listing<kvis::data::SelectMessageFolderReply>(
                std::vector<kvis::data::MessageFolder>{Folder(Plans, Root, "Plans")},
                &kvis::data::SelectMessageFolderReply::add_message_folder);
        };
        bus.answers[46] = [](const Sent& sent) {
            std::vector<kvis::data::Message> own;
            if (!sent.as<kvis::data::SelectMessageRequest>().has_message_folder_id()
                || sent.as<kvis::data::SelectMessageRequest>().message_folder_id() == Root)
                own.push_back(Message(1, Me, Root, "Minutes"));
            return Listing<kvis::data::SelectMessageReply>(own, &kvis::data::SelectMessageReply::add_message);
        };
        bus.answers[47] = [](const Sent& sent) {
            std::vector<kvis::data::Message> copies;
            if (!sent.as<kvis::data::SelectMessageUserRequest>().has_message_user_message_folder_id()
                || sent.as<kvis::data::SelectMessageUserRequest>().message_user_message_folder_id() == Root)
                copies.push_back(Copy(Message(2, Ada, 0, "Question"), Me, Root, false));
            return Listing<kvis::data::SelectMessageUserReply>(copies,
                                                               &kvis::data::SelectMessageUserReply::add_message);
        };
        // The server refuses every move: a refused change holds nothing, so
        // that each drop here asks again for its own.
        for (const int move : {61, 62})
            bus.answers[move] = [](const Sent&) { return Answer{1, 0, std::string()}; };
        MessageBrowserView from(nullptr);
        MessageBrowserView to(nullptr);
        bus.attach(&from);
        bus.attach(&to);
        from.setGeometry(QRect(0, 0, 900, 600));
        to.setGeometry(QRect(960, 0, 900, 600));
        from.show();
        to.show();
        QVERIFY(QTest::qWaitForWindowExposed(&from));
        QVERIFY(QTest::qWaitForWindowExposed(&to));
        // The root chosen with the mouse: it lists and opens the folders.
        for (MessageBrowserView* view : {&from, &to}) {
            QTreeWidget* side = view->sidePane();
            QTest::mouseClick(side->viewport(), Qt::LeftButton, {},
                              side->visualItemRect(view->sidePane()->rootItem()).center());
        }
        QTreeWidget* list = from.mainPane();
        MessageBrowserSidePaneTreeWidget* tree = to.sidePane();
        QCOMPARE(tree->rootItem()->childCount(), 1);
        QTreeWidgetItem* plans = tree->rootItem()->child(0);
        const auto pull = [list](const QString& subject, QWidget* target, const QPoint& at) {
            QTreeWidgetItem* row = RowBySubject(list, subject);
            QVERIFY(row);
            // The list starts a drag only well past the usual distance.
            testing_support::RealDrag(list->viewport(), list->visualItemRect(row).center(), target, at, 30);
        };

        // The own message onto Plans of the other browser: (61, -25) asks the
        // server to move it there; nothing moves before the reply.
        pull(QStringLiteral("Minutes"), tree->viewport(), tree->visualItemRect(plans).center());
        QCOMPARE(int(bus.of(61).size()), 1);
        const Sent move = bus.of(61).back();
        QCOMPARE(move.minorOpcode, -25);
        QCOMPARE(move.from, &to);
        QCOMPARE(move.as<kvis::data::UpdateMessageRequest>().message().message_id(), 1);
        QCOMPARE(move.as<kvis::data::UpdateMessageRequest>().message().message_folder_id(), Plans);
        QVERIFY(RowBySubject(list, QStringLiteral("Minutes")));

        // The received copy: its own copy is refiled with (62, -25).
        pull(QStringLiteral("Question"), tree->viewport(), tree->visualItemRect(plans).center());
        QCOMPARE(int(bus.of(62).size()), 1);
        const auto refile = bus.of(62).back().as<kvis::data::UpdateMessageUserRequest>().message();
        QCOMPARE(bus.of(62).back().minorOpcode, -25);
        QCOMPARE(refile.message_user_message_id(), 2);
        QCOMPARE(refile.message_user_user_id(), Me);
        QCOMPARE(refile.message_user_message_folder_id(), Plans);

        // Onto "Messages", the folder it is in already: refused.
        pull(QStringLiteral("Minutes"), tree->viewport(), tree->visualItemRect(tree->rootItem()).center());
        QCOMPARE(int(bus.of(61).size()), 1);

        // Into the other browser's list while it shows Plans: moved there.
        to.messageFolderItemSelected(Folder(Plans, Root, "Plans"));
        QCOMPARE(to.mainPane()->topLevelItemCount(), 0);
        pull(QStringLiteral("Minutes"), to.mainPane()->viewport(), QPoint(20, 20));
        QCOMPARE(int(bus.of(61).size()), 2);
        QCOMPARE(bus.of(61).back().as<kvis::data::UpdateMessageRequest>().message().message_folder_id(), Plans);

        // Into its own list: refused.
        pull(QStringLiteral("Minutes"), list->viewport(), QPoint(20, list->viewport()->height() - 10));
        QCOMPARE(int(bus.of(61).size()), 2);
        QCOMPARE(int(bus.of(62).size()), 1);
    }

    // A row held over another program: it reads the body (and the rendered
    // chains) only when the message allows viewing and copying, never a
    // passcode or what names an account, and the copy is audited once when
    // that program has read it, whatever it answers then; one that never
    // read it has nothing.
    void anotherProgramReadsTheBodyOnlyWhenTheMessageAllowsCopying()
    {
        const struct
        {
            const char* name;
            int permissions;
            bool ownProcess;
            bool hoverAccepts;
            bool dropAccepts;
            bool readsBody;
            int audits;
            bool reads = true;
        } cases[] = {
            {"view only, taken", 0x001, false, true, true, false, 0},
            {"view and copy, taken", 0x009, false, true, true, true, 1},
            {"copy without view, taken", 0x008, false, true, true, false, 0},
            {"view and copy, refused", 0x009, false, false, false, true, 0},
            {"own process, taken", 0x009, true, true, true, true, 1},
            {"own process, hover accepted, read, drop refused", 0x009, true, true, false, true, 1},
            {"own process, taken unread", 0x009, true, true, true, false, 0, false},
        };
        kvis::data::Message listed;
        ScriptedBus bus;
        bus.answers[45] = [](const Sent&) {
            return Listing<kvis::data::SelectMessageFolderReply>(
                std::vector<kvis::data::MessageFolder>{Folder(Plans, Root, "Plans")},
                &kvis::data::SelectMessageFolderReply::add_message_folder);
        };
        bus.answers[46] = [&listed](const Sent&) {
            return Listing<kvis::data::SelectMessageReply>(std::vector<kvis::data::Message>{listed},
                                                           &kvis::data::SelectMessageReply::add_message);
        };
        MessageBrowserView view(nullptr);
        bus.attach(&view);
        view.setGeometry(QRect(0, 0, 900, 600));
        view.show();
        OutsideProgram outside;
        outside.setGeometry(960, 0, 400, 400);
        outside.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(QTest::qWaitForWindowExposed(&outside));
        for (const auto& each : cases) {
            listed = Copy(Message(2, Ada, 0, "Question", "2025-03-04 05:06:07", each.permissions), Me, Root, false);
            listed.set_message_body("<p>SECRET-BODY</p>");
            listed.set_message_chain_cache("<p>SECRET-CHAIN</p>");
            listed.set_message_parent_chain_cache("<p>SECRET-PARENTS</p>");
            // What only the program's own checks read.
            listed.mutable_message_security_descriptor()->set_password("PASSCODE-HASH");
            listed.mutable_message_sender()->set_user_name("LOGON-NAME-HASH");
            listed.mutable_message_sender()->mutable_user_security_descriptor()->set_password("ACCOUNT-HASH");
            listed.mutable_message_recipient()->mutable_user_security_descriptor()->set_password("ACCOUNT-HASH");
            QTreeWidget* side = view.sidePane();
            QTest::mouseClick(side->viewport(), Qt::LeftButton, {},
                              side->visualItemRect(view.sidePane()->rootItem()).center());
            QTreeWidget* list = view.mainPane();
            QTreeWidgetItem* row = RowBySubject(list, QStringLiteral("Question"));
            QVERIFY(row);
            const size_t before = bus.of(-13).size();
            QByteArray read;
            if (each.ownProcess) {
                // Answers the drop over X, after the drag ended.
                testing_support::OutsideProcess other(QRect(1400, 0, 300, 300), each.hoverAccepts, each.dropAccepts,
                                                      each.reads);
                QVERIFY2(other.isReady(), each.name);
                testing_support::RealDragOutside(list->viewport(), list->visualItemRect(row).center(), other.centre(),
                                                 30);
                QVERIFY2(other.drops() == (each.dropAccepts ? "drop accepted" : "drop refused"), each.name);
                read = other.read();
            } else {
                outside.accepts = each.hoverAccepts;
                outside.read.clear();
                testing_support::RealDrag(list->viewport(), list->visualItemRect(row).center(), &outside,
                                          QPoint(50, 50), 30);
                read = outside.read;
            }
            // The read is audited once it is handled, which on a loaded
            // machine may follow the drag's end (the time-out is a hang guard).
            if (each.audits > 0)
                QTRY_VERIFY2_WITH_TIMEOUT(bus.of(-13).size() > before, each.name, 30000);
            QVERIFY2(read.contains("Question") == each.reads, each.name);
            for (const char* secret : {"SECRET-BODY", "SECRET-CHAIN", "SECRET-PARENTS"})
                QVERIFY2(read.contains(secret) == each.readsBody, each.name);
            for (const char* secret : {"PASSCODE-HASH", "LOGON-NAME-HASH", "ACCOUNT-HASH"})
                QVERIFY2(!read.contains(secret), each.name);
            const std::vector<Sent> audits = bus.of(-13);
            QVERIFY2(int(audits.size() - before) == each.audits, each.name);
            if (each.audits != 0) {
                const auto audit = audits.back().as<kvis::data::LogEventCopyMessageToClipboardRequest>();
                QCOMPARE(audit.message().message_id(), 2);
                QCOMPARE(audit.size(), int(std::string("<p>SECRET-BODY</p>").size()));
            }
        }
        QVERIFY(bus.of(61).empty());
        QVERIFY(bus.of(62).empty());

        // Filed in a folder of the program, a message that may be copied
        // stays in the program: no copy is audited.
        QTreeWidget* list = view.mainPane();
        MessageBrowserSidePaneTreeWidget* tree = view.sidePane();
        QCOMPARE(tree->rootItem()->childCount(), 1);
        const size_t before = bus.of(-13).size();
        testing_support::RealDrag(list->viewport(),
                                  list->visualItemRect(RowBySubject(list, QStringLiteral("Question"))).center(),
                                  tree->viewport(), tree->visualItemRect(tree->rootItem()->child(0)).center(), 30);
        QCOMPARE(int(bus.of(62).size()), 1);
        QCOMPARE(bus.of(-13).size(), before);
    }
};

QTEST_MAIN(MessageDragsTest)
#include "messagedrags_test.moc"
