// The message editor's recipients, attachments and key check against the
// stand-in server on 127.0.0.1, with a relay that carries each window's
// request to the server and hands the reply to every open editor, as the bus
// does: what each dialog sends and in which order, what the lines and the
// list show after the server made or refused a change, and when the key
// check asks, offers the wizard or says that every key is there.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "insertmessageuserrequest3.pb.h"
#include "keyfixtures.h"
#include "keyringwizardfactory.h"
#include "messagedispatcher.h"
#include "messageeditorview.h"
#include "messagetables.h"
#include "modaldriver.h"
#include "outofdatebar.h"
#include "scopedoverride.h"
#include "seed.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentsdialog.h"
#include "selectdocumentswidget.h"
#include "selectusersdialog.h"
#include "selectuserswidget.h"
#include "standinserver.h"
#include "standinsession.h"
#include "temporarysettings.h"
#include "useraccount.h"
#include <QLabel>

#include "failurenotice.h"

// The window's failure notice as the user sees it; empty while none shows.
static QString Notice(const QWidget* window)
{
    // Looked up by object name anywhere under the window; a label that exists but is hidden counts
    // as no notice, so callers compare with an empty QString.
    const auto* label = window->findChild<QLabel*>(QStringLiteral("failureNotice"));
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}


using testing_support::ModalDriver;

namespace {

// One request as the editor emitted it through deliverRequest; the opcodes are kept as plain ints
// so tests can compare them with literal lists.
struct Sent
{
    int major;
    int minor;
    std::string request;
};

// Stands in for the bus between several editors and the server: each request is dispatched once,
// and its reply goes to every joined window, not only to the sender. This is how a change made in
// one editor reaches the other editors of the same message.
class RelayBus
{
public:
    // Windows must join before they emit; a window that never joined is neither heard nor sent
    // replies. The bus holds raw pointers, so it must not outlive the windows it relays to.
    void join(MessageEditorView* window)
    {
        m_windows.push_back(window);
        QObject::connect(window, &AbstractMainWindow::deliverRequest, window,
                         [this](common::Opcode major, common::Opcode minor, const std::string& request) {
                             // Every request is recorded before the sign check, so tests also see
                             // requests with a negative major, which are never dispatched and get
                             // no reply.
                             sent.push_back({major, minor, request});
                             if (major < 0)
                                 return;
                             // The dispatcher is built per request and dispatched at once, so each
                             // reply and error code pair belongs to exactly this request.
                             MessageDispatcher dispatcher(major, minor, request);
                             dispatcher.dispatch();
                             // When garbled matches this major, the dispatcher still runs and its
                             // error codes are passed on, but the payload is replaced by three
                             // bytes that do not parse. This tests how the editor handles a reply
                             // it cannot read.
                             const std::string reply = major == garbled ? std::string("\xff\xff\xff")
                                                                        : dispatcher.getReply();
                             // Each joined window receives the reply along with the original
                             // request and both error codes, in the order the windows joined.
                             for (MessageEditorView* each : m_windows)
                                 each->receiveReply(major, minor, request, dispatcher.getMajorErcode(),
                                                    dispatcher.getMinorErcode(), reply);
                         });
    }

    // Only the majors, in sending order, so a test can check the order of steps as one list, for
    // example {31, 16}.
    std::vector<int> majors() const
    {
        std::vector<int> all;
        for (const Sent& each : sent)
            all.push_back(each.major);
        return all;
    }

    // Public so tests can read and clear it between steps; it grows for as long as the bus lives.
    std::vector<Sent> sent;
    // Replies to this major arrive as bytes that do not parse.
    int garbled = 0;

private:
    // Raw, non-owning pointers in join order; this order is the order replies are delivered in.
    std::vector<MessageEditorView*> m_windows;
};

// The wizard's stand-in: records whom it was offered and makes one key per
// offered user.
class WizardDouble : public KeyringWizardFactory
{
public:
    // Always reports success and appends one key for each offered user, for the given document id.
    // The keys go through the editor's normal path, so the tests see the key insert it sends.
    bool createDocumentKeysFor(QWidget*, int documentId, const QString& documentName, const kvis::data::Users& users,
                               QList<kvis::data::DocumentKey>& keys) const override
    {
        // Document names are recorded in the order the wizard is offered them, one entry per call;
        // users from all calls go into one shared list.
        offered.push_back(documentName);
        for (const kvis::data::User& user : users.user()) {
            offeredUsers.push_back(user.user_id());
            kvis::data::DocumentKey key;
            key.mutable_document_key_document()->set_document_id(documentId);
            key.mutable_document_key_user()->set_user_id(user.user_id());
            key.set_document_key_description("For the letter");
            key.set_document_key_creation_date("2026-12-12 10:00:00");
            keys.append(key);
        }
        return true;
    }

    // Mutable because the factory method is const; the editor only reaches the wizard through that
    // const override.
    mutable QStringList offered;
    mutable std::vector<int> offeredUsers;
};

// Returns null when no child of that type has the name; tests use the result without checking, so
// a renamed widget shows up as a crash in that test.
template <class T>
T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// Indexes by the enum value, so it relies on To, Cc and Bcc being 0, 1 and 2. The tests also use
// these numbers as message_user_field values when they seed recipients.
QLineEdit* Line(QWidget* window, kvis::data::Message_ufield field)
{
    const char* names[] = {"toLineEdit", "ccLineEdit", "bccLineEdit"};
    return Child<QLineEdit>(window, names[field]);
}

QPushButton* FieldButton(QWidget* window, kvis::data::Message_ufield field)
{
    const char* names[] = {"toPushButton", "ccPushButton", "bccPushButton"};
    return Child<QPushButton>(window, names[field]);
}

QListWidget* Attachments(QWidget* window)
{
    return Child<QListWidget>(window, "documentsListWidget");
}

// Reads the rows in display order, so tests can check both which documents are listed and how they
// are sorted.
QStringList AttachmentNames(QWidget* window)
{
    QStringList names;
    for (int row = 0; row < Attachments(window)->count(); ++row)
        names << Attachments(window)->item(row)->text();
    return names;
}

// Sorted so comparisons ignore the order the dialog keeps its users in; duplicate ids are kept, so
// a repeated user still shows up.
std::vector<int> Ids(const kvis::data::Users& users)
{
    std::vector<int> ids;
    for (const kvis::data::User& user : users.user())
        ids.push_back(user.user_id());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The user as the picker lists it: the id and the names.
kvis::data::User UserOf(standin::StandinServer& server, int id)
{
    // The id is spliced into the SQL as digits from std::to_string; rows.at throws if no user has
    // that id, so a wrong id fails loudly.
    const auto rows = server.query("SELECT user_first_name, user_middle_name, user_last_name FROM users"
                                   " WHERE user_id = " + std::to_string(id));
    // Only the id and the three name parts are filled in, which is all the picker needs to list
    // and add the user.
    kvis::data::User user;
    user.set_user_id(id);
    user.set_user_first_name(rows.at(0).at(0));
    user.set_user_middle_name(rows.at(0).at(1));
    user.set_user_last_name(rows.at(0).at(2));
    return user;
}

} // namespace

class MessageEditorAddresseesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(keyfixtures::InstallEnglishCatalogue()); }

    // A fresh temporary settings store and a freshly seeded server for each test, so recipients,
    // attachments and keys never carry over. The seeded user ids are looked up before start, and
    // the session is logged on as the demo user after start.
    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_adaId = standinsession::UserId(*m_server, "Lovelace");
        m_brookId = standinsession::UserId(*m_server, "Hale");
        m_chenId = standinsession::UserId(*m_server, "Chen");
        m_server->start();
        standinsession::LogOnAs(*m_server, m_demoId);
        // The message row is inserted straight into the store with a null parent. The proto is
        // then filled with the same id, sender, subject and parent, so each editor opens on a
        // message that the server already holds.
        m_message.set_message_id(standin::MessageTables(m_server->store())
                                     .insertMessage(m_demoId, standin::UserAccount::NullId, "Plans", "<p>Hi</p>"));
        m_message.set_message_user_id(m_demoId);
        m_message.set_message_subject("Plans");
        m_message.set_message_parent_id(standin::UserAccount::NullId);
    }

    // The server is dropped before the settings, in the reverse order of init.
    void cleanup()
    {
        m_server.reset();
        m_settings.reset();
    }

    // Each field's dialog starts from the field's recipients, never offers
    // those of the two other fields, and sends nothing when accepted as it is.
    void eachFieldExcludesTheOtherTwo()
    {
        // Entry i goes into field i, so m_adaId is in To, m_brookId in Cc and m_chenId in Bcc.
        const int recipient[] = {m_adaId, m_brookId, m_chenId};
        standin::MessageTables tables(m_server->store());
        for (int field = 0; field < 3; ++field)
            tables.insertMessageUser(m_message.message_id(), recipient[field], field);
        MessageEditorView editor(m_message, nullptr);
        RelayBus bus;
        bus.join(&editor);
        QCOMPARE(Line(&editor, kvis::data::Message::TO)->text(), QStringLiteral("Lovelace, Ada Augusta"));
        QCOMPARE(Line(&editor, kvis::data::Message::CC)->text(), QStringLiteral("Hale, Brook"));
        QCOMPARE(Line(&editor, kvis::data::Message::BCC)->text(), QStringLiteral("Chen, Wei"));

        for (int field = 0; field < 3; ++field) {
            ModalDriver driver;
            // Every user the home groups offer, added to the choice: the
            // other fields' recipients are not among them.
            driver.answer<SelectUsersDialog>([&](SelectUsersDialog* dialog) {
                // On opening, the dialog's choice is exactly the field's own recipient.
                QCOMPARE(Ids(dialog->selectedUsers()), std::vector<int>{recipient[field]});
                auto* widget = dialog->findChild<SelectUsersWidget*>();
                // Including and adding everyone does not bring in the other two fields'
                // recipients; the choice still holds only this field's recipient.
                widget->includeAll();
                widget->addAll();
                QCOMPARE(Ids(dialog->selectedUsers()), std::vector<int>{recipient[field]});
                dialog->accept();
            });
            // The click blocks until the queued answer accepts the dialog. A dialog with no queued
            // answer would be reported by driver.unexpected().
            FieldButton(&editor, kvis::data::Message_ufield(field))->click();
            QVERIFY(driver.unexpected().isEmpty());
        }
        // None of the three unchanged acceptances reached the bus, so no insert or delete was
        // sent.
        QVERIFY(bus.sent.empty());
        QCOMPARE(Line(&editor, kvis::data::Message::CC)->text(), QStringLiteral("Hale, Brook"));
    }

    // A field whose recipients could not be read opens no dialog: chosen
    // against an empty field, the change would insert a recipient already
    // there and keep others the line would no longer show.
    void noDialogOpensOnRecipientsThatCouldNotBeRead()
    {
        // The To field holds m_adaId on the server, and the line shows it before the read is made
        // to fail.
        standin::MessageTables(m_server->store()).insertMessageUser(m_message.message_id(), m_adaId, 0);
        MessageEditorView editor(m_message, nullptr);
        RelayBus bus;
        bus.join(&editor);
        auto* bar = editor.findChild<OutOfDateBar*>();
        QVERIFY(bar != nullptr && !bar->isOutOfDate());
        // Both a refusal with no payload and an unreadable payload must end the same way: no
        // dialog, a stale bar and the listing notice.
        for (const standin::ReplyFault fault : {standin::ReplyFault::RefusedEmpty,
                                                standin::ReplyFault::UnreadablePayload}) {
            ModalDriver driver;
            chooseOnly(driver, {m_adaId, m_brookId});
            // The fault is armed only around the click, so the refresh afterwards reads the lines
            // normally.
            m_server->setFaults(standin::FaultSwitches::Arm(fault, 47, 1));
            FieldButton(&editor, kvis::data::Message::TO)->click();
            m_server->clearFaults();
            // The queued answer is still waiting, which shows that the dialog never opened.
            QCOMPARE(driver.pending(), 1);
            QVERIFY(bus.sent.empty());
            QCOMPARE(Line(&editor, kvis::data::Message::TO)->text(), QStringLiteral("Lovelace, Ada Augusta"));
            QVERIFY(bar->isOutOfDate());
            QCOMPARE(Notice(&editor), FailureNotice::listingFailedText());
            // Refresh reads the lines again, and the bar goes.
            bar->refreshButton()->click();
            QVERIFY(!bar->isOutOfDate());
        }
    }

    // Far more names than the toolkit's default line length of 32 767.
    void aLongRecipientListIsShownWhole()
    {
        // Adds 2000 users through a recursive CTE. Each user name and password is its number
        // zero-padded to 64 digits, which keeps them unique. Last names run from Recipient1 to
        // Recipient2000.
        m_server->query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                        " INSERT INTO users (user_name, user_last_name, user_first_name, user_creation_date, password)"
                        " SELECT printf('%064d', i), 'Recipient' || i, 'Mail', '2025-01-01 00:00:00',"
                        " printf('%064d', i) FROM n");
        // Puts every added user in field 1, which is Cc, on this message, so the Cc line must hold
        // 2000 names.
        m_server->query("INSERT INTO message_users (message_user_message_id, message_user_user_id, message_user_field,"
                        " message_user_creation_date) SELECT "
                        + std::to_string(m_message.message_id())
                        + ", user_id, 1, '2025-01-01 00:00:00' FROM users WHERE user_last_name LIKE 'Recipient%'");
        MessageEditorView editor(m_message, nullptr);
        const QString line = Line(&editor, kvis::data::Message::CC)->text();
        // More than 32767 characters shows the line's maximum length was raised and the text was
        // not cut off.
        QVERIFY(line.size() > 32767);
        // 1999 semicolons separate 2000 names, so every recipient is present and none is
        // duplicated.
        QCOMPARE(line.count(QLatin1Char(';')), 1999);
        QVERIFY(line.endsWith(QStringLiteral("Recipient2000, Mail")));
    }

    void replacingARecipientInsertsBeforeItDeletes()
    {
        // A (id 5) in To, replaced by B (id 3).
        standin::UserAccount eve;
        eve.name = "eve";
        eve.password = "eve";
        eve.firstName = "Eve";
        eve.lastName = "Moss";
        // The new user joins the group named Research; front().front() is the first column of the
        // first row the query returns.
        eve.groupId = std::stoi(m_server->query("SELECT group_id FROM groups WHERE group_name = 'Research'")
                                    .front()
                                    .front());
        const int a = m_server->addUser(eve);
        // The ids are asserted so the request checks below can name them: 5 for the replaced user,
        // 3 for m_brookId.
        QCOMPARE(a, 5);
        QCOMPARE(m_brookId, 3);
        standin::MessageTables(m_server->store()).insertMessageUser(m_message.message_id(), a, 0);
        MessageEditorView editor(m_message, nullptr);
        RelayBus bus;
        bus.join(&editor);
        QCOMPARE(Line(&editor, kvis::data::Message::TO)->text(), QStringLiteral("Moss, Eve"));

        ModalDriver driver;
        chooseOnly(driver, {m_brookId});
        // Calls the slot directly rather than clicking; the queued chooseOnly answer still picks
        // only user 3.
        editor.addUsersTo();
        // The insert (31) goes out before the delete (16). If the insert is refused, the field is
        // not left empty.
        QCOMPARE(bus.majors(), (std::vector<int>{31, 16}));
        kvis::data::InsertMessageUserRequest insert;
        // Each recorded payload is parsed as the request type for its step, to check what exactly
        // was asked for.
        QVERIFY(insert.ParseFromString(bus.sent[0].request));
        QCOMPARE(insert.message().message_user_user_id(), 3);
        QCOMPARE(insert.message().message_user_message_id(), m_message.message_id());
        QCOMPARE(int(insert.message().message_user_field()), int(kvis::data::Message::TO));
        kvis::data::DeleteMessageUserRequest remove;
        QVERIFY(remove.ParseFromString(bus.sent[1].request));
        QCOMPARE(remove.message_user_user_id(), 5);
        QCOMPARE(Line(&editor, kvis::data::Message::TO)->text(), QStringLiteral("Hale, Brook"));
        // The server ends up holding only user 3 on the message, so the old recipient really went
        // away.
        QCOMPARE(m_server->query("SELECT message_user_user_id FROM message_users WHERE message_user_message_id = "
                                 + std::to_string(m_message.message_id())),
                 (standin::Store::Rows{{"3"}}));
        QVERIFY(Notice(&editor).isEmpty());
    }

    // Send is enabled while any line names a recipient; a refused change
    // leaves the line showing what the server keeps, and says so.
    void linesFollowTheServerAndEnableSend()
    {
        MessageEditorView editor(m_message, nullptr);
        RelayBus bus;
        bus.join(&editor);
        QPushButton* send = Child<QPushButton>(&editor, "sendPushButton");
        // A message with no recipients starts with Send disabled.
        QVERIFY(!send->isEnabled());

        // The cases run in order on one editor and one server, so each starts from the recipients
        // the ones before it left. A refuse of 0 sets a fault for major 0, which none of these
        // changes use.
        struct Case
        {
            const char* what;
            kvis::data::Message_ufield field;
            std::vector<int> chosen;
            int refuse;
            QString line;
            bool sendEnabled;
        };
        // Traced: case 1 puts m_chenId and m_adaId in Cc, and case 2 leaves Bcc empty. Case 3
        // would drop m_adaId from Cc, but the delete is refused, so both names stay. Case 4
        // empties Cc and disables Send, since To and Bcc are empty then. Case 6 fails to replace
        // m_adaId in To.
        const Case cases[] = {
            {"two Cc recipients", kvis::data::Message::CC, {m_chenId, m_adaId}, 0,
             QStringLiteral("Chen, Wei; Lovelace, Ada Augusta"), true},
            {"a refused insert keeps the server's Bcc", kvis::data::Message::BCC, {m_brookId}, 31, QString(), true},
            {"a refused delete keeps the server's Cc", kvis::data::Message::CC, {m_chenId}, 16,
             QStringLiteral("Lovelace, Ada Augusta; Chen, Wei"), true},
            {"every recipient removed", kvis::data::Message::CC, {}, 0, QString(), false},
            {"Ada in To", kvis::data::Message::TO, {m_adaId}, 0, QStringLiteral("Lovelace, Ada Augusta"), true},
            // Replacing one recipient by another deletes nobody while the
            // replacement is not in.
            {"a refused insert of Brook in Ada's place keeps Ada", kvis::data::Message::TO, {m_brookId}, 31,
             QStringLiteral("Lovelace, Ada Augusta"), true},
        };
        for (const Case& each : cases) {
            // Set before the click, so the fault applies to the first change of that major the
            // click sends.
            refuseNext(each.refuse);
            // The notice is cleared so that each case only sees the notice its own step raised.
            editor.findChild<FailureNotice*>()->clear();
            ModalDriver driver;
            chooseOnly(driver, each.chosen);
            FieldButton(&editor, each.field)->click();
            QVERIFY2(driver.unexpected().isEmpty(), each.what);
            QVERIFY2(Line(&editor, each.field)->text() == each.line,
                     qPrintable(QStringLiteral("%1: %2").arg(each.what, Line(&editor, each.field)->text())));
            QVERIFY2(send->isEnabled() == each.sendEnabled, each.what);
            // A notice shows exactly when the case refused a change.
            QVERIFY2(Notice(&editor).isEmpty() == (each.refuse == 0), each.what);
        }
    }

    // A recipient insert whose reply does not parse is not taken as made:
    // the line shows what the server keeps and the window says so.
    void anUnreadableInsertReplyIsReported()
    {
        MessageEditorView editor(m_message, nullptr);
        RelayBus bus;
        // Set before join; replies to the recipient insert carry unparsable bytes while keeping
        // the server's error codes.
        bus.garbled = 31;
        bus.join(&editor);
        ModalDriver driver;
        chooseOnly(driver, {m_brookId});
        FieldButton(&editor, kvis::data::Message::BCC)->click();
        QVERIFY(driver.unexpected().isEmpty());
        // A single insert and nothing after it, so the editor sends no further request after the
        // unreadable reply.
        QCOMPARE(bus.majors(), std::vector<int>{31});
        QVERIFY(!Notice(&editor).isEmpty());
    }

    void attachingNeverOffersAnAttachedDocumentAndListsOnlyWhatTheServerHolds()
    {
        const std::string welcome =
            m_server->query("SELECT document_id FROM documents WHERE document_name = 'Welcome'").front().front();
        // The document id string from the query is spliced into the SQL unquoted, since it holds
        // only digits.
        m_server->query("INSERT INTO message_documents (message_document_message_id, message_document_document_id,"
                        " message_document_creation_date) VALUES ("
                        + std::to_string(m_message.message_id()) + ", " + welcome + ", '2026-12-12 10:00:00')");
        MessageEditorView editor(m_message, nullptr);
        RelayBus bus;
        bus.join(&editor);
        QCOMPARE(AttachmentNames(&editor), QStringList{QStringLiteral("Welcome")});

        // The picker offers every other document of the home folder and its
        // subfolders; all of them are attached, but the server refuses one.
        refuseNext(28);
        ModalDriver driver;
        QStringList offered;
        // Records the names the dialog holds after including and adding all, which shows what the
        // picker offered.
        driver.answer<SelectDocumentsDialog>([&offered](SelectDocumentsDialog* dialog) {
            auto* widget = dialog->findChild<SelectDocumentsWidget*>();
            widget->includeAll();
            widget->addAll();
            const kvis::data::Documents chosen = dialog->selectedDocuments();
            for (const kvis::data::Document& document : chosen.document())
                offered << QString::fromStdString(document.document_name());
            dialog->accept();
        });
        Child<QAction>(&editor, "attachDocumentAction")->trigger();
        QVERIFY(driver.unexpected().isEmpty());
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("Annual report"), QStringLiteral("Letter to Ada"),
                                       QStringLiteral("Quarterly report"), QStringLiteral("Read me")}));
        // One insert per chosen document, so the four are sent separately and one refusal does not
        // stop the rest.
        QCOMPARE(bus.majors(), (std::vector<int>{28, 28, 28, 28}));
        // The refused first one is not listed; the list stays sorted.
        const QStringList names = AttachmentNames(&editor);
        // Four names are listed: the one already there plus the three the server accepted. The
        // server's count of 4 below matches the list.
        QCOMPARE(names.size(), 4);
        QVERIFY(names.contains(QStringLiteral("Welcome")));
        QVERIFY(!Notice(&editor).isEmpty());
        QCOMPARE(m_server->query("SELECT count(*) FROM message_documents WHERE message_document_message_id = "
                                 + std::to_string(m_message.message_id())),
                 (standin::Store::Rows{{"4"}}));
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(names, sorted);

        // Opening one asks the server for the document for its editor window.
        bus.sent.clear();
        QListWidgetItem* item = Attachments(&editor)->findItems(QStringLiteral("Welcome"), Qt::MatchExactly).first();
        // Emits the signal directly, which avoids needing the item's exact position on screen.
        emit Attachments(&editor)->itemDoubleClicked(item);
        QCOMPARE(bus.sent.size(), std::size_t(1));
        QCOMPARE(bus.sent[0].major, 37);
        // A negative minor with a positive major: the bus still dispatches it, since only the
        // major is checked.
        QCOMPARE(bus.sent[0].minor, -35);
        kvis::data::SelectDocumentRequest open;
        QVERIFY(open.ParseFromString(bus.sent[0].request));
        QCOMPARE(std::to_string(open.document_id()), welcome);
    }

    // A detached document leaves every editor of its message, and no other;
    // nothing selected sends nothing; a refusal keeps the entry.
    void detachingFollowsTheServerInTheEditorsOfTheMessage()
    {
        // A copy of the message with a new id, so the third editor has an attachment of its own to
        // keep.
        kvis::data::Message other = m_message;
        other.set_message_id(standin::MessageTables(m_server->store())
                                 .insertMessage(m_demoId, standin::UserAccount::NullId, "Other", "<p>Other</p>"));
        const std::string welcome =
            m_server->query("SELECT document_id FROM documents WHERE document_name = 'Welcome'").front().front();
        for (int id : {m_message.message_id(), other.message_id()})
            m_server->query("INSERT INTO message_documents (message_document_message_id, message_document_document_id,"
                            " message_document_creation_date) VALUES ("
                            + std::to_string(id) + ", " + welcome + ", '2026-12-12 10:00:00')");
        MessageEditorView editor(m_message, nullptr);
        MessageEditorView sameMessage(m_message, nullptr);
        MessageEditorView otherMessage(other, nullptr);
        RelayBus bus;
        // All three editors join one bus, so each receives every reply, including replies to the
        // other editors' requests.
        for (MessageEditorView* each : {&editor, &sameMessage, &otherMessage})
            bus.join(each);

        // With no row selected, the button sends nothing.
        Child<QToolButton>(&editor, "removeDocumentToolButton")->click();
        QVERIFY(bus.sent.empty());

        // The selection stays through the refused detach below, because the entry remains, so the
        // second detachDocument call acts on the same item.
        Attachments(&editor)->item(0)->setSelected(true);
        refuseNext(13);
        editor.detachDocument();
        QCOMPARE(AttachmentNames(&editor), QStringList{QStringLiteral("Welcome")});
        QVERIFY(!Notice(&editor).isEmpty());

        editor.detachDocument();
        // Exactly two deletes, the refused one and the accepted one; the other editors did not
        // send their own.
        QCOMPARE(bus.majors(), (std::vector<int>{13, 13}));
        kvis::data::DeleteMessageDocumentRequest remove;
        QVERIFY(remove.ParseFromString(bus.sent[1].request));
        QCOMPARE(remove.message_document_message_id(), m_message.message_id());
        QVERIFY(AttachmentNames(&editor).isEmpty());
        QVERIFY(AttachmentNames(&sameMessage).isEmpty());
        // The editor of the other message keeps its entry and shows no notice, although it
        // received the same reply.
        QCOMPARE(AttachmentNames(&otherMessage), QStringList{QStringLiteral("Welcome")});
        QVERIFY(Notice(&otherMessage).isEmpty());
    }

    void keyCheckAsksOnlyForMissingKeysAndConfirmsOnlyFromTheMenu()
    {
        WizardDouble wizard;
        // The double replaces the factory the editor uses for the rest of this test and is
        // restored when wizardInUse goes out of scope.
        const testing_support::ScopedOverride<KeyringWizardFactory> wizardInUse(wizard);
        standin::MessageTables tables(m_server->store());
        // m_adaId is in To (0) and m_chenId in Cc (1), so both count as addressees whose keys are
        // checked.
        tables.insertMessageUser(m_message.message_id(), m_adaId, 0);
        tables.insertMessageUser(m_message.message_id(), m_chenId, 1);

        // Nothing attached: no look-up, no box.
        {
            MessageEditorView editor(m_message, nullptr);
            RelayBus bus;
            bus.join(&editor);
            ModalDriver driver;
            Child<QAction>(&editor, "verifyDocumentKeysAction")->trigger();
            QVERIFY(driver.unexpected().isEmpty());
            QVERIFY(bus.sent.empty());
        }

        // Ada holds a key to "Welcome", chen to "Read me"; each lacks the other.
        const auto attach = [this](const char* name) {
            m_server->query("INSERT INTO message_documents (message_document_message_id, message_document_document_id,"
                            " message_document_creation_date) SELECT "
                            + std::to_string(m_message.message_id())
                            + ", document_id, '2026-12-12 10:00:00' FROM documents WHERE document_name = '" + name
                            + "'");
        };
        attach("Welcome");
        attach("Read me");
        MessageEditorView editor(m_message, nullptr);
        RelayBus bus;
        bus.join(&editor);
        QCOMPARE(AttachmentNames(&editor), (QStringList{QStringLiteral("Read me"), QStringLiteral("Welcome")}));
        ModalDriver driver;
        QStringList asked;
        // No for "Read me" (ada lacks it), Yes for "Welcome" (chen lacks it).
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            driver.answer<QMessageBox>([&asked, answer](QMessageBox* box) {
                QCOMPARE(box->windowTitle(), QStringLiteral("Create Document Keys"));
                // The catalogue's line breaks are line breaks, not markup shown raw.
                QCOMPARE(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text(),
                         QStringLiteral("One or more users to whom this message is addressed lack document keys for"
                                        " the attached document specified below.\n\nDo you want to create document"
                                        " keys for these users that will allow them to access the following attached"
                                        " document:"));
                // No is the default button, so pressing Enter does not start the wizard.
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
                asked << box->informativeText();
                box->button(answer)->click();
            });
        }
        Child<QToolButton>(&editor, "verifyDocumentsToolButton")->click();
        QVERIFY(driver.unexpected().isEmpty());
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(asked, (QStringList{QStringLiteral("Read me"), QStringLiteral("Welcome")}));
        // Only the document answered Yes reaches the wizard, and only with the user who lacks its
        // key; m_adaId, who already holds it, is not offered.
        QCOMPARE(wizard.offered, QStringList{QStringLiteral("Welcome")});
        QCOMPARE(wizard.offeredUsers, std::vector<int>{m_chenId});
        // A single key insert (21) carries the one key the wizard made for "Welcome".
        QCOMPARE(bus.majors(), std::vector<int>{21});
        QVERIFY(Notice(&editor).isEmpty());

        // Only "Read me" is still missing a key: answering No there leaves no
        // confirmation either; on closing the same question comes again.
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        // With one No queued, a second box would be left without an answer and reported as
        // unexpected.
        editor.verifyDocumentKeys(1);
        QVERIFY(driver.unexpected().isEmpty());

        // Every key there: the information box from the menu, nothing on close.
        m_server->query("INSERT INTO document_keys (document_key_document_id, document_key_user_id,"
                        " document_key_owner_id, document_key_creation_date) SELECT document_id, "
                        + std::to_string(m_adaId) + ", " + std::to_string(m_demoId)
                        + ", '2026-12-12' FROM documents WHERE document_name = 'Read me'");
        driver.answer<QMessageBox>([](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Verify Document Keys"));
            QCOMPARE(box->text(), QStringLiteral("All document keys have been verified."));
            box->button(QMessageBox::Ok)->click();
        });
        Child<QAction>(&editor, "verifyDocumentKeysAction")->trigger();
        // The information box opened and took the queued Ok.
        QCOMPARE(driver.pending(), 0);
        // Nothing is queued now, so any box at this call would show up in unexpected().
        editor.verifyDocumentKeys(1);
        QVERIFY(driver.unexpected().isEmpty());
    }

    void aRefusedKeyInsertIsReported()
    {
        WizardDouble wizard;
        const testing_support::ScopedOverride<KeyringWizardFactory> wizardInUse(wizard);
        // m_brookId is the only addressee, with "Welcome" attached; answering Yes then hands
        // m_brookId to the wizard.
        standin::MessageTables(m_server->store()).insertMessageUser(m_message.message_id(), m_brookId, 0);
        m_server->query("INSERT INTO message_documents (message_document_message_id, message_document_document_id,"
                        " message_document_creation_date) SELECT "
                        + std::to_string(m_message.message_id())
                        + ", document_id, '2026-12-12 10:00:00' FROM documents WHERE document_name = 'Welcome'");
        MessageEditorView editor(m_message, nullptr);
        RelayBus bus;
        bus.join(&editor);
        refuseNext(21);
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        editor.verifyDocumentKeys(0);
        QVERIFY(driver.unexpected().isEmpty());
        // The wizard's key goes out in one insert (21), and it is refused.
        QCOMPARE(bus.majors(), std::vector<int>{21});
        // The notice names the document whose keys were not all made.
        QCOMPARE(Notice(&editor),
                 QStringLiteral("The server did not create every document key for: Welcome"));
    }

private:
    // The user picker, when it opens, is accepted with exactly these users.
    void chooseOnly(ModalDriver& driver, const std::vector<int>& ids)
    {
        // ids is captured by value, because the answer runs later, while the dialog is open during
        // the click. removeAll first, so the result is exactly these users whatever the field
        // held.
        driver.answer<SelectUsersDialog>([this, ids](SelectUsersDialog* dialog) {
            auto* widget = dialog->findChild<SelectUsersWidget*>();
            widget->removeAll();
            for (int id : ids)
                widget->addUser(UserOf(*m_server, id));
            dialog->accept();
        });
    }

    void refuseNext(int majorOpcode)
    {
        // A fresh FaultSwitches replaces every fault set before; only refuseNextChangeOf is set
        // here.
        standin::FaultSwitches faults;
        faults.refuseNextChangeOf = majorOpcode;
        m_server->setFaults(faults);
    }

    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<standin::StandinServer> m_server;
    kvis::data::Message m_message;
    int m_demoId = 0;
    int m_adaId = 0;
    int m_brookId = 0;
    int m_chenId = 0;
};

QTEST_MAIN(MessageEditorAddresseesTest)
#include "messageeditoraddressees_test.moc"
