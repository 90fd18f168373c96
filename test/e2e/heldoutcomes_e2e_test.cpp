// Two different changes of one record in turn, the first one's answer lost:
// the hold belongs to the record, not to the operation, and to the client, not
// to the window. The second change looks the first up before anything is
// sent, says what the look-up found, and the stand-in's database shows each
// change made once or not at all. End to end against the stand-in on
// 127.0.0.1, with the program's bus, browsers and editors.
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTranslator>
#include <QTreeWidget>

#include "buscodes.h"
#include "consoleview.h"
#include "datarole.h"
#include "documentbrowserview.h"
#include "e2eclient.h"
#include "editgroupdialog.h"
#include "e2emessages.h"
#include "failurenotice.h"
#include "messagebrowserview.h"
#include "messagedispatcher.h"
#include "messageeditor.h"
#include "messageeditorview.h"
#include "messagerows.h"
#include "messagetables.h"
#include "metatypes.h"
#include "modaldriver.h"
#include "recordtables.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "settings.h"
#include "temporarysettings.h"
#include "usergroupbrowserview.h"

using testing_support::ModalDriver;
using testing_support::RowBySubject;
namespace op = common::op;

namespace {

// A silent server is given up quickly; a sound answer on a loaded machine
// still comes in time.

const QString UNKNOWN = QStringLiteral("The server's answer could not be read; the change may have been made.");
const QString STALE = QStringLiteral("The listing could not be read again from the server; it may be out of date.");
const QString EARLIER_MADE = QStringLiteral("The server's answer to an earlier change of this record could not be "
                                            "read, but that change was made.");
const QString EARLIER_NOT_MADE = QStringLiteral("The server's answer to an earlier change of this record could not "
                                                "be read; that change was not made.");

QString AlreadyDeleted(const char* record)
{
    return QStringLiteral("The %1 was already deleted: the server's answer to its deletion could not be read, but "
                          "the deletion was made.")
        .arg(QLatin1String(record));
}

// The first change's answer lost: made, its answer and the read after it
// spoilt; or never made, no answer at all (after the time-out the read after
// it fails at once).
void LoseAnswer(standin::StandinServer& server, bool made, int major, int reread)
{
    server.clearReceivedRequests();
    if (!made) {
        server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::NeverAnswer, major, 1));
        return;
    }
    server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, major, 1));
    server.queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, reread, 1));
}

int Sent(standin::StandinServer& server, int major)
{
    int sent = 0;
    for (const auto& request : server.receivedRequests())
        sent += request.header.majorOpcode == major ? 1 : 0;
    return sent;
}

std::string One(standin::StandinServer& server, const std::string& sql)
{
    const auto rows = server.query(sql);
    return rows.empty() || rows.front().empty() ? std::string("none") : rows.front().front();
}

// A window's notice as the user sees it; empty while none shows.
QString Notice(const QWidget* window)
{
    const auto* label = window != nullptr ? window->findChild<QLabel*>(QStringLiteral("failureNotice")) : nullptr;
    return label != nullptr && !label->isHidden() ? label->text() : QString();
}

// The user's next operation: what timed out before no longer fails it.
void NextOperation(testing_support::ScopedClock& clock)
{
    clock.advance(std::chrono::minutes(1));
    MessageDispatcher::stopFailingFast();
}

QTreeWidgetItem* FolderEntry(MessageBrowserSidePaneTreeWidget* tree, const QString& name)
{
    for (int i = 0; i < tree->rootItem()->childCount(); ++i) {
        if (tree->rootItem()->child(i)->text(0) == name)
            return tree->rootItem()->child(i);
    }
    return nullptr;
}

kvis::data::MessageFolder FolderOf(QTreeWidgetItem* item)
{
    return item->data(0, MessageFolderDataRole).value<kvis::data::MessageFolder>();
}

// Rows of two changes in turn, the first one's answer lost and the change
// made, then not made.
void AddPairs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("made");
    for (const auto& [first, second] : pairs) {
        for (bool made : {true, false})
            QTest::addRow("%s, then %s, first %s", first, second, made ? "made" : "not made")
                << QString::fromLatin1(first) << QString::fromLatin1(second) << made;
    }
}

} // namespace

class HeldOutcomesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        m_timeouts.emplace();
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    void init()
    {
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-06-15 10:00:00");
        m_zone = std::make_unique<testing_support::ScopedTimeZone>("Europe/Paris");
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // The root lists only what lies in the root folder, so that a message
        // filed elsewhere leaves the list.
        Settings().setValue(QStringLiteral("MessageBrowser/Options/ActivationMode"), 1);
        m_client = std::make_unique<e2e::RunningClient>();
        QVERIFY(e2e::LogOn(m_client->console, server().port()));
        const std::string demo = std::to_string(m_client->demoId);
        m_root = std::stoi(One(server(), "SELECT user_message_folder_id FROM users WHERE user_id = " + demo));
        // A message of the demo user's own in the root folder.
        m_own = standin::MessageTables(server().store())
                    .insertMessage(m_client->demoId, -2147483647 - 1, "Budget draft", "<p>Figures.</p>", 0x81);
        server().query("UPDATE messages SET message_folder_id = " + std::to_string(m_root)
                       + " WHERE message_id = " + std::to_string(m_own));
    }

    void cleanup()
    {
        server().clearFaults();
        e2e::CloseMessageWindows();
        for (UserGroupBrowserView* browser : e2e::Windows<UserGroupBrowserView>())
            delete browser;
        for (DocumentBrowserView* browser : e2e::Windows<DocumentBrowserView>())
            delete browser;
        m_client.reset();
        m_settings.reset();
        m_zone.reset();
        m_clock.reset();
    }

    // Documents and folders: the first change's answer lost (made, or not),
    // then another change of the same record from the row still shown.
    void aDocumentOrFolderChangedInTurn_data()
    {
        AddPairs({{"delete document", "move document"},
                  {"move document", "delete document"},
                  {"delete document", "rename document"},
                  {"rename document", "delete document"},
                  {"delete folder", "move folder"},
                  {"rename folder", "delete folder"}});
    }

    void aDocumentOrFolderChangedInTurn()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, made);
        const bool folder = first.endsWith(QLatin1String("folder"));
        standin::RecordTables tables(server().store());
        const int home = server().store().findUser(m_client->demoId)->user_folder_id();
        if (folder)
            tables.insertFolder(m_client->demoId, home, "Drafts");
        const int archive = tables.insertFolder(m_client->demoId, home, "Archive");
        DocumentBrowserView* browser = e2e::OpenBrowser(m_client->console);
        e2e::Click(browser->sidePane(), QStringLiteral("Home Folder"));
        const QString name = folder ? QStringLiteral("Drafts") : QStringLiteral("Welcome");
        const std::string id = std::to_string(
            std::stoi(One(server(), folder ? "SELECT folder_id FROM folders WHERE folder_name = 'Drafts'"
                                           : "SELECT document_id FROM documents WHERE document_name = 'Welcome'")));
        ModalDriver driver;
        const auto majorOf = [folder](const QString& operation) {
            if (operation.startsWith(QLatin1String("delete")))
                return folder ? op::DELETE_FOLDER : op::DELETE_DOCUMENT;
            return folder ? op::UPDATE_FOLDER : op::UPDATE_DOCUMENT;
        };
        // `again`: the dialog that opens again after a lost answer is
        // cancelled; the hold stays.
        const auto act = [&](const QString& operation, bool again) {
            QVERIFY2(e2e::Texts(browser->mainPane()).contains(name), qPrintable(operation));
            QListWidgetItem* row = e2e::Item(browser->mainPane(), name);
            const auto record = folder ? QVariant() : row->data(DocumentDataRole);
            const auto shownFolder = folder ? row->data(FolderDataRole).value<kvis::data::Folder>()
                                            : kvis::data::Folder();
            const auto shownDocument = record.value<kvis::data::Document>();
            if (operation.startsWith(QLatin1String("delete"))) {
                driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
                if (folder)
                    browser->deleteFolder(shownFolder);
                else
                    browser->deleteDocument(shownDocument);
            } else if (operation.startsWith(QLatin1String("move"))) {
                if (folder)
                    browser->moveFolder(shownFolder, archive);
                else
                    browser->moveDocument(shownDocument, archive);
            } else {
                driver.answer<QInputDialog>([](QInputDialog* dialog) {
                    dialog->setTextValue(QStringLiteral("Renamed"));
                    dialog->accept();
                });
                if (again)
                    driver.answer<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
                if (folder)
                    browser->renameFolder(shownFolder);
                else
                    browser->renameDocument(shownDocument);
            }
        };

        changeInTurn(browser, {first, second, made}, folder ? op::SELECT_FOLDER : op::SELECT_DOCUMENT, act, majorOf,
                     driver, folder ? "folder" : "document");
        if (QTest::currentTestFailed())
            return;
        const bool goneBefore = first.startsWith(QLatin1String("delete")) && made;
        const std::string stored =
            folder ? One(server(), "SELECT folder_name || '/' || folder_parent_id FROM folders WHERE folder_id = " + id)
                   : One(server(), "SELECT document_name || '/' || document_folder_id FROM documents WHERE "
                                   "document_id = " + id);
        // Gone before the second change, or by it; else the second change
        // is made over whatever the first one did.
        std::string expected = "none";
        if (!goneBefore && second.startsWith(QLatin1String("move")))
            expected = name.toStdString() + "/" + std::to_string(archive);
        else if (!goneBefore && second.startsWith(QLatin1String("rename")))
            expected = "Renamed/" + std::to_string(home);
        QCOMPARE(stored, expected);
        // A record gone is no longer shown.
        if (stored == "none")
            QVERIFY(!e2e::Texts(browser->mainPane()).contains(name));
    }

    // A move whose answer was lost, from a browser that shows neither the
    // folder it left nor the one it went to: the folder read again cannot
    // tell, so the move is held, and the same move asked for again is looked
    // up instead of sent.
    void aMoveThePaneCannotTellIsHeld()
    {
        standin::RecordTables tables(server().store());
        const int home = server().store().findUser(m_client->demoId)->user_folder_id();
        const int archive = tables.insertFolder(m_client->demoId, home, "Archive");
        tables.insertFolder(m_client->demoId, home, "Elsewhere");
        DocumentBrowserView* browser = e2e::OpenBrowser(m_client->console);
        e2e::Click(browser->sidePane(), QStringLiteral("Home Folder"));
        QListWidgetItem* row = e2e::Item(browser->mainPane(), QStringLiteral("Welcome"));
        QVERIFY(row);
        const auto welcome = row->data(DocumentDataRole).value<kvis::data::Document>();
        e2e::DoubleClick(browser->mainPane(), QStringLiteral("Elsewhere"));
        QVERIFY(!e2e::Texts(browser->mainPane()).contains(QStringLiteral("Welcome")));

        // Made, its answer spoilt; the read after it whole.
        server().clearReceivedRequests();
        server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, op::UPDATE_DOCUMENT, 1));
        browser->moveDocument(welcome, archive);
        server().clearFaults();
        QCOMPARE(Sent(server(), op::UPDATE_DOCUMENT), 1);
        QVERIFY2(Notice(browser).startsWith(UNKNOWN), qPrintable(Notice(browser)));

        NextOperation(*m_clock);
        server().clearReceivedRequests();
        browser->moveDocument(welcome, archive);
        QCOMPARE(Sent(server(), op::UPDATE_DOCUMENT), 0);
        QCOMPARE(Notice(browser), FailureNotice::changeMadeText());
        QCOMPARE(One(server(), "SELECT document_folder_id FROM documents WHERE document_id = "
                                   + std::to_string(welcome.document_id())),
                 std::to_string(archive));
    }

    // Messages and message folders, the same way: a received message
    // deleted, moved or marked read; a message folder deleted or renamed.
    void aMessageOrMessageFolderChangedInTurn_data()
    {
        AddPairs({{"delete message", "move message"},
                  {"move message", "delete message"},
                  {"mark message", "move message"},
                  {"delete message folder", "rename message folder"},
                  {"rename message folder", "delete message folder"}});
    }

    void aMessageOrMessageFolderChangedInTurn()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, made);
        const bool folders = first.endsWith(QLatin1String("folder"));
        const std::string demo = std::to_string(m_client->demoId);
        // The copy to change, unread.
        server().query("UPDATE message_users SET message_user_properties = 1 WHERE message_user_user_id = " + demo);
        MessageBrowserView* browser = openMessageBrowser();
        QVERIFY(browser);
        const int projects = FolderOf(FolderEntry(browser->sidePane(), QStringLiteral("Projects"))).message_folder_id();
        const QString subject = QStringLiteral("Engine timings");
        const QString folderName = QStringLiteral("Archive");
        ModalDriver driver;
        const auto majorOf = [](const QString& operation) {
            if (operation == QLatin1String("delete message"))
                return op::DELETE_MESSAGE_USER;
            if (operation == QLatin1String("delete message folder"))
                return op::DELETE_MESSAGE_FOLDER;
            if (operation == QLatin1String("rename message folder"))
                return op::UPDATE_MESSAGE_FOLDER;
            return op::UPDATE_MESSAGE_USER;
        };
        const auto act = [&](const QString& operation, bool again) {
            if (folders) {
                QTreeWidgetItem* entry = FolderEntry(browser->sidePane(), folderName);
                QVERIFY2(entry != nullptr, qPrintable(operation));
                if (operation.startsWith(QLatin1String("delete"))) {
                    driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
                    browser->deleteMessageFolder(FolderOf(entry));
                    return;
                }
                driver.answer<QInputDialog>([](QInputDialog* dialog) {
                    dialog->setTextValue(QStringLiteral("Plans"));
                    dialog->accept();
                });
                if (again)
                    driver.answer<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
                browser->editMessageFolder(FolderOf(entry));
                return;
            }
            QTreeWidgetItem* row = RowBySubject(browser->mainPane(), subject);
            QVERIFY2(row != nullptr, qPrintable(operation));
            const kvis::data::Message message = browser->getMessage(row);
            if (operation == QLatin1String("delete message")) {
                driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
                browser->deleteMessage(message);
            } else if (operation == QLatin1String("move message")) {
                browser->moveMessage(message, projects);
            } else {
                browser->handleOpenMessage(message);
            }
        };
        const int reread = folders ? op::SELECT_MESSAGE_FOLDER : op::SELECT_MESSAGE_USER;

        changeInTurn(browser, {first, second, made}, reread, act, majorOf, driver,
                     folders ? "message folder" : "message");
        if (QTest::currentTestFailed())
            return;
        const bool goneBefore = first.startsWith(QLatin1String("delete")) && made;
        if (folders) {
            QStringList stored;
            for (const auto& row : server().query("SELECT message_folder_name FROM message_folders WHERE "
                                                  "message_folder_user_id = " + demo
                                                  + " AND message_folder_name IN ('Archive', 'Plans')"))
                stored << QString::fromStdString(row.front());
            const bool renamed = second.startsWith(QLatin1String("rename")) && !goneBefore;
            QCOMPARE(stored, renamed ? QStringList{QStringLiteral("Plans")} : QStringList{});
            QCOMPARE(FolderEntry(browser->sidePane(), folderName) != nullptr, false);
            return;
        }
        const std::string copy = One(server(), "SELECT mu.message_user_message_folder_id || '/' || "
                                               "mu.message_user_properties FROM message_users mu JOIN messages m ON "
                                               "m.message_id = mu.message_user_message_id WHERE m.message_subject = '"
                                               + subject.toStdString() + "' AND mu.message_user_user_id = " + demo);
        std::string expected = "none";
        if (second == QLatin1String("move message") && !goneBefore) {
            // A mark made stays made; one not made leaves the copy unread.
            const bool read = first == QLatin1String("mark message") && made;
            expected = std::to_string(projects) + "/" + (read ? "0" : "1");
        }
        QCOMPARE(copy, expected);
        // Filed elsewhere or gone: the root's list no longer shows it.
        QVERIFY(RowBySubject(browser->mainPane(), subject) == nullptr);
    }

    // A group, the same way: deleted, then renamed from the record still
    // shown; renamed, then deleted.
    void aGroupChangedInTurn_data()
    {
        AddPairs({{"delete group", "rename group"}, {"rename group", "delete group"}});
    }

    void aGroupChangedInTurn()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, made);
        e2e::Child<QAction>(m_client->console, "userGroupBrowserAction")->trigger();
        const auto browsers = e2e::Windows<UserGroupBrowserView>();
        QCOMPARE(browsers.size(), 1);
        UserGroupBrowserView* browser = browsers.front();
        auto* tree = e2e::Child<QTreeWidget>(browser, "userGroupSidePane");
        QCOMPARE(tree->topLevelItemCount(), 1);
        const kvis::data::UserGroup shown =
            tree->topLevelItem(0)->data(0, UserGroupDataRole).value<kvis::data::UserGroup>();
        ModalDriver driver;
        const auto majorOf = [](const QString& operation) {
            return operation == QLatin1String("delete group") ? op::DELETE_USER_GROUP : op::UPDATE_USER_GROUP;
        };
        const auto act = [&](const QString& operation, bool again) {
            if (operation == QLatin1String("delete group")) {
                browser->deleteUserGroup(shown.user_group_group_id());
                return;
            }
            driver.answer<EditGroupDialog>([](EditGroupDialog* dialog) {
                QLineEdit* name = dialog->findChildren<QLineEdit*>().at(0);
                name->selectAll();
                name->insert(QStringLiteral("Critics"));
                dialog->accept();
            });
            if (again)
                driver.answer<EditGroupDialog>([](EditGroupDialog* dialog) { dialog->reject(); });
            browser->editUserGroup(shown);
        };

        changeInTurn(browser, {first, second, made}, op::SELECT_USER_GROUP, act, majorOf, driver, "group");
        if (QTest::currentTestFailed())
            return;
        const bool goneBefore = first == QLatin1String("delete group") && made;
        const bool renamed = second == QLatin1String("rename group") && !goneBefore;
        QCOMPARE(One(server(), "SELECT user_group_name FROM user_groups WHERE user_group_group_id = "
                                   + std::to_string(shown.user_group_group_id())),
                 std::string(renamed ? "Critics" : "none"));
    }

    // Two message browsers of one user: the first one's delete of a message
    // lost its answer; the second, whose list still shows the message, is
    // asked to change it. The first one's hold is looked up before anything
    // goes, and the second never calls it a refusal.
    void aChangeHeldInOneBrowserIsLookedUpByAnother_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("made");
        for (const char* second : {"delete message", "move message"}) {
            for (bool made : {true, false})
                QTest::addRow("%s, the delete %s", second, made ? "made" : "not made")
                    << QString::fromLatin1(second) << made;
        }
    }

    void aChangeHeldInOneBrowserIsLookedUpByAnother()
    {
        QFETCH(QString, second);
        QFETCH(bool, made);
        MessageBrowserView* firstBrowser = openMessageBrowser();
        MessageBrowserView* secondBrowser = openMessageBrowser();
        QVERIFY(firstBrowser && secondBrowser && firstBrowser != secondBrowser);
        const QString subject = QStringLiteral("Engine timings");
        const int projects =
            FolderOf(FolderEntry(secondBrowser->sidePane(), QStringLiteral("Projects"))).message_folder_id();
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        LoseAnswer(server(), made, op::DELETE_MESSAGE_USER, op::SELECT_MESSAGE_USER);
        firstBrowser->deleteMessage(firstBrowser->getMessage(RowBySubject(firstBrowser->mainPane(), subject)));
        server().clearFaults();
        QVERIFY2(Notice(firstBrowser).startsWith(UNKNOWN), qPrintable(Notice(firstBrowser)));

        NextOperation(*m_clock);
        server().clearReceivedRequests();
        QTreeWidgetItem* row = RowBySubject(secondBrowser->mainPane(), subject);
        QVERIFY(row);
        const kvis::data::Message shown = secondBrowser->getMessage(row);
        const bool deleting = second == QLatin1String("delete message");
        if (deleting) {
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            secondBrowser->deleteMessage(shown);
        } else {
            secondBrowser->moveMessage(shown, projects);
        }
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);

        // The look-up first, by the second window: the stand-in saw the read
        // before any change.
        const auto requests = server().receivedRequests();
        QVERIFY(!requests.empty());
        QCOMPARE(requests.front().header.majorOpcode, int(op::SELECT_MESSAGE_USER));
        const int major = deleting ? op::DELETE_MESSAGE_USER : op::UPDATE_MESSAGE_USER;
        QCOMPARE(Sent(server(), major), made ? 0 : 1);
        // The same delete asked for again, not made before: it goes now.
        QCOMPARE(Notice(secondBrowser), made ? AlreadyDeleted("message") : deleting ? QString() : EARLIER_NOT_MADE);
        QVERIFY(RowBySubject(secondBrowser->mainPane(), subject) == nullptr);
        const std::string copies = One(server(), "SELECT count(*) FROM message_users mu JOIN messages m ON "
                                                 "m.message_id = mu.message_user_message_id WHERE m.message_subject = '"
                                                 + subject.toStdString() + "' AND mu.message_user_user_id = "
                                                 + std::to_string(m_client->demoId));
        QCOMPARE(copies, std::string(made || deleting ? "0" : "1"));
    }

    // An editor's Discard whose answer was lost, then Save: the deletion is
    // looked up first. Made, nothing is saved into a message that is gone
    // and the words say so; not made, the text is saved.
    void anEditorsDiscardThenSave_data()
    {
        QTest::addColumn<bool>("made");
        QTest::newRow("the deletion made") << true;
        QTest::newRow("the deletion not made") << false;
    }

    void anEditorsDiscardThenSave()
    {
        QFETCH(bool, made);
        MessageEditorView* editor = openOwnMessage();
        QVERIFY(editor);
        QPointer<MessageEditorView> window(editor);
        discardLosingTheAnswer(editor, made);

        NextOperation(*m_clock);
        server().clearReceivedRequests();
        auto* body = e2e::Child<MessageEditor>(editor, "messageEditor");
        body->moveCursor(QTextCursor::End);
        QTest::keyClicks(body, QStringLiteral(" More figures."));
        editor->saveMessage();

        QCOMPARE(Sent(server(), op::UPDATE_MESSAGE), made ? 0 : 1);
        QCOMPARE(Notice(editor), made ? AlreadyDeleted("message") : EARLIER_NOT_MADE);
        const std::string stored = One(server(), "SELECT message_body FROM messages WHERE message_id = "
                                                     + std::to_string(m_own));
        QCOMPARE(QString::fromStdString(stored).contains(QStringLiteral("More figures.")), !made);
        QCOMPARE(stored == "none", made);
        // The text typed stays in the window either way.
        QVERIFY(body->toPlainText().contains(QStringLiteral("More figures.")));
    }

    // Log-off with a deletion held in an open editor whose text was changed
    // since: the editor asks, Save looks the deletion up, and log-off goes on
    // to the end of the session whatever it found.
    void logOffGoesOnPastAHeldDeletion_data() { anEditorsDiscardThenSave_data(); }

    void logOffGoesOnPastAHeldDeletion()
    {
        QFETCH(bool, made);
        MessageEditorView* editor = openOwnMessage();
        QVERIFY(editor);
        discardLosingTheAnswer(editor, made);
        auto* body = e2e::Child<MessageEditor>(editor, "messageEditor");
        body->moveCursor(QTextCursor::End);
        QTest::keyClicks(body, QStringLiteral(" More figures."));

        NextOperation(*m_clock);
        server().clearReceivedRequests();
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        QStringList asked;
        driver.answer<QMessageBox>([&asked](QMessageBox* box) {
            asked << box->text();
            box->button(QMessageBox::Save)->click();
        });
        e2e::Child<QAction>(m_client->console, "logOffAction")->trigger();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(asked.size(), 1);
        QVERIFY(!m_client->console->isLoggedOn());
        QCOMPARE(Sent(server(), op::TERMINATE_USER_SESSION), 1);
        // Saved only into a message that is still there.
        QCOMPARE(Sent(server(), op::UPDATE_MESSAGE), made ? 0 : 1);
        const std::string stored = One(server(), "SELECT message_body FROM messages WHERE message_id = "
                                                     + std::to_string(m_own));
        QCOMPARE(QString::fromStdString(stored).contains(QStringLiteral("More figures.")), !made);
    }

    // A delete held while the server gives the deleted message's id to a new
    // message: the look-up tells the new one from the one deleted, and the
    // delete is not sent again to take the new one with it.
    void aNewMessageGivenTheHeldOnesIdIsNotTakenForIt()
    {
        MessageBrowserView* browser = openMessageBrowser();
        QVERIFY(browser);
        const QString subject = QStringLiteral("Budget draft");
        const kvis::data::Message shown = browser->getMessage(RowBySubject(browser->mainPane(), subject));
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        LoseAnswer(server(), true, op::DELETE_MESSAGE, op::SELECT_MESSAGE);
        browser->deleteMessage(shown);
        server().clearFaults();
        QVERIFY2(Notice(browser).startsWith(UNKNOWN), qPrintable(Notice(browser)));
        QCOMPARE(One(server(), "SELECT count(*) FROM messages WHERE message_id = " + std::to_string(m_own)),
                 std::string("0"));
        // Another session's new message takes the id.
        server().query("INSERT INTO messages (message_id, message_user_id, message_folder_id, message_parent_id,"
                       " message_parent_relation, message_subject, message_description, message_properties,"
                       " message_creation_date, message_modification_date, message_body, message_body_format,"
                       " permissions) VALUES (" + std::to_string(m_own) + ", " + std::to_string(m_client->demoId)
                       + ", " + std::to_string(m_root) + ", -2147483648, 0, 'Travel plans', '', 0,"
                       " '2026-06-15 10:30:00', '2026-06-15 10:30:00', '<p>Trains.</p>', 0, 129)");

        NextOperation(*m_clock);
        server().clearReceivedRequests();
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        browser->deleteMessage(shown);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(Sent(server(), op::DELETE_MESSAGE), 0);
        QCOMPARE(Notice(browser), FailureNotice::changeMadeText());
        QCOMPARE(One(server(), "SELECT message_subject FROM messages WHERE message_id = " + std::to_string(m_own)),
                 std::string("Travel plans"));
    }

    // A session the server ended (its row gone, as after a restart) is named
    // as the cause of every failure until a reply says otherwise.
    void aSessionTheServerEndedIsNamed()
    {
        MessageBrowserView* browser = openMessageBrowser();
        QVERIFY(browser);
        const kvis::data::Message shown =
            browser->getMessage(RowBySubject(browser->mainPane(), QStringLiteral("Budget draft")));
        server().query("DELETE FROM sessions");
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        browser->deleteMessage(shown);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QVERIFY2(Notice(browser).endsWith(QLatin1Char(' ') + FailureNotice::sessionEndedText()),
                 qPrintable(Notice(browser)));
        QCOMPARE(One(server(), "SELECT count(*) FROM messages WHERE message_id = " + std::to_string(m_own)),
                 std::string("1"));
    }

private:
    standin::StandinServer& server() { return m_client->server(); }

    struct InTurn
    {
        QString first;
        QString second;
        bool made;
    };

    // The first change of a record, its answer lost (made or not) and the
    // read after it failed, then the second from what `window` still shows:
    // the first is looked up before anything goes, the second is sent only
    // while the record is there, and the window says what was found of the
    // first. `reread`: the read that follows the first change; `record`: the
    // record as the words name it.
    void changeInTurn(QWidget* window, const InTurn& turn, int reread,
                      const std::function<void(const QString&, bool)>& act,
                      const std::function<int(const QString&)>& majorOf, ModalDriver& driver, const char* record)
    {
        LoseAnswer(server(), turn.made, majorOf(turn.first), reread);
        act(turn.first, true);
        server().clearFaults();
        QVERIFY2(Notice(window).startsWith(UNKNOWN), qPrintable(Notice(window)));

        NextOperation(*m_clock);
        server().clearReceivedRequests();
        act(turn.second, false);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(driver.pending(), 0);

        const bool goneBefore = turn.first.startsWith(QLatin1String("delete")) && turn.made;
        // Nothing is sent of a record already gone.
        QCOMPARE(Sent(server(), majorOf(turn.second)), goneBefore ? 0 : 1);
        QCOMPARE(Notice(window), goneBefore ? AlreadyDeleted(record)
                                 : turn.made ? EARLIER_MADE
                                             : EARLIER_NOT_MADE);
    }

    // A message browser of its own, its root listed.
    MessageBrowserView* openMessageBrowser()
    {
        const QList<MessageBrowserView*> before = e2e::Windows<MessageBrowserView>();
        e2e::Child<QAction>(m_client->console, "messageBrowserAction")->trigger();
        QList<MessageBrowserView*> after = e2e::Windows<MessageBrowserView>();
        for (MessageBrowserView* earlier : before)
            after.removeOne(earlier);
        if (after.size() != 1)
            return nullptr;
        MessageBrowserView* browser = after.front();
        browser->sidePane()->setCurrentItem(browser->sidePane()->rootItem());
        browser->messagesSelected();
        return browser;
    }

    // The user's own message open in the program's editor.
    MessageEditorView* openOwnMessage()
    {
        MessageBrowserView* browser = openMessageBrowser();
        if (browser == nullptr)
            return nullptr;
        QTreeWidgetItem* row = RowBySubject(browser->mainPane(), QStringLiteral("Budget draft"));
        if (row == nullptr)
            return nullptr;
        browser->editMessage(browser->getMessage(row));
        return e2e::OnlyEditor();
    }

    // The editor's Discard, its answer lost (made or not) and the look-up
    // after it spoilt: the deletion is held and the editor stays open.
    void discardLosingTheAnswer(MessageEditorView* editor, bool made)
    {
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
        LoseAnswer(server(), made, op::DELETE_MESSAGE, op::SELECT_MESSAGE);
        editor->discard();
        server().clearFaults();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QVERIFY(editor->isVisible());
        QVERIFY2(Notice(editor).startsWith(UNKNOWN), qPrintable(Notice(editor)));
        QCOMPARE(One(server(), "SELECT count(*) FROM messages WHERE message_id = " + std::to_string(m_own)),
                 std::string(made ? "0" : "1"));
    }

    QTranslator m_catalogue;
    std::optional<testing_support::SilentPeers> m_timeouts;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<testing_support::ScopedTimeZone> m_zone;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<e2e::RunningClient> m_client;
    int m_root = 0;
    int m_own = 0;
};

QTEST_MAIN(HeldOutcomesEndToEndTest)
#include "heldoutcomes_e2e_test.moc"
