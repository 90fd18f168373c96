// The message formatting functions against the stand-in server on 127.0.0.1.
#include <memory>
#include <optional>
#include <string>

#include <QTest>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include "htmlbounds.h"
#include "messagechain.h"
#include "messagechannel.h"
#include "messagefunctions.h"
#include "messagetables.h"
#include "silentpeers.h"
#include "seed.h"
#include "selectmessagerequest3.pb.h"
#include "standinsession.h"
#include "scopedtimezone.h"
#include "temporarysettings.h"
#include "textdocument.h"

namespace {

// INT_MIN written as an expression, because 2147483648 does not fit in an int literal; used as the
// parent id of a message with no parent.
constexpr int NullId = -2147483647 - 1;
// View (bit 0) and Print (bit 6) are permission bits for the security descriptors the chains are
// filtered on.
constexpr int View = 1 << 0;
constexpr int Print = 1 << 6;

// Fills in only the id and two name parts; the middle name stays empty.
kvis::data::User Named(int id, const std::string& last, const std::string& first)
{
    kvis::data::User user;
    user.set_user_id(id);
    user.set_user_last_name(last);
    user.set_user_first_name(first);
    return user;
}

} // namespace

class MessageFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Created once for the whole test case and dropped in cleanupTestCase, so it outlives
        // every per-test server.
        m_timeouts.emplace();
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    // Each test gets a freshly seeded server; the seeded users are looked up after start, and the
    // session is logged on as the demo user.
    void init()
    {
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();
        m_adaId = standinsession::UserId(*m_server, "Lovelace");
        m_chenId = standinsession::UserId(*m_server, "Chen");
        m_haleId = standinsession::UserId(*m_server, "Hale");
        standinsession::LogOnAs(*m_server, m_demoId);
    }

    void cleanup() { m_server.reset(); }

    void replySubjects_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("reply");
        QTest::newRow("plain") << "Budget" << "RE: Budget";
        QTest::newRow("already a reply") << "RE: Budget" << "RE: RE: Budget";
        // The prefix is added even to an empty subject or one that already starts with it, as the
        // three rows show.
        QTest::newRow("empty") << "" << "RE: ";
    }

    void replySubjects()
    {
        QFETCH(QString, subject);
        QFETCH(QString, reply);
        kvis::data::Message message;
        message.set_message_subject(subject.toStdString());
        QCOMPARE(FormatMessageReplySubject(message), reply);
    }

    void userNamesAndOrder()
    {
        kvis::data::Users users;
        *users.add_user() = Named(1, "Lovelace", "Ada");
        *users.add_user() = Named(2, "Chen", "");
        // Each listed name is followed by "; ", including the last one. The user with an empty
        // first name is not in the expected output.
        QCOMPARE(FormatUserNames(users), QStringLiteral("Lovelace, Ada; "));
        // An empty list gives a null QString, not only an empty one.
        QVERIFY(FormatUserNames(kvis::data::Users()).isNull());
        QVERIFY(Named(1, "", "") < Named(2, "", ""));
        // Two users with equal ids are not less than each other, so the order is strict.
        QVERIFY(!(kvis::data::User() < kvis::data::User()));
    }

    // Cc switches the template; Bcc never shows; every header value is text.
    void headerBlocks()
    {
        // Times are formatted in UTC so the creation time does not depend on the host's time zone.
        testing_support::ScopedTimeZone zone("UTC");
        standin::MessageTables messages(m_server->store());
        const int toOnly = messages.insertMessage(m_demoId, NullId, "<b>Plan</b> %1", "<p>Body</p>");
        messages.insertMessageUser(toOnly, m_adaId, 0);
        // m_haleId goes in field 2 (Bcc), which the block must never name.
        messages.insertMessageUser(toOnly, m_haleId, 2);
        kvis::data::Message message;
        message.set_message_id(toOnly);
        message.set_message_subject("<b>Plan</b> %1");
        *message.mutable_message_sender() = Named(m_demoId, "User", "<i>Demo</i>");
        message.set_message_creation_date("2026-03-04 05:06:07");
        message.set_message_body("<p>Body</p>");
        const QString block = FormatMessageReplyContent(message);
        // Markup in the sender's names and in the subject is escaped, and %1 stays as it is, so
        // header values cannot add tags or take arguments.
        QVERIFY2(block.startsWith(QStringLiteral("<b>From</b>: User, &lt;i&gt;Demo&lt;/i&gt;<br><b>Created</b>: ")),
                 qPrintable(block));
        QVERIFY(block.contains(QStringLiteral("<b>Subject</b>: &lt;b&gt;Plan&lt;/b&gt; %1<br>")));
        QVERIFY(block.contains(QStringLiteral("<b>To</b>: Lovelace, Ada Augusta<br><p>Body</p>")));
        QVERIFY(!block.contains(QStringLiteral("Cc")));
        QVERIFY(!block.contains(QStringLiteral("Hale")));

        // Adding a Cc recipient switches to the template with a Cc line; the block is formatted
        // again from the server's rows.
        messages.insertMessageUser(toOnly, m_chenId, 1);
        QVERIFY(FormatMessageReplyContent(message).contains(
            QStringLiteral("<b>To</b>: Lovelace, Ada Augusta<br><b>Cc</b>: Chen, Wei<br><p>Body</p>")));

        // Everyone but the To and Cc recipients and the user himself.
        const kvis::data::Users others = SelectNonMessageUsers(message);
        // Only m_haleId is left: the To and Cc recipients and the demo user are all excluded.
        QCOMPARE(others.user_size(), 1);
        QCOMPARE(others.user(0).user_id(), m_haleId);
    }

    void chains()
    {
        standin::MessageTables messages(m_server->store());
        // Three generations: First and Third allow View and Print, and Second allows only View.
        // Each is addressed to the other party, so every block has a To line.
        const int first = messages.insertMessage(m_adaId, NullId, "First", "<p>one</p>", View | Print);
        messages.insertMessageUser(first, m_demoId, 0);
        const int second = messages.insertMessage(m_demoId, first, "Second", "<p>two</p>", View);
        messages.insertMessageUser(second, m_adaId, 0);
        const int third = messages.insertMessage(m_adaId, second, "Third", "<p>three</p>", View | Print);
        messages.insertMessageUser(third, m_demoId, 0);

        // own is not stored; only its parent link to Third joins it to the chain.
        kvis::data::Message own;
        own.set_message_id(third + 100);
        own.set_message_parent_id(third);
        own.set_message_subject("Own");
        own.mutable_message_security_descriptor()->set_permissions(View | Print);

        const auto all = messagechain::GetMessageChain(own, false, false, false, false);
        // Four blocks joined by three rules, newest first: Own, Third, Second, First.
        QCOMPARE(all.first.count(QStringLiteral("<hr>")), 3);
        QVERIFY(all.first.indexOf(QStringLiteral("Own")) < all.first.indexOf(QStringLiteral("Third")));
        QVERIFY(all.first.indexOf(QStringLiteral("Third")) < all.first.indexOf(QStringLiteral("First")));

        // The print filter drops "Second"; one rule joins its neighbours.
        const auto printable = messagechain::GetMessageChain(own, false, false, false, true);
        QVERIFY(!printable.first.contains(QStringLiteral("Second")));
        // The last flag drops Second, so Third's body is followed by one rule and then First's
        // header.
        QVERIFY(printable.second.contains(QStringLiteral("<p>three</p><hr><b>From</b>")));
        QCOMPARE(printable.first.count(QStringLiteral("<hr>")), 2);

        // Without its own view bit the chain starts with the nearest ancestor.
        own.mutable_message_security_descriptor()->set_permissions(0);
        const auto hidden = messagechain::GetMessageChain(own, false, false, false, false);
        QVERIFY(hidden.first.startsWith(QStringLiteral("<b>From</b>: Lovelace")));
        // With Own hidden, both strings of the pair come out the same.
        QCOMPARE(hidden.first, hidden.second);
    }

    // A charset that one body declares, or a zero byte, leaves the others alone.
    void theChainStaysUtf8()
    {
        standin::MessageTables messages(m_server->store());
        // The parent declares a Latin-1 charset in a meta tag, but its bytes are UTF-8; the check
        // below shows they are still read as UTF-8.
        const int parent = messages.insertMessage(
            m_adaId, NullId, "Caf\xc3\xa9", "<meta charset=\"iso-8859-1\"><p>na\xc3\xafve</p>", View);
        messages.insertMessageUser(parent, m_demoId, 0);
        kvis::data::Message own;
        own.set_message_parent_id(parent);
        own.set_message_subject("Gr\xc3\xbc\xc3\x9f" "e");
        // The length of 10 keeps the embedded zero byte, which a C-string constructor would cut
        // at.
        own.set_message_body(std::string("<p>a\0b</p>", 10));
        own.mutable_message_security_descriptor()->set_permissions(View);
        const QString chain = messagechain::GetMessageChain(own, false, false, false, false).first;
        QVERIFY(chain.contains(QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e")));
        QVERIFY(chain.contains(QString::fromUtf8("na\xc3\xafve")));
        QVERIFY(chain.contains(QString::fromUtf8("Caf\xc3\xa9")));
        // The output goes on past the zero byte to a closed paragraph and a rule.
        QVERIFY(chain.contains(QStringLiteral("</p><hr>")));
    }

    // Each body of a chain ends with itself: whatever a reply leaves open or
    // styles, the earlier message shows whole, outside the reply's table and
    // as it looks without the reply.
    void oneBodyCannotHideAnother_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("unclosed comment") << QStringLiteral("<p>reply</p><!-- open");
        QTest::newRow("unclosed table") << QStringLiteral("<p>reply</p><table><tr><td>cell");
        QTest::newRow("unclosed style") << QStringLiteral("<p>reply</p><style>p { color: #ffffff }");
        QTest::newRow("style sheet") << QStringLiteral("<style>p, b { color: #ffffff; font-size: 2px }</style><p>reply</p>");
        QTest::newRow("style sheet in a head")
            << QStringLiteral("<html><head><style>* { color: #ffffff }</style></head><body><p>reply</p></body></html>");
        QTest::newRow("unclosed script") << QStringLiteral("<p>reply</p><script>var x = 1;");
        QTest::newRow("script holding a comment left open") << QStringLiteral("<p>reply</p><script><!-- var x = 1;");
        QTest::newRow("unclosed title") << QStringLiteral("<p>reply</p><title>x");
        QTest::newRow("unclosed quote") << QStringLiteral("<p>reply</p><img src=\"x");
        QTest::newRow("unclosed list and styled division")
            << QStringLiteral("<div style=\"font-size:2px; color:#ffffff\"><ul><li>reply");
    }

    void oneBodyCannotHideAnother()
    {
        QFETCH(QString, reply);
        standin::MessageTables messages(m_server->store());
        const int earlier = messages.insertMessage(m_adaId, NullId, "First", "<p>Earlier words</p>", View);
        messages.insertMessageUser(earlier, m_demoId, 0);
        kvis::data::Message own;
        own.set_message_id(earlier + 100);
        own.set_message_parent_id(earlier);
        own.set_message_subject("Own");
        own.mutable_message_security_descriptor()->set_permissions(View);

        // Sets the reply body and renders the chain through HtmlBounds::apply into a TextDocument.
        // It returns a cursor on the earlier message's words, or a null cursor if they are not
        // found.
        const auto shown = [&own](const QString& body, TextDocument& document) {
            own.set_message_body(body.toStdString());
            document.setHtml(HtmlBounds::apply(messagechain::GetMessageChain(own, false, false, false, false).first));
            return document.find(QStringLiteral("Earlier words"));
        };
        TextDocument plain;
        // The baseline: a well-formed reply, against which colour, font, header format and
        // background are compared.
        const QTextCursor expected = shown(QStringLiteral("<p>reply</p>"), plain);
        QVERIFY(!expected.isNull());
        TextDocument document;
        const QTextCursor found = shown(reply, document);
        QVERIFY2(!found.isNull(), qPrintable(document.toPlainText()));
        QVERIFY(document.toPlainText().contains(QStringLiteral("Subject: First")));
        // The reply's own header still comes before the earlier message's header.
        QVERIFY(document.toPlainText().indexOf(QStringLiteral("Subject: Own"))
                < document.toPlainText().indexOf(QStringLiteral("Subject: First")));
        // The earlier words end up outside any table or list the reply left open.
        QVERIFY(found.currentTable() == nullptr);
        QVERIFY(found.currentList() == nullptr);
        QCOMPARE(found.charFormat().foreground(), expected.charFormat().foreground());
        QCOMPARE(found.charFormat().font(), expected.charFormat().font());
        const QTextCursor header = document.find(QStringLiteral("Subject"), found, QTextDocument::FindBackward);
        QCOMPARE(header.charFormat().foreground(), plain.find(QStringLiteral("Subject"), expected,
                                                              QTextDocument::FindBackward).charFormat().foreground());
        // The page background is not changed by a style sheet in the reply.
        QCOMPARE(document.rootFrame()->frameFormat().background(), plain.rootFrame()->frameFormat().background());
    }

    // A chain of large ancestors is read only as far as the pane shows it:
    // the ancestors past its bytes are neither formatted nor asked for their
    // recipients, and the chain says that it goes on.
    void aLongChainIsReadAsFarAsItIsShown()
    {
        standin::MessageTables messages(m_server->store());
        // A body of 300 KiB of one letter; eight of these are far more than the pane's byte limit.
        const std::string body = "<p>" + std::string(300 * 1024, 'w') + "</p>";
        int parent = NullId;
        // Ancestor 0 is the root, and each later one is the child of the one before, so Ancestor 7
        // is own's parent.
        for (int at = 0; at < 8; ++at) {
            parent = messages.insertMessage(m_adaId, parent, "Ancestor " + std::to_string(at), body, View);
            messages.insertMessageUser(parent, m_demoId, 0);
        }
        kvis::data::Message own;
        own.set_message_id(parent + 100);
        own.set_message_parent_id(parent);
        own.set_message_subject("Own");
        own.set_message_body("<p>own words</p>");
        own.mutable_message_security_descriptor()->set_permissions(View);
        // Cleared so only requests made while building this chain are counted.
        m_server->clearReceivedRequests();
        const auto chains = messagechain::GetMessageChain(own, false, false, false, false);

        int recipientLookUps = 0;
        for (const auto& received : m_server->receivedRequests())
            recipientLookUps += received.header.majorOpcode == 47 ? 1 : 0;
        // The own block and the four ancestors that fill the pane, two each.
        QCOMPARE(recipientLookUps, 2 * 5);
        for (const QString& chain : {chains.first, chains.second}) {
            // Allows 64 KiB over MAX_BYTES.
            QVERIFY(chain.toUtf8().size() <= HtmlBounds::MAX_BYTES + 64 * 1024);
            QVERIFY(chain.contains(QStringLiteral("Ancestor 7")));
            QVERIFY(chain.contains(QStringLiteral("Ancestor 4")));
            QVERIFY(!chain.contains(QStringLiteral("Ancestor 3")));
            // Both strings end with a rule and the italic line saying the chain goes on.
            QVERIFY(chain.endsWith(QStringLiteral("<hr><p><i>") + HtmlBounds::partialBodyLine() + QStringLiteral("</i></p>")));
        }
        QVERIFY(chains.first.startsWith(QStringLiteral("<b>From</b>")));
        QVERIFY(chains.first.contains(QStringLiteral("own words")));
        // The ancestor that reached the pane's bytes shows its beginning.
        QCOMPARE(chains.second.count(HtmlBounds::partialBodyLine()), 2);
    }

    void missingParentAndFailedSelect()
    {
        kvis::data::Message own;
        own.set_message_subject("Alone");
        own.mutable_message_security_descriptor()->set_permissions(View);
        // Only requests from this call are inspected below.
        m_server->clearReceivedRequests();
        const auto alone = messagechain::GetMessageChain(own, false, false, false, false);
        QVERIFY(alone.second.isEmpty());
        bool sentZero = false;
        for (const auto& received : m_server->receivedRequests()) {
            kvis::data::SelectMessageRequest select;
            // A later parsed select overwrites sentZero, so the check is on the last select
            // message request sent.
            if (received.header.majorOpcode == 46 && select.ParseFromString(received.payload))
                sentZero = select.has_message_chain_id() && select.message_chain_id() == 0;
        }
        // With no parent set, the request asks for chain id 0, and the second string comes back
        // empty.
        QVERIFY(sentZero);

        // With the server stopped, the own block is still formatted with parent 5 set, but its
        // recipients cannot be read.
        m_server->stop();
        own.set_message_parent_id(5);
        const auto failed = messagechain::GetMessageChain(own, false, false, false, false);
        // The recipients that could not be read are said so (here by their
        // untranslated key), never shown as none.
        QVERIFY2(failed.first.contains(QStringLiteral("<b>Subject</b>: Alone<br><b>To</b>: RecipientsNotRead<br>"
                                                      "<b>Cc</b>: RecipientsNotRead<br>")),
                 qPrintable(failed.first));
        // Nothing from the unread chain is added to the second string.
        QVERIFY(failed.second.isEmpty());
    }

private:
    std::optional<testing_support::SilentPeers> m_timeouts;
    std::unique_ptr<standin::StandinServer> m_server;
    int m_demoId = 0, m_adaId = 0, m_chenId = 0, m_haleId = 0;
};

QTEST_MAIN(MessageFunctionsTest)
#include "messagefunctions_test.moc"
