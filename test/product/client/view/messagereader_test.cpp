// The message reader window on a scripted bus and a scripted peer for its
// synchronous exchanges: the answer buttons against the permission bits, the
// filters that narrow the chain before their actions open, what the three
// answers send and when the window closes, the reply-to-all audience, and the
// attachments opened through the reader's keys.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QFile>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "insertmessagereply3.pb.h"
#include "insertmessagerequest3.pb.h"
#include "failurenotice.h"
#include "filechooser.h"
#include "keyfixtures.h"
#include "messagedispatcher.h"
#include "messagereaderview.h"
#include "modaldriver.h"
#include "openmessagerequest3.pb.h"
#include "printchooser.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedoverride.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "sharedicons.h"
#include "answeringexchange.h"
#include "temporarysettings.h"
#include "textreader.h"
#include <QLabel>

// The window's failure notice as the user sees it; empty while none shows.
static QString Notice(const QWidget* window)
{
    // A label that exists but is hidden counts as no notice, so tests can compare with an empty
    // string.
    const auto* label = window->findChild<QLabel*>(QStringLiteral("failureNotice"));
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}


using testing_support::ModalDriver;

namespace {

constexpr int ME = 2;
constexpr int ADA = 5;
constexpr int CHEN = 7;
// The smallest int, written as a subtraction because 2147483648 does not fit in an int. It is used
// as the parent id of the oldest message in the chain.
constexpr int NullId = -2147483647 - 1;

// One request as the window emitted it: both opcodes and the serialized bytes.
struct Sent
{
    int major;
    int minor;
    std::string request;
};

// Records what the window sends and answers (30) through the window's own
// reply slot, inside the emit, as the bus does.
class ScriptedBus
{
public:
    // The connection's context is the window, so the lambda goes away with it. Every request is
    // recorded. Only major 30 is answered, synchronously, inside the emit. The reply comes from
    // `answer`, and the request passed back comes from `echoed`, so a test can swap either.
    explicit ScriptedBus(AbstractMainWindow* window)
    {
        QObject::connect(window, &AbstractMainWindow::deliverRequest, window,
                         [this, window](common::Opcode major, common::Opcode minor, const std::string& request) {
                             sent.push_back({major, minor, request});
                             if (major != 30)
                                 return;
                             int majorErcode = 0;
                             const std::string reply = answer(majorErcode);
                             // The second error code is always 0; only majorErcode comes from the
                             // script.
                             window->receiveReply(major, minor, echoed(request), majorErcode, 0, reply);
                         });
    }

    // Returns the recorded requests with that major, in the order they were sent.
    std::vector<Sent> of(int major) const
    {
        std::vector<Sent> found;
        for (const Sent& each : sent) {
            if (each.major == major)
                found.push_back(each);
        }
        return found;
    }

    // The default answer is message id 90 with return code 1. The tests treat this as made: the
    // editor then opens on id 90.
    std::function<std::string(int&)> answer = [](int&) {
        kvis::data::InsertMessageReply made;
        made.set_message_id(90);
        made.set_return_code(1);
        return made.SerializeAsString();
    };
    // The request as the reply repeats it.
    std::function<std::string(const std::string&)> echoed = [](const std::string& request) { return request; };
    std::vector<Sent> sent;
};

// Asks `reader` for the answer its `button` ("reply", "reply to all",
// "forward") gives.
void AskAnswer(MessageReaderView* reader, const std::string& button)
{
    // Any other string, "forward" among them, calls forwardTo.
    if (button == "reply")
        reader->replyTo();
    else if (button == "reply to all")
        reader->replyToAll();
    else
        reader->forwardTo();
    // Flushes deferred deletes, so a reader that closed itself on success is already gone when the
    // caller checks it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

kvis::data::User Person(int id, const std::string& last, const std::string& first)
{
    kvis::data::User user;
    user.set_user_id(id);
    user.set_user_last_name(last);
    user.set_user_first_name(first);
    return user;
}

// Ada's message as the demo user's copy: To the demo user and Chen.
kvis::data::Message Received(int permissions = 0x7ff)
{
    // Sender folder 51 and the reader's copy folder 33 come back in the answers: 33 as the new
    // message's folder, and 51 on Ada's copy in a Reply.
    kvis::data::Message message;
    message.set_message_id(7);
    message.set_message_user_id(ADA);
    message.set_message_subject("Plans");
    message.set_message_body("<p>The plan</p>");
    message.set_message_parent_id(5);
    message.set_message_parent_relation(kvis::data::Message::PARENT_RELATION_REPLY);
    message.mutable_message_security_descriptor()->set_permissions(permissions);
    *message.mutable_message_sender() = Person(ADA, "Lovelace", "Ada");
    message.mutable_message_sender()->set_user_message_folder_id(51);
    message.set_message_user_is_recipient(true);
    message.set_message_user_user_id(ME);
    message.set_message_user_message_folder_id(33);
    return message;
}

// Id 5 matches Received's parent id, so the chain look-up for id 5 returns this message.
kvis::data::Message Parent(int permissions)
{
    kvis::data::Message parent;
    parent.set_message_id(5);
    parent.set_message_subject("Earlier");
    parent.set_message_body("<p>The earlier text</p>");
    parent.set_message_parent_id(NullId);
    parent.mutable_message_security_descriptor()->set_permissions(permissions);
    return parent;
}

template <class T>
T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

TextReader* Chain(QWidget* window)
{
    return Child<TextReader>(window, "messageChainTextReader");
}

// A parse failure is not checked; the caller then gets whatever the partial parse left.
kvis::data::InsertMessageRequest Insert(const Sent& sent)
{
    kvis::data::InsertMessageRequest insert;
    insert.ParseFromString(sent.request);
    return insert;
}

// Each pair is (user id, field as an int), in the order of the request's copies. The cases write
// To as 0 and Cc as 1.
std::vector<std::pair<int, int>> Recipients(const kvis::data::InsertMessageRequest& insert)
{
    std::vector<std::pair<int, int>> found;
    for (const kvis::data::Message& copy : insert.message_user())
        found.emplace_back(copy.message_user_user_id(), copy.message_user_field());
    return found;
}

} // namespace

class MessageReaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Installed once for the whole class, since the notices are compared as English text.
    void initTestCase() { QVERIFY(keyfixtures::InstallEnglishCatalogue()); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-12-09 12:00:00");
        kvis::data::User me = Person(ME, "User", "Demo");
        me.set_user_message_folder_id(31);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(me);
        // Every piece of scripted server state is reset before the peer is made, so no test sees
        // what an earlier one left.
        m_exchanges.clear();
        m_parent = Parent(0x7ff);
        m_to = {Person(ME, "User", "Demo"), Person(CHEN, "Chen", "Wu")};
        m_cc = {};
        m_attachments.clear();
        m_keys = 1;
        m_refuseLookUps = nullptr;
        m_filed.clear();
        m_peer.emplace([this](int major, int minor, const std::string& request, std::string& reply) {
            m_exchanges.push_back(major);
            kvis::data::SelectMessageRequest select;
            // Only look-ups under 46 that carry no chain id are refused, and only while
            // m_refuseLookUps is set and returns true. Chain look-ups are still answered. Because
            // of the short-circuit, the request is parsed only when the first two tests hold.
            if (m_refuseLookUps && m_refuseLookUps() && major == 46 && select.ParseFromString(request) && !select.has_message_chain_id())
                return testing_support::AnsweringExchange::Refuse(reply);
            return answer(major, minor, request, reply);
        });
    }

    void cleanup()
    {
        // Torn down in reverse of init's order, the peer first, so nothing answers after the
        // registry is cleared.
        m_peer.reset();
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        m_clock.reset();
        m_settings.reset();
    }

    void answerButtonsFollowTheirPermissionBits()
    {
        // 0x7ff sets bits 0 to 10. Clearing bit 8 turns off Reply, bit 9 Reply to All and bit 10
        // Forward. 0x0ff keeps only bits 0 to 7, so all three are off.
        const struct
        {
            int permissions;
            bool reply, replyAll, forward;
        } cases[] = {
            {0x7ff, true, true, true},
            {0x7ff & ~(1 << 8), false, true, true},
            {0x7ff & ~(1 << 9), true, false, true},
            {0x7ff & ~(1 << 10), true, true, false},
            {0x0ff, false, false, false},
        };
        for (const auto& each : cases) {
            MessageReaderView reader(Received(each.permissions), nullptr);
            QCOMPARE(Child<QPushButton>(&reader, "replyToPushButton")->isEnabled(), each.reply);
            QCOMPARE(Child<QPushButton>(&reader, "replyToAllPushButton")->isEnabled(), each.replyAll);
            QCOMPARE(Child<QPushButton>(&reader, "forwardToPushButton")->isEnabled(), each.forward);
        }
    }

    void theWindowShowsSenderAudienceSubjectAndAttachments()
    {
        MessageDispatcher::setServerName("127.0.0.1");
        // The angle brackets check that names are shown as given, not read as markup.
        m_attachments = {{11, "Budget <2027>"}, {12, "Notes"}};
        MessageReaderView reader(Received(), nullptr);
        QCOMPARE(reader.windowTitle(), QStringLiteral("Plans [127.0.0.1]"));
        QCOMPARE(Child<QLineEdit>(&reader, "senderLineEdit")->text(), QStringLiteral("Lovelace, Ada"));
        // Sender Ada comes first, then the To list without the reader (ME): Chen. Nobody is on Cc,
        // so the result is "Lovelace, Ada; Chen, Wu".
        QCOMPARE(Child<QLineEdit>(&reader, "replyToAllLineEdit")->text(), QStringLiteral("Lovelace, Ada; Chen, Wu"));
        QCOMPARE(Child<QLineEdit>(&reader, "subjectLineEdit")->text(), QStringLiteral("Plans"));
        QVERIFY(Child<QLineEdit>(&reader, "subjectLineEdit")->isReadOnly());
        auto* list = Child<QListWidget>(&reader, "documentsListWidget");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Budget <2027>"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Notes"));
        QVERIFY(Chain(&reader)->toPlainText().contains(QStringLiteral("The plan")));
        QVERIFY(Chain(&reader)->toPlainText().contains(QStringLiteral("earlier text")));
        // With no filter ticked, the pane takes no interaction and every copy, export and print
        // action is off. Find is the only one still on.
        QCOMPARE(Chain(&reader)->textInteractionFlags(), Qt::NoTextInteraction);
        for (const char* name : {"copyAction", "selectAllAction", "exportToTextFileAction", "exportToPdfFileAction",
                                 "printAction", "printPreviewAction"})
            QVERIFY2(!Child<QAction>(&reader, name)->isEnabled(), name);
        QVERIFY(Child<QAction>(&reader, "findAction")->isEnabled());
    }

    // Readers, and the print previews of their panes, share their icons:
    // opening one more adds no pictures to the pixmap cache.
    void readersAndTheirPreviewsShareTheirIcons()
    {
        m_attachments = {{11, "Budget"}};
        MessageReaderView first(Received(), nullptr);
        MessageReaderView second(Received(), nullptr);
        // Equal cache keys across two readers mean both draw the same pixmaps.
        const QList<qint64> keys = sharedicons::IconKeys(first);
        QVERIFY(keys.size() > 4);
        QCOMPARE(sharedicons::IconKeys(second), keys);

        // The preview is answered in the user's place, its icons noted.
        struct NotingChooser : PrintChooser
        {
            // Collects the cache keys of every action in the preview that has an icon. It returns
            // Rejected, so no dialog waits for a user.
            int execPrintPreview(QPrintPreviewDialog& dialog) const override
            {
                QList<qint64> icons;
                for (const QAction* action : dialog.findChildren<QAction*>()) {
                    if (!action->icon().isNull())
                        icons.append(action->icon().cacheKey());
                }
                seen.append(icons);
                return QDialog::Rejected;
            }
            // A printer to print on: the message may not go to a file.
            QStringList printerNames() const override { return {QStringLiteral("Office")}; }
            mutable QList<QList<qint64>> seen;
        } chooser;
        // The noting chooser stays in use until the end of the test.
        const testing_support::ScopedOverride<PrintChooser> inUse(chooser);
        Chain(&first)->printPreview(QString());
        Chain(&second)->printPreview(QString());
        QCOMPARE(chooser.seen.size(), 2);
        QVERIFY(chooser.seen.at(0).size() > 10);
        // Both previews use the same icons in the same order.
        QCOMPARE(chooser.seen.at(1), chooser.seen.at(0));
    }

    // Each filter hides the parent that lacks its permission before its
    // action opens: at the moment the action becomes enabled, the pane no
    // longer shows the parent.
    void aCheckedFilterRedrawsTheChainBeforeItsActionOpens()
    {
        // Each box is paired with the permission bit removed from the parent and the actions that
        // box enables.
        const struct
        {
            const char* box;
            int bit;
            std::vector<const char*> actions;
        } cases[] = {
            {"FilterContentsCopiedToClipboard", 3, {"copyAction", "selectAllAction"}},
            {"FilterContentsExportedToTextFile", 4, {"exportToTextFileAction"}},
            {"FilterContentsExportedToPdfFile", 5, {"exportToPdfFileAction"}},
            {"FilterContentsPrinted", 6, {"printAction", "printPreviewAction"}},
        };
        for (const auto& each : cases) {
            // Only the parent lacks the bit. The message keeps 0x7ff, so "The plan" stays while
            // the parent goes.
            m_parent = Parent(0x7ff & ~(1 << each.bit));
            MessageReaderView reader(Received(), nullptr);
            QVERIFY(Chain(&reader)->toPlainText().contains(QStringLiteral("earlier text")));
            for (const char* name : each.actions) {
                QAction* action = Child<QAction>(&reader, name);
                // Runs on every change of the action. At the moment it becomes enabled, the parent
                // must already be gone, which checks that the redraw comes first.
                connect(action, &QAction::changed, &reader, [&reader, action, name] {
                    if (action->isEnabled())
                        QVERIFY2(!Chain(&reader)->toPlainText().contains(QStringLiteral("earlier text")), name);
                });
            }
            Child<QCheckBox>(&reader, each.box)->setChecked(true);
            for (const char* name : each.actions)
                QVERIFY2(Child<QAction>(&reader, name)->isEnabled(), name);
            QVERIFY(Chain(&reader)->toPlainText().contains(QStringLiteral("The plan")));
            // Only the clipboard filter (bit 3) makes the text selectable with the mouse.
            QCOMPARE(bool(Chain(&reader)->textInteractionFlags() & Qt::TextSelectableByMouse), each.bit == 3);
            // Unticking brings back the parent, turns the actions off and leaves no interaction.
            Child<QCheckBox>(&reader, each.box)->setChecked(false);
            for (const char* name : each.actions)
                QVERIFY2(!Child<QAction>(&reader, name)->isEnabled(), name);
            QVERIFY(Chain(&reader)->toPlainText().contains(QStringLiteral("earlier text")));
            QCOMPARE(Chain(&reader)->textInteractionFlags(), Qt::NoTextInteraction);
        }
    }

    void aCachedChainIsShownWithoutAskingUntilAFilterChanges()
    {
        kvis::data::Message cached = Received();
        cached.set_message_chain_cache("<p>Cached chain</p>");
        MessageReaderView reader(cached, nullptr);
        // No 46 exchange happens: the cached chain is shown as it came. getMessage no longer
        // carries the cache after that.
        QCOMPARE(std::count(m_exchanges.begin(), m_exchanges.end(), 46), 0);
        QVERIFY(Chain(&reader)->toPlainText().contains(QStringLiteral("Cached chain")));
        QVERIFY(!reader.getMessage().has_message_chain_cache());
        // A filter change asks for the chain once and replaces the cached text.
        Child<QCheckBox>(&reader, "FilterContentsPrinted")->setChecked(true);
        QCOMPARE(std::count(m_exchanges.begin(), m_exchanges.end(), 46), 1);
        QVERIFY(!Chain(&reader)->toPlainText().contains(QStringLiteral("Cached chain")));
    }

    void eachAnswerCarriesParentRelationSubjectFolderAndBits()
    {
        using Slot = void (MessageReaderView::*)();
        const struct
        {
            Slot answer;
            int relation;
            std::vector<std::pair<int, int>> recipients;
        } cases[] = {
            {&MessageReaderView::replyTo, 1, {{ADA, 0}}},
            {&MessageReaderView::replyToAll, 2, {{ADA, 0}, {CHEN, 1}}},
            {&MessageReaderView::forwardTo, 3, {}},
        };
        // Bit 4 off and bit 12 on: bits 0 to 10 are copied one by one.
        const int permissions = (0x7ff & ~(1 << 4)) | (1 << 12);
        for (const auto& each : cases) {
            // Made on the heap and watched by a QPointer, since a successful answer closes the
            // reader and deletes it later.
            QPointer<MessageReaderView> reader = new MessageReaderView(Received(permissions), nullptr);
            reader->show();
            ScriptedBus bus(reader);
            (reader->*each.answer)();
            QCOMPARE(bus.of(30).size(), std::size_t(1));
            const kvis::data::InsertMessageRequest insert = Insert(bus.of(30)[0]);
            const kvis::data::Message& message = insert.message();
            // The new message's parent is the message read (id 7). Its subject is "RE: Plans" for
            // all three answers, Forward included.
            QCOMPARE(message.message_parent_id(), 7);
            QCOMPARE(int(message.message_parent_relation()), each.relation);
            QCOMPARE(message.message_subject(), std::string("RE: Plans"));
            // Folder 33 is the reader's copy folder from Received. The new message belongs to the
            // reader and is sent by the reader.
            QCOMPARE(message.message_folder_id(), 33);
            QCOMPARE(message.message_user_id(), ME);
            QCOMPARE(message.message_sender().user_id(), ME);
            QCOMPARE(message.message_security_descriptor().permissions() & 0x7ff, permissions & 0x7ff);
            QVERIFY(message.message_body().empty());
            QCOMPARE(insert.message_document_size(), 0);
            // Reply names Ada as To. Reply to All adds Chen as Cc. Forward names nobody.
            QCOMPARE(Recipients(insert), each.recipients);
            // Ada's copy in a Reply carries her folder 51, taken from the sender.
            if (each.relation == 1)
                QCOMPARE(insert.message_user(0).message_user_message_folder_id(), 51);
            // Each copy's creation date is the scoped clock's time.
            for (const kvis::data::Message& copy : insert.message_user())
                QCOMPARE(copy.message_user_creation_date(), std::string("2026-12-09 12:00:00"));

            // The editor opens on the new message, then the reader closes.
            QCOMPARE(bus.of(-41).size(), std::size_t(1));
            kvis::data::OpenMessageRequest open;
            QVERIFY(open.ParseFromString(bus.of(-41)[0].request));
            // Id 90 is the one the scripted reply gave.
            QCOMPARE(open.message().message_id(), 90);
            QCOMPARE(open.message().message_subject(), std::string("RE: Plans"));
            QVERIFY(!reader->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(reader.isNull());
        }
    }

    // The sender also among the recipients, the reader among them, a Cc
    // recipient twice: each user once, in first place, the reader never.
    void replyToAllNamesEachUserOnceAndNeverTheReader()
    {
        // To lists Ada, ME and Chen; Cc lists Nora, Chen and Ada. The audience is Ada (the sender)
        // first, then Chen, with ME dropped, then Nora. The repeated Chen and Ada are dropped.
        m_to = {Person(ADA, "Lovelace", "Ada"), Person(ME, "User", "Demo"), Person(CHEN, "Chen", "Wu")};
        m_cc = {Person(9, "Hale", "Nora"), Person(CHEN, "Chen", "Wu"), Person(ADA, "Lovelace", "Ada")};
        QPointer<MessageReaderView> reader = new MessageReaderView(Received(), nullptr);
        QCOMPARE(Child<QLineEdit>(reader, "replyToAllLineEdit")->text(),
                 QStringLiteral("Lovelace, Ada; Chen, Wu; Hale, Nora"));
        ScriptedBus bus(reader);
        reader->replyToAll();
        // Ada goes as To, and Chen and Nora as Cc, even though Chen came from the To list.
        QCOMPARE(Recipients(Insert(bus.of(30).at(0))),
                 (std::vector<std::pair<int, int>>{{ADA, 0}, {CHEN, 1}, {9, 1}}));

        // A copy of one's own message: the reader is the sender and is left out.
        kvis::data::Message own = Received();
        *own.mutable_message_sender() = Person(ME, "User", "Demo");
        own.set_message_user_id(ME);
        m_to = {Person(ADA, "Lovelace", "Ada"), Person(ME, "User", "Demo")};
        m_cc = {};
        QPointer<MessageReaderView> ownReader = new MessageReaderView(own, nullptr);
        QCOMPARE(Child<QLineEdit>(ownReader, "replyToAllLineEdit")->text(), QStringLiteral("Lovelace, Ada"));
        ScriptedBus ownBus(ownReader);
        ownReader->replyToAll();
        QCOMPARE(Recipients(Insert(ownBus.of(30).at(0))), (std::vector<std::pair<int, int>>{{ADA, 1}}));
        // No deferred deletes were flushed, so the readers are deleted here. Deleting a null
        // pointer does nothing if one has already gone.
        delete reader.data();
        delete ownReader.data();
    }

    void aRefusedAnswerKeepsTheReaderOpen()
    {
        // Each case breaks the reply one way: a major error code, a negative sqlc, return code 0,
        // no new id, bytes that do not parse, or an echoed request whose parent is 999 instead of
        // 7.
        const struct
        {
            const char* name;
            int majorErcode, sqlc, returnCode, messageId;
            const char* raw;    // sent instead of the reply when set
            int parentId;       // echoed as the request's parent when set
        } cases[] = {
            {"error pair", 5, 0, 0, 0, nullptr, 0},
            {"sqlc", 0, -1, 1, 90, nullptr, 0},
            {"return code 0", 0, 0, 0, 90, nullptr, 0},
            {"no new id", 0, 0, 1, 0, nullptr, 0},
            {"reply does not parse", 0, 0, 1, 90, "\xff\xff\xff", 0},
            {"answer to another message", 0, 0, 1, 90, nullptr, 999},
        };
        for (const auto& each : cases) {
            QPointer<MessageReaderView> reader = new MessageReaderView(Received(), nullptr);
            reader->show();
            ScriptedBus bus(reader);
            // Captures the case by reference; it stays valid for this pass of the loop.
            bus.answer = [&each](int& majorErcode) {
                majorErcode = each.majorErcode;
                kvis::data::InsertMessageReply reply;
                reply.mutable_sql_diag_rec()->set_sqlc(each.sqlc);
                reply.set_return_code(each.returnCode);
                reply.set_message_id(each.messageId);
                return each.raw != nullptr ? std::string(each.raw) : reply.SerializeAsString();
            };
            // A parentId of 0 keeps the default echo of the request as sent.
            if (each.parentId != 0) {
                bus.echoed = [&each](const std::string& request) {
                    kvis::data::InsertMessageRequest other;
                    other.ParseFromString(request);
                    other.mutable_message()->set_message_parent_id(each.parentId);
                    return other.SerializeAsString();
                };
            }
            reader->replyTo();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The reader must stay open and shown, and no editor must be asked for.
            QVERIFY2(!reader.isNull() && reader->isVisible(), each.name);
            QVERIFY2(bus.of(-41).empty(), each.name);
            // A reply that cannot be read, or none to this message, leaves it
            // open; the answers filed, read whole, show it was not made.
            const bool unknown = each.raw != nullptr || each.parentId != 0;
            QCOMPARE(Notice(reader),
                     unknown ? QStringLiteral("The server's answer could not be read; the change was not made.")
                             : QStringLiteral("The server did not make the answer; it has not been sent."));
            delete reader.data();
        }
    }

    // A Reply, Reply to All or Forward whose answers filed cannot be read
    // beforehand is not sent. One whose answer cannot be read, and whose
    // look-up among the answers filed the server refuses: a refusal is
    // no empty folder, so the answer is not called unsent, and asking again
    // sends nothing until the server can be read; then it goes once.
    void anAnswerWhoseLookUpIsRefusedIsNotSentAgain()
    {
        // The notice expected when the answer is unreadable and the look-up after it is refused.
        const QString unknown = QStringLiteral("The server's answer could not be read; the change may have been "
                                               "made. The listing could not be read again from the server; it may "
                                               "be out of date.");
        for (const char* button : {"reply", "reply to all", "forward"}) {
            QPointer<MessageReaderView> reader = new MessageReaderView(Received(), nullptr);
            reader->show();
            ScriptedBus bus(reader);
            bus.answer = [](int& majorErcode) {
                majorErcode = 0;
                return std::string("\xff\xff\xff");
            };
            const auto ask = [&] { AskAnswer(reader, button); };
            // What was filed before cannot be read: nothing could tell an
            // answer made from one given earlier, so none goes.
            m_refuseLookUps = [] { return true; };
            ask();
            QVERIFY2(bus.of(30).empty(), button);
            QCOMPARE(Notice(reader),
                     QStringLiteral("What the server holds there could not be read first; nothing was created."));
            // Refused once the answer went: what was filed before it is read.
            m_refuseLookUps = [&bus] { return !bus.of(30).empty(); };
            for (int click = 0; click < 2; ++click) {
                ask();
                QVERIFY2(!reader.isNull() && reader->isVisible(), button);
                QCOMPARE(Notice(reader), unknown);
                QVERIFY2(bus.of(30).size() == 1, button);
            }
            // Read whole, no answer is filed: it was not made, and goes now.
            m_refuseLookUps = nullptr;
            ask();
            QVERIFY2(bus.of(30).size() == 2, button);
            delete reader.data();
        }
    }

    // Two readers of one message: an answer whose outcome the first could
    // not learn is held for the message, and the second's Reply, Reply to
    // All or Forward of the same kind looks it up first; found made, it is
    // not made a second time.
    void anAnswerHeldByOneReaderIsNotMadeAgainByAnother()
    {
        for (const char* button : {"reply", "reply to all", "forward"}) {
            QPointer<MessageReaderView> first = new MessageReaderView(Received(), nullptr);
            QPointer<MessageReaderView> second = new MessageReaderView(Received(), nullptr);
            ScriptedBus firstBus(first);
            ScriptedBus secondBus(second);
            // Only the first reader's answer is unreadable; the second's bus keeps the default
            // answer.
            firstBus.answer = [](int& majorErcode) {
                majorErcode = 0;
                return std::string("\xff\xff\xff");
            };
            const auto ask = [&](MessageReaderView* reader) { AskAnswer(reader, button); };
            // Its answer unreadable and the look-up after it refused: held.
            m_refuseLookUps = [&firstBus] { return !firstBus.of(30).empty(); };
            ask(first);
            QVERIFY2(firstBus.of(30).size() == 1, button);
            // The server filed it.
            kvis::data::InsertMessageRequest insert;
            QVERIFY(insert.ParseFromString(firstBus.of(30).front().request));
            // The first reader's request as the server would have filed it, with id 90. Look-ups
            // without a chain id return it.
            kvis::data::Message filed = insert.message();
            filed.set_message_id(90);
            m_filed = {filed};
            m_refuseLookUps = nullptr;
            // The second reader finds the filed answer, sends nothing, and shows the notice that
            // the change was made.
            ask(second);
            QVERIFY2(secondBus.of(30).empty(), button);
            QVERIFY2(!second.isNull() && Notice(second) == FailureNotice::changeMadeText(), button);
            // Cleared inside the loop so the next button starts with nothing filed.
            m_filed.clear();
            delete first.data();
            delete second.data();
        }
    }

    // Two readers: the (30) reply caused by one opens the editor from that one
    // only, whichever window is active.
    void onlyTheAnsweringReaderOpensTheEditor()
    {
        QPointer<MessageReaderView> answering = new MessageReaderView(Received(), nullptr);
        MessageReaderView other(Received(), nullptr);
        other.show();
        other.activateWindow();
        std::vector<int> otherSent;
        // Records whatever the other window sends; it must stay empty.
        connect(&other, &AbstractMainWindow::deliverRequest, &other,
                [&otherSent](common::Opcode major, common::Opcode, const std::string&) { otherSent.push_back(major); });
        ScriptedBus bus(answering);
        // The bus hands every reply to every window.
        connect(answering.data(), &AbstractMainWindow::deliverRequest, &other,
                [&other](common::Opcode major, common::Opcode minor, const std::string& request) {
                    if (major != 30)
                        return;
                    kvis::data::InsertMessageReply made;
                    made.set_message_id(90);
                    made.set_return_code(1);
                    other.receiveReply(major, minor, request, 0, 0, made.SerializeAsString());
                });
        answering->forwardTo();
        QCOMPARE(bus.of(-41).size(), std::size_t(1));
        QVERIFY(otherSent.empty());
        QVERIFY(other.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The answering reader deleted itself after asking for the editor.
        QVERIFY(answering.isNull());
    }

    void anAttachmentOpensThroughTheOnlyKey()
    {
        // Markup and an ampersand in the name check that the denial is shown as plain text.
        m_attachments = {{11, "<b>Budget</b> & plans"}};
        // One key opens the document. None, or two, ends in the access-denied box.
        for (const int keys : {0, 1, 2}) {
            m_keys = keys;
            MessageReaderView reader(Received(), nullptr);
            ScriptedBus bus(&reader);
            ModalDriver driver;
            QString text;
            QString informative;
            if (keys != 1) {
                // The driver answers the box, checks that both its texts are plain, records them
                // and clicks Ok.
                driver.answer<QMessageBox>([&text, &informative](QMessageBox* box) {
                    QCOMPARE(box->textFormat(), Qt::PlainText);
                    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
                    QVERIFY(label && label->textFormat() == Qt::PlainText);
                    text = box->text();
                    informative = box->informativeText();
                    box->button(QMessageBox::Ok)->click();
                });
            }
            auto* list = Child<QListWidget>(&reader, "documentsListWidget");
            m_keyRequests.clear();
            reader.documentItemDoubleClicked(list->item(0));
            // Nothing scripted is left waiting, and no unexpected modal showed.
            QCOMPARE(driver.pending(), 0);
            QVERIFY(driver.unexpected().isEmpty());
            QCOMPARE(m_keyRequests.size(), std::size_t(1));
            QCOMPARE(m_keyRequests[0].document_key_document_id(), 11);
            QCOMPARE(m_keyRequests[0].document_key_user_id(), ME);
            if (keys == 1) {
                // With exactly one key, one 36 goes on the bus with minor -35.
                QCOMPARE(bus.of(36).size(), std::size_t(1));
                QCOMPARE(bus.of(36)[0].minor, -35);
                continue;
            }
            QVERIFY(bus.sent.empty());
            QCOMPARE(text, QStringLiteral("Access denied: <b>Budget</b> & plans"));
            // The informative text names the document twice, once in quotes inside parentheses.
            QCOMPARE(informative.count(QStringLiteral("('<b>Budget</b> & plans')")), 1);
            QCOMPARE(informative.count(QStringLiteral("<b>Budget</b> & plans")), 2);
        }
    }

    // A filter narrows the chain for every other: one that leaves nothing to
    // show closes the exports and Print that another filter opened, so that
    // none is offered that would do nothing and say nothing.
    void aFilterThatEmptiesTheChainClosesWhatTheOthersOpened()
    {
        const int copy = 1 << 3;
        const struct
        {
            const char* box;
            std::vector<const char*> actions;
        } cases[] = {
            {"FilterContentsExportedToTextFile", {"exportToTextFileAction"}},
            {"FilterContentsExportedToPdfFile", {"exportToPdfFileAction"}},
            {"FilterContentsPrinted", {"printAction", "printPreviewAction"}},
        };
        for (const auto& each : cases) {
            // Both the message and the parent lack the copy bit, so the clipboard filter hides the
            // whole chain.
            m_parent = Parent(0x7ff & ~copy);
            MessageReaderView reader(Received(0x7ff & ~copy), nullptr);
            Child<QCheckBox>(&reader, each.box)->setChecked(true);
            QVERIFY2(!Chain(&reader)->toPlainText().isEmpty(), each.box);
            for (const char* name : each.actions)
                QVERIFY2(Child<QAction>(&reader, name)->isEnabled(), name);
            // Adding the clipboard filter empties the pane and turns off what the other filter had
            // opened. Unticking it opens them again.
            Child<QCheckBox>(&reader, "FilterContentsCopiedToClipboard")->setChecked(true);
            QVERIFY2(Chain(&reader)->toPlainText().isEmpty(), each.box);
            for (const char* name : each.actions)
                QVERIFY2(!Child<QAction>(&reader, name)->isEnabled(), name);
            Child<QCheckBox>(&reader, "FilterContentsCopiedToClipboard")->setChecked(false);
            for (const char* name : each.actions)
                QVERIFY2(Child<QAction>(&reader, name)->isEnabled(), name);
        }
    }

    void theCopyRoadsAreAuditedAndClosedWithoutTheFilter()
    {
        // Without the clipboard filter, Ctrl+C sends no -13. With it, Ctrl+C and copyAction send
        // one each, two in all.
        MessageReaderView reader(Received(), nullptr);
        ScriptedBus bus(&reader);
        reader.show();
        TextReader* pane = Chain(&reader);
        pane->selectAll();
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(bus.of(-13).empty());
        Child<QCheckBox>(&reader, "FilterContentsCopiedToClipboard")->setChecked(true);
        pane->selectAll();
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        Child<QAction>(&reader, "copyAction")->trigger();
        QCOMPARE(bus.of(-13).size(), std::size_t(2));
    }

    // With its filter ticked, an export or a print of a chain that shows
    // nothing would write an empty file and an audit of nothing: neither is
    // offered, and a road that still asks writes and audits nothing. A
    // message without the view bit says so in its empty pane.
    void nothingIsOfferedThatWouldLeaveEmpty()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Always returns the fixed path and counts the calls. The counter is mutable because the
        // override is const.
        struct Saving : FileChooser
        {
            QString path;
            mutable int asked = 0;
            QString chooseSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                                       const QString&) const override
            {
                ++asked;
                return path;
            }
        } chooser;
        chooser.path = folder.filePath(QStringLiteral("out.txt"));
        const testing_support::ScopedOverride<FileChooser> chooserInUse(chooser);
        const int view = 1 << 0;
        // Bits 4, 5 and 6 are the bits the text, PDF and print filters look at.
        const int leaving = (1 << 4) | (1 << 5) | (1 << 6);
        const struct
        {
            const char* name;
            int permissions;
            bool empty;
        } cases[] = {
            {"export and print bits off", 0x7ff & ~leaving, true},
            {"view bit off", 0x7ff & ~view, true},
            {"everything allowed", 0x7ff, false},
        };
        for (const auto& each : cases) {
            m_parent = Parent(each.permissions);
            MessageReaderView reader(Received(each.permissions), nullptr);
            ScriptedBus bus(&reader);
            reader.show();
            QCOMPARE(Chain(&reader)->placeholderText().isEmpty(), (each.permissions & view) != 0);
            if ((each.permissions & view) == 0)
                QCOMPARE(Chain(&reader)->placeholderText(), QStringLiteral("Message view permission denied."));
            for (const char* box :
                 {"FilterContentsExportedToTextFile", "FilterContentsExportedToPdfFile", "FilterContentsPrinted"})
                Child<QCheckBox>(&reader, box)->setChecked(true);
            QCOMPARE(Chain(&reader)->toPlainText().isEmpty(), each.empty);
            for (const char* name : {"exportToTextFileAction", "exportToPdfFileAction", "printAction",
                                     "printPreviewAction"})
                QVERIFY2(Child<QAction>(&reader, name)->isEnabled() == !each.empty,
                         qPrintable(QLatin1String(name) + QLatin1String(" in ") + QLatin1String(each.name)));
            chooser.asked = 0;
            // Called directly, even while the action is off. With an empty chain it asks for no
            // file, writes none and sends no -17.
            reader.exportMessageToTextFile();
            QCOMPARE(chooser.asked, each.empty ? 0 : 1);
            QCOMPARE(QFile::exists(chooser.path), !each.empty);
            QCOMPARE(bus.of(-17).size(), std::size_t(each.empty ? 0 : 1));
            // Removed so the next case's existence check starts with no file.
            QFile::remove(chooser.path);
        }
    }

private:
    bool answer(int major, int minor, const std::string& request, std::string& reply)
    {
        // 44 lists m_attachments. 46 returns m_parent for chain 5, m_filed when there is no chain
        // id, and nothing for other chains. 47 answers message 7 only, To for field 0 and Cc
        // otherwise. 36 records minor-1 requests and returns m_keys copies of one key. Any other
        // major returns false.
        switch (major) {
        case 44: {
            kvis::data::SelectMessageDocumentReply documents;
            for (const auto& [id, name] : m_attachments) {
                kvis::data::Document* document =
                    documents.add_message_document()->mutable_message_document_document();
                document->set_document_id(id);
                document->set_document_name(name);
            }
            reply = documents.SerializeAsString();
            return true;
        }
        case 46: {
            kvis::data::SelectMessageRequest select;
            select.ParseFromString(request);
            kvis::data::SelectMessageReply chain;
            if (select.message_chain_id() == 5)
                *chain.add_message() = m_parent;
            else if (!select.has_message_chain_id())
                for (const kvis::data::Message& message : m_filed)
                    *chain.add_message() = message;
            reply = chain.SerializeAsString();
            return true;
        }
        case 47: {
            kvis::data::SelectMessageUserRequest select;
            select.ParseFromString(request);
            kvis::data::SelectMessageUserReply copies;
            if (select.message_user_message_id() == 7) {
                for (const kvis::data::User& user : select.message_user_field() == 0 ? m_to : m_cc)
                    *copies.add_message()->mutable_message_recipient() = user;
            }
            reply = copies.SerializeAsString();
            return true;
        }
        case 36: {
            kvis::data::SelectDocumentKeyRequest select;
            select.ParseFromString(request);
            if (minor == 1)
                m_keyRequests.push_back(select);
            kvis::data::SelectDocumentKeyReply keys;
            for (int i = 0; i < m_keys; ++i)
                *keys.add_document_key() = keyfixtures::DocumentKey(11, ME, "User", "Demo");
            reply = keys.SerializeAsString();
            return true;
        }
        default:
            return false;
        }
    }

    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    // The major of every peer exchange in order, refused ones included.
    std::vector<int> m_exchanges;
    std::optional<testing_support::AnsweringExchange> m_peer;
    // The look-ups of answers filed are answered with the server's refusal
    // while this says so.
    std::function<bool()> m_refuseLookUps;
    // The messages the folder listings hold besides.
    std::vector<kvis::data::Message> m_filed;
    kvis::data::Message m_parent;
    std::vector<kvis::data::User> m_to;
    std::vector<kvis::data::User> m_cc;
    std::vector<std::pair<int, std::string>> m_attachments;
    // Key requests with minor 1 only, the ones a double click is checked against.
    std::vector<kvis::data::SelectDocumentKeyRequest> m_keyRequests;
    // How many copies of the same key each 36 reply holds.
    int m_keys = 1;
};

QTEST_MAIN(MessageReaderTest)
#include "messagereader_test.moc"
