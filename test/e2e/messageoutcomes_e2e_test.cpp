// What the message browser says and shows when the server stays silent, sends
// a reply that cannot be read, or refuses: end to end against the stand-in on
// 127.0.0.1, the whole client bus and the program's browser. Each row arms
// one fault for one operation; the browser must then say what happened, show
// what the stand-in's database holds, and keep what the user typed.
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include "createmessagedialog.h"
#include "datarole.h"
#include "e2eclient.h"
#include "e2emessages.h"
#include "metatypes.h"
#include "failurenotice.h"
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

namespace {

// A server that never answers is given up quickly.
constexpr std::chrono::milliseconds ShortTimeout(300);

const char* const Unknown = "The server's answer could not be read; the change may have been made.";

enum class Fault { Silent, BadTag, Refusal };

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

std::string One(standin::StandinServer& server, const std::string& sql)
{
    const auto rows = server.query(sql);
    return rows.empty() || rows.front().empty() ? std::string("none") : rows.front().front();
}

QTreeWidgetItem* FolderEntry(MessageBrowserSidePaneTreeWidget* tree, const QString& name)
{
    for (int i = 0; i < tree->rootItem()->childCount(); ++i) {
        if (tree->rootItem()->child(i)->text(0) == name)
            return tree->rootItem()->child(i);
    }
    return nullptr;
}

QStringList FolderNames(MessageBrowserSidePaneTreeWidget* tree)
{
    QStringList names;
    for (int i = 0; i < tree->rootItem()->childCount(); ++i)
        names << tree->rootItem()->child(i)->text(0);
    names.sort();
    return names;
}

QStringList Subjects(QTreeWidget* list)
{
    QStringList subjects;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        subjects << list->topLevelItem(i)->text(2);
    subjects.sort();
    return subjects;
}

kvis::data::MessageFolder FolderOf(QTreeWidgetItem* item)
{
    return item->data(0, MessageFolderDataRole).value<kvis::data::MessageFolder>();
}

} // namespace

class MessageOutcomesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(e2e::PrepareProcess(m_catalogue, m_dictionaryFile, m_affixFile));
        MessageChannel::setTimeouts(ShortTimeout, ShortTimeout);
    }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // The root lists only what lies in the root folder, so that a message
        // filed elsewhere leaves the list.
        Settings().setValue(QStringLiteral("MessageBrowser/Options/ActivationMode"), 1);
        m_client = std::make_unique<e2e::RunningClient>();
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port()));
        m_root = std::stoi(One(server(), "SELECT user_message_folder_id FROM users WHERE user_id = "
                                              + std::to_string(m_client->demoId)));
        // A message of the demo user's own in the root folder, for the
        // permission saves.
        const int own = standin::MessageTables(server().store())
                            .insertMessage(m_client->demoId, -2147483647 - 1, "Budget draft", "<p>Figures.</p>", 0x81);
        server().query("UPDATE messages SET message_folder_id = " + std::to_string(m_root)
                       + " WHERE message_id = " + std::to_string(own));
        e2e::Child<QAction>(m_client->console, "messageBrowserAction")->trigger();
        const auto browsers = e2e::Windows<MessageBrowserView>();
        QCOMPARE(browsers.size(), 1);
        m_browser = browsers.front();
        m_browser->sidePane()->setCurrentItem(m_browser->sidePane()->rootItem());
        m_browser->messagesSelected();
        QVERIFY(RowBySubject(list(), QStringLiteral("Budget draft")));
    }

    void cleanup()
    {
        server().clearFaults();
        e2e::CloseMessageWindows();
        m_client.reset();
        m_settings.reset();
    }

    // Every change of the browser under each fault: the notice, the window
    // as the database has it after the re-read, and the typed text kept
    // wherever the change was not made.
    void changeOutcomes_data()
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
            // The server made the change; only its answer was spoilt.
            QTest::addRow("%s, bad tag", each.operation) << each.operation << int(Fault::BadTag) << unknown << true;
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
        ModalDriver driver;
        // What a dialog that opens again shows; empty when none did.
        QString again;
        const auto typeAndAccept = [](const QString& text) {
            return [text](QInputDialog* dialog) {
                dialog->setTextValue(text);
                dialog->accept();
            };
        };
        const auto keep = [&again](QInputDialog* dialog) {
            again = dialog->textValue();
            dialog->reject();
        };
        const std::string demo = std::to_string(m_client->demoId);

        if (operation == "new folder") {
            driver.answer<QInputDialog>(typeAndAccept(QStringLiteral("Ledgers")));
            if (!made)
                driver.answer<QInputDialog>(keep);
            Arm(server(), Fault(fault), 29);
            e2e::Child<QAction>(m_browser, "newMessageFolderAction")->trigger();
        } else if (operation == "rename folder") {
            driver.answer<QInputDialog>(typeAndAccept(QStringLiteral("Plans")));
            if (!made)
                driver.answer<QInputDialog>(keep);
            Arm(server(), Fault(fault), 60);
            m_browser->editMessageFolder(FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))));
        } else if (operation == "delete folder") {
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            Arm(server(), Fault(fault), 14);
            m_browser->deleteMessageFolder(FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Archive"))));
        } else if (operation == "new message") {
            driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) {
                QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit")),
                                 QStringLiteral("Quarterly figures"));
                dialog->findChild<QCheckBox*>(QStringLiteral("forwardCheckBox"))->setChecked(true);
                dialog->findChild<QCheckBox*>(QStringLiteral("searchCheckBox"))->setChecked(false);
                dialog->findChild<QPushButton*>(QStringLiteral("okPushButton"))->click();
            });
            if (!made) {
                driver.answer<CreateMessageDialog>([&again](CreateMessageDialog* dialog) {
                    again = QStringLiteral("%1 forward %2 search %3")
                                .arg(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit"))->text())
                                .arg(dialog->findChild<QCheckBox*>(QStringLiteral("forwardCheckBox"))->isChecked())
                                .arg(dialog->findChild<QCheckBox*>(QStringLiteral("searchCheckBox"))->isChecked());
                    dialog->reject();
                });
            }
            Arm(server(), Fault(fault), 30);
            e2e::Child<QAction>(m_browser, "newMessageAction")->trigger();
        } else if (operation == "move received") {
            const int projects = FolderOf(FolderEntry(m_browser->sidePane(), QStringLiteral("Projects"))).message_folder_id();
            Arm(server(), Fault(fault), 62);
            m_browser->moveMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings"))), projects);
        } else if (operation == "delete received") {
            driver.answer<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
            Arm(server(), Fault(fault), 16);
            m_browser->deleteMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("Engine timings"))));
        } else if (operation == "save permissions") {
            QTreeWidgetItem* row = RowBySubject(list(), QStringLiteral("Budget draft"));
            // The Print box (bit 6), ticked as a user ticks it.
            row->child(0)->child(4)->setCheckState(0, Qt::Checked);
            list()->setCurrentItem(row);
            Arm(server(), Fault(fault), 61);
            m_browser->saveMessage();
        } else if (operation == "mark read") {
            Arm(server(), Fault(fault), 62);
            m_browser->handleOpenMessage(m_browser->getMessage(RowBySubject(list(), QStringLiteral("RE: Engine timings"))));
        }
        server().clearFaults();

        QCOMPARE(m_browser->failureNotice()->text(), notice);
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));

        // The database, and the window as the re-read left it.
        if (operation == "new folder" || operation == "rename folder" || operation == "delete folder") {
            const std::string name = operation == "new folder"      ? "Ledgers"
                                     : operation == "rename folder" ? "Plans"
                                                                    : "Archive";
            const bool stored = One(server(), "SELECT count(*) FROM message_folders WHERE message_folder_name = '" + name
                                                  + "' AND message_folder_user_id = " + demo)
                                == "1";
            QCOMPARE(stored, operation == "delete folder" ? !made : made);
            QStringList names;
            for (const auto& row : server().query("SELECT message_folder_name FROM message_folders WHERE"
                                                  " message_folder_parent_id = " + std::to_string(m_root)))
                names << QString::fromStdString(row.front());
            names.sort();
            QCOMPARE(FolderNames(m_browser->sidePane()), names);
            if (operation != "delete folder")
                QCOMPARE(again, made ? QString() : QString::fromStdString(name));
        } else if (operation == "new message") {
            const std::string stored =
                One(server(), "SELECT permissions FROM messages WHERE message_subject = 'Quarterly figures'");
            // View, reply, reply to all and forward; search unticked.
            QCOMPARE(stored, made ? std::string("1793") : std::string("none"));
            QCOMPARE(again, made ? QString() : QStringLiteral("Quarterly figures forward 1 search 0"));
            QCOMPARE(RowBySubject(list(), QStringLiteral("Quarterly figures")) != nullptr, made);
            // The editor opens on the message the server holds.
            QCOMPARE(e2e::Windows<MessageEditorView>().size(), made ? 1 : 0);
        } else if (operation == "move received" || operation == "delete received") {
            const std::string folder =
                One(server(), "SELECT mu.message_user_message_folder_id FROM message_users mu JOIN messages m ON"
                              " m.message_id = mu.message_user_message_id WHERE m.message_subject = 'Engine timings'"
                              " AND mu.message_user_user_id = " + demo);
            const bool inRoot = folder == std::to_string(m_root);
            QCOMPARE(inRoot, !made);
            QCOMPARE(RowBySubject(list(), QStringLiteral("Engine timings")) != nullptr, inRoot);
        } else if (operation == "save permissions") {
            const int stored = std::stoi(One(server(), "SELECT permissions FROM messages WHERE message_subject = 'Budget draft'"));
            QCOMPARE((stored & 0x40) != 0, made);
            QTreeWidgetItem* row = RowBySubject(list(), QStringLiteral("Budget draft"));
            QVERIFY(row);
            // The tick stays in the row, still to be saved, unless it was saved.
            QCOMPARE(row->child(0)->child(4)->checkState(0), Qt::Checked);
            QCOMPARE(list()->isMessageModified(row), !made);
        } else if (operation == "mark read") {
            const std::string properties =
                One(server(), "SELECT mu.message_user_properties FROM message_users mu JOIN messages m ON"
                              " m.message_id = mu.message_user_message_id WHERE m.message_subject ="
                              " 'RE: Engine timings' AND mu.message_user_user_id = " + demo);
            QCOMPARE(properties, made ? std::string("0") : std::string("1"));
            const kvis::data::Message shown =
                m_browser->getMessage(RowBySubject(list(), QStringLiteral("RE: Engine timings")));
            QCOMPARE(shown.message_user_properties() & 1, made ? 0 : 1);
        }
    }

    // A listing whose requests fail says so; it is never shown as complete.
    void failedListings_data()
    {
        QTest::addColumn<int>("majorOpcode");
        QTest::addColumn<int>("fault");
        for (int major : {45, 46, 47}) {
            QTest::addRow("%d, silent", major) << major << int(Fault::Silent);
            QTest::addRow("%d, bad tag", major) << major << int(Fault::BadTag);
        }
    }

    void failedListings()
    {
        QFETCH(int, majorOpcode);
        QFETCH(int, fault);
        Arm(server(), Fault(fault), majorOpcode);
        m_browser->viewRefresh();
        server().clearFaults();
        QCOMPARE(m_browser->failureNotice()->text(), FailureNotice::listingFailedText());
        QVERIFY(!FailureNotice::listingFailedText().startsWith(QLatin1String("Listing")));
        // The same listing with a sound server says nothing.
        m_browser->failureNotice()->clear();
        m_browser->viewRefresh();
        QVERIFY(!m_browser->failureNotice()->isShown());
        QVERIFY(RowBySubject(list(), QStringLiteral("Engine timings")));
    }

private:
    standin::StandinServer& server() { return m_client->server(); }
    MessageBrowserMainPaneTreeWidget* list() const { return m_browser->mainPane(); }

    QTranslator m_catalogue;
    QTemporaryFile m_dictionaryFile;
    QTemporaryFile m_affixFile;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<e2e::RunningClient> m_client;
    MessageBrowserView* m_browser = nullptr;
    int m_root = 0;
};

QTEST_MAIN(MessageOutcomesEndToEndTest)
#include "messageoutcomes_e2e_test.moc"
