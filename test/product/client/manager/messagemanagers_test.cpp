// The managers of the message browsers, editors and readers.
#include <memory>
#include <string>

#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "deletemessagereply3.pb.h"
#include "deletemessagerequest3.pb.h"
#include "fakewindows.h"
#include "managerbus.h"
#include "openmessagerequest3.pb.h"

using managertest::FakeMessageView;
using managertest::FakeWindow;
using managertest::Journal;
using managertest::JournalLines;
using managertest::ManagerBus;

namespace {

// A length-delimited field whose bytes are missing: no record parses from it.
const std::string UNREADABLE("\x0a\x05", 2);

// Three states because an open request may leave message_user_is_recipient unset: RecipientAbsent
// builds a message with the field missing, and the data rows treat it like a sent message.
enum Recipient { RecipientAbsent, RecipientTrue, RecipientFalse };

// Serialises an open-message request that holds one message with the given id and subject. The
// recipient flag is written only for RecipientTrue or RecipientFalse.
std::string OpenMessage(int messageId, Recipient recipient,
                        const std::string& subject = "Subject")
{
    kvis::data::OpenMessageRequest request;
    kvis::data::Message* message = request.mutable_message();
    message->set_message_id(messageId);
    message->set_message_subject(subject);
    if (recipient != RecipientAbsent)
        message->set_message_user_is_recipient(recipient == RecipientTrue);
    return request.SerializeAsString();
}

// Serialises a delete request that the tests pass back as the request a reply answers, so its
// message id decides which open windows the reply concerns.
std::string DeleteMessage(int messageId)
{
    kvis::data::DeleteMessageRequest request;
    request.set_message_id(messageId);
    request.set_message_user_id(3);
    return request.SerializeAsString();
}

// The reply body whose return code the data rows vary: 1 is expected to close the deleted
// message's windows, and 0 closes none.
std::string MessageDeleted(int returnCode)
{
    kvis::data::DeleteMessageReply reply;
    reply.set_return_code(returnCode);
    return reply.SerializeAsString();
}

// Returns the ids of the live fakes of one kind in creation order, so a comparison also checks the
// order in which the windows were made.
QList<int> Ids(const QString& kind)
{
    QList<int> ids;
    for (FakeWindow* window : FakeWindow::Existing(kind))
        ids.append(window->id());
    return ids;
}

// Returns only the journal's close lines, in the order they were noted, so the order of closing
// between editors and readers can be compared.
QStringList Closed()
{
    QStringList closed;
    for (const QString& line : Journal()) {
        if (line.endsWith(QStringLiteral(" close")))
            closed.append(line);
    }
    return closed;
}

} // namespace

class MessageManagersTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh bus for each test function and each data row: a new console, an empty journal and
    // isolated settings every time.
    void init() { m_bus = std::make_unique<ManagerBus>(); }
    void cleanup() { m_bus.reset(); }

    void receivedMessageIsMarkedInEveryBrowserBeforeTheReaderOpens()
    {
        // Two message browsers, which the journal calls 1 and 2. The journal is then cleared so
        // that only the open request's lines remain.
        m_bus->request(-29, 1);
        m_bus->request(-29, 1);
        Journal().clear();

        m_bus->request(-43, 1, OpenMessage(9, RecipientTrue));

        const QStringList journal = Journal();
        // Where the reader's creation stands in the journal; each browser's mark must come before
        // this index.
        const int readerMade = static_cast<int>(journal.indexOf(QStringLiteral("messagereader 9 create")));
        QVERIFY(readerMade >= 0);
        QStringList marks = JournalLines(QStringLiteral("messagebrowser"));
        // Sorted because the order in which the two browsers are marked is not what is tested,
        // only that both are marked.
        marks.sort();
        QCOMPARE(marks, (QStringList{QStringLiteral("messagebrowser 1 marks 9"),
                                     QStringLiteral("messagebrowser 2 marks 9")}));
        for (const QString& mark : marks)
            QVERIFY(journal.indexOf(mark) < readerMade);
        QVERIFY(FakeWindow::Existing(QStringLiteral("messageeditor")).isEmpty());
        FakeWindow* reader = FakeWindow::Existing(QStringLiteral("messagereader")).front();
        // The reader must be shown, top-level (no parent) and linked to the bus, like any window a
        // manager opens.
        QVERIFY(reader->isVisible() && reader->linked() && reader->parentWidget() == nullptr);
    }

    void openMessageRequests_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("recipient");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("marked");

        // Each row gives the request major, the message's recipient state, whether the payload
        // parses, the kind expected to open (empty for none) and whether the browser marks the
        // message. Going by these rows, -41 opens an editor only for a message the user did not
        // receive, and -43 opens a reader only for a received one; an unparsable payload opens
        // nothing.
        QTest::newRow("-41, sent message") << -41 << int(RecipientAbsent) << false
                                           << QStringLiteral("messageeditor") << false;
        QTest::newRow("-41, not a recipient") << -41 << int(RecipientFalse) << false
                                              << QStringLiteral("messageeditor") << false;
        QTest::newRow("-41, received copy") << -41 << int(RecipientTrue) << false << QString()
                                            << false;
        QTest::newRow("-43, received copy") << -43 << int(RecipientTrue) << false
                                            << QStringLiteral("messagereader") << true;
        QTest::newRow("-43, sent message") << -43 << int(RecipientAbsent) << false << QString()
                                           << false;
        QTest::newRow("-43, not a recipient") << -43 << int(RecipientFalse) << false << QString()
                                              << false;
        QTest::newRow("-41, unreadable") << -41 << int(RecipientAbsent) << true << QString()
                                         << false;
        QTest::newRow("-43, unreadable") << -43 << int(RecipientTrue) << true << QString()
                                         << false;
    }

    void openMessageRequests()
    {
        QFETCH(int, major);
        QFETCH(int, recipient);
        QFETCH(bool, unreadable);
        QFETCH(QString, opened);
        QFETCH(bool, marked);

        m_bus->request(-29, 1);
        // Minor 4 here against minor 1 in the other tests, with the same windows expected, so the
        // minor does not choose the window.
        m_bus->request(major, 4,
                       unreadable ? UNREADABLE : OpenMessage(9, Recipient(recipient)));

        for (const QString& kind :
             {QStringLiteral("messageeditor"), QStringLiteral("messagereader")})
            QCOMPARE(Ids(kind), kind == opened ? QList<int>{9} : QList<int>());
        QCOMPARE(JournalLines(QStringLiteral("messagebrowser 1 marks")).size(), marked ? 1 : 0);
        // No open request, good or bad, may close the browser or add another one.
        QCOMPARE(FakeWindow::Existing(QStringLiteral("messagebrowser")).size(), 1);
    }

    void secondOpenRaisesTheWindowAndKeepsItsContent_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("recipient");
        QTest::addColumn<QString>("kind");

        QTest::newRow("editor") << -41 << int(RecipientAbsent) << QStringLiteral("messageeditor");
        QTest::newRow("reader") << -43 << int(RecipientTrue) << QStringLiteral("messagereader");
    }

    void secondOpenRaisesTheWindowAndKeepsItsContent()
    {
        QFETCH(int, major);
        QFETCH(int, recipient);
        QFETCH(QString, kind);

        // Two windows with different ids, so the test can tell that only the window whose id
        // matches is raised.
        m_bus->request(major, 1, OpenMessage(9, Recipient(recipient), "First"));
        m_bus->request(major, 1, OpenMessage(11, Recipient(recipient), "Other"));
        const QList<FakeWindow*> windows = FakeWindow::Existing(kind);
        QCOMPARE(windows.size(), 2);
        // Raise counts are taken after both opens, so only what the third request does is
        // measured.
        const int raised = windows[0]->raised();
        const int otherRaised = windows[1]->raised();

        // The same id with a new subject: the existing window must be reused rather than a third
        // one made.
        m_bus->request(major, 1, OpenMessage(9, Recipient(recipient), "Second"));

        QCOMPARE(Ids(kind), (QList<int>{9, 11}));
        auto* first = qobject_cast<FakeMessageView*>(windows[0]);
        QVERIFY(first != nullptr);
        // The subject is still the first one: a second open raises the window but does not replace
        // its message.
        QCOMPARE(first->getMessage().message_subject(), std::string("First"));
        QVERIFY(first->raised() > raised);
        QCOMPARE(windows[1]->raised(), otherRaised);
    }

    void deletedMessageClosesItsEditorsThenItsReaders_data()
    {
        QTest::addColumn<int>("messageId");
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("returnCode");
        QTest::addColumn<bool>("unreadableReply");
        QTest::addColumn<QStringList>("closed");

        // Each row changes one thing from "deleted": the return code, the major error code, a
        // reply that does not parse, or the id in the echoed request (12, which has no window).
        QTest::newRow("deleted") << 9 << 0 << 1 << false
                                 << QStringList{QStringLiteral("messageeditor 9 close"),
                                                QStringLiteral("messagereader 9 close")};
        QTest::newRow("nothing deleted") << 9 << 0 << 0 << false << QStringList();
        QTest::newRow("failed exchange") << 9 << -1 << 1 << false << QStringList();
        QTest::newRow("server error") << 9 << 30 << 1 << false << QStringList();
        QTest::newRow("unreadable reply") << 9 << 0 << 1 << true << QStringList();
        QTest::newRow("another message") << 12 << 0 << 1 << false << QStringList();
    }

    void deletedMessageClosesItsEditorsThenItsReaders()
    {
        QFETCH(int, messageId);
        QFETCH(int, majorErcode);
        QFETCH(int, returnCode);
        QFETCH(bool, unreadableReply);
        QFETCH(QStringList, closed);

        // A message the user sent to himself has an editor and a reader.
        m_bus->request(-41, 1, OpenMessage(9, RecipientAbsent));
        m_bus->request(-43, 1, OpenMessage(9, RecipientTrue));
        m_bus->request(-41, 1, OpenMessage(10, RecipientAbsent));
        m_bus->request(-43, 1, OpenMessage(10, RecipientTrue));
        // Cleared so that only the close lines caused by the reply are compared.
        Journal().clear();

        // The minor error code follows the major: 0 with a zero major and 1 otherwise, so -1 and
        // 30 both arrive with minor 1.
        m_bus->reply(15, 2, DeleteMessage(messageId), majorErcode, majorErcode == 0 ? 0 : 1,
                     unreadableReply ? UNREADABLE : MessageDeleted(returnCode));

        // Compared as an ordered list, so the editor of message 9 must close before its reader,
        // and the windows of message 10 must stay open.
        QCOMPARE(Closed(), closed);
    }

private:
    std::unique_ptr<ManagerBus> m_bus;
};

QTEST_MAIN(MessageManagersTest)
#include "messagemanagers_test.moc"
