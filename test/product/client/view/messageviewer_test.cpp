// The chain viewer: which messages a chain pane may show, and the pane
// filled from the stand-in server on 127.0.0.1.
#include <algorithm>
#include <memory>

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "bodytry.h"
#include "bodytryroad.h"
#include "messagechannel.h"
#include "messagetables.h"
#include "messageviewer.h"
#include "scopedoverride.h"
#include "silentpeers.h"
#include "seed.h"
#include "standinsession.h"
#include "textreader.h"

namespace {

// The minimum int, written as -2147483647 - 1 because the literal 2147483648 does not fit in an
// int and negating it would not give an int. It is passed as the parent id of the message that
// starts the chain.
constexpr int NullId = -2147483647 - 1;

// A window that places the pane in its own widget tree, as the message
// windows do.
class Viewer : public QWidget, public MessageViewer
{
public:
    // The constructor makes the pane a child of this widget, so the pane lives in this window's
    // widget tree rather than standing alone.
    Viewer() { m_messageChainTextReader->setParent(this); }
    // Exposes the pane so the tests can read what it shows as plain text and find its child
    // widgets.
    TextReader* pane() const { return m_messageChainTextReader; }
};

// Keeps every try running: the test looks at the pane meanwhile.
class HeldTryRoad : public BodyTryRoad
{
public:
    // Returns a fresh try and never calls the Done callback, so each body try stays pending while
    // the test inspects the pane.
    std::unique_ptr<BodyTry> start(const Request&, const Done&) const override
    {
        return std::make_unique<BodyTry>();
    }
};

// Leaves the pane where the viewer put it, with no widget parent, unlike Viewer.
class Unplaced : public MessageViewer
{
public:
    // Returns a guarded pointer that Qt clears when the pane is destroyed, so a caller can see
    // whether the pane outlived this viewer.
    QPointer<TextReader> pane() const { return m_messageChainTextReader; }
};

} // namespace

class MessageViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void displayRule_data()
    {
        QTest::addColumn<int>("permissions");
        // In the data rows, 0x7F8 sets every bit from 0x8 to 0x400 but leaves 0x1 clear, and that
        // row is the one named not viewable.
        QTest::addColumn<int>("filters"); // copy 1, text 2, pdf 4, print 8
        QTest::addColumn<bool>("shown");
        QTest::newRow("not viewable") << 0x7F8 << 0 << false;
        QTest::newRow("viewable, no filter") << 0x1 << 0 << true;
        QTest::newRow("copy filter without the copy bit") << 0x1 << 1 << false;
        QTest::newRow("copy filter with the copy bit") << 0x9 << 1 << true;
        QTest::newRow("text filter") << 0x11 << 2 << true;
        QTest::newRow("pdf filter without the pdf bit") << 0x11 << 4 << false;
        QTest::newRow("print filter") << 0x41 << 8 << true;
        QTest::newRow("print filter without the print bit") << 0x39 << 8 << false;
        QTest::newRow("every filter, every bit") << 0x79 << 15 << true;
    }

    // Each row runs once, with its permissions on a message's security descriptor, and compares
    // canDisplayMessage with the expected result.
    void displayRule()
    {
        QFETCH(int, permissions);
        QFETCH(int, filters);
        QFETCH(bool, shown);
        kvis::data::Message message;
        message.mutable_message_security_descriptor()->set_permissions(permissions);
        // Each filter bit becomes one bool argument: a nonzero masked value converts to true. For
        // example, filters 15 passes true four times.
        QCOMPARE(MessageViewer::canDisplayMessage(message, filters & 1, filters & 2, filters & 4, filters & 8),
                 shown);
        // Checked on every row, independent of its data: a default message with all filters off is
        // never displayable.
        QVERIFY(!MessageViewer::canDisplayMessage(kvis::data::Message(), false, false, false, false));
    }

    void thePaneShowsTheWholeChain()
    {
        const testing_support::SilentPeers timeouts;
        standin::StandinServer server;
        const int demoId = standin::seed::Demo(server);
        server.start();
        standinsession::LogOnAs(server, demoId);
        standin::MessageTables messages(server.store());
        // The earlier message is stored on the server with no parent. The message shown below
        // names it as its parent, so the viewer must fetch it to build the chain.
        const int parent = messages.insertMessage(demoId, NullId, "Earlier", "<p>first words</p>", 1);

        Viewer viewer;
        kvis::data::Message message;
        message.set_message_parent_id(parent);
        message.set_message_subject("Later");
        message.mutable_message_security_descriptor()->set_permissions(1);
        // All filters are off and the permissions are 1, the viewable case from displayRule's
        // rows.
        viewer.displayMessageChain(message, false, false, false, false);
        const QString text = viewer.pane()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Subject: Later")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("first words")));
        // "Later" appears above "Earlier": the pane lists the chain with the shown message first
        // and its parent after it.
        QVERIFY(text.indexOf(QStringLiteral("Later")) < text.indexOf(QStringLiteral("Earlier")));
    }

    // While the chain's bodies are tried the pane keeps the message's
    // header in sight, above its word that the text is being read; the
    // header is text, whatever its subject holds.
    void theHeaderStaysWhileTheBodyIsTried()
    {
        const testing_support::SilentPeers timeouts;
        standin::StandinServer server;
        const int demoId = standin::seed::Demo(server);
        server.start();
        standinsession::LogOnAs(server, demoId);
        const HeldTryRoad held;
        testing_support::ScopedOverride<BodyTryRoad> tries(held);

        Viewer viewer;
        kvis::data::Message message;
        // The header check below compares this subject literally, so its markup and entities must
        // come through as text and must not be rendered.
        message.set_message_subject("Figures <b>&amp;</b> \"totals\"");
        // Left open, as another mail program may write it: tried first.
        message.set_message_body("<p>Quarterly <b>figures");
        message.mutable_message_security_descriptor()->set_permissions(1);
        viewer.displayMessageChain(message, false, false, false, false);
        // HeldTryRoad never finishes the try, so the body is still being tried when the pane is
        // read.
        QVERIFY(viewer.pane()->receivedBodyBeingTried());
        const QStringList lines = viewer.pane()->toPlainText().split(QLatin1Char('\n'));
        // The lines are joined with '|' only so that a failure prints them on one line.
        QVERIFY2(lines.size() >= 5, qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY(lines.front().startsWith(QStringLiteral("From: ")));
        QVERIFY(lines.contains(QStringLiteral("Subject: Figures <b>&amp;</b> \"totals\"")));
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                            [](const QString& line) { return line.startsWith(QStringLiteral("To:")); }));
        // What it says meanwhile stands over the pane, not in its document.
        QVERIFY(!lines.contains(AbstractTextReader::bodyBeingReadText()));
        // The notice is a label that is a child of the pane, looked up by its object name.
        const auto* notice = viewer.pane()->findChild<QLabel*>(QStringLiteral("bodyBeingReadNotice"));
        QVERIFY(notice != nullptr && !notice->isHidden());
        QCOMPARE(notice->text(), AbstractTextReader::bodyBeingReadText());
        // While the try is held, none of the body's text has reached the document.
        QVERIFY(!viewer.pane()->toPlainText().contains(QStringLiteral("Quarterly")));
    }

    void aPaneNoWindowTookGoesWithTheViewer()
    {
        QPointer<TextReader> pane;
        {
            Unplaced viewer;
            pane = viewer.pane();
            QVERIFY(pane);
        }
        // The viewer has gone out of scope, and the pane with no widget parent went with it: the
        // guarded pointer is now null.
        QVERIFY(!pane);
    }
};

// Generates main(), which creates the application object and runs every private slot in
// declaration order.
QTEST_MAIN(MessageViewerTest)
#include "messageviewer_test.moc"
