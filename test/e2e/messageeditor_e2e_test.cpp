// The message editor and reader end to end: the whole client bus against the
// stand-in server on 127.0.0.1, driven through the program's own windows as
// new users drive them. The demo user creates a message in the message
// browser, types its text in the editor that opens, picks ada as To and chen
// as Cc recipient and one of his documents as attachment in the pickers (a
// double click opens it in the document editor), lets the key check run the
// create-key wizard for both (offered already chosen, with a passcode), and
// sends. Ada opens it from her message browser, reads it, opens the
// attachment through the key she was given, typing its passcode, and
// replies; Chen, who may not copy it, finds no road to the clipboard and
// answers to all.
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QWizard>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consolewindowfactory.h"
#include "createdocumentkeywizard.h"
#include "createmessagedialog.h"
#include "cryptographer.h"
#include "dbid.h"
#include "documenteditorview.h"
#include "e2eclient.h"
#include "e2emessages.h"
#include "e2epasscodes.h"
#include "e2econsole.h"
#include "messagebrowserview.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "messageeditor.h"
#include "messageeditorview.h"
#include "messagereaderview.h"
#include "modaldriver.h"
#include "passcodedialog.h"
#include "registry.h"
#include "scopedclock.h"
#include "seed.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectpasscodewizardpage.h"
#include "selectdocumentsdialog.h"
#include "selectdocumentswidget.h"
#include "selectusersdialog.h"
#include "selectuserswidget.h"
#include "standinserver.h"
#include "temporarysettings.h"

using testing_support::ModalDriver;

namespace {

// Same depth-first flattening as in the key wizard test; the positions used below index into it
// and count only widgets.
QList<QWidget*> WidgetsOf(QLayout* layout)
{
    QList<QWidget*> widgets;
    for (int index = 0; index < layout->count(); ++index) {
        if (QWidget* item = layout->itemAt(index)->widget())
            widgets << item;
        else if (QLayout* sub = layout->itemAt(index)->layout())
            widgets << WidgetsOf(sub);
    }
    return widgets;
}

// A left press and release at the button's center, so clicked is emitted as for a mouse user.
void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// In the user picker: the home groups' members, then `name` added, then Ok.
void PickUser(SelectUsersDialog* dialog, const QString& name)
{
    // Positions in the flattened users widget: 2 is the groups list, 4 Include All, 6 the offered
    // users and 7 Add.
    const QList<QWidget*> w = WidgetsOf(dialog->findChild<SelectUsersWidget*>()->getLayout());
    qobject_cast<QListWidget*>(w.at(2))->selectAll();
    Click(qobject_cast<QPushButton*>(w.at(4))); // Include All
    e2e::Click(qobject_cast<QListWidget*>(w.at(6)), name);
    Click(qobject_cast<QPushButton*>(w.at(7))); // Add
    // Ok accepts the dialog, which returns control to the code that opened it.
    Click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
}

} // namespace

// One test function drives three logons in sequence over a single RunningClient. init and cleanup
// give each test function fresh settings, a clock and a client, torn down in reverse order.
class MessageEditorEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    // The catalogue is a member so that it outlives its installation for the whole run.
    void initTestCase() { QVERIFY(e2e::PrepareProcess(m_catalogue)); }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // The scoped clock is created before the client, so everything the client does runs under
        // it; it is reset after the client.
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-12-09 12:00:00");
        m_client = std::make_unique<e2e::RunningClient>();
        QVERIFY(m_client->console);
    }

    void cleanup()
    {
        // Message windows and document editors go before the client they talk through.
        e2e::CloseMessageWindows();
        for (DocumentEditorView* document : e2e::Windows<DocumentEditorView>())
            delete document;
        m_client.reset();
        m_clock.reset();
        m_settings.reset();
    }

    void writeToAdaAndChenWhoReadAndAnswer()
    {
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port()));
        // The request emitted on the console is expected to open exactly one message browser,
        // checked next.
        emit m_client->console->deliverRequest(-29, 1, std::string());
        QCOMPARE(e2e::Windows<MessageBrowserView>().size(), 1);
        MessageBrowserView* browser = e2e::Windows<MessageBrowserView>().first();
        QTreeWidget* folders = browser->sidePane();
        // Clicks the center of the root item's rectangle, so the side pane selection changes as a
        // user's click would change it.
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, Qt::NoModifier,
                          folders->visualItemRect(browser->sidePane()->rootItem()).center());

        // One driver serves the whole test, and its unexpected() and pending() are checked after
        // each group of dialogs.
        ModalDriver driver;
        driver.answer<CreateMessageDialog>([](CreateMessageDialog* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("messageSubjectLineEdit")),
                             QStringLiteral("The annual report"));
            Click(dialog->findChild<QPushButton*>(QStringLiteral("okPushButton")));
        });
        browser->findChild<QAction*>(QStringLiteral("newMessageAction"))->trigger();
        QCOMPARE(e2e::Windows<MessageEditorView>().size(), 1);
        // A QPointer, because sending may delete the editor; isNull is checked after the send.
        QPointer<MessageEditorView> editor = e2e::Windows<MessageEditorView>().first();
        // The id is kept as text for the server queries made after the editor is gone.
        const std::string messageId = std::to_string(editor->getMessage().message_id());
        auto* send = editor->findChild<QPushButton*>(QStringLiteral("sendPushButton"));
        // Send stays disabled until recipients are set; it is enabled after the To and Cc pickers
        // below.
        QVERIFY(!send->isEnabled());

        auto* body = editor->findChild<MessageEditor*>(QStringLiteral("messageEditor"));
        // Focus first, so the typed characters reach the editor.
        body->setFocus();
        QTest::keyClicks(body, QStringLiteral("Please read the attached report."));

        driver.answer<SelectUsersDialog>(
            [](SelectUsersDialog* dialog) { PickUser(dialog, QStringLiteral("Lovelace, Ada Augusta")); });
        Click(editor->findChild<QPushButton*>(QStringLiteral("toPushButton")));
        driver.answer<SelectUsersDialog>([](SelectUsersDialog* dialog) {
            // Ada is To already: the Cc picker does not offer her.
            const QList<QWidget*> w = WidgetsOf(dialog->findChild<SelectUsersWidget*>()->getLayout());
            // The picker offers the group members minus the To recipient, and qFatal ends the run
            // if she is listed. PickUser then repeats the group selection and Include All before
            // adding the Cc user.
            qobject_cast<QListWidget*>(w.at(2))->selectAll();
            Click(qobject_cast<QPushButton*>(w.at(4)));
            if (!qobject_cast<QListWidget*>(w.at(6))->findItems(QStringLiteral("Lovelace, Ada Augusta"),
                                                                 Qt::MatchExactly).isEmpty())
                qFatal("a To recipient offered for Cc");
            PickUser(dialog, QStringLiteral("Chen, Wei"));
        });
        Click(editor->findChild<QPushButton*>(QStringLiteral("ccPushButton")));
        QVERIFY(driver.unexpected().isEmpty());
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("toLineEdit"))->text(),
                 QStringLiteral("Lovelace, Ada Augusta"));
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("ccLineEdit"))->text(), QStringLiteral("Chen, Wei"));
        QVERIFY(send->isEnabled());

        // The annual report, from the Reports folder.
        driver.answer<SelectDocumentsDialog>([](SelectDocumentsDialog* dialog) {
            // Positions in the flattened documents widget: 3 is the folder list, 4 Include, 8 the
            // offered documents and 9 Add.
            const QList<QWidget*> w = WidgetsOf(dialog->findChild<SelectDocumentsWidget*>()->getLayout());
            e2e::Click(qobject_cast<QListWidget*>(w.at(3)), QStringLiteral("Reports"));
            Click(qobject_cast<QPushButton*>(w.at(4))); // Include
            e2e::Click(qobject_cast<QListWidget*>(w.at(8)), QStringLiteral("Annual report"));
            Click(qobject_cast<QPushButton*>(w.at(9))); // Add
            Click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        });
        Click(editor->findChild<QToolButton*>(QStringLiteral("addDocumentToolButton")));
        QVERIFY(driver.unexpected().isEmpty());
        auto* attachments = editor->findChild<QListWidget*>(QStringLiteral("documentsListWidget"));
        QCOMPARE(attachments->count(), 1);
        QCOMPARE(attachments->item(0)->text(), QStringLiteral("Annual report"));
        // A double click opens it in the document editor.
        e2e::DoubleClick(attachments, QStringLiteral("Annual report"));
        QCOMPARE(e2e::Windows<DocumentEditorView>().size(), 1);
        QVERIFY(e2e::Windows<DocumentEditorView>().first()->windowTitle().startsWith(QStringLiteral("Annual report")));
        // Deleted here so that later checks expecting exactly one document editor see only the one
        // opened through the key.
        delete e2e::Windows<DocumentEditorView>().first();

        // Neither holds a key to it: the wizard comes with both already chosen.
        QStringList offered;
        // The key check asks first whether to create keys, naming the document in the informative
        // text; any other document ends the run.
        driver.answer<QMessageBox>([](QMessageBox* box) {
            if (box->informativeText() != QLatin1String("Annual report"))
                qFatal("asked about %s", qPrintable(box->informativeText()));
            Click(box->button(QMessageBox::Yes));
        });
        // Walks the create-key wizard: Next up to the passcode page, the passcode, Next up to the
        // user page, where the preselected users are recorded, then Next until Finish shows. Each
        // loop also stops when Next is disabled, so a page that never completes cannot spin
        // forever.
        driver.answer<QWizard>([&offered](QWizard* wizard) {
            auto* keys = qobject_cast<CreateDocumentKeyWizard*>(wizard);
            if (!keys)
                qFatal("not the create-key wizard");
            QAbstractButton* next = wizard->button(QWizard::NextButton);
            // Every page at its defaults but the passcode, 12.
            while (wizard->currentPage() != keys->getSelectPasscodeWizardPage() && next->isEnabled())
                Click(next);
            e2e::EnterPasscode(wizard->currentPage(), {0, 1, 9, 0, 1, 9});
            if (!wizard->field(QStringLiteral("passcodeIsValid")).toBool())
                qFatal("the passcode was not confirmed");
            while (wizard->currentPage() != keys->getSelectDocumentKeyUserWizardPage() && next->isEnabled())
                Click(next);
            const QList<QWidget*> w =
                WidgetsOf(keys->getSelectDocumentKeyUserWizardPage()->selectUsersWidget->getLayout());
            // Position 10 of the users widget is the selected list, as in the other test's Picker.
            auto* chosen = qobject_cast<QListWidget*>(w.at(10));
            for (int row = 0; row < chosen->count(); ++row)
                offered << chosen->item(row)->text();
            while (!wizard->button(QWizard::FinishButton)->isVisible() && next->isEnabled())
                Click(next);
            Click(wizard->button(QWizard::FinishButton));
        });
        editor->findChild<QAction*>(QStringLiteral("verifyDocumentKeysAction"))->trigger();
        // Zero pending means the box and the wizard were both answered.
        QCOMPARE(driver.pending(), 0);
        QVERIFY(driver.unexpected().isEmpty());
        // Sorted, so the check ignores the order in which the page listed them.
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("Chen, Wei"), QStringLiteral("Lovelace, Ada Augusta")}));
        // Both recipients now have a key row with a non-empty password on the server.
        QCOMPARE(m_client->server()
                     .query("SELECT u.user_last_name FROM document_keys k JOIN documents d ON d.document_id ="
                             " k.document_key_document_id JOIN users u ON u.user_id = k.document_key_user_id"
                             " WHERE d.document_name = 'Annual report' AND length(k.password) > 0"
                             " ORDER BY u.user_last_name"),
                 (standin::Store::Rows{{"Chen"}, {"Lovelace"}}));

        // Send saves the text and closes; every key is there, so closing asks nothing.
        Click(send);
        // Flushing DeferredDelete removes the editor if sending queued its deletion; the next
        // checks accept either a deleted or a hidden editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(driver.unexpected().isEmpty());
        QVERIFY(editor.isNull() || !editor->isVisible());
        QVERIFY(QString::fromStdString(
                    m_client->server().query("SELECT message_body FROM messages WHERE message_id = " + messageId).front().front())
                    .contains(QStringLiteral("Please read the attached report.")));
        // Field 0 is the To recipient and field 1 the Cc recipient.
        QCOMPARE(m_client->server().query("SELECT u.user_last_name, mu.message_user_field FROM message_users mu JOIN users u"
                                 " ON u.user_id = mu.message_user_user_id WHERE mu.message_user_message_id = "
                                 + messageId + " ORDER BY mu.message_user_field"),
                 (standin::Store::Rows{{"Lovelace", "0"}, {"Chen", "1"}}));
        QCOMPARE(m_client->server().query("SELECT d.document_name FROM message_documents md JOIN documents d ON"
                                 " d.document_id = md.message_document_document_id"
                                 " WHERE md.message_document_message_id = " + messageId),
                 (standin::Store::Rows{{"Annual report"}}));
        // Read before logging off, to match the document the next user opens through her key.
        const std::string reportId =
            m_client->server().query("SELECT document_id FROM documents WHERE document_name = 'Annual report'").front().front();
        // Passing the driver lets LogOff answer any dialog that opens while logging off.
        QVERIFY(e2e::LogOff(m_client->console, &driver));

        // Ada reads it from her message browser, opens the attachment through
        // the key she was given, and replies to the demo user.
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port(), QStringLiteral("ada"), &driver));
        // OpenReceived yields null when no received message has that subject, which the QVERIFY
        // catches.
        MessageReaderView* reader = e2e::OpenReceived(m_client->console, QStringLiteral("The annual report"));
        QVERIFY(reader);
        QCOMPARE(e2e::Child<QLineEdit>(reader, "senderLineEdit")->text(), QStringLiteral("User, Demo"));
        // Reply to all lists the sender and the other recipient but not the reader.
        QCOMPARE(e2e::Child<QLineEdit>(reader, "replyToAllLineEdit")->text(), QStringLiteral("User, Demo; Chen, Wei"));
        QVERIFY(e2e::Chain(reader).contains(QStringLiteral("Please read the attached report.")));
        // Reply and reply to all as the dialog offered them, no forward.
        QVERIFY(e2e::Child<QPushButton>(reader, "replyToPushButton")->isEnabled());
        QVERIFY(e2e::Child<QPushButton>(reader, "replyToAllPushButton")->isEnabled());
        QVERIFY(!e2e::Child<QPushButton>(reader, "forwardToPushButton")->isEnabled());
        auto* attached = e2e::Child<QListWidget>(reader, "documentsListWidget");
        QCOMPARE(e2e::Texts(attached), QStringList{QStringLiteral("Annual report")});
        // Her key has a passcode: the opening asks it on its keypad.
        driver.answer<PasscodeDialog>([](PasscodeDialog* keypad) { e2e::TypePasscode(keypad, QStringLiteral("12")); });
        e2e::DoubleClick(attached, QStringLiteral("Annual report"));
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join(QLatin1Char('\n'))));
        QCOMPARE(e2e::Windows<DocumentEditorView>().size(), 1);
        DocumentEditorView* opened = e2e::Windows<DocumentEditorView>().first();
        // The editor shows the same document the demo user attached.
        QCOMPARE(opened->getDocument()->document_id(), std::stoi(reportId));
        delete opened;

        // Replying closes the reader; the flush removes it before the window count is checked.
        Click(e2e::Child<QPushButton>(reader, "replyToPushButton"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(e2e::Windows<MessageReaderView>().isEmpty());
        MessageEditorView* answer = e2e::OnlyEditor();
        QVERIFY(answer);
        // The reply title is the original subject with an RE: prefix and the server host in
        // brackets.
        QCOMPARE(answer->windowTitle(), QStringLiteral("RE: The annual report [127.0.0.1]"));
        QCOMPARE(e2e::Child<QLineEdit>(answer, "toLineEdit")->text(), QStringLiteral("User, Demo"));
        QVERIFY(e2e::Child<QLineEdit>(answer, "ccLineEdit")->text().isEmpty());
        // Below her answer, the message it answers, read from the server.
        QVERIFY(e2e::Chain(answer).contains(QStringLiteral("Please read the attached report.")));
        // The reply records the original message as its parent, with relation 1.
        QCOMPARE(m_client->server().query("SELECT message_parent_id, message_parent_relation FROM messages"
                                          " WHERE message_id = " + std::to_string(answer->getMessage().message_id())),
                 (standin::Store::Rows{{messageId, "1"}}));
        QVERIFY(e2e::LogOff(m_client->console, &driver));

        // Chen reads his copy, finds no road to the clipboard, and answers to
        // all: the demo user and Ada, never himself.
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port(), QStringLiteral("chen"), &driver));
        reader = e2e::OpenReceived(m_client->console, QStringLiteral("The annual report"));
        QVERIFY(reader);
        QCOMPARE(e2e::Child<QLineEdit>(reader, "replyToAllLineEdit")->text(),
                 QStringLiteral("User, Demo; Lovelace, Ada Augusta"));
        // NoRoadCopies reports through QtTest instead of returning a result, so currentTestFailed
        // stops the test before it drives a broken reader.
        e2e::NoRoadCopies(reader, QStringLiteral("Please read the attached report."));
        if (QTest::currentTestFailed())
            return;
        Click(e2e::Child<QPushButton>(reader, "replyToAllPushButton"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        answer = e2e::OnlyEditor();
        QVERIFY(answer);
        QCOMPARE(e2e::Child<QLineEdit>(answer, "toLineEdit")->text(), QStringLiteral("User, Demo"));
        QCOMPARE(e2e::Child<QLineEdit>(answer, "ccLineEdit")->text(), QStringLiteral("Lovelace, Ada Augusta"));
        // Ordering by rowid gives the insertion order: the To row first, then the Cc row.
        QCOMPARE(m_client->server().query(
                     "SELECT u.user_last_name, mu.message_user_field FROM message_users mu JOIN users u ON u.user_id ="
                     " mu.message_user_user_id WHERE mu.message_user_message_id = "
                     + std::to_string(answer->getMessage().message_id()) + " ORDER BY mu.rowid"),
                 (standin::Store::Rows{{"User", "0"}, {"Lovelace", "1"}}));
        QVERIFY(driver.unexpected().isEmpty());
    }

private:
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    // Each member is created in init and reset in cleanup, so every test function gets its own.
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<e2e::RunningClient> m_client;
};

QTEST_MAIN(MessageEditorEndToEndTest)
#include "messageeditor_e2e_test.moc"
