// What the message browser says and shows when the server stays silent, sends
// a reply that cannot be read, or refuses: end to end against the stand-in on
// 127.0.0.1, the whole client bus and the program's browser. Each row arms
// one fault for one operation; the browser must then say what happened, show
// what the stand-in's database holds, and keep what the user typed.
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include "buscodes.h"
#include "creategroupdialog.h"
#include "createmessagedialog.h"
#include "editgroupdialog.h"
#include "messagereaderview.h"
#include "messagesearchdialog.h"
#include "messageeditor.h"
#include "silentpeers.h"
#include "selectusersdialog.h"
#include "selectuserswidget.h"
#include "usergroupbrowserview.h"
#include "buscodes.h"
#include "datarole.h"
#include "e2eclient.h"
#include "e2emessages.h"
#include "metatypes.h"
#include "failfast.h"
#include "failurenotice.h"
#include "outofdatebar.h"
#include "messagebrowserview.h"
#include "messagechannel.h"
#include "messageeditorview.h"
#include "messagerows.h"
#include "messagetables.h"
#include "modaldriver.h"
#include "settings.h"
#include "temporarysettings.h"

using testing_support::ModalDriver;
using testing_support::RowBySubject;
namespace op = common::op;

namespace {

// The full text a window's notice shows when a change's answer is lost. Says also accepts this
// text followed by a space and one of two listing texts.
const char* const Unknown = "The server's answer could not be read; the change may have been made.";

// Selects how Arm sets up the server. Silent and BadTag spoil the replies to one major opcode,
// while Refusal has the server refuse the next change of it.
enum class Fault { Silent, BadTag, Refusal };

// Answers to a change that are lost in other ways:
//   Announced    the change is made; its answer announces 256 MiB and stalls
//                (a time-out: the re-read that follows fails at once)
//   SpoiltTwice  the change is made; its answer and the re-read's are spoilt
//   Silent       the change is not made; no answer comes
//   Unreadable   the change is made; its answer is (0, 0) with bytes that do
//                not parse, and so is the re-read's
enum class LostAnswer { Announced, SpoiltTwice, Silent, Unreadable };

// `rereadMajor`, when given, is the read that follows the change: the two
// faults of a spoilt or unreadable pair go to the change and that read only,
// not to a read made before the change.
void ArmLost(standin::StandinServer& server, LostAnswer fault, int majorOpcode, int rereadMajor = 0)
{
    // Received requests are cleared first, so any count taken afterwards sees only what was sent
    // once the faults were armed.
    server.clearReceivedRequests();
    // Used for the spoilt and unreadable pairs. Without a re-read opcode, one arm is set with
    // major 0 and count 2. With one, the change's opcode gets count 1 and the re-read's opcode a
    // queued count 1. For example, ArmLost(server, SpoiltTwice, INSERT_MESSAGE_FOLDER,
    // SELECT_MESSAGE_FOLDER) spoils one folder insert and queues one spoilt folder select.
    const auto twice = [&](standin::ReplyFault each) {
        if (rereadMajor == 0) {
            server.setFaults(standin::FaultSwitches::Arm(each, 0, 2));
            return;
        }
        server.setFaults(standin::FaultSwitches::Arm(each, majorOpcode, 1));
        server.queueFaults(standin::FaultSwitches::Arm(each, rereadMajor, 1));
    };
    switch (fault) {
    // Announced and Silent arm only the change, with count 1. rereadMajor plays no part in them.
    case LostAnswer::Announced:
        server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::AnnounceThenSilence, majorOpcode, 1));
        break;
    case LostAnswer::SpoiltTwice:
        twice(standin::ReplyFault::WrongTag);
        break;
    case LostAnswer::Silent:
        server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::NeverAnswer, majorOpcode, 1));
        break;
    case LostAnswer::Unreadable:
        twice(standin::ReplyFault::UnreadablePayload);
        break;
    }
}

// Unlike ArmLost, Arm neither clears the received requests nor passes a count. Refusal sets only
// refuseNextChangeOf and leaves onlyForMajor at its default.
void Arm(standin::StandinServer& server, Fault fault, int majorOpcode)
{
    standin::FaultSwitches faults;
    switch (fault) {
    case Fault::Silent:
        faults.neverAnswer = true;
        faults.onlyForMajor = majorOpcode;
        break;
    case Fault::BadTag:
        faults.wrongTag = true;
        faults.onlyForMajor = majorOpcode;
        break;
    case Fault::Refusal:
        faults.refuseNextChangeOf = majorOpcode;
        break;
    }
    server.setFaults(faults);
}

// Returns the first column of the first row as text, or "none" when the query gives no row or an
// empty one. A count(*) query always gives a row, so "none" appears only for lookups such as a
// missing id, and std::stoi on "none" throws.
std::string One(standin::StandinServer& server, const std::string& sql)
{
    const auto rows = server.query(sql);
    return rows.empty() || rows.front().empty() ? std::string("none") : rows.front().front();
}

// Searches only the direct children of the tree's root item and returns the first whose column 0
// matches exactly, or nullptr. A folder nested deeper is not found.
QTreeWidgetItem* FolderEntry(MessageBrowserSidePaneTreeWidget* tree, const QString& name)
{
    for (int i = 0; i < tree->rootItem()->childCount(); ++i) {
        if (tree->rootItem()->child(i)->text(0) == name)
            return tree->rootItem()->child(i);
    }
    return nullptr;
}

// Returns the names of the root's direct children, sorted so that they compare with a sorted
// database column whatever the tree order.
QStringList FolderNames(MessageBrowserSidePaneTreeWidget* tree)
{
    QStringList names;
    for (int i = 0; i < tree->rootItem()->childCount(); ++i)
        names << tree->rootItem()->child(i)->text(0);
    names.sort();
    return names;
}

// A window's failure notice as the user sees it; empty while none shows.
QString Notice(const QWidget* window)
{
    const auto* label = window->findChild<QLabel*>(QStringLiteral("failureNotice"));
    // A missing label and a hidden one both give an empty string, so callers compare against
    // QString() to mean "no notice".
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}

// The notice says `expected`; after an unknown outcome it may add that the
// re-read failed too, or, after a time-out, that it was not tried.
bool Says(const QString& shown, const QString& expected)
{
    // Any expected text other than Unknown must match exactly. When Unknown is expected, three
    // shown texts pass: Unknown alone, Unknown followed by a space and listingMayBeStaleText(), or
    // Unknown followed by a space and listingNotReadAgainText().
    return shown == expected
           || (expected == QString::fromUtf8(Unknown)
               && (shown == expected + QLatin1Char(' ') + FailureNotice::listingMayBeStaleText()
                   || shown == expected + QLatin1Char(' ') + FailureNotice::listingNotReadAgainText()));
}

// The browser's preview of the message last clicked.
QString Preview(const MessageBrowserView* browser)
{
    // Uses the first TextReader child of the browser, and gives an empty string when the browser
    // has none.
    const auto* preview = browser->findChild<TextReader*>();
    return preview != nullptr ? preview->toPlainText() : QString();
}

// The subjects the message list shows, sorted.
QStringList Subjects(const QTreeWidget* list)
{
    // Reads column 2 of each top-level row and sorts the result, so a comparison checks the set of
    // subjects shown and not their order. Child rows are not read.
    QStringList subjects;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        subjects << list->topLevelItem(i)->text(2);
    subjects.sort();
    return subjects;
}

// Takes the list by value and returns it sorted, leaving the caller's list unchanged.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList Column(standin::StandinServer& server, const std::string& sql)
{
    // Collects the first column of every row, sorted. An empty result gives an empty list, not the
    // "none" that One returns.
    QStringList values;
    for (const auto& row : server.query(sql))
        values << QString::fromStdString(row.front());
    values.sort();
    return values;
}

// The user picker accepted with exactly these users.
void ChooseOnly(ModalDriver& driver, standin::StandinServer& server, const std::vector<int>& ids)
{
    // The ids are captured by value because the answer runs later, when the picker opens, and the
    // caller's vector may be gone by then. The server is captured by reference and must outlive
    // the dialog. removeAll drops whatever the picker already held. Each id must be a user the
    // store holds, since findUser's result is dereferenced.
    driver.answer<SelectUsersDialog>([&server, ids](SelectUsersDialog* dialog) {
        auto* widget = dialog->findChild<SelectUsersWidget*>();
        widget->removeAll();
        for (int id : ids)
            widget->addUser(*server.store().findUser(id));
        dialog->accept();
    });
}

kvis::data::MessageFolder FolderOf(QTreeWidgetItem* item)
{
    // Returns the folder message stored in column 0 under MessageFolderDataRole. The item must not
    // be null, so a FolderEntry result is passed in only where the folder is known to show.
    return item->data(0, MessageFolderDataRole).value<kvis::data::MessageFolder>();
}

} // namespace

// QtTest calls init before and cleanup after every data row. init builds a logged-on client and
// opens one message browser on the root folder, which also holds the demo user's own draft.
// cleanup clears the faults and closes the windows before the client goes.
class MessageOutcomesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // PrepareProcess receives the translator member, so the catalogue stays installed for as
        // long as the test object lives.
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        m_timeouts.emplace();
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // The root lists only what lies in the root folder, so that a message
        // filed elsewhere leaves the list.
        Settings().setValue(QStringLiteral("MessageBrowser/Options/ActivationMode"), 1);
        m_client = std::make_unique<e2e::RunningClient>();
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port()));
        // The root folder id is read from the demo user's row. Every later query about what the
        // root holds compares against it.
        m_root = std::stoi(One(server(), "SELECT user_message_folder_id FROM users WHERE user_id = "
                                              + std::to_string(m_client->demoId)));
        // A message of the demo user's own in the root folder, for the
        // permission saves.
        const int own = standin::MessageTables(server().store())
                            .insertMessage(m_client->demoId, -2147483647 - 1, "Budget draft", "<p>Figures.</p>", 0x81);
        // The UPDATE files the new draft in the root folder, so the root listing opened below
        // includes it.
        server().query("UPDATE messages SET message_folder_id = " + std::to_string(m_root)
                       + " WHERE message_id = " + std::to_string(own));
        e2e::Child<QAction>(m_client->console, "messageBrowserAction")->trigger();
        const auto browsers = e2e::Windows<MessageBrowserView>();
        QCOMPARE(browsers.size(), 1);
        m_browser = browsers.front();
        // The root item is made current and messagesSelected() is called directly, so the list is
        // filled before any test function runs, without a click.
        m_browser->sidePane()->setCurrentItem(m_browser->sidePane()->rootItem());
        m_browser->messagesSelected();
        // init fails unless the own draft is listed, because the permission and editor rows act on
        // it.
        QVERIFY(RowBySubject(list(), QStringLiteral("Budget draft")));
    }

    void cleanup()
    {
        // A failing QVERIFY or QCOMPARE returns from the test function before that function's own
        // clearFaults runs. Faults are therefore cleared here as well, before teardown and before
        // the next row.
        server().clearFaults();
        // Group browsers are deleted outright and the message windows closed, and only then is the
        // client reset, so the windows go before the client.
        for (UserGroupBrowserView* browser : e2e::Windows<UserGroupBrowserView>())
            delete browser;
        e2e::CloseMessageWindows();
        m_client.reset();
        m_settings.reset();
    }

    // Every change of the browser under each fault: the notice, the window
    // as the database has it after the re-read, and the typed text kept
    // wherever the change was not made.
    void changeOutcomes_data()
    {
        // Eight operations with three faults each make 24 rows. The silent and refused rows expect
        // the change not made; the bad-tag rows expect it made.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("made");
        const QString unknown = QString::fromUtf8(Unknown);
        const struct
        {
            const char* operation;
            const char* refusal;
        } operations[] = {
            {"new folder", "The server did not create the message folder."},
            {"rename folder", "The server did not rename the message folder."},
            {"delete folder", "The server did not delete the message folder."},
            {"new message", "The server did not create the message."},
            {"move received", "The server did not move the message."},
            {"delete received", "The server did not delete the message."},
            {"save permissions", "The server did not save the permissions of the message."},
            {"mark read", "The server did not mark the message as read."},
        };
        for (const auto& each : operations) {
            QTest::addRow("%s, silent", each.operation) << each.operation << int(Fault::Silent) << unknown << false;
            // The server made the change; only its answer was spoilt, and
            // reading again shows it made.
            QTest::addRow("%s, bad tag", each.operation)
                << each.operation << int(Fault::BadTag) << FailureNotice::changeMadeText() << true;
            QTest::addRow("%s, refused", each.operation)
                << each.operation << int(Fault::Refusal) << QString::fromUtf8(each.refusal) << false;
        }
    }

    void changeOutcomes()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        QFETCH(QString, notice);
        QFETCH(bool, made);
        // One driver serves each row. Its pending() and unexpected() are checked once the
        // operation has returned.
        ModalDriver driver;
        // What a dialog that opens again shows; empty when none did.
        QString again;
        // Returns a fresh answer for each text. The text is captured by value, so it outlives the
        // call that made the answer.
        const auto typeAndAccept = [](const QString& text) {
            return [text](QInputDialog* dialog) {
                dialog->setTextValue(text);
                dialog->accept();
            };
        };
        // Answers a dialog that opened again: it records the text shown and cancels, so the
        // operation ends without a second send.
        const auto keep = [&again](QInputDialog* dialog) {
            again = dialog->textValue();
            dialog->reject();
        };
        const std::string demo = std::to_string(m_client->demoId);

        // In every branch, the answer for a reopened dialog is queued only when the change is not
        // made, and pending() must end at 0. The dialog must therefore reopen exactly when the row
        // expects the change not made.
        if (operation == "new folder") {
            driver.answer<QInputDialog>(typeAndAccept(QStringLiteral("Ledgers")));
            if (!made)
                driver.answer<QInputDialog>(keep);
            // Faults are armed after the answers are queued and just before the action, so nothing
            // the test did earlier meets them.
            Arm(server(), Fault(fault), op::INSERT_MESSAGE_FOLDER);
            e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
        } else if (operation == "rename folder") {
            driver.answer<QInputDialog>(typeAndAccept(QStringLiteral("Plans")));
            if (!made)
                driver.answer<QInputDialog>(keep);
            Arm(server(), Fault(fault), op::UPDATE_MESSAGE_FOLDER);
            // The rename targets Projects through the folder message stored in its tree item.
            m_browser->editMessageFolder(FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))));
        } else if (operation == "delete folder") {
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            Arm(server(), Fault(fault), op::DELETE_MESSAGE_FOLDER);
            // Archive is deleted directly through the browser, and the confirmation box is
            // answered with Ok.
            m_browser->deleteMessageFolder(FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Archive"))));
        } else if (operation.startsWith(QLatin1String("new message"))) {
            if (operation == "new message elsewhere") {
                m_browser->sidePane()->setCurrentItem(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects")));
                // The side pane's current item changes, but the list must still hold the root
                // folder. A message made now is therefore filed where the list does not show it.
                QCOMPARE(list()->messageFolderId(), m_root);
            }
            // The subject is typed, forward ticked, search cleared and read-only ticked, and then
            // OK is clicked.
            driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) {
                QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit")),
                                 QStringLiteral("Quarterly figures"));
                dialog->findChild<QCheckBox*>(QStringLiteral("forwardCheckBox"))->setChecked(true);
                dialog->findChild<QCheckBox*>(QStringLiteral("searchCheckBox"))->setChecked(false);
                // Read-only takes every permission but viewing, the forward
                // tick included; the dialog that opens again must show it so.
                dialog->findChild<QCheckBox*>(QStringLiteral("messageReadOnlyCheckBox"))->setChecked(true);
                dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
            });
            if (!made) {
                // For a reopened dialog, records the subject and five booleans on one line, each
                // printed as 0 or 1, and then cancels. The expected line ends "read-only 1 reply
                // 0/0": read-only is kept, and the reply box is both clear and disabled.
                driver.answer<CreateMessageDialog>([&again](CreateMessageDialog* dialog) {
                    auto* reply = dialog->findChild<QCheckBox*>(QStringLiteral("replyCheckBox"));
                    again = QStringLiteral("%1 forward %2 search %3 read-only %4 reply %5/%6")
                                .arg(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit"))->text())
                                .arg(dialog->findChild<QCheckBox*>(QStringLiteral("forwardCheckBox"))->isChecked())
                                .arg(dialog->findChild<QCheckBox*>(QStringLiteral("searchCheckBox"))->isChecked())
                                .arg(dialog->findChild<QCheckBox*>(QStringLiteral("messageReadOnlyCheckBox"))->isChecked())
                                .arg(reply->isChecked())
                                .arg(reply->isEnabled());
                    dialog->reject();
                });
            }
            Arm(server(), Fault(fault), op::INSERT_MESSAGE);
            e2e::Child<QAction>(m_browser, "newMessageAction")->trigger();
        } else if (operation == "move received") {
            // The Projects folder id is taken before the faults are armed, from the tree as init
            // left it.
            const int projects = FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))).message_folder_id();
            Arm(server(), Fault(fault), op::UPDATE_MESSAGE_USER);
            // The received message is moved using its row's data. The row must exist, because
            // getMessage is given RowBySubject's result.
            m_browser->moveMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings"))), projects);
        } else if (operation == "delete received") {
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            Arm(server(), Fault(fault), op::DELETE_MESSAGE_USER);
            m_browser->deleteMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings"))));
        } else if (operation == "save permissions") {
            QTreeWidgetItem* row = RowBySubject(list(), QStringLiteral("Budget draft"));
            // The Print box (bit 6), ticked as a user ticks it.
            row->child(0)->child(4)->setCheckState(0, Qt::Checked);
            list()->setCurrentItem(row);
            // The permissions travel in the message update. The tick above exists only in the
            // window until saveMessage() sends it.
            Arm(server(), Fault(fault), op::UPDATE_MESSAGE);
            m_browser->saveMessage();
        } else if (operation == "mark read") {
            Arm(server(), Fault(fault), op::UPDATE_MESSAGE_USER);
            // Opening the reply marks it read, and that update is the one the fault meets.
            m_browser->handleOpenMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("RE: Engine timings"))));
        }
        // The operation has returned with every dialog answered, so the faults come off before the
        // checks query the server.
        server().clearFaults();

        // Says lets an Unknown notice carry either listing suffix. The text shown is printed in
        // the failure message.
        QVERIFY2(Says(m_browser->failureNotice()->text(), notice), qPrintable(m_browser->failureNotice()->text()));
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));

        // The database, and the window as the re-read left it.
        if (operation == "new folder" || operation == "rename folder" || operation == "delete folder") {
            // The folder name that each branch typed or targeted.
            const std::string name = operation == "new folder"      ? "Ledgers"
                                     : operation == "rename folder" ? "Plans"
                                                                    : "Archive";
            const bool stored = One(server(), "SELECT count(*) FROM message_folders WHERE message_folder_name = '" + name
                                                  + "' AND message_folder_user_id = " + demo)
                                == "1";
            // A deletion counts as made when the folder is gone, so the expectation is reversed
            // for it. For example, delete folder with a bad tag: made is true and stored is false.
            QCOMPARE(stored, operation == "delete folder" ? !made : made);
            QStringList names;
            // The side pane must list exactly the root's folders as the database has them.
            for (const auto& row : server().query("SELECT message_folder_name FROM message_folders WHERE"
                                                  " message_folder_parent_id = " + std::to_string(m_root)))
                names << QString::fromStdString(row.front());
            names.sort();
            QCOMPARE(FolderNames(m_browser->sidePane()), names);
            // For a create or rename, a reopened dialog must show the typed name when the change
            // was not made, and no dialog may reopen when it was.
            if (operation != "delete folder")
                QCOMPARE(again, made ? QString() : QString::fromStdString(name));
        } else if (operation == "new message") {
            // "none" means no message with that subject exists: the query gives no row, not a
            // zero.
            const std::string stored =
                One(server(), "SELECT permissions FROM messages WHERE message_subject = 'Quarterly figures'");
            // Read-only: viewing alone.
            QCOMPARE(stored, made ? std::string("1") : std::string("none"));
            QCOMPARE(again, made ? QString() : QStringLiteral("Quarterly figures forward 0 search 0 read-only 1 reply 0/0"));
            // A made message shows in the list at once and opens in one editor; a message not made
            // leaves neither.
            QCOMPARE(RowBySubject(list(), QStringLiteral("Quarterly figures")) != nullptr, made);
            // The editor opens on the message the server holds.
            QCOMPARE(e2e::Windows<MessageEditorView>().size(), made ? 1 : 0);
        } else if (operation == "move received" || operation == "delete received") {
            // The folder of the demo user's own copy of the received message, or "none" once that
            // copy is deleted. For example, delete received with a bad tag: the copy is gone,
            // "none" is not the root id, so inRoot is false, which equals !made.
            const std::string folder =
                One(server(), "SELECT mu.message_user_message_folder_id FROM message_users mu JOIN messages m ON"
                              " m.message_id = mu.message_user_message_id WHERE m.message_subject = 'Engine timings'"
                              " AND mu.message_user_user_id = " + demo);
            const bool inRoot = folder == std::to_string(m_root);
            QCOMPARE(inRoot, !made);
            QCOMPARE(RowBySubject(list(), QStringLiteral("Engine timings")) != nullptr, inRoot);
        } else if (operation == "save permissions") {
            const int stored = std::stoi(One(server(), "SELECT permissions FROM messages WHERE message_subject = 'Budget draft'"));
            // Bit 0x40 is the Print box ticked above. The server holds it only when the save was
            // made.
            QCOMPARE((stored & 0x40) != 0, made);
            QTreeWidgetItem* row = RowBySubject(list(), QStringLiteral("Budget draft"));
            QVERIFY(row);
            // The tick stays in the row, still to be saved, unless it was saved.
            QCOMPARE(row->child(0)->child(4)->checkState(0), Qt::Checked);
            // The row stays marked modified, awaiting a save, exactly when the server did not take
            // the change.
            QCOMPARE(list()->isMessageModified(row), !made);
        } else if (operation == "mark read") {
            const std::string properties =
                One(server(), "SELECT mu.message_user_properties FROM message_users mu JOIN messages m ON"
                              " m.message_id = mu.message_user_message_id WHERE m.message_subject ="
                              " 'RE: Engine timings' AND mu.message_user_user_id = " + demo);
            // The demo user's copy reads "0" once marked read and "1" while unread. The row's
            // message must agree in its lowest bit.
            QCOMPARE(properties, made ? std::string("0") : std::string("1"));
            const kvis::data::Message shown =
                m_browser->getMessage(RowBySubject(list(), QStringLiteral("RE: Engine timings")));
            QCOMPARE(shown.message_user_properties() & 1, made ? 0 : 1);
        }
    }

    // Every change of the message windows whose answer is lost, under each
    // fault on its re-read (the server's refusal with an empty payload among
    // them), then asked for once more by the user with a sound server: a
    // change is said made only when the server made it, a re-read that
    // failed is never taken for an empty listing, a pane left short says so
    // in the pane, and the server ends with the change made exactly once.
    void lostAnswersUnderRereadFaults_data()
    {
        // Twelve operations, each with three change faults times four re-read faults plus one
        // outright refusal: 12 × 13 = 156 rows.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("changeFault");
        QTest::addColumn<bool>("made");
        QTest::addColumn<int>("rereadFault");
        using standin::ReplyFault;
        const struct
        {
            ReplyFault fault;
            bool made;
            const char* name;
        } changes[] = {{ReplyFault::WrongTag, true, "made, bad tag"},
                       {ReplyFault::UnreadablePayload, true, "made, (0, 0) unreadable"},
                       {ReplyFault::WrongTag, false, "refused, bad tag"}};
        const struct
        {
            ReplyFault fault;
            const char* name;
        } rereads[] = {{ReplyFault::None, "re-read sound"},
                       {ReplyFault::RefusedEmpty, "re-read refused empty"},
                       {ReplyFault::UnreadablePayload, "re-read unreadable"},
                       {ReplyFault::WrongTag, "re-read bad tag"}};
        for (const char* operation : {"new folder", "rename folder", "delete folder", "new message",
                                      "new message elsewhere", "move received",
                                      "delete received", "reply", "reply to all", "forward", "send", "discard"}) {
            for (const auto& change : changes) {
                for (const auto& reread : rereads)
                    QTest::addRow("%s, %s, %s", operation, change.name, reread.name)
                        << operation << int(change.fault) << change.made << int(reread.fault);
            }
            // The server's own refusal, an error pair and no payload: not
            // made, and nothing to read again.
            QTest::addRow("%s, refused, empty payload", operation)
                << operation << int(ReplyFault::RefusedEmpty) << false << int(ReplyFault::None);
        }
    }

    void lostAnswersUnderRereadFaults()
    {
        QFETCH(QString, operation);
        QFETCH(int, changeFault);
        QFETCH(bool, made);
        QFETCH(int, rereadFault);
        // Any re-read fault other than None means the look-up after the change fails too.
        // RefusedEmpty as the change's own fault is the server's refusal, with nothing to read
        // again.
        const bool rereadFails = standin::ReplyFault(rereadFault) != standin::ReplyFault::None;
        const bool refusedOutright = standin::ReplyFault(changeFault) == standin::ReplyFault::RefusedEmpty;
        const std::string demo = std::to_string(m_client->demoId);
        // Kept as text because it is only spliced into SQL. The seed must hold a message with this
        // subject.
        const std::string question = One(server(), "SELECT message_id FROM messages WHERE message_subject = 'Engine timings'");
        const int projects = FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))).message_folder_id();
        // Counts the demo user's own messages that answer the question with the given parent
        // relation. Reply, reply to all and forward each count a different relation.
        const auto answers = [&](int relation) {
            return "SELECT count(*) FROM messages WHERE message_user_id = " + demo + " AND message_parent_id = "
                   + question + " AND message_parent_relation = " + std::to_string(relation);
        };
        const std::string demoCopy = "SELECT mu.message_user_message_folder_id FROM message_users mu WHERE"
                                     " mu.message_user_message_id = " + question + " AND mu.message_user_user_id = "
                                     + demo;
        // One entry per operation: its change's and re-read's major opcodes, a query for the
        // change's effect, and what that query returns once the change is made exactly once. For
        // example, move received expects the demo copy's folder to read the Projects id.
        const struct
        {
            const char* operation;
            int change;
            int reread;
            std::string state;    // what the database says of the change
            std::string madeOnce; // its answer once the change is made once
        } table[] = {
            {"new folder", op::INSERT_MESSAGE_FOLDER, op::SELECT_MESSAGE_FOLDER,
             "SELECT count(*) FROM message_folders WHERE message_folder_name = 'Ledgers'", "1"},
            {"rename folder", op::UPDATE_MESSAGE_FOLDER, op::SELECT_MESSAGE_FOLDER,
             "SELECT count(*) FROM message_folders WHERE message_folder_name = 'Plans'", "1"},
            {"delete folder", op::DELETE_MESSAGE_FOLDER, op::SELECT_MESSAGE_FOLDER,
             "SELECT count(*) FROM message_folders WHERE message_folder_name = 'Archive'",
             "0"},
            {"new message", op::INSERT_MESSAGE, op::SELECT_MESSAGE,
             "SELECT count(*) FROM messages WHERE message_subject = 'Quarterly figures'", "1"},
            // Into a folder the list does not show.
            {"new message elsewhere", op::INSERT_MESSAGE, op::SELECT_MESSAGE,
             "SELECT count(*) FROM messages WHERE message_subject = 'Quarterly figures' AND message_folder_id = "
                 + std::to_string(projects),
             "1"},
            {"move received", op::UPDATE_MESSAGE_USER, op::SELECT_MESSAGE_USER, demoCopy, std::to_string(projects)},
            {"delete received", op::DELETE_MESSAGE_USER, op::SELECT_MESSAGE_USER,
             "SELECT count(*) FROM (" + demoCopy + ")", "0"},
            {"reply", op::INSERT_MESSAGE, op::SELECT_MESSAGE, answers(kvis::data::Message::PARENT_RELATION_REPLY), "1"},
            {"reply to all", op::INSERT_MESSAGE, op::SELECT_MESSAGE,
             answers(kvis::data::Message::PARENT_RELATION_REPLY_ALL), "1"},
            {"forward", op::INSERT_MESSAGE, op::SELECT_MESSAGE,
             answers(kvis::data::Message::PARENT_RELATION_FORWARD), "1"},
            {"send", op::UPDATE_MESSAGE, op::SELECT_MESSAGE,
             "SELECT count(*) FROM messages WHERE message_body LIKE '%More figures.%'", "1"},
            {"discard", op::DELETE_MESSAGE, op::SELECT_MESSAGE,
             "SELECT count(*) FROM messages WHERE message_subject = 'Budget draft'", "0"},
        };
        // The row's operation must appear in the table; QVERIFY stops the row if a data name has
        // no entry.
        const auto* row = std::find_if(std::begin(table), std::end(table),
                                       [&](const auto& each) { return operation == QLatin1String(each.operation); });
        QVERIFY(row != std::end(table));
        // Before anything runs, the state must differ from its made value, so the final check can
        // only pass because this row made the change.
        QVERIFY(One(server(), row->state) != row->madeOnce);

        ModalDriver driver;
        // What the window said and showed right after the first try.
        QString said;
        bool barShown = false;
        // Stays true unless capture() finds a pane, without its bar, showing other rows than the
        // server holds. It also stays true when capture() makes no comparison.
        bool paneTrue = true;
        bool asked = false;
        bool captured = false;
        // Picks the window whose notice is read: the editor for send and discard, the reader for
        // answers, and the browser otherwise. QList::value(0) gives nullptr once that window has
        // closed.
        const auto window = [&]() -> QWidget* {
            if (operation == "send" || operation == "discard")
                return e2e::Windows<MessageEditorView>().value(0);
            if (operation.startsWith(QLatin1String("reply")) || operation == "forward")
                return e2e::Windows<MessageReaderView>().value(0);
            return m_browser;
        };
        // Records the state right after the first try: the window's notice, and whether the
        // browser's out-of-date bar shows. Only when the bar is hidden does it compare the folders
        // and the received row with the database.
        const auto capture = [&] {
            captured = true;
            QWidget* shown = window();
            said = shown != nullptr ? Notice(shown) : QString();
            barShown = m_browser->outOfDateBar()->isVisibleTo(m_browser);
            // A pane without its bar shows what the server holds.
            if (!barShown) {
                QStringList stored;
                for (const auto& each : server().query("SELECT message_folder_name FROM message_folders WHERE"
                                                       " message_folder_parent_id = " + std::to_string(m_root)))
                    stored << QString::fromStdString(each.front());
                const bool copyInRoot = One(server(), demoCopy) == std::to_string(m_root);
                paneTrue = FolderNames(m_browser->sidePane()) == Sorted(stored)
                           && (RowBySubject(list(), QStringLiteral("Engine timings")) != nullptr) == copyInRoot;
            }
        };
        // The dialogs that open again are answered as the user answers them:
        // the first time typed and accepted, the second time (after the lost
        // answer) accepted as they stand; a third would be one too many.
        const auto pressOk = [&](QInputDialog* dialog, const QString& text) {
            // Non-empty text marks the first opening, which is typed and accepted. Empty text
            // marks the reopened dialog, whose state is captured first and which is then accepted
            // unchanged.
            if (!text.isEmpty()) {
                dialog->setTextValue(text);
            } else {
                capture();
                asked = true;
            }
            dialog->accept();
        };
        const auto pressOkOnBox = [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); };
        // In a "refused, bad tag" row the server also refuses the change, so the spoilt answer
        // hides a change that was not made. The outright refusal needs no such switch, because its
        // fault is the refusal itself.
        const auto arm = [&] {
            server().clearReceivedRequests();
            auto change = standin::FaultSwitches::Arm(standin::ReplyFault(changeFault), row->change, 1);
            if (!made && !refusedOutright)
                change.refuseNextChangeOf = row->change;
            server().setFaults(change);
            if (rereadFails)
                server().queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault(rereadFault), row->reread, 1));
        };
        MessageReaderView* reader = nullptr;
        MessageEditorView* editor = nullptr;
        if (operation.startsWith(QLatin1String("reply")) || operation == "forward") {
            if (operation == "forward") {
                // Ada lets it be forwarded.
                server().query("UPDATE messages SET permissions = permissions | 1024 WHERE message_id = " + question);
                // The list is refreshed after the permission changes on the server, so the reader
                // opened next works from the message as it now stands.
                m_browser->viewRefresh();
            }
            m_browser->editMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings"))));
            reader = e2e::Windows<MessageReaderView>().value(0);
            QVERIFY(reader);
        } else if (operation == "send" || operation == "discard") {
            // A recipient, so that Send is at hand.
            const int own = std::stoi(One(server(), "SELECT message_id FROM messages WHERE message_subject = 'Budget draft'"));
            const int ada = std::stoi(One(server(), "SELECT user_id FROM users WHERE user_last_name = 'Lovelace'"));
            standin::MessageTables(server().store()).insertMessageUser(own, ada, 0);
            m_browser->editMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Budget draft"))));
            editor = e2e::OnlyEditor();
            QVERIFY(editor);
            if (operation == "send") {
                auto* body = e2e::Child<MessageEditor>(editor, "messageEditor");
                // The text is appended at the end of the body, which is where the send's state
                // query looks for it.
                body->moveCursor(QTextCursor::End);
                QTest::keyClicks(body, QStringLiteral(" More figures."));
            }
        }

        if (operation == "new folder" || operation == "rename folder") {
            const QString name = operation == "new folder" ? QStringLiteral("Ledgers") : QStringLiteral("Plans");
            driver.answer<QInputDialog>([&, name](QInputDialog* dialog) { pressOk(dialog, name); });
            // The second answer accepts the reopened dialog unchanged. The third cancels any
            // further opening, so the operation always ends.
            driver.answer<QInputDialog>([&](QInputDialog* dialog) { pressOk(dialog, QString()); });
            driver.answer<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
            arm();
            if (operation == "new folder")
                e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
            else
                m_browser->editMessageFolder(FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))));
        } else if (operation.startsWith(QLatin1String("new message"))) {
            if (operation == "new message elsewhere") {
                m_browser->sidePane()->setCurrentItem(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects")));
                QCOMPARE(list()->messageFolderId(), m_root);
            }
            driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) {
                QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit")),
                                 QStringLiteral("Quarterly figures"));
                dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
            });
            // For a new message, the reopened dialog's state is captured before OK is clicked,
            // just as for a name dialog.
            driver.answer<CreateMessageDialog>([&](CreateMessageDialog* dialog) {
                capture();
                asked = true;
                dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
            });
            driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) { dialog->reject(); });
            arm();
            e2e::Child<QAction>(m_browser, "newMessageAction")->trigger();
        } else {
            // One try, then one more as the user would, with a sound server.
            const auto once = [&] {
                // Makes one press of the operation as a user would. It returns false when the
                // target no longer shows (the folder, the received row, or the reader or editor
                // window), and in that case nothing is sent.
                if (operation == "delete folder") {
                    QTreeWidgetItem* archive = FolderEntry(m_browser->sidePane(), QStringLiteral("Archive"));
                    if (archive == nullptr)
                        return false;
                    driver.answer<QMessageBox>(pressOkOnBox);
                    m_browser->deleteMessageFolder(FolderOf(archive));
                } else if (operation == "move received" || operation == "delete received") {
                    QTreeWidgetItem* received = RowBySubject(list(), QStringLiteral("Engine timings"));
                    if (received == nullptr)
                        return false;
                    const kvis::data::Message message = m_browser->getMessage(received);
                    if (operation == "move received") {
                        m_browser->moveMessage(message, projects);
                    } else {
                        driver.answer<QMessageBox>(pressOkOnBox);
                        m_browser->deleteMessage(message);
                    }
                } else if (reader != nullptr) {
                    if (e2e::Windows<MessageReaderView>().isEmpty())
                        return false;
                    const char* button = operation == "reply"          ? "replyToPushButton"
                                         : operation == "reply to all" ? "replyToAllPushButton"
                                                                       : "forwardToPushButton";
                    QTest::mouseClick(e2e::Child<QPushButton>(reader, button), Qt::LeftButton);
                } else {
                    if (e2e::Windows<MessageEditorView>().isEmpty())
                        return false;
                    if (operation == "discard")
                        driver.answer<QMessageBox>(pressOkOnBox);
                    const char* button = operation == "send" ? "sendPushButton" : "discardPushButton";
                    QTest::mouseClick(e2e::Child<QPushButton>(editor, button), Qt::LeftButton);
                }
                return true;
            };
            // Here the first try and the retry are two separate presses: faults armed, first
            // press, state captured, faults cleared, fail-fast state ended as a user's next press
            // ends it, then the retry. The retry's result records whether the user was asked
            // again.
            arm();
            QVERIFY(once());
            capture();
            server().clearFaults();
            FailFast::end();
            asked = once();
        }
        // Faults are cleared again for the dialog branches, where the clear inside the last branch
        // never ran.
        server().clearFaults();
        // A dialog that did not open again: the first try told.
        if (!captured)
            capture();
        // Windows closed with deleteLater, such as a reader after its answer, are destroyed before
        // the checks look for them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));

        // Right after the first try: made only when made, never when the
        // re-read failed; a re-read that failed says so, in the pane too.
        const QString stale = QString::fromUtf8(Unknown) + QLatin1Char(' ') + FailureNotice::listingMayBeStaleText();
        if (refusedOutright) {
            // A refusal, never an outcome left open or made.
            QVERIFY2(!said.startsWith(QString::fromUtf8(Unknown)) && said != FailureNotice::changeMadeText(),
                     qPrintable(said));
        } else if (!said.isEmpty() || rereadFails || !made) {
            // Reached when a notice shows, when the re-read failed, or when the change was not
            // made. A made change with a sound re-read may close its window and leave no notice,
            // so that case is not compared. For example, reply, made, bad tag, re-read sound may
            // leave said empty.
            if (rereadFails)
                QCOMPARE(said, stale);
            else
                QCOMPARE(said, made ? FailureNotice::changeMadeText() : FailureNotice::changeNotMadeText());
        }
        // Only the browser's own operations must show the bar after a failed re-read. The reader's
        // and editor's changes are judged by their notice.
        if (reader == nullptr && editor == nullptr && rereadFails)
            QVERIFY(barShown);
        QVERIFY2(paneTrue, "a pane shows other rows than the server holds, without its bar");
        // Asked again whenever the first try could not tell.
        if (rereadFails || !made)
            QVERIFY(asked);
        // Exactly once, and sent a second time only when not made.
        QCOMPARE(One(server(), row->state), row->madeOnce);
        int sent = 0;
        for (const auto& request : server().receivedRequests())
            sent += request.header.majorOpcode == row->change ? 1 : 0;
        // Example: new folder, refused, bad tag, re-read sound. The first insert is refused and
        // the retry succeeds, so two inserts are sent and one folder results.
        QCOMPARE(sent, made ? 1 : 2);
    }

    // An answer given earlier in the same way (same message, relation and
    // subject) is on the server when the next one's answer is lost: the
    // look-up never takes the earlier one for it. It is not opened in an
    // editor nor rewritten; the new one is said made only when the server
    // made it, and one more press ends with exactly one new answer.
    void earlierAnswerIsNoProof_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("changeFault");
        QTest::addColumn<bool>("made");
        QTest::addColumn<int>("lookUpFault");
        using standin::ReplyFault;
        const struct
        {
            ReplyFault fault;
            bool made;
            const char* name;
        } changes[] = {{ReplyFault::NeverAnswer, false, "not made, silent"},
                       {ReplyFault::WrongTag, false, "refused, bad tag"},
                       {ReplyFault::WrongTag, true, "made, bad tag"},
                       {ReplyFault::UnreadablePayload, true, "made, (0, 0) unreadable"}};
        const struct
        {
            ReplyFault fault;
            const char* name;
        } lookUps[] = {{ReplyFault::None, "look-up sound"},
                       {ReplyFault::RefusedEmpty, "look-up refused empty"},
                       {ReplyFault::UnreadablePayload, "look-up unreadable"}};
        // For each operation: four change faults times three look-up faults, less the two silent
        // rows with a look-up fault, plus one outright refusal: 4 × 3 − 2 + 1 = 11 rows, 33 in
        // all.
        for (const char* operation : {"reply", "reply to all", "forward"}) {
            for (const auto& change : changes) {
                for (const auto& lookUp : lookUps) {
                    // After a silent server the look-up fails at once anyway.
                    if (change.fault == ReplyFault::NeverAnswer && lookUp.fault != ReplyFault::None)
                        continue;
                    QTest::addRow("%s, %s, %s", operation, change.name, lookUp.name)
                        << operation << int(change.fault) << change.made << int(lookUp.fault);
                }
            }
            QTest::addRow("%s, refused, empty payload", operation)
                << operation << int(ReplyFault::RefusedEmpty) << false << int(ReplyFault::None);
        }
    }

    void earlierAnswerIsNoProof()
    {
        QFETCH(QString, operation);
        QFETCH(int, changeFault);
        QFETCH(bool, made);
        QFETCH(int, lookUpFault);
        const bool silent = standin::ReplyFault(changeFault) == standin::ReplyFault::NeverAnswer;
        const bool refusedOutright = standin::ReplyFault(changeFault) == standin::ReplyFault::RefusedEmpty;
        const std::string demo = std::to_string(m_client->demoId);
        const std::string question = One(server(), "SELECT message_id FROM messages WHERE message_subject = 'Engine timings'");
        // The relation the button creates, so that answers counts only answers of that kind to the
        // same question.
        const int relation = operation == "reply"          ? kvis::data::Message::PARENT_RELATION_REPLY
                             : operation == "reply to all" ? kvis::data::Message::PARENT_RELATION_REPLY_ALL
                                                           : kvis::data::Message::PARENT_RELATION_FORWARD;
        // Lists the ids of the demo user's answers of this relation. Its size gives the count, and
        // One gives the first id.
        const std::string answers = "SELECT message_id FROM messages WHERE message_user_id = " + demo
                                    + " AND message_parent_id = " + question
                                    + " AND message_parent_relation = " + std::to_string(relation);
        const char* button = operation == "reply"          ? "replyToPushButton"
                             : operation == "reply to all" ? "replyToAllPushButton"
                                                           : "forwardToPushButton";
        if (operation == "forward") {
            // Ada lets it be forwarded.
            server().query("UPDATE messages SET permissions = permissions | 1024 WHERE message_id = " + question);
            m_browser->viewRefresh();
        }
        // Opens the question in a reader through the browser. value(0) gives nullptr if no reader
        // opened.
        const auto openReader = [&]() -> MessageReaderView* {
            m_browser->editMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings"))));
            return e2e::Windows<MessageReaderView>().value(0);
        };
        // Counts the open editors on one message id, so that the earlier answer's editor can be
        // told apart from the new one's.
        const auto editorsOn = [](int id) {
            int open = 0;
            for (MessageEditorView* editor : e2e::Windows<MessageEditorView>())
                open += editor->getMessage().message_id() == id ? 1 : 0;
            return open;
        };

        // The earlier answer, made and sent as usual.
        MessageReaderView* reader = openReader();
        QVERIFY(reader);
        QTest::mouseClick(e2e::Child<QPushButton>(reader, button), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Column(server(), answers).size(), 1);
        const int earlier = std::stoi(One(server(), answers));
        // The earlier answer's body is rewritten on the server to a marker, so any later rewrite
        // of it by the client would change the text checked below.
        server().query("UPDATE messages SET message_body = '<p>Already sent.</p>' WHERE message_id = "
                       + std::to_string(earlier));
        for (MessageEditorView* editor : e2e::Windows<MessageEditorView>())
            delete editor;

        // The next one, its answer lost.
        ModalDriver driver;
        reader = openReader();
        QVERIFY(reader);
        // Requests are cleared after the earlier answer, so the count of inserts below covers only
        // this answer's tries.
        server().clearReceivedRequests();
        auto change = standin::FaultSwitches::Arm(standin::ReplyFault(changeFault), op::INSERT_MESSAGE, 1);
        // A "refused, bad tag" row also gets the refusal. Silent and outright refusal need none.
        if (!made && !refusedOutright && !silent)
            change.refuseNextChangeOf = op::INSERT_MESSAGE;
        server().setFaults(change);
        if (standin::ReplyFault(lookUpFault) != standin::ReplyFault::None)
            server().queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault(lookUpFault), op::SELECT_MESSAGE, 1));
        // The reader may close itself once the new answer is made and opened. It is watched
        // through a QPointer, and its notice is read only while it lives.
        QPointer<MessageReaderView> first = reader;
        QTest::mouseClick(e2e::Child<QPushButton>(reader, button), Qt::LeftButton);
        server().clearFaults();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString said = first ? Notice(first) : QString();

        // Never the earlier one, in an editor or rewritten.
        QCOMPARE(editorsOn(earlier), 0);
        QCOMPARE(One(server(), "SELECT message_body FROM messages WHERE message_id = " + std::to_string(earlier)),
                 std::string("<p>Already sent.</p>"));
        // Made is said (or the new answer opened) only when it was made.
        if (!made) {
            // Three outcomes. Not made: the reader stays, never says made, and only the earlier
            // answer exists. Made with the reader gone: the new answer is open in one editor. Made
            // with the reader still open: the notice must give the outcome as unknown.
            QVERIFY(first);
            QVERIFY2(said != FailureNotice::changeMadeText(), qPrintable(said));
            QCOMPARE(Column(server(), answers).size(), 1);
        } else if (!first) {
            QCOMPARE(e2e::Windows<MessageEditorView>().size(), 1);
        } else {
            QVERIFY2(said.startsWith(QString::fromUtf8(Unknown)), qPrintable(said));
        }

        // Asked once more with a sound server: one new answer in all.
        FailFast::end();
        // The retry is pressed only while the reader lives. When the reader has closed, the made
        // answer already counts as the second.
        if (first)
            QTest::mouseClick(e2e::Child<QPushButton>(first, button), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        // Example: reply, not made, silent. The insert is not made and the retry makes it, so
        // there are two answers in all and two inserts sent.
        QCOMPARE(Column(server(), answers).size(), 2);
        int sent = 0;
        for (const auto& request : server().receivedRequests())
            sent += request.header.majorOpcode == op::INSERT_MESSAGE ? 1 : 0;
        QCOMPARE(sent, made ? 1 : 2);
        QCOMPARE(editorsOn(earlier), 0);
        QCOMPARE(e2e::Windows<MessageEditorView>().size(), 1);
        QCOMPARE(One(server(), "SELECT message_body FROM messages WHERE message_id = " + std::to_string(earlier)),
                 std::string("<p>Already sent.</p>"));
    }

    // A second browser does not go on showing, unmarked, what a change of
    // the first may have changed when its answer was lost: the first one
    // settles it; the second marks its panes.
    void otherBrowserFollowsLostAnswers_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("changeFault");
        // Three operations with two spoiling faults each make six rows, and every row makes the
        // change.
        for (const char* operation : {"new folder", "move received", "delete received"}) {
            QTest::addRow("%s, bad tag", operation) << operation << int(standin::ReplyFault::WrongTag);
            QTest::addRow("%s, (0, 0) unreadable", operation) << operation << int(standin::ReplyFault::UnreadablePayload);
        }
    }

    void otherBrowserFollowsLostAnswers()
    {
        QFETCH(QString, operation);
        QFETCH(int, changeFault);
        // A second browser is opened and set to the root listing like the first. Its bar must be
        // hidden before the change.
        e2e::Child<QAction>(m_client->console, "messageBrowserAction")->trigger();
        const auto browsers = e2e::Windows<MessageBrowserView>();
        QCOMPARE(browsers.size(), 2);
        // Whichever of the two browsers is not the one init opened.
        MessageBrowserView* other = browsers.front() == m_browser ? browsers.back() : browsers.front();
        other->sidePane()->setCurrentItem(other->sidePane()->rootItem());
        other->messagesSelected();
        QVERIFY(RowBySubject(other->mainPane(), QStringLiteral("Engine timings")));
        QVERIFY(!other->outOfDateBar()->isVisibleTo(other));
        ModalDriver driver;
        const int projects = FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))).message_folder_id();
        const kvis::data::Message received =
            m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings")));
        const int major = operation == "new folder"      ? op::INSERT_MESSAGE_FOLDER
                          : operation == "move received" ? op::UPDATE_MESSAGE_USER
                                                         : op::DELETE_MESSAGE_USER;
        // Only the change's answer is spoilt, with count 1, so the first browser's re-read runs
        // sound.
        server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(changeFault), major, 1));
        if (operation == "new folder") {
            driver.answer<QInputDialog>([](QInputDialog* dialog) {
                dialog->setTextValue(QStringLiteral("Ledgers"));
                dialog->accept();
            });
            e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
        } else if (operation == "move received") {
            m_browser->moveMessage(received, projects);
        } else {
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            m_browser->deleteMessage(received);
        }
        server().clearFaults();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        // The first one read again and knows.
        QCOMPARE(m_browser->failureNotice()->text(), FailureNotice::changeMadeText());
        // The second shows what the server holds, or says it may not.
        const bool inRoot = One(server(), "SELECT count(*) FROM message_users mu JOIN messages m ON m.message_id ="
                                          " mu.message_user_message_id WHERE m.message_subject = 'Engine timings'"
                                          " AND mu.message_user_message_folder_id = " + std::to_string(m_root))
                            == "1";
        // Whether each browser-visible record appears in the second window now, compared below
        // with whether the database holds it.
        const bool shown = RowBySubject(other->mainPane(), QStringLiteral("Engine timings")) != nullptr;
        const bool folderShown = FolderEntry(other->sidePane(), QStringLiteral("Ledgers")) != nullptr;
        const bool folderStored =
            One(server(), "SELECT count(*) FROM message_folders WHERE message_folder_name = 'Ledgers'") == "1";
        // The second browser either shows its bar or matches the database in both the received row
        // and the new folder. Which of the two it does is left open.
        if (!other->outOfDateBar()->isVisibleTo(other)) {
            QCOMPARE(shown, inRoot);
            QCOMPARE(folderShown, folderStored);
        }
        QVERIFY2(other->outOfDateBar()->isVisibleTo(other) || (shown == inRoot && folderShown == folderStored),
                 "the second browser shows stale rows without its bar");
        // Its Refresh shows what the server holds.
        FailFast::end();
        // Refresh in the bar, with the fail-fast state ended, must bring the row in line with the
        // database.
        QTest::mouseClick(other->outOfDateBar()->refreshButton(), Qt::LeftButton);
        QCOMPARE(RowBySubject(other->mainPane(), QStringLiteral("Engine timings")) != nullptr, inRoot);
    }

    // Blank To cells left by a failed look-up of recipients stay marked in
    // the pane after the listing that filled the rows, whatever the failure.
    void recipientLookUpsInListings_data()
    {
        QTest::addColumn<int>("fault");
        // Three faults, one row each.
        QTest::addRow("refused, empty payload") << int(standin::ReplyFault::RefusedEmpty);
        QTest::addRow("(0, 0) unreadable") << int(standin::ReplyFault::UnreadablePayload);
        QTest::addRow("bad tag") << int(standin::ReplyFault::WrongTag);
    }

    void recipientLookUpsInListings()
    {
        QFETCH(int, fault);
        const int own = std::stoi(One(server(), "SELECT message_id FROM messages WHERE message_subject = 'Budget draft'"));
        const int ada = std::stoi(One(server(), "SELECT user_id FROM users WHERE user_last_name = 'Lovelace'"));
        // The own draft gets a recipient in field 0, so its To cell has text before the faults, as
        // the QVERIFY after the refresh checks.
        standin::MessageTables(server().store()).insertMessageUser(own, ada, 0);
        m_browser->viewRefresh();
        QVERIFY(!RowBySubject(list(), QStringLiteral("Budget draft"))->text(0).isEmpty());
        // The subjects known before the failing refresh. Each must still show after it.
        const QStringList before = Subjects(list());
        // Every select of copies and recipients fails; the own messages come.
        server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), op::SELECT_MESSAGE_USER));
        m_browser->viewRefresh();
        server().clearFaults();
        QTreeWidgetItem* row = RowBySubject(list(), QStringLiteral("Budget draft"));
        QVERIFY(row);
        // The draft's To cell is blank after the failed look-up, and the bar marks the pane.
        QCOMPARE(row->text(0), QString());
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        for (const QString& subject : before)
            QVERIFY2(Subjects(list()).contains(subject), qPrintable(subject));
        // Only the recipients failing: the listing of copies read whole.
        server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), op::SELECT_MESSAGE_USER, 1));
        // The fail-fast state left by the failed refresh is ended, so the next refresh's requests
        // are sent.
        FailFast::end();
        m_browser->viewRefresh();
        server().clearFaults();
        row = RowBySubject(list(), QStringLiteral("Budget draft"));
        QVERIFY(row);
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        // A sound listing reads them and takes the bar away.
        m_browser->viewRefresh();
        // A third refresh, with no fault armed.
        QVERIFY(!RowBySubject(list(), QStringLiteral("Budget draft"))->text(0).isEmpty());
        QVERIFY(!m_browser->outOfDateBar()->isVisibleTo(m_browser));
    }

    // When the server falls silent at the create, the re-read of the same
    // operation is not sent: the browser says so, and that what it shows may
    // be out of date, and keeps what was typed.
    void rereadThatFailsToo()
    {
        ModalDriver driver;
        QString again;
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("Ledgers"));
            dialog->accept();
        });
        driver.answer<QInputDialog>([&again](QInputDialog* dialog) {
            again = dialog->textValue();
            dialog->reject();
        });
        // Built by hand, with no count given: the folder insert alone never gets an answer.
        standin::FaultSwitches silent;
        silent.neverAnswer = true;
        silent.onlyForMajor = common::op::INSERT_MESSAGE_FOLDER;
        server().setFaults(silent);
        e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
        server().clearFaults();
        // The notice adds listingNotReadAgainText(), the bar shows, and the reopened dialog kept
        // the typed name.
        QCOMPARE(m_browser->failureNotice()->text(),
                 QString::fromUtf8(Unknown) + QLatin1Char(' ') + FailureNotice::listingNotReadAgainText());
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        QCOMPARE(again, QStringLiteral("Ledgers"));
        QVERIFY(driver.unexpected().isEmpty());
    }

    // A change whose answer was lost is never sent again blind: the user
    // asks again (OK on the dialog that opened again, Reply or Send once
    // more), and the window reads first what the server holds. Whatever the
    // fault, the server ends up with exactly one folder, group, answer or
    // saved text, and a change the server had made is said to be made.
    void lostAnswersMadeOnce_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        // Four operations, four ways of losing the answer: 16 rows.
        for (const char* operation : {"new folder", "new group", "reply", "send"}) {
            QTest::addRow("%s, 256 MiB announced", operation) << operation << int(LostAnswer::Announced);
            QTest::addRow("%s, spoilt and re-read spoilt", operation) << operation << int(LostAnswer::SpoiltTwice);
            QTest::addRow("%s, silent", operation) << operation << int(LostAnswer::Silent);
            QTest::addRow("%s, (0, 0) unreadable twice", operation) << operation << int(LostAnswer::Unreadable);
        }
    }

    void lostAnswersMadeOnce()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        // Only a silent server leaves the change not made.
        const bool madeFirst = LostAnswer(fault) != LostAnswer::Silent;
        const std::string demo = std::to_string(m_client->demoId);
        ModalDriver driver;
        int asked = 0;
        QWidget* window = nullptr;
        int major = 0;
        std::string count;
        // The user presses OK, as a user does: the press ends the operation
        // that timed out.
        const auto pressOk = [](QDialog* dialog, QPushButton* ok) {
            // QVERIFY inside a lambda returns only from the lambda, though the failure is still
            // recorded. The mouse click goes through the dialog as a user's press does.
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            Q_UNUSED(dialog);
        };
        if (operation == "new folder") {
            major = op::INSERT_MESSAGE_FOLDER;
            window = m_browser;
            count = "SELECT count(*) FROM message_folders WHERE message_folder_name = 'Ledgers'";
            // Two identical answers, one for the first dialog and one for the dialog that opens
            // again. asked counts how many were used.
            for (int i = 0; i < 2; ++i) {
                driver.answer<QInputDialog>([&asked, pressOk](QInputDialog* dialog) {
                    ++asked;
                    dialog->setTextValue(QStringLiteral("Ledgers"));
                    pressOk(dialog, dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
                });
            }
            // The folders read before the create are not among the faults.
            ArmLost(server(), LostAnswer(fault), major, common::op::SELECT_MESSAGE_FOLDER);
            e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
        } else if (operation == "new group") {
            major = op::INSERT_USER_GROUP;
            e2e::Child<QAction>(m_client->console, "userGroupBrowserAction")->trigger();
            const auto browsers = e2e::Windows<UserGroupBrowserView>();
            QCOMPARE(browsers.size(), 1);
            window = browsers.front();
            count = "SELECT count(*) FROM user_groups WHERE user_group_name = 'Proofreaders'";
            for (int i = 0; i < 2; ++i) {
                driver.answer<CreateGroupDialog>([&asked, pressOk](CreateGroupDialog* dialog) {
                    ++asked;
                    auto* name = dialog->findChildren<QLineEdit*>().at(0);
                    name->selectAll();
                    // insert replaces the selected text, so the field ends holding only the name.
                    name->insert(QStringLiteral("Proofreaders"));
                    // The first push button among the dialog's children is taken as OK, and
                    // pressOk fails the row if there is none.
                    pressOk(dialog, dialog->findChildren<QPushButton*>().value(0));
                });
            }
            // The groups read before the create are not among the faults.
            ArmLost(server(), LostAnswer(fault), major, op::SELECT_USER_GROUP);
            e2e::Child<QAction>(window, "newUserGroupAction")->trigger();
        } else if (operation == "reply") {
            major = op::INSERT_MESSAGE;
            m_browser->editMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings"))));
            const auto readers = e2e::Windows<MessageReaderView>();
            QCOMPARE(readers.size(), 1);
            window = readers.front();
            count = "SELECT count(*) FROM messages WHERE message_subject = 'RE: Engine timings' AND message_user_id = "
                    + demo;
            // The reader may close after the click, so the button is watched through a QPointer.
            QPointer<QPushButton> reply = e2e::Child<QPushButton>(window, "replyToPushButton");
            // The answers already filed are read before it goes.
            ArmLost(server(), LostAnswer(fault), major, op::SELECT_MESSAGE);
            QTest::mouseClick(reply, Qt::LeftButton);
            asked = 1;
            // A second press is made only if the button still exists and is visible, that is, when
            // the reader stayed open after the lost answer. asked must end at 2 in every row.
            if (reply && reply->isVisible()) {
                QTest::mouseClick(reply, Qt::LeftButton);
                asked = 2;
            }
        } else if (operation == "send") {
            major = op::UPDATE_MESSAGE;
            const int own = std::stoi(One(server(), "SELECT message_id FROM messages WHERE message_subject = 'Budget draft'"));
            const int ada = std::stoi(One(server(), "SELECT user_id FROM users WHERE user_last_name = 'Lovelace'"));
            standin::MessageTables(server().store()).insertMessageUser(own, ada, 0);
            m_browser->editMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Budget draft"))));
            MessageEditorView* editor = e2e::OnlyEditor();
            QVERIFY(editor);
            window = editor;
            count = "SELECT count(*) FROM messages WHERE message_body LIKE '%More figures.%'";
            auto* body = e2e::Child<MessageEditor>(editor, "messageEditor");
            body->moveCursor(QTextCursor::End);
            QTest::keyClicks(body, QStringLiteral(" More figures."));
            QPointer<QPushButton> send = e2e::Child<QPushButton>(editor, "sendPushButton");
            // No re-read opcode is given, so a spoilt or unreadable pair arms two faults on major
            // 0 with count 2.
            ArmLost(server(), LostAnswer(fault), major);
            QTest::mouseClick(send, Qt::LeftButton);
            asked = 1;
            if (send && send->isVisible()) {
                QTest::mouseClick(send, Qt::LeftButton);
                asked = 2;
            }
        }
        server().clearFaults();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));

        // Asked once more, whatever the fault: the first answer was lost.
        QCOMPARE(asked, 2);
        // Exactly one, never two, and sent a second time only when the
        // server had not made it.
        QCOMPARE(One(server(), count), std::string("1"));
        int sent = 0;
        for (const auto& request : server().receivedRequests())
            sent += request.header.majorOpcode == major ? 1 : 0;
        // Example: send, silent. The first update is lost and the second is sent, so there are two
        // updates and exactly one matching body.
        QCOMPARE(sent, madeFirst ? 1 : 2);
        if (operation == "new folder") {
            QCOMPARE(FolderNames(m_browser->sidePane()).count(QStringLiteral("Ledgers")), 1);
            if (madeFirst)
                QCOMPARE(Notice(window), FailureNotice::changeMadeText());
        } else if (operation == "new group") {
            QCOMPARE(e2e::Child<QTreeWidget>(window, "userGroupSidePane")
                         ->findItems(QStringLiteral("Proofreaders"), Qt::MatchExactly)
                         .size(),
                     1);
            if (madeFirst)
                QCOMPARE(Notice(window), FailureNotice::changeMadeText());
        } else if (operation == "reply") {
            // The answer the server holds opens in its editor; the reader is done.
            QVERIFY(e2e::Windows<MessageReaderView>().isEmpty());
            MessageEditorView* editor = e2e::OnlyEditor();
            QVERIFY(editor);
            QCOMPARE(QString::fromStdString(editor->getMessage().message_subject()), QStringLiteral("RE: Engine timings"));
        } else if (operation == "send") {
            // Saved, so the editor is done.
            QVERIFY(e2e::Windows<MessageEditorView>().isEmpty());
        }
    }

    // Two records changed in turn, each answer lost with its re-read, then
    // each asked for again: each is looked up first, the second's hold
    // leaving the first's alone, so that the server is asked once for each
    // it made, and made is said only of what it made.
    void twoRecordsHeldInTurn_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        // Four operations, three faults: 12 rows.
        for (const char* operation : {"move received", "delete received", "mark read", "delete folder"}) {
            QTest::addRow("%s, spoilt and re-read spoilt", operation) << operation << int(LostAnswer::SpoiltTwice);
            QTest::addRow("%s, (0, 0) unreadable twice", operation) << operation << int(LostAnswer::Unreadable);
            QTest::addRow("%s, silent", operation) << operation << int(LostAnswer::Silent);
        }
    }

    void twoRecordsHeldInTurn()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        const bool madeFirst = LostAnswer(fault) != LostAnswer::Silent;
        const bool folders = operation == "delete folder";
        // The change's opcode. Move received and mark read both update the user's copy.
        const int major = operation == "delete received" ? op::DELETE_MESSAGE_USER
                          : operation == "delete folder" ? op::DELETE_MESSAGE_FOLDER
                                                         : op::UPDATE_MESSAGE_USER;
        const std::string demo = std::to_string(m_client->demoId);
        if (operation == "mark read") {
            // Both copies unread.
            server().query("UPDATE message_users SET message_user_properties = 1 WHERE message_user_user_id = " + demo);
            m_browser->viewRefresh();
        }
        const int projects = FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))).message_folder_id();
        // The two records acted on in turn: two folders, or the received message and its reply.
        const QString names[] = {folders ? QStringLiteral("Projects") : QStringLiteral("Engine timings"),
                                 folders ? QStringLiteral("Archive") : QStringLiteral("RE: Engine timings")};
        ModalDriver driver;
        // False when the record is no longer shown.
        const auto act = [&](const QString& name) {
            // One press on a record. It returns false when the record no longer shows, so a press
            // that finds the record gone sends nothing.
            if (folders) {
                QTreeWidgetItem* folder = FolderEntry(m_browser->sidePane(), name);
                if (folder == nullptr)
                    return false;
                driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
                m_browser->deleteMessageFolder(FolderOf(folder));
                return true;
            }
            QTreeWidgetItem* row = RowBySubject(list(), name);
            if (row == nullptr)
                return false;
            if (operation == "move received") {
                m_browser->moveMessage(m_browser->getMessage(row), projects);
            } else if (operation == "mark read") {
                m_browser->handleOpenMessage(m_browser->getMessage(row));
            } else {
                driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
                m_browser->deleteMessage(m_browser->getMessage(row));
            }
            return true;
        };
        int sent = 0;
        // Adds the number of requests with the change's opcode to sent, then clears the requests,
        // so each call counts only what came since the last one.
        const auto count = [&] {
            for (const auto& request : server().receivedRequests())
                sent += request.header.majorOpcode == major ? 1 : 0;
            server().clearReceivedRequests();
        };
        // First pass: each record gets its own lost answer and must be left with an
        // unknown-outcome notice. The second record is armed only after the first record's try is
        // done.
        for (const QString& name : names) {
            FailFast::end();
            ArmLost(server(), LostAnswer(fault), major);
            QVERIFY(act(name));
            server().clearFaults();
            count();
            QVERIFY2(Says(m_browser->failureNotice()->text(), QString::fromUtf8(Unknown)),
                     qPrintable(m_browser->failureNotice()->text()));
        }
        // Second pass, with no faults. The result of act is not checked, because a record the
        // first pass did change may already be gone.
        for (const QString& name : names) {
            FailFast::end();
            act(name);
            count();
            if (madeFirst)
                QCOMPARE(m_browser->failureNotice()->text(), FailureNotice::changeMadeText());
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        // Example: made first, each record's change went once and the look-up stopped a second
        // send, giving 2. Silent, each was sent twice, giving 4.
        QCOMPARE(sent, madeFirst ? 2 : 4);
        // Every record ends changed: folders gone, copies moved to Projects or deleted ("none"),
        // or marked read.
        for (const QString& name : names) {
            const std::string named = name.toStdString();
            if (folders) {
                QCOMPARE(One(server(), "SELECT count(*) FROM message_folders WHERE message_folder_name = '" + named + "'"),
                         std::string("0"));
                QVERIFY(FolderEntry(m_browser->sidePane(), name) == nullptr);
                continue;
            }
            const std::string copy = One(server(), "SELECT mu.message_user_message_folder_id FROM message_users mu JOIN"
                                                   " messages m ON m.message_id = mu.message_user_message_id WHERE"
                                                   " m.message_subject = '" + named + "' AND mu.message_user_user_id = "
                                                   + demo);
            if (operation == "mark read") {
                QCOMPARE(One(server(), "SELECT mu.message_user_properties FROM message_users mu JOIN messages m ON"
                                       " m.message_id = mu.message_user_message_id WHERE m.message_subject = '"
                                       + named + "' AND mu.message_user_user_id = " + demo),
                         std::string("0"));
                continue;
            }
            QCOMPARE(copy, operation == "move received" ? std::to_string(projects) : std::string("none"));
            QVERIFY(RowBySubject(list(), name) == nullptr);
        }
    }

    // A create or rename typed in a dialog whose answer was lost, the dialog
    // that opened again cancelled, then asked for again from the menu as it
    // was typed: the window still holds it and looks it up first, so that
    // the server holds it once (never two folders "Folder E").
    void aHoldOutlivesItsDialog_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        // Five operations, three faults: 15 rows.
        for (const char* operation : {"new folder", "rename folder", "new message", "new group", "rename group"}) {
            QTest::addRow("%s, spoilt and re-read spoilt", operation) << operation << int(LostAnswer::SpoiltTwice);
            QTest::addRow("%s, (0, 0) unreadable twice", operation) << operation << int(LostAnswer::Unreadable);
            QTest::addRow("%s, silent", operation) << operation << int(LostAnswer::Silent);
        }
    }

    void aHoldOutlivesItsDialog()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        const bool madeFirst = LostAnswer(fault) != LostAnswer::Silent;
        const bool group = operation.endsWith(QLatin1String("group"));
        const int major = operation == "new folder"      ? op::INSERT_MESSAGE_FOLDER
                          : operation == "rename folder" ? op::UPDATE_MESSAGE_FOLDER
                          : operation == "new message"   ? op::INSERT_MESSAGE
                          : operation == "new group"     ? op::INSERT_USER_GROUP
                                                         : op::UPDATE_USER_GROUP;
        // Counts the records named Folder E of the operation's kind.
        const std::string count = operation == "new message"
                                      ? "SELECT count(*) FROM messages WHERE message_subject = 'Folder E'"
                                  : group ? "SELECT count(*) FROM user_groups WHERE user_group_name = 'Folder E'"
                                          : "SELECT count(*) FROM message_folders WHERE message_folder_name = 'Folder E'";
        QWidget* window = m_browser;
        if (group) {
            e2e::Child<QAction>(m_client->console, "userGroupBrowserAction")->trigger();
            window = e2e::Windows<UserGroupBrowserView>().value(0);
            QVERIFY(window);
        }
        ModalDriver driver;
        // Queues the dialog answer and, when cancelAgain is set, one more answer that cancels
        // whatever dialog opens next, then starts the operation.
        const auto ask = [&](bool cancelAgain) {
            if (operation == "new message") {
                driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) {
                    auto* subject = dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit"));
                    subject->clear();
                    QTest::keyClicks(subject, QStringLiteral("Folder E"));
                    dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
                });
            } else if (group) {
                const auto type = [](QDialog* dialog) {
                    auto* name = dialog->findChildren<QLineEdit*>().at(0);
                    name->selectAll();
                    name->insert(QStringLiteral("Folder E"));
                    QTest::mouseClick(dialog->findChildren<QPushButton*>().value(0), Qt::LeftButton);
                };
                if (operation == "new group")
                    driver.answer<CreateGroupDialog>(type);
                else
                    driver.answer<EditGroupDialog>(type);
            } else {
                driver.answer<QInputDialog>([](QInputDialog* dialog) {
                    dialog->setTextValue(QStringLiteral("Folder E"));
                    dialog->accept();
                });
            }
            if (cancelAgain)
                driver.answer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
            if (operation == "new folder") {
                e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
            } else if (operation == "rename folder") {
                m_browser->editMessageFolder(FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))));
            } else if (operation == "new message") {
                e2e::Child<QAction>(m_browser, "newMessageAction")->trigger();
            } else if (operation == "new group") {
                e2e::Child<QAction>(window, "newUserGroupAction")->trigger();
            } else {
                // A group rename finds its target under the old name or, once renamed, under the
                // new one, and makes it current before the edit action.
                auto* groups = e2e::Child<QTreeWidget>(window, "userGroupSidePane");
                const auto reviewers =
                    groups->findItems(QStringLiteral("Reviewers"), Qt::MatchExactly | Qt::MatchRecursive);
                const auto renamed = groups->findItems(QStringLiteral("Folder E"), Qt::MatchExactly | Qt::MatchRecursive);
                QVERIFY(!reviewers.isEmpty() || !renamed.isEmpty());
                groups->setCurrentItem(!reviewers.isEmpty() ? reviewers.front() : renamed.front());
                e2e::Child<QAction>(window, "editUserGroupAction")->trigger();
            }
        };
        // A create reads what is there before it goes: the faults are for
        // the create and the listing after it.
        ArmLost(server(), LostAnswer(fault), major,
                operation == "new group"     ? op::SELECT_USER_GROUP
                : operation == "new folder"  ? op::SELECT_MESSAGE_FOLDER
                : operation == "new message" ? op::SELECT_MESSAGE
                                             : 0);
        // Renames pass 0 as the re-read opcode above, so their spoilt pairs arm major 0 with count
        // 2. On this first try the answer is lost and the reopened dialog cancelled.
        ask(true);
        server().clearFaults();
        QVERIFY2(Says(Notice(window), QString::fromUtf8(Unknown)), qPrintable(Notice(window)));
        // Asked for again from the menu.
        FailFast::end();
        // Deferred deletions run between the tries, so the cancelled dialog is gone before the
        // menu asks again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The retry queues no cancel, so no dialog may reopen, and pending() must be 0 afterwards.
        ask(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(One(server(), count), std::string("1"));
        int sent = 0;
        for (const auto& request : server().receivedRequests())
            sent += request.header.majorOpcode == major ? 1 : 0;
        // Example: made first, one send; silent, two sends. Either way the server holds one Folder
        // E.
        QCOMPARE(sent, madeFirst ? 1 : 2);
        if (madeFirst)
            QCOMPARE(Notice(window), FailureNotice::changeMadeText());
    }

    // A group create is proved only by a group that was not on the server
    // before it went, whatever the pane showed; when that list cannot be
    // read, nothing goes.
    void aGroupCreateIsProvedByTheServersList_data()
    {
        QTest::addColumn<bool>("listUnread");
        // Two rows: one where a matching group already exists but the pane does not show it, and
        // one where the groups cannot be read before the insert.
        QTest::newRow("an earlier group of that name the pane does not show, the insert lost") << false;
        QTest::newRow("the groups unreadable before the insert") << true;
    }

    void aGroupCreateIsProvedByTheServersList()
    {
        QFETCH(bool, listUnread);
        // Opcode values used only to arm and count the group insert and the group select.
        constexpr int insertGroup = 32;
        constexpr int selectGroups = 48;
        const std::string count = "SELECT count(*) FROM user_groups WHERE user_group_name = 'Folder E'";
        e2e::Child<QAction>(m_client->console, "userGroupBrowserAction")->trigger();
        QWidget* window = e2e::Windows<UserGroupBrowserView>().value(0);
        QVERIFY(window);
        auto* groups = e2e::Child<QTreeWidget>(window, "userGroupSidePane");
        // The group is inserted straight into the table after the browser listed its groups, so
        // the pane does not show it, as the next check confirms.
        if (!listUnread) {
            // Made elsewhere after the pane was listed.
            server().query("INSERT INTO user_groups (user_group_user_id, user_group_name, user_group_creation_date)"
                           " VALUES ("
                           + std::to_string(m_client->demoId) + ", 'Folder E', '2025-03-04 05:06:07')");
        }
        QVERIFY(groups->findItems(QStringLiteral("Folder E"), Qt::MatchExactly).isEmpty());
        ModalDriver driver;
        // Queues the create dialog and as many cancelling answers as reopenings are expected, then
        // triggers the action and runs the deferred deletions.
        const auto ask = [&](int cancelledAfter) {
            driver.answer<CreateGroupDialog>([](CreateGroupDialog* dialog) {
                auto* name = dialog->findChildren<QLineEdit*>().at(0);
                name->selectAll();
                name->insert(QStringLiteral("Folder E"));
                QTest::mouseClick(dialog->findChildren<QPushButton*>().value(0), Qt::LeftButton);
            });
            // Not made, the dialog comes back with the name typed.
            for (int i = 0; i < cancelledAfter; ++i)
                driver.answer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
            e2e::Child<QAction>(window, "newUserGroupAction")->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // With the groups' listing spoilt, the create must not go at all. Otherwise the insert
        // gets no answer, and ArmLost clears the requests beforehand.
        if (listUnread) {
            server().clearReceivedRequests();
            Arm(server(), Fault::BadTag, selectGroups);
        } else {
            ArmLost(server(), LostAnswer::Silent, insertGroup);
        }
        ask(1);
        server().clearFaults();
        FailFast::end();
        if (listUnread) {
            QCOMPARE(Notice(window), FailureNotice::createNotSentText());
        } else {
            QVERIFY2(Says(Notice(window), QString::fromUtf8(Unknown)), qPrintable(Notice(window)));
            // Asked for again: the earlier group is no proof of this one,
            // which goes again and is refused for the name taken.
            ask(1);
            // The retry goes and is refused because the name is taken, so it must not be said
            // made, although the pane now lists the group.
            QVERIFY2(Notice(window) != FailureNotice::changeMadeText(), qPrintable(Notice(window)));
            QVERIFY(!groups->findItems(QStringLiteral("Folder E"), Qt::MatchExactly).isEmpty());
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        // Example: groups unreadable, no insert sent and no group. Insert lost, two inserts sent
        // and one group, the earlier one.
        QCOMPARE(One(server(), count), std::string(listUnread ? "0" : "1"));
        int sent = 0;
        for (const auto& request : server().receivedRequests())
            sent += request.header.majorOpcode == insertGroup ? 1 : 0;
        QCOMPARE(sent, listUnread ? 0 : 2);
    }

    // A create whose answer was lost is proved only by a record as it was
    // asked for that the server did not hold before it went: what the tree
    // or the list showed is no measure, and one of that name another session
    // of the same user made meanwhile, otherwise described, is no proof.
    // When what the server holds cannot be read first, nothing goes.
    void aCreateIsProvedOnlyByWhatTheServerDidNotHold_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("meanwhile");
        // Three operations and three timings: nine rows.
        for (const char* operation : {"new folder", "new message", "new group"}) {
            QTest::addRow("%s / made before, the pane behind", operation) << operation << QStringLiteral("before");
            QTest::addRow("%s / made after, otherwise", operation) << operation << QStringLiteral("after");
            QTest::addRow("%s / unreadable before the insert", operation) << operation << QStringLiteral("unreadable");
        }
    }

    void aCreateIsProvedOnlyByWhatTheServerDidNotHold()
    {
        QFETCH(QString, operation);
        QFETCH(QString, meanwhile);
        namespace op = common::op;
        const bool group = operation == "new group";
        const bool message = operation == "new message";
        // The create, and the listing the window reads before it.
        const int major = group ? op::INSERT_USER_GROUP : message ? op::INSERT_MESSAGE : op::INSERT_MESSAGE_FOLDER;
        const int listing = group ? op::SELECT_USER_GROUP : message ? op::SELECT_MESSAGE : op::SELECT_MESSAGE_FOLDER;
        const std::string demo = std::to_string(m_client->demoId);
        const std::string count = message ? "SELECT count(*) FROM messages WHERE message_subject = 'Folder T'"
                                  : group ? "SELECT count(*) FROM user_groups WHERE user_group_name = 'Folder T'"
                                          : "SELECT count(*) FROM message_folders WHERE message_folder_name = 'Folder T'";
        QWidget* window = m_browser;
        if (group) {
            e2e::Child<QAction>(m_client->console, "userGroupBrowserAction")->trigger();
            window = e2e::Windows<UserGroupBrowserView>().value(0);
            QVERIFY(window);
        }
        // Another session of the same user makes one of that name, as this
        // window would (`asked`) or otherwise.
        const auto madeElsewhere = [&](bool asked) {
            // Makes a Folder T record as another session would. With asked, it matches this
            // window's record (an empty description, or read-only permissions 1); otherwise it is
            // described or has every permission.
            const std::string described = asked ? std::string() : std::string("Made elsewhere");
            if (group) {
                server().query("INSERT INTO user_groups (user_group_user_id, user_group_name, user_group_description,"
                               " user_group_creation_date) VALUES (" + demo + ", 'Folder T', '" + described
                               + "', '2025-03-04 05:06:07')");
            } else if (message) {
                // A smallest-int parent again. The UPDATE files the message in the root folder and
                // sets its permissions.
                const int id = standin::MessageTables(server().store())
                                   .insertMessage(m_client->demoId, -2147483647 - 1, "Folder T", "", 0);
                // Read-only as this window sends it, or with every permission.
                server().query("UPDATE messages SET message_folder_id = " + std::to_string(m_root)
                               + ", permissions = " + (asked ? "1" : "2047") + " WHERE message_id = "
                               + std::to_string(id));
            } else {
                server().query("INSERT INTO message_folders (message_folder_user_id, message_folder_parent_id,"
                               " message_folder_name, message_folder_description, message_folder_creation_date)"
                               " VALUES (" + demo + ", " + std::to_string(m_root) + ", 'Folder T', '" + described
                               + "', '2025-03-04 05:06:07')");
            }
        };
        ModalDriver driver;
        // Queues the create dialog, then the cancels for reopenings, then triggers the action and
        // runs the deferred deletions.
        const auto ask = [&](int reopened) {
            if (message) {
                driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) {
                    auto* subject = dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit"));
                    subject->clear();
                    QTest::keyClicks(subject, QStringLiteral("Folder T"));
                    // Read-only: viewing alone (permissions 1).
                    dialog->findChild<QCheckBox*>(QStringLiteral("messageReadOnlyCheckBox"))->setChecked(true);
                    dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
                });
            } else if (group) {
                driver.answer<CreateGroupDialog>([](CreateGroupDialog* dialog) {
                    auto* name = dialog->findChildren<QLineEdit*>().at(0);
                    name->selectAll();
                    name->insert(QStringLiteral("Folder T"));
                    QTest::mouseClick(dialog->findChildren<QPushButton*>().value(0), Qt::LeftButton);
                });
            } else {
                driver.answer<QInputDialog>([](QInputDialog* dialog) {
                    dialog->setTextValue(QStringLiteral("Folder T"));
                    dialog->accept();
                });
            }
            // The dialog that opens again with what was typed.
            for (int i = 0; i < reopened; ++i)
                driver.answer([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
            if (message)
                e2e::Child<QAction>(m_browser, "newMessageAction")->trigger();
            else if (group)
                e2e::Child<QAction>(window, "newUserGroupAction")->trigger();
            else
                e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // Counts the requests with the create's opcode since the last clear.
        const auto inserts = [&] {
            int sent = 0;
            for (const auto& request : server().receivedRequests())
                sent += request.header.majorOpcode == major ? 1 : 0;
            return sent;
        };

        // The listing before the insert is spoilt, so nothing goes, the notice says so, and the
        // reopened dialog is cancelled.
        if (meanwhile == QLatin1String("unreadable")) {
            server().clearReceivedRequests();
            Arm(server(), Fault::BadTag, listing);
            ask(1);
            server().clearFaults();
            FailFast::end();
            QCOMPARE(Notice(window), FailureNotice::createNotSentText());
            QCOMPARE(inserts(), 0);
            QCOMPARE(One(server(), count), std::string("0"));
            QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
            QCOMPARE(driver.pending(), 0);
            return;
        }
        // In the "before" rows the matching record already exists before the try, so it cannot
        // prove the lost insert.
        if (meanwhile == QLatin1String("before"))
            madeElsewhere(true);
        // The insert never reaches the server's tables.
        ArmLost(server(), LostAnswer::Silent, major);
        // The insert gets no answer and is not made, and the reopened dialog is cancelled.
        ask(1);
        server().clearFaults();
        FailFast::end();
        QVERIFY2(Says(Notice(window), QString::fromUtf8(Unknown)), qPrintable(Notice(window)));
        QCOMPARE(inserts(), 1);
        if (meanwhile == QLatin1String("after"))
            madeElsewhere(false);
        // In both timings the only Folder T is the other session's.
        QCOMPARE(One(server(), count), std::string("1"));

        // Asked for again: looked up first, and not found made, it goes.
        ask(group ? 1 : 0);
        // A group retry is refused for its name and reopens its dialog once. Folder and message
        // retries succeed and reopen nothing.
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(Notice(window) != FailureNotice::changeMadeText(), qPrintable(Notice(window)));
        // Example: new folder made before, two Folder T folders after the retry. New group, still
        // one.
        QCOMPARE(inserts(), 2);
        // A group's name is the user's once: the second is refused.
        QCOMPARE(One(server(), count), std::string(group ? "1" : "2"));
        // The editor opens on the highest message id with that subject, which is the one the retry
        // made.
        if (message) {
            // The editor opens on the message this window made, not the other.
            const QList<MessageEditorView*> editors = e2e::Windows<MessageEditorView>();
            QCOMPARE(editors.size(), 1);
            QCOMPARE(std::to_string(editors.front()->getMessage().message_id()),
                     One(server(), "SELECT max(message_id) FROM messages WHERE message_subject = 'Folder T'"));
        }
    }

    // The folder the list shows is deleted: the tree falls back to
    // "Messages", and the list shows what the server holds there, or says
    // that it could not read it; a later reading of the folders alone does
    // not take that mark away.
    void aListThatFallsBackListsWhatItShows_data()
    {
        QTest::addColumn<bool>("unread");
        // Two rows: the messages read soundly after the deletion, or their listing spoilt.
        QTest::newRow("read") << false;
        QTest::newRow("the messages unreadable") << true;
    }

    void aListThatFallsBackListsWhatItShows()
    {
        QFETCH(bool, unread);
        MessageBrowserSidePaneTreeWidget* tree = m_browser->sidePane();
        // The root's subjects, which must not be empty, so that the fallback can be compared
        // against them.
        const QStringList root = Subjects(list());
        QVERIFY(!root.isEmpty());
        ModalDriver driver;
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("Ledgers"));
            dialog->accept();
        });
        e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
        QTreeWidgetItem* ledgers = FolderEntry(tree, QStringLiteral("Ledgers"));
        QVERIFY(ledgers);
        // The root is expanded and Ledgers scrolled into view, so its rectangle is valid for a
        // mouse click on the viewport.
        tree->rootItem()->setExpanded(true);
        tree->scrollToItem(ledgers);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(ledgers).center());
        // The new folder is empty, and the list now holds it.
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(list()->messageFolderId(), FolderOf(ledgers).message_folder_id());

        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        // In the unread row, the message listing that follows the deletion gets a spoilt tag.
        if (unread)
            Arm(server(), Fault::BadTag, common::op::SELECT_MESSAGE);
        m_browser->deleteMessageFolder(FolderOf(ledgers));
        server().clearFaults();
        FailFast::end();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(FolderEntry(tree, QStringLiteral("Ledgers")), nullptr);
        // The tree falls back to the root item, and the list follows it.
        QCOMPARE(tree->currentItem(), tree->rootItem());
        QCOMPARE(list()->messageFolderId(), m_root);
        // Read soundly, the list shows the root's subjects again and the bar is not marked out of
        // date.
        if (!unread) {
            QCOMPARE(Subjects(list()), root);
            QVERIFY(!m_browser->outOfDateBar()->isOutOfDate());
            return;
        }
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        // The folders read whole before another create: the list is still
        // not what the server holds.
        driver.answer<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue(QStringLiteral("Other"));
            dialog->accept();
        });
        // A second folder create reads the folders whole. The bar must stay, because the messages
        // were still not read.
        e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
        QVERIFY(FolderEntry(tree, QStringLiteral("Other")));
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        // Read again, it is.
        m_browser->outOfDateBar()->refreshButton()->click();
        QCOMPARE(Subjects(list()), root);
        QVERIFY(!m_browser->outOfDateBar()->isVisibleTo(m_browser));
    }

    // A mark as read whose answer was lost, looked up and found made at once
    // or at the next opening: the row shows the message read.
    void aMarkFoundMadeShowsRead_data()
    {
        QTest::addColumn<bool>("later");
        // Two rows: the mark found made at once, or at the next opening.
        QTest::newRow("looked up at once") << false;
        QTest::newRow("looked up at the next opening") << true;
    }

    void aMarkFoundMadeShowsRead()
    {
        QFETCH(bool, later);
        const QString subject = QStringLiteral("RE: Engine timings");
        const std::string stored = "SELECT message_user_properties FROM message_users WHERE message_user_user_id = "
                                   + std::to_string(m_client->demoId)
                                   + " AND message_user_message_id = (SELECT message_id FROM messages"
                                     " WHERE message_subject = 'RE: Engine timings')";
        // Column 2 in bold marks the reply unread before the test.
        QVERIFY(RowBySubject(list(), subject)->font(2).bold());
        // Later: the update and its re-read are both unreadable, so the window learns nothing. At
        // once: only the update's answer is unreadable, and the re-read that follows runs sound.
        if (later)
            ArmLost(server(), LostAnswer::Unreadable, common::op::UPDATE_MESSAGE_USER, common::op::SELECT_MESSAGE_USER);
        else
            server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::UnreadablePayload,
                                                           common::op::UPDATE_MESSAGE_USER, 1));
        m_browser->handleOpenMessage(m_browser->getMessage(RowBySubject(list(), subject)));
        server().clearFaults();
        FailFast::end();
        // The database shows the copy read in both rows.
        QCOMPARE(One(server(), stored), std::string("0"));
        if (later) {
            // After the lost answer and the failed re-read, the row still shows unread. The next
            // opening looks the mark up.
            QVERIFY(RowBySubject(list(), subject)->font(2).bold());
            m_browser->handleOpenMessage(m_browser->getMessage(RowBySubject(list(), subject)));
        }
        QCOMPARE(Notice(m_browser), FailureNotice::changeMadeText());
        // Neither column 2 nor column 4 stays bold.
        QVERIFY(!RowBySubject(list(), subject)->font(2).bold());
        QVERIFY(!RowBySubject(list(), subject)->font(4).bold());
    }

    // The list's To cells, looked up row by row, say when the look-up failed
    // rather than look like messages without recipients.
    void failedRecipientLookUps()
    {
        // A copy of the own draft with an id 1000 above it and a new subject, so it makes a row of
        // its own.
        kvis::data::Message another =
            m_browser->getMessage(RowBySubject(list(), QStringLiteral("Budget draft")));
        another.set_message_id(another.message_id() + 1000);
        another.set_message_subject("Another draft");
        QVERIFY(!m_browser->outOfDateBar()->isOutOfDate());
        Arm(server(), Fault::BadTag, op::SELECT_MESSAGE_USER);
        // The row is added through the browser's signal rather than a listing, and the look-up of
        // its recipients meets the fault.
        emit m_browser->addMessageItem(another);
        QTreeWidgetItem* row = RowBySubject(list(), QStringLiteral("Another draft"));
        QVERIFY(row);
        QCOMPARE(row->text(0), QString());
        server().clearFaults();
        // Said in the list's pane, and it stays there past the next click.
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        QCOMPARE(m_browser->outOfDateBar()->text(),
                 QStringLiteral("The recipients of some messages could not be read from the server; their To column"
                                " is blank."));
        // A click on another row must not hide the bar.
        e2e::Click(list(), RowBySubject(list(), QStringLiteral("Budget draft")), 1);
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
    }

    // The preview's recipient lines say when they could not be read, rather
    // than stand blank like a message sent to nobody.
    void previewRecipientsNotRead_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addRow("silent") << int(Fault::Silent);
        QTest::addRow("bad tag") << int(Fault::BadTag);
    }

    void previewRecipientsNotRead()
    {
        QFETCH(int, fault);
        QTreeWidgetItem* row = RowBySubject(list(), QStringLiteral("Engine timings"));
        QVERIFY(row);
        Arm(server(), Fault(fault), op::SELECT_MESSAGE_USER);
        // Clicking column 1 of the row fills the preview, and its recipient look-up meets the
        // fault.
        e2e::Click(list(), row, 1);
        server().clearFaults();
        const QString preview = Preview(m_browser);
        QVERIFY2(preview.contains(QStringLiteral("To: (the recipients could not be read)")), qPrintable(preview));
        // A sound look-up names them.
        FailFast::end();
        // Clicking another row and then back makes the preview look the recipients up again, now
        // soundly.
        e2e::Click(list(), RowBySubject(list(), QStringLiteral("Budget draft")), 1);
        e2e::Click(list(), RowBySubject(list(), QStringLiteral("Engine timings")), 1);
        QVERIFY(!Preview(m_browser).contains(QStringLiteral("could not be read")));
    }

    // A listing whose requests fail says so; it is never shown as complete.
    void failedListings_data()
    {
        QTest::addColumn<int>("majorOpcode");
        QTest::addColumn<int>("fault");
        // Three listings, two faults each: six rows.
        for (int major : {op::SELECT_MESSAGE_FOLDER, op::SELECT_MESSAGE, op::SELECT_MESSAGE_USER}) {
            QTest::addRow("%d, silent", major) << major << int(Fault::Silent);
            QTest::addRow("%d, bad tag", major) << major << int(Fault::BadTag);
        }
    }

    void failedListings()
    {
        QFETCH(int, majorOpcode);
        QFETCH(int, fault);
        Arm(server(), Fault(fault), majorOpcode);
        // Cleared after arming, so the received requests hold only the refresh's.
        server().clearReceivedRequests();
        const QStringList before = Subjects(list());
        m_browser->viewRefresh();
        server().clearFaults();
        // The pane says so itself, keeps the rows it knew, and goes on saying
        // so past the user's next click, until a listing works.
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        QCOMPARE(m_browser->outOfDateBar()->text(), OutOfDateBar::listingNotReadText());
        for (const QString& subject : before)
            QVERIFY2(Subjects(list()).contains(subject), qPrintable(subject));
        // A click in the list's viewport must not take the bar away.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton);
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        // After a request the server left unanswered, the rest of the listing
        // is not asked for: the window waits once, not once per request.
        if (Fault(fault) == Fault::Silent) {
            // In the silent rows the last request received is the faulted one, so nothing of the
            // listing was sent after it.
            const auto received = server().receivedRequests();
            QVERIFY(!received.empty());
            QCOMPARE(received.back().header.majorOpcode, majorOpcode);
        }
        QVERIFY(!FailureNotice::listingFailedText().startsWith(QLatin1String("Listing")));
        // The same listing, the user's next operation, with a sound server
        // says nothing.
        FailFast::end();
        // With the fail-fast state ended, a sound refresh hides the bar and shows the same
        // subjects.
        m_browser->viewRefresh();
        QVERIFY(!m_browser->outOfDateBar()->isVisibleTo(m_browser));
        QCOMPARE(Subjects(list()), before);
    }


    // A listing or re-read of the folders that fails keeps the folders last
    // known in the side pane, and the bar says so until the folders are read
    // again, whatever the listings of messages do meanwhile.
    void failedFolderListings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("fault");
        // Five rows: three faults on the plain listing, and two on the re-read after a create.
        QTest::addRow("listing, silent") << "listing" << int(standin::ReplyFault::NeverAnswer);
        QTest::addRow("listing, bad tag") << "listing" << int(standin::ReplyFault::WrongTag);
        QTest::addRow("listing, unreadable") << "listing" << int(standin::ReplyFault::UnreadablePayload);
        QTest::addRow("re-read after a new folder, unreadable")
            << "new folder" << int(standin::ReplyFault::UnreadablePayload);
        QTest::addRow("re-read after a new folder, bad tag") << "new folder" << int(standin::ReplyFault::WrongTag);
    }

    void failedFolderListings()
    {
        QFETCH(QString, how);
        QFETCH(int, fault);
        const QStringList before = FolderNames(m_browser->sidePane());
        QVERIFY(before.contains(QStringLiteral("Projects")));
        ModalDriver driver;
        if (how == "listing") {
            // Count 1: only one folder listing of the refresh fails.
            server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), op::SELECT_MESSAGE_FOLDER, 1));
            m_browser->viewRefresh();
        } else {
            // The creation's answer is spoilt, and so is the re-read of the
            // folders that follows it.
            driver.answer<QInputDialog>([](QInputDialog* dialog) {
                dialog->setTextValue(QStringLiteral("Ledgers"));
                dialog->accept();
            });
            // The create is made but both its answer and its re-read are spoilt, so the dialog
            // reopens with the name, and this answer cancels it.
            driver.answer<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
            server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, op::INSERT_MESSAGE_FOLDER, 1));
            server().queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), op::SELECT_MESSAGE_FOLDER, 1));
            e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
            QCOMPARE(driver.pending(), 0);
        }
        server().clearFaults();
        // The tree keeps the names it had.
        QCOMPARE(FolderNames(m_browser->sidePane()), before);
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        // A folder's messages listed soundly do not make the folders whole.
        FailFast::end();
        // Clicking Projects with a sound server lists that folder's messages, but the folders stay
        // marked.
        e2e::Click(m_browser->sidePane(), FolderEntry(m_browser->sidePane(), QStringLiteral("Projects")));
        QCOMPARE(m_browser->mainPane()->messageFolderId(),
                 FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))).message_folder_id());
        QVERIFY(m_browser->outOfDateBar()->isVisibleTo(m_browser));
        QCOMPARE(FolderNames(m_browser->sidePane()), before);
        // Refresh there reads the folders as the server has them.
        m_browser->viewRefresh();
        QVERIFY(!m_browser->outOfDateBar()->isVisibleTo(m_browser));
        QStringList stored;
        for (const auto& row : server().query("SELECT message_folder_name FROM message_folders WHERE"
                                              " message_folder_parent_id = " + std::to_string(m_root)))
            stored << QString::fromStdString(row.front());
        // After Refresh the tree matches the root's folders in the database.
        QCOMPARE(FolderNames(m_browser->sidePane()), Sorted(stored));
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
    }


    // The message editor's recipient and text changes under each fault:
    // replacing Ada by Brook deletes Ada only once Brook is in, and typed
    // text stays in the window until the server holds it.
    void editorOutcomes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("made");
        const QString unknown = QString::fromUtf8(Unknown);
        const struct
        {
            const char* operation;
            const char* refusal;
        } operations[] = {
            {"replace recipient",
             "The server did not make every change of the recipients; the line shows those it keeps."},
            {"save text", "The server did not save the message."},
            {"discard", "The server did not delete the message."},
            {"detach document", "The server did not remove the attachment: Annual report"},
        };
        // Four operations, three faults: 12 rows. Bad tag expects the unknown outcome except for
        // save text, which the re-read finds made.
        for (const auto& each : operations) {
            QTest::addRow("%s, silent", each.operation) << each.operation << int(Fault::Silent) << unknown << false;
            // A saved text that reading again finds on the server is said made.
            QTest::addRow("%s, bad tag", each.operation)
                << each.operation << int(Fault::BadTag)
                << (QLatin1String(each.operation) == QLatin1String("save text") ? FailureNotice::changeMadeText()
                                                                                  : unknown)
                << true;
            QTest::addRow("%s, refused", each.operation)
                << each.operation << int(Fault::Refusal) << QString::fromUtf8(each.refusal) << false;
        }
    }

    void editorOutcomes()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        QFETCH(QString, notice);
        QFETCH(bool, made);
        const int ada = std::stoi(One(server(), "SELECT user_id FROM users WHERE user_last_name = 'Lovelace'"));
        const int brook = std::stoi(One(server(), "SELECT user_id FROM users WHERE user_last_name = 'Hale'"));
        const int own = std::stoi(One(server(), "SELECT message_id FROM messages WHERE message_subject = 'Budget draft'"));
        // The own draft gets one recipient in field 0 and one document linked from the documents
        // table, so the editor opens with both.
        standin::MessageTables(server().store()).insertMessageUser(own, ada, 0);
        server().query("INSERT INTO message_documents (message_document_message_id, message_document_document_id,"
                       " message_document_creation_date) SELECT "
                       + std::to_string(own)
                       + ", document_id, '2025-03-04 05:06:07' FROM documents WHERE document_name = 'Annual report'");
        m_browser->editMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Budget draft"))));
        MessageEditorView* editor = e2e::OnlyEditor();
        QVERIFY(editor);
        auto* to = e2e::Child<QLineEdit>(editor, "toLineEdit");
        QCOMPARE(to->text(), QStringLiteral("Lovelace, Ada Augusta"));
        // Builds each name as "Last, First", plus the middle name when it is not empty, the form
        // the To line shows.
        const std::string recipients = "SELECT u.user_last_name || ', ' || u.user_first_name || CASE WHEN"
                                       " u.user_middle_name = '' THEN '' ELSE ' ' || u.user_middle_name END FROM"
                                       " message_users mu JOIN users u ON u.user_id = mu.message_user_user_id WHERE"
                                       " mu.message_user_field = 0 AND mu.message_user_message_id = "
                                       + std::to_string(own);
        ModalDriver driver;
        if (operation == "replace recipient") {
            // The picker ends holding one other user only, so the old recipient is to be replaced
            // by the new.
            ChooseOnly(driver, server(), {brook});
            Arm(server(), Fault(fault), op::INSERT_MESSAGE_USER);
            editor->addUsersTo();
            server().clearFaults();
            QVERIFY2(Says(Notice(editor), notice), qPrintable(Notice(editor)));
            // Ada stays unless Brook is in; the line shows what the server keeps.
            const QStringList stored = Column(server(), recipients);
            // The old recipient stays in every row. With the insert lost or refused, the new one
            // is not known to be in, and the delete waits for that.
            QCOMPARE(stored.contains(QStringLiteral("Lovelace, Ada Augusta")), true);
            QCOMPARE(stored.contains(QStringLiteral("Hale, Brook")), made);
            // The To line, split on "; " and sorted, must match the database.
            QCOMPARE(Sorted(to->text().split(QStringLiteral("; "))), stored);
        } else if (operation == "detach document") {
            auto* attachments = e2e::Child<QListWidget>(editor, "documentsListWidget");
            QCOMPARE(e2e::Texts(attachments), QStringList{QStringLiteral("Annual report")});
            attachments->item(0)->setSelected(true);
            Arm(server(), Fault(fault), op::DELETE_MESSAGE_DOCUMENT);
            editor->detachDocument();
            server().clearFaults();
            QVERIFY2(Says(Notice(editor), notice), qPrintable(Notice(editor)));
            const bool stored =
                One(server(), "SELECT count(*) FROM message_documents WHERE message_document_message_id = "
                                  + std::to_string(own))
                == "1";
            // A made detach removes the link, so stored is the reverse of made.
            QCOMPARE(stored, !made);
            // The list as the server has it, read again when nobody could tell.
            QCOMPARE(attachments->count(), stored ? 1 : 0);
        } else if (operation == "discard") {
            // The editor may delete itself once its message is gone, so it is watched through a
            // QPointer.
            QPointer<MessageEditorView> window(editor);
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            Arm(server(), Fault(fault), op::DELETE_MESSAGE);
            editor->discard();
            server().clearFaults();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(One(server(), "SELECT count(*) FROM messages WHERE message_id = " + std::to_string(own)),
                     made ? std::string("0") : std::string("1"));
            // A message the server no longer holds has no editor left open.
            QCOMPARE(!window.isNull() && window->isVisible(), !made);
            // When the message survives, the editor stays open and its notice is compared.
            if (!made)
                QVERIFY2(Says(Notice(window), notice), qPrintable(Notice(window)));
        } else {
            auto* body = e2e::Child<MessageEditor>(editor, "messageEditor");
            body->moveCursor(QTextCursor::End);
            QTest::keyClicks(body, QStringLiteral(" More figures."));
            Arm(server(), Fault(fault), op::UPDATE_MESSAGE);
            editor->saveMessage();
            server().clearFaults();
            QVERIFY2(Says(Notice(editor), notice), qPrintable(Notice(editor)));
            const bool stored =
                QString::fromStdString(One(server(), "SELECT message_body FROM messages WHERE message_id = "
                                                         + std::to_string(own)))
                    .contains(QStringLiteral("More figures."));
            QCOMPARE(stored, made);
            // The text stays typed, and marked unsaved until the server has it.
            QVERIFY(body->toPlainText().contains(QStringLiteral("More figures.")));
            // The document stays modified exactly while the server lacks the text.
            QCOMPARE(body->document()->isModified(), !made);
        }
        QVERIFY(driver.unexpected().isEmpty());
    }

    // The reader's look-ups that fail say so, and a reply to all that would
    // miss some of its audience is not sent.
    void readerLookups_data()
    {
        QTest::addColumn<int>("majorOpcode");
        QTest::addColumn<int>("fault");
        // Two look-ups, two faults each: four rows.
        for (int major : {op::SELECT_MESSAGE_DOCUMENT, op::SELECT_MESSAGE_USER}) {
            QTest::addRow("%d, silent", major) << major << int(Fault::Silent);
            QTest::addRow("%d, bad tag", major) << major << int(Fault::BadTag);
        }
    }

    void readerLookups()
    {
        QFETCH(int, majorOpcode);
        QFETCH(int, fault);
        const kvis::data::Message received =
            m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings")));
        Arm(server(), Fault(fault), majorOpcode);
        // Opening the received message in a reader makes its look-ups, and one of them meets the
        // fault.
        m_browser->editMessage(received);
        const auto readers = e2e::Windows<MessageReaderView>();
        QCOMPARE(readers.size(), 1);
        MessageReaderView* reader = readers.front();
        QCOMPARE(Notice(reader), FailureNotice::listingFailedText());
        const std::string answers = "SELECT count(*) FROM messages";
        const std::string before = One(server(), answers);
        // With the recipients unread, reply to all must send nothing, keep the reader open, and
        // keep the notice.
        if (majorOpcode == op::SELECT_MESSAGE_USER) {
            QTest::mouseClick(e2e::Child<QPushButton>(reader, "replyToAllPushButton"), Qt::LeftButton);
            QCOMPARE(One(server(), answers), before);
            QVERIFY(reader->isVisible());
            QCOMPARE(Notice(reader), FailureNotice::listingFailedText());
        }
        // Faults are cleared only at the end, so the reply-to-all press also met them.
        server().clearFaults();
    }

    // An answer whose folder could not be read first is not sent, and the
    // reader says so: nothing was created, not merely a listing that may be
    // incomplete.
    void answersWithTheirFolderUnread_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("fault");
        // Three buttons, two faults each: six rows.
        for (const char* button : {"replyToPushButton", "replyToAllPushButton", "forwardToPushButton"}) {
            QTest::addRow("%s, silent", button) << QString::fromLatin1(button) << int(Fault::Silent);
            QTest::addRow("%s, bad tag", button) << QString::fromLatin1(button) << int(Fault::BadTag);
        }
    }

    void answersWithTheirFolderUnread()
    {
        QFETCH(QString, button);
        QFETCH(int, fault);
        const std::string question =
            One(server(), "SELECT message_id FROM messages WHERE message_subject = 'Engine timings'");
        // Ada lets it be forwarded.
        server().query("UPDATE messages SET permissions = permissions | 1024 WHERE message_id = " + question);
        m_browser->viewRefresh();
        m_browser->editMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings"))));
        MessageReaderView* reader = e2e::Windows<MessageReaderView>().value(0);
        QVERIFY(reader);
        // Counts every message whose parent is the question.
        const std::string answers = "SELECT count(*) FROM messages WHERE message_parent_id = " + question;
        const std::string before = One(server(), answers);
        // The fault meets the message select made before the answer, so the count must not change.
        Arm(server(), Fault(fault), op::SELECT_MESSAGE);
        QTest::mouseClick(e2e::Child<QPushButton>(reader, qPrintable(button)), Qt::LeftButton);
        server().clearFaults();
        QCOMPARE(One(server(), answers), before);
        QVERIFY(reader->isVisible());
        QCOMPARE(Notice(reader), FailureNotice::createNotSentText());
    }

    // A search that fails is not "nothing found".
    void failedSearches_data()
    {
        QTest::addColumn<int>("majorOpcode");
        QTest::addColumn<int>("fault");
        // The first row arms nothing, because majorOpcode 0 skips Arm. Its fault value is unused.
        QTest::addRow("sound") << 0 << int(Fault::Silent);
        QTest::addRow("46, silent") << 46 << int(Fault::Silent);
        QTest::addRow("47, bad tag") << 47 << int(Fault::BadTag);
    }

    void failedSearches()
    {
        QFETCH(int, majorOpcode);
        QFETCH(int, fault);
        ModalDriver driver;
        QString said;
        int rows = -1;
        // The dialog is modal, so Apply, the bar and the result count are all read inside the
        // answer before the dialog is cancelled. rows stays -1 if the dialog never opened.
        driver.answer<MessageSearchDialog>([&](MessageSearchDialog* dialog) {
            e2e::Child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Apply)->click();
            auto* bar = e2e::Child<OutOfDateBar>(dialog, "outOfDateBar");
            said = bar->isHidden() ? QString() : bar->text();
            rows = e2e::Child<QTableWidget>(dialog, "resultTableWidget")->rowCount();
            dialog->reject();
        });
        if (majorOpcode != 0)
            Arm(server(), Fault(fault), majorOpcode);
        m_browser->searchMessages();
        server().clearFaults();
        QVERIFY(driver.unexpected().isEmpty());
        // An armed row must show the bar's text, and the sound row no bar.
        QCOMPARE(said, majorOpcode == 0 ? QString()
                                        : QStringLiteral("The search could not be made whole on the server: the "
                                                         "messages listed may be incomplete or left from an earlier "
                                                         "search."));
        // The sound half still shows what it found (the own draft answers the
        // first request, Ada's and Brook's letters the second), unless it
        // came after a request left unanswered: that one is not waited for
        // a second time.
        QCOMPARE(rows > 0, !(majorOpcode == op::SELECT_MESSAGE && Fault(fault) == Fault::Silent));
    }

    // The look-ups the editor and the group browser make when they open, or
    // when a group is chosen, say when they failed.
    void windowLookUps_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("majorOpcode");
        QTest::addColumn<int>("fault");
        const struct
        {
            const char* window;
            int major;
        } lookUps[] = {{"editor", op::SELECT_MESSAGE_USER},
                       {"editor", op::SELECT_MESSAGE_DOCUMENT},
                       {"groups", op::SELECT_USER_GROUP},
                       {"groups", op::SELECT_USER_GROUP_USER}};
        // Four look-ups, two faults each: eight rows.
        for (const auto& each : lookUps) {
            QTest::addRow("%s %d, silent", each.window, each.major) << each.window << each.major << int(Fault::Silent);
            QTest::addRow("%s %d, bad tag", each.window, each.major) << each.window << each.major << int(Fault::BadTag);
        }
    }

    void windowLookUps()
    {
        QFETCH(QString, window);
        QFETCH(int, majorOpcode);
        QFETCH(int, fault);
        const kvis::data::Message own = m_browser->getMessage(RowBySubject(list(), QStringLiteral("Budget draft")));
        // Armed before the window opens, so its first look-ups meet the fault.
        Arm(server(), Fault(fault), majorOpcode);
        QWidget* opened = nullptr;
        if (window == "editor") {
            m_browser->editMessage(own);
            opened = e2e::OnlyEditor();
        } else {
            e2e::Child<QAction>(m_client->console, "userGroupBrowserAction")->trigger();
            const auto browsers = e2e::Windows<UserGroupBrowserView>();
            // nullptr unless exactly one group browser opened.
            opened = browsers.size() == 1 ? browsers.front() : nullptr;
        }
        server().clearFaults();
        QVERIFY(opened);
        QCOMPARE(Notice(opened), FailureNotice::listingFailedText());
    }

    // The user-group browser's changes under each fault: the notice, the
    // groups and members as the database has them, and a new group's typed
    // name and description kept.
    void groupOutcomes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("made");
        const QString unknown = QString::fromUtf8(Unknown);
        const QString refused = QStringLiteral("The server did not make the change.");
        // Five operations, three faults each: 15 rows, with one refusal text for all of them.
        for (const char* operation : {"new group", "rename group", "delete group", "add member", "remove member"}) {
            QTest::addRow("%s, silent", operation) << operation << int(Fault::Silent) << unknown << false;
            QTest::addRow("%s, bad tag", operation)
                << operation << int(Fault::BadTag) << FailureNotice::changeMadeText() << true;
            QTest::addRow("%s, refused", operation) << operation << int(Fault::Refusal) << refused << false;
        }
    }

    void groupOutcomes()
    {
        QFETCH(QString, operation);
        QFETCH(int, fault);
        QFETCH(QString, notice);
        QFETCH(bool, made);
        e2e::Child<QAction>(m_client->console, "userGroupBrowserAction")->trigger();
        const auto browsers = e2e::Windows<UserGroupBrowserView>();
        QCOMPARE(browsers.size(), 1);
        UserGroupBrowserView* browser = browsers.front();
        auto* tree = e2e::Child<QTreeWidget>(browser, "userGroupSidePane");
        auto* members = e2e::Child<QListWidget>(browser, "userGroupMainPane");
        // The demo user's only group is the target of every operation, read from the item's data.
        QCOMPARE(tree->topLevelItemCount(), 1);
        const kvis::data::UserGroup reviewers =
            tree->topLevelItem(0)->data(0, UserGroupDataRole).value<kvis::data::UserGroup>();
        const std::string demo = std::to_string(m_client->demoId);
        const std::string group = std::to_string(reviewers.user_group_group_id());
        const int ada = std::stoi(One(server(), "SELECT user_id FROM users WHERE user_last_name = 'Lovelace'"));
        const int brook = std::stoi(One(server(), "SELECT user_id FROM users WHERE user_last_name = 'Hale'"));
        ModalDriver driver;
        QString again;
        // Replaces the text by inserting over a full selection, without key events.
        const auto typeInto = [](QLineEdit* edit, const QString& text) {
            edit->selectAll();
            edit->insert(text);
        };
        if (operation == "new group") {
            driver.answer<CreateGroupDialog>([typeInto](CreateGroupDialog* dialog) {
                const auto edits = dialog->findChildren<QLineEdit*>();
                typeInto(edits.at(0), QStringLiteral("Proofreaders"));
                typeInto(edits.at(1), QStringLiteral("Second pair of eyes"));
                dialog->accept();
            });
            // The reopened dialog is answered only when the change is not made, and pending() must
            // reach 0, so the dialog reopens exactly then.
            if (!made) {
                driver.answer<CreateGroupDialog>([&again](CreateGroupDialog* dialog) {
                    const auto edits = dialog->findChildren<QLineEdit*>();
                    again = edits.at(0)->text() + QLatin1Char('/') + edits.at(1)->text();
                    dialog->reject();
                });
            }
            Arm(server(), Fault(fault), op::INSERT_USER_GROUP);
            e2e::Child<QAction>(browser, "newUserGroupAction")->trigger();
        } else if (operation == "rename group") {
            driver.answer<EditGroupDialog>([typeInto](EditGroupDialog* dialog) {
                typeInto(dialog->findChildren<QLineEdit*>().at(0), QStringLiteral("Critics"));
                dialog->accept();
            });
            if (!made) {
                driver.answer<EditGroupDialog>([&again](EditGroupDialog* dialog) {
                    again = dialog->findChildren<QLineEdit*>().at(0)->text();
                    dialog->reject();
                });
            }
            Arm(server(), Fault(fault), op::UPDATE_USER_GROUP);
            browser->editUserGroup(reviewers);
        } else if (operation == "delete group") {
            Arm(server(), Fault(fault), op::DELETE_USER_GROUP);
            // No confirmation answer is queued and unexpected() must stay empty, so this call must
            // open no box.
            browser->deleteUserGroup(reviewers.user_group_group_id());
        } else if (operation == "add member") {
            ChooseOnly(driver, server(), {brook});
            Arm(server(), Fault(fault), op::INSERT_USER_GROUP_USER);
            // Opens the picker, which ChooseOnly answers with the one new user.
            browser->newUser(reviewers);
        } else if (operation == "remove member") {
            Arm(server(), Fault(fault), op::DELETE_USER_GROUP_USER);
            // Removes, by id, the member looked up by last name above.
            browser->deleteUser(ada);
        }
        server().clearFaults();
        QVERIFY2(Says(Notice(browser), notice), qPrintable(Notice(browser)));
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));

        QStringList shown;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            shown << tree->topLevelItem(i)->text(0);
        // The tree must list exactly the demo user's groups in the database, sorted for the
        // comparison.
        QCOMPARE(Sorted(shown), Column(server(), "SELECT user_group_name FROM user_groups WHERE user_group_user_id = "
                                                     + demo));
        if (operation == "new group") {
            QCOMPARE(shown.contains(QStringLiteral("Proofreaders")), made);
            QCOMPARE(again, made ? QString() : QStringLiteral("Proofreaders/Second pair of eyes"));
        } else if (operation == "rename group") {
            QCOMPARE(shown.contains(QStringLiteral("Critics")), made);
            QCOMPARE(again, made ? QString() : QStringLiteral("Critics"));
        } else if (operation == "delete group") {
            // The group is the only one, so a made deletion leaves the tree empty.
            QCOMPARE(shown.isEmpty(), made);
        } else {
            QStringList listed;
            for (int i = 0; i < members->count(); ++i)
                listed << members->item(i)->text();
            const QStringList stored = Column(
                server(), "SELECT u.user_last_name || ', ' || u.user_first_name || CASE WHEN u.user_middle_name = ''"
                          " THEN '' ELSE ' ' || u.user_middle_name END FROM user_group_users g JOIN users u ON"
                          " u.user_id = g.user_id WHERE g.user_group_group_id = "
                              + group);
            QCOMPARE(Sorted(listed), stored);
            // Example: add member, silent, not made, so the new user is absent. Remove member, bad
            // tag, made, so the old member is absent.
            QCOMPARE(stored.contains(operation == "add member" ? QStringLiteral("Hale, Brook")
                                                               : QStringLiteral("Lovelace, Ada Augusta")),
                     operation == "add member" ? made : !made);
        }
    }

    // The user-group browser's listings that fail: the groups and members
    // last known stay, the bar above the members says so, and its Refresh
    // lists them again as the database has them.
    void groupListings_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("fault");
        // Three faults at three moments: nine rows.
        for (const auto fault : {standin::ReplyFault::NeverAnswer, standin::ReplyFault::WrongTag,
                                 standin::ReplyFault::UnreadablePayload}) {
            const char* name = fault == standin::ReplyFault::NeverAnswer ? "silent"
                               : fault == standin::ReplyFault::WrongTag  ? "bad tag"
                                                                         : "unreadable";
            QTest::addRow("groups on opening, %s", name) << "opening" << int(fault);
            QTest::addRow("groups re-read after a new group, %s", name) << "new group" << int(fault);
            QTest::addRow("members re-read after adding one, %s", name) << "add member" << int(fault);
        }
    }

    void groupListings()
    {
        QFETCH(QString, how);
        QFETCH(int, fault);
        const std::string demo = std::to_string(m_client->demoId);
        const int brook = std::stoi(One(server(), "SELECT user_id FROM users WHERE user_last_name = 'Hale'"));
        // Returns nullptr unless exactly one group browser opened.
        const auto open = [this] {
            e2e::Child<QAction>(m_client->console, "userGroupBrowserAction")->trigger();
            const auto browsers = e2e::Windows<UserGroupBrowserView>();
            return browsers.size() == 1 ? browsers.front() : nullptr;
        };
        // Both panes' texts, each sorted, as one pair.
        const auto rows = [](QWidget* browser) {
            QStringList groups;
            auto* tree = e2e::Child<QTreeWidget>(browser, "userGroupSidePane");
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                groups << tree->topLevelItem(i)->text(0);
            QStringList members;
            auto* list = e2e::Child<QListWidget>(browser, "userGroupMainPane");
            for (int i = 0; i < list->count(); ++i)
                members << list->item(i)->text();
            return std::make_pair(Sorted(groups), Sorted(members));
        };
        ModalDriver driver;
        UserGroupBrowserView* browser = nullptr;
        // What the panes showed before the listing failed.
        std::pair<QStringList, QStringList> known;
        // In the opening rows known stays empty: a browser whose groups could not be read first
        // shows no groups and no members.
        if (how == "opening") {
            server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), op::SELECT_USER_GROUP, 1));
            browser = open();
            QVERIFY(browser);
        } else {
            browser = open();
            QVERIFY(browser);
            QVERIFY(!browser->outOfDateBar()->isOutOfDate());
            known = rows(browser);
            QCOMPARE(known.first, QStringList{QStringLiteral("Reviewers")});
            QVERIFY(known.second.contains(QStringLiteral("Lovelace, Ada Augusta")));
            // The change's answer is spoilt (it was made), and so is the
            // re-read of the groups or the members that follows it.
            if (how == "new group") {
                driver.answer<CreateGroupDialog>([](CreateGroupDialog* dialog) {
                    dialog->findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("Proofreaders"));
                    dialog->accept();
                });
                // The create is made, but its answer and re-read are spoilt, so the dialog reopens
                // and this answer cancels it.
                driver.answer<CreateGroupDialog>([](CreateGroupDialog* dialog) { dialog->reject(); });
                server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, op::INSERT_USER_GROUP, 1));
                server().queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), op::SELECT_USER_GROUP, 1));
                e2e::Child<QAction>(browser, "newUserGroupAction")->trigger();
            } else {
                ChooseOnly(driver, server(), {brook});
                server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, op::INSERT_USER_GROUP_USER, 1));
                server().queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault(fault), op::SELECT_USER_GROUP_USER, 1));
                browser->newUser(
                    e2e::Child<QTreeWidget>(browser, "userGroupSidePane")
                        ->topLevelItem(0)->data(0, UserGroupDataRole).value<kvis::data::UserGroup>());
            }
            // Every queued answer must have been used.
            QCOMPARE(driver.pending(), 0);
        }
        server().clearFaults();
        // Both panes must still hold what they showed before the failing listing.
        QCOMPARE(rows(browser).first, known.first);
        QCOMPARE(rows(browser).second, known.second);
        QVERIFY(browser->outOfDateBar()->isVisibleTo(browser));
        QCOMPARE(browser->outOfDateBar()->text(), OutOfDateBar::listingNotReadText());
        // Refresh, with a sound server, shows what the database holds.
        FailFast::end();
        // With the fail-fast state ended, Refresh in the bar reads the groups and members again.
        QTest::mouseClick(browser->outOfDateBar()->refreshButton(), Qt::LeftButton);
        QVERIFY(!browser->outOfDateBar()->isVisibleTo(browser));
        const auto shown = rows(browser);
        QCOMPARE(shown.first, Column(server(), "SELECT user_group_name FROM user_groups WHERE user_group_user_id = "
                                                   + demo));
        // A member whose add was made shows after the refresh.
        if (how == "add member")
            QVERIFY(shown.second.contains(QStringLiteral("Hale, Brook")));
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
    }

private:
    // Spans the whole run, from initTestCase to cleanupTestCase.
    std::optional<testing_support::SilentPeers> m_timeouts;
    // Valid only between init and cleanup, since cleanup resets m_client.
    standin::StandinServer& server() { return m_client->server(); }
    // The browser's main pane. m_browser is set in init.
    MessageBrowserMainPaneTreeWidget* list() const { return m_browser->mainPane(); }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<e2e::RunningClient> m_client;
    MessageBrowserView* m_browser = nullptr;
    // The demo user's root folder id, read in init.
    int m_root = 0;
};

QTEST_MAIN(MessageOutcomesEndToEndTest)
#include "messageoutcomes_e2e_test.moc"
