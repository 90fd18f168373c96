// One document, one revision, a held key with its document, the holder's
// property change, and web links: each for the user it belongs to only.
#include <string>

#include <gtest/gtest.h>

#include "deletedocumentwebpagereply3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagereply3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentwebpagereply3.pb.h"
#include "updatedocumentwebpagerequest3.pb.h"

#include "documentrevisions.h"
#include "hashing.h"
#include "heldkeys.h"
#include "recordtables.h"
#include "sqlstate.h"

#include "standinfixture.h"

namespace {

// Fixture with two users. Alice owns "Notes" with one earlier revision, and Bob owns "Secret", to
// which Alice holds a key. Every request is sent under Alice's session.
class StandinDocumentSelectTest : public StandinFixture
{
protected:
    // m_tables works on the server's own store, so SetUp can insert rows directly instead of
    // through the wire protocol.
    StandinDocumentSelectTest() : m_tables(m_server.store()) {}

    void SetUp() override
    {
        standin::UserAccount bob;
        bob.name = bob.password = "bob";
        bob.firstName = "Bob";
        // Bob never logs on here. He exists only as the owner of the second document and of the
        // key's owner side.
        m_bobId = m_server.addUser(bob);
        // Each home folder has the null parent id, and each user's document goes into that user's
        // folder.
        const int home = m_tables.insertFolder(m_aliceId, standin::UserAccount::NullId, "Alice");
        const int bobHome = m_tables.insertFolder(m_bobId, standin::UserAccount::NullId, "Bob");
        m_notes = m_tables.insertDocument(m_aliceId, home, "Notes", "", "<p>now</p>");
        // The revision body differs from the current body, so a reply shows which of the two a
        // select returned.
        standin::operations::InsertDocumentRevision(m_server.store(), m_notes, "<p>then</p>", "2026-01-05 09:00:00",
                                                    "2026-02-01 00:00:00");
        m_bobDocument = m_tables.insertDocument(m_bobId, bobHome, "Secret", "", "<p>bob's</p>");
        standin::KeyTerms terms;
        terms.holderId = m_aliceId;
        terms.ownerId = m_bobId;
        // The key starts with properties 1, so the update test can see its change to 0 in the
        // stored row.
        terms.properties = 1;
        standin::HeldKeys(m_server.store()).insertDocumentKey(m_bobDocument, terms);
        // The log-on comes after all rows exist. Its session id and key are what send uses.
        m_logon = logOn("alice", "secret");
        ASSERT_FALSE(m_logon.key.empty());
    }

    // Seals the request under the session key, exchanges one frame, expects major error code 0,
    // then opens and parses the reply. A failed EXPECT does not stop the test, so the returned
    // reply may be empty.
    template <class Reply>
    Reply send(int majorOpcode, int minorOpcode, const google::protobuf::MessageLite& request)
    {
        const auto frame = exchange(wireclient::Request(majorOpcode, minorOpcode, m_logon.sessionId,
                                                        request.SerializeAsString(), m_logon.key));
        EXPECT_EQ(frame.majorErcode(), 0);
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, m_logon.key)));
        return reply;
    }

    standin::RecordTables m_tables;
    Logon m_logon;
    int m_bobId = 0, m_notes = 0, m_bobDocument = 0;
};

// Bob's document gives Alice no rows in either mode. A revision is matched only at its first
// timestamp, not one second after it.
TEST_F(StandinDocumentSelectTest, OneDocumentAndOneRevisionOfTheUsersOwnOnly)
{
    const struct
    {
        int minor;
        int document;
        std::string from;
        std::string body; // "" for none
    } cases[] = {
        {-35, m_notes, "", "<p>now</p>"},
        {-35, m_bobDocument, "", ""},
        {-4, m_notes, "2026-01-05 09:00:00", "<p>then</p>"},
        {-4, m_notes, "2026-01-05 09:00:01", ""},
        {-4, m_bobDocument, "2026-01-05 09:00:00", ""},
    };
    for (const auto& each : cases) {
        kvis::data::SelectDocumentRequest select;
        select.set_document_id(each.document);
        // Only revision cases set a period, and from and to are the same instant.
        if (!each.from.empty()) {
            select.mutable_sys_period()->set_from(each.from);
            select.mutable_sys_period()->set_to(each.from);
        }
        const auto reply = send<kvis::data::SelectDocumentReply>(37, each.minor, select);
        // sqlc is 0 even when no rows come back: another user's document is filtered out, not
        // reported as an error.
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
        if (each.body.empty()) {
            EXPECT_EQ(reply.document_size(), 0) << each.minor << " " << each.from;
        } else {
            ASSERT_EQ(reply.document_size(), 1) << each.minor << " " << each.from;
            EXPECT_EQ(reply.document(0).document_body(), each.body);
        }
    }
}

TEST_F(StandinDocumentSelectTest, TheHolderGetsTheKeyWithItsDocumentAndChangesOnlyItsProperties)
{
    kvis::data::SelectDocumentKeyRequest select;
    select.set_document_key_document_id(m_bobDocument);
    // The user id is Alice's, the holder's, yet the reply carries Bob's document.
    select.set_document_key_user_id(m_aliceId);
    const auto reply = send<kvis::data::SelectDocumentKeyReply>(36, -35, select);
    ASSERT_EQ(reply.document_key_size(), 1);
    EXPECT_EQ(reply.document_key(0).document_key_document().document_body(), "<p>bob's</p>");
    EXPECT_EQ(reply.document_key(0).document_key_document().document_user_id(), m_bobId);

    kvis::data::UpdateDocumentKeyRequest update;
    *update.mutable_document_key() = reply.document_key(0);
    update.mutable_document_key()->set_document_key_properties(0);
    // Both properties and permissions are changed, but the stored permissions read back as 65, not
    // the 65535 sent.
    update.mutable_document_key()->mutable_document_key_security_descriptor()->set_permissions(65535);
    EXPECT_EQ(send<kvis::data::UpdateDocumentKeyReply>(52, -33, update).return_code(), 1);
    // The direct query on the store finds a single row, so the update neither inserted a row nor
    // lost one.
    const auto rows = m_server.store().query("SELECT document_key_properties, permissions FROM document_keys");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "0");
    EXPECT_EQ(rows[0][1], "65");
    // The same update sent with minor 1 instead of -33 reports return code 0.
    EXPECT_EQ(send<kvis::data::UpdateDocumentKeyReply>(52, 1, update).return_code(), 0);
}

TEST_F(StandinDocumentSelectTest, WebLinksAreTheOwnersAndFoundByTheHashOfTheirStoredText)
{
    const std::string stored = "HTTPS://Example.com/Caps";
    kvis::data::InsertDocumentWebpageRequest insert;
    auto* webpage = insert.mutable_document_webpage();
    webpage->set_document_webpage_document_id(m_notes);
    webpage->set_document_webpage_url(stored);
    webpage->set_document_webpage_url_hash(HashUrl(stored));
    webpage->set_document_webpage_description("caps");
    EXPECT_EQ(send<kvis::data::UpdateDocumentWebpageReply>(23, 1, insert).return_code(), 1);
    // A second identical insert fails with SQLSTATE 23505, the standard code for a unique
    // violation.
    EXPECT_EQ(send<kvis::data::UpdateDocumentWebpageReply>(23, 1, insert).sql_diag_rec().sqlc(),
              standin::sqlstate::Pack("23505"));
    webpage->set_document_webpage_document_id(m_bobDocument);
    // Alice may not add a link to Bob's document, so the return code is 0.
    EXPECT_EQ(send<kvis::data::UpdateDocumentWebpageReply>(23, 1, insert).return_code(), 0);

    kvis::data::UpdateDocumentWebpageRequest update;
    update.mutable_document_webpage()->set_document_webpage_document_id(m_notes);
    update.mutable_document_webpage()->set_document_webpage_url_hash(HashUrl(stored));
    update.mutable_document_webpage()->set_document_webpage_description("renamed");
    // The update finds the link by document id and URL hash.
    EXPECT_EQ(send<kvis::data::UpdateDocumentWebpageReply>(54, 1, update).return_code(), 1);
    update.mutable_document_webpage()->set_document_webpage_url_hash(HashUrl("https://example.com/caps"));
    EXPECT_EQ(send<kvis::data::UpdateDocumentWebpageReply>(54, 1, update).return_code(), 0);

    kvis::data::SelectDocumentWebpageRequest select;
    select.set_document_webpage_document_id(m_notes);
    const auto links = send<kvis::data::SelectDocumentWebpageReply>(38, 1, select);
    ASSERT_EQ(links.document_webpage_size(), 1);
    // The URL comes back as stored, case kept, together with the new description.
    EXPECT_EQ(links.document_webpage(0).document_webpage_url(), stored);
    EXPECT_EQ(links.document_webpage(0).document_webpage_description(), "renamed");

    kvis::data::DeleteDocumentWebpageRequest remove;
    remove.set_document_webpage_document_id(m_notes);
    remove.set_document_webpage_user_id(m_aliceId);
    remove.set_document_webpage_url_hash(HashUrl(stored));
    EXPECT_EQ(send<kvis::data::DeleteDocumentWebpageReply>(8, 1, remove).return_code(), 1);
    // The second delete finds nothing left and returns 0.
    EXPECT_EQ(send<kvis::data::DeleteDocumentWebpageReply>(8, 1, remove).return_code(), 0);
}

} // namespace
