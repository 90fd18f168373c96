// The message reader end to end: the whole client bus against the stand-in
// server on 127.0.0.1, with the program's own browser, reader and editor
// windows. The demo user answers Ada's follow-up from the reader; Ada opens
// the answer from her message browser, reads it with its whole chain and
// replies. (Writing with the pickers, attachments and their keys, and a
// recipient in Cc, are in the message editor's end to end.)
#include <memory>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "e2eclient.h"
#include "e2emessages.h"
#include "messageeditor.h"
#include "messageeditorview.h"
#include "messagereaderview.h"
#include "scopedclock.h"
#include "standinserver.h"
#include "temporarysettings.h"

class MessageReaderEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        // A second click comes seconds after the first, never as a double-click.
        QApplication::setDoubleClickInterval(0);
    }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-12-09 12:00:00");
        m_client = std::make_unique<e2e::RunningClient>();
        QVERIFY(m_client->console);
    }

    void cleanup()
    {
        e2e::CloseMessageWindows();
        m_client.reset();
        m_clock.reset();
        m_settings.reset();
    }

    void twoUsersAnswerAlongAChain()
    {
        // The demo user answers Ada's follow-up from the reader.
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port()));
        MessageReaderView* reader = e2e::OpenReceived(m_client->console, QStringLiteral("RE: Engine timings"));
        QVERIFY(reader);
        // Ada allows a reply and a reply to all, no forward (0x381).
        QVERIFY(e2e::Child<QPushButton>(reader, "replyToPushButton")->isEnabled());
        QVERIFY(e2e::Child<QPushButton>(reader, "replyToAllPushButton")->isEnabled());
        QVERIFY(!e2e::Child<QPushButton>(reader, "forwardToPushButton")->isEnabled());
        QCOMPARE(e2e::Child<QLineEdit>(reader, "senderLineEdit")->text(), QStringLiteral("Lovelace, Ada Augusta"));
        QVERIFY(e2e::Chain(reader).contains(QStringLiteral("Never mind, I found them.")));
        QVERIFY(e2e::Chain(reader).contains(QStringLiteral("Could you check the engine timings?")));
        QTest::mouseClick(e2e::Child<QPushButton>(reader, "replyToPushButton"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(e2e::Windows<MessageReaderView>().isEmpty());

        MessageEditorView* editor = e2e::OnlyEditor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("RE: RE: Engine timings [127.0.0.1]"));
        QCOMPARE(e2e::Child<QLineEdit>(editor, "toLineEdit")->text(), QStringLiteral("Lovelace, Ada Augusta"));
        const std::string answerId = std::to_string(editor->getMessage().message_id());
        auto* body = e2e::Child<MessageEditor>(editor, "messageEditor");
        body->setFocus();
        QTest::keyClicks(body, QStringLiteral("Here are the timings."));
        QTest::mouseClick(e2e::Child<QPushButton>(editor, "sendPushButton"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(e2e::Windows<MessageEditorView>().isEmpty());
        const auto sent = m_client->server().query("SELECT message_parent_relation, permissions, message_body FROM messages"
                                          " WHERE message_id = " + answerId);
        QCOMPARE(sent.front()[0], std::string("1"));
        QCOMPARE(sent.front()[1], std::string("897"));
        QVERIFY(QString::fromStdString(sent.front()[2]).contains(QStringLiteral("Here are the timings.")));
        QVERIFY(e2e::LogOff(m_client->console));

        // Ada reads it with its whole chain and replies.
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port(), QStringLiteral("ada")));
        reader = e2e::OpenReceived(m_client->console, QStringLiteral("RE: RE: Engine timings"));
        QVERIFY(reader);
        QCOMPARE(e2e::Child<QLineEdit>(reader, "senderLineEdit")->text(), QStringLiteral("User, Demo"));
        QCOMPARE(e2e::Child<QLineEdit>(reader, "replyToAllLineEdit")->text(), QStringLiteral("User, Demo"));
        for (const char* text : {"Here are the timings.", "Never mind, I found them.",
                                 "Could you check the engine timings?"})
            QVERIFY2(e2e::Chain(reader).contains(QLatin1String(text)), text);
        QTest::mouseClick(e2e::Child<QPushButton>(reader, "replyToPushButton"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = e2e::OnlyEditor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("RE: RE: RE: Engine timings [127.0.0.1]"));
        QCOMPARE(e2e::Child<QLineEdit>(editor, "toLineEdit")->text(), QStringLiteral("User, Demo"));
        QVERIFY(e2e::Child<QLineEdit>(editor, "ccLineEdit")->text().isEmpty());
        // Below her answer, the chain it answers, read from the server.
        QVERIFY(e2e::Chain(editor).contains(QStringLiteral("Here are the timings.")));
        QVERIFY(e2e::Chain(editor).contains(QStringLiteral("Could you check the engine timings?")));
        QVERIFY(e2e::LogOff(m_client->console));
    }

private:
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<e2e::RunningClient> m_client;
};

QTEST_MAIN(MessageReaderEndToEndTest)
#include "messagereader_e2e_test.moc"
