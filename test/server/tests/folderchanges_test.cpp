// Changes to folders and documents: inserts, updates of the fields present
// with the replaced revision kept, deletes, and the refusals a real server
// gives (duplicates, another user's records, a folder moved below itself, a
// non-empty folder).
#include <string>

#include <gtest/gtest.h>

#include "deletefolderreply3.pb.h"
#include "deletefolderrequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertfolderrequest3.pb.h"
#include "updatedocumentreply3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderreply3.pb.h"
#include "updatefolderrequest3.pb.h"

#include "recordtables.h"
#include "sqlstate.h"

#include "standinfixture.h"

namespace {

// Fixture giving the logged-on user a three-level folder chain holding two documents, and a second
// user with a root folder and one document, so each test can try changes inside and across
// ownership.
class StandinChangeTest : public StandinFixture
{
protected:
    // m_tables is bound to the server's store, so the fixture records are inserted there directly
    // rather than sent as requests.
    StandinChangeTest() : m_tables(m_server.store()) {}

    void SetUp() override
    {
        standin::UserAccount bob;
        bob.name = bob.password = "bob";
        bob.firstName = "Bob";
        m_bobId = m_server.addUser(bob);
        // A NullId parent makes this a root folder; m_plans sits under it and m_inner under
        // m_plans, the chain the move cases below need to try placing a folder under its own
        // descendant.
        m_home = m_tables.insertFolder(m_aliceId, standin::UserAccount::NullId, "Alice");
        m_plans = m_tables.insertFolder(m_aliceId, m_home, "Plans", "the plans");
        m_inner = m_tables.insertFolder(m_aliceId, m_plans, "Inner");
        m_bobHome = m_tables.insertFolder(m_bobId, standin::UserAccount::NullId, "Bob");
        // m_notes has a description and a body so the update test can see which fields survive;
        // m_other exists so that renaming m_notes to "Other" collides with a sibling.
        m_notes = m_tables.insertDocument(m_aliceId, m_plans, "Notes", "mine", "<p>one</p>");
        m_other = m_tables.insertDocument(m_aliceId, m_plans, "Other");
        m_bobDocument = m_tables.insertDocument(m_bobId, m_bobHome, "Secret");
        // Made earlier than the updates below: a revision that began the same
        // moment it ends is replaced, not kept.
        m_server.store().query("UPDATE documents SET sys_period_from = '2026-01-01 00:00:00'");
        // Logging on comes after every insert; the ASSERT stops SetUp on an empty key, because
        // send needs that key to open each reply.
        m_logon = logOn("alice", "secret");
        ASSERT_FALSE(m_logon.key.empty());
    }

    // Serializes the request, sends it under the fixture logon and expects a zero major error code
    // on the frame, since refusals are reported inside the reply (return_code and sql_diag_rec)
    // rather than in the frame header; a parse failure only records a test failure and the default
    // Reply is returned.
    template <class Reply>
    Reply send(int majorOpcode, const google::protobuf::MessageLite& request)
    {
        const auto frame = this->request(m_logon, majorOpcode, request.SerializeAsString());
        EXPECT_EQ(frame.majorErcode(), 0);
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, m_logon.key)));
        return reply;
    }

    std::string cell(const std::string& sql)
    {
        const auto rows = m_server.store().query(sql);
        return rows.empty() ? std::string("<none>") : rows.at(0).at(0);
    }

    standin::RecordTables m_tables;
    Logon m_logon;
    int m_bobId = 0, m_home = 0, m_plans = 0, m_inner = 0, m_bobHome = 0;
    int m_notes = 0, m_other = 0, m_bobDocument = 0;
};

// A success must return code 1 and a non-zero id whose stored name matches; a refusal returns code
// 0 with its SQLSTATE packed into sqlc. A duplicate name under the same parent gives 23505 (unique
// violation), while another user's folder and an id that exists nowhere both give 23503, so a
// foreign parent looks the same as an absent one.
TEST_F(StandinChangeTest, FolderInsertsGetNewIdsUnderTheUsersOwnFoldersOnly)
{
    const struct
    {
        int parent;
        std::string name;
        std::string sqlState; // "" for success
    } cases[] = {
        {m_home, "Letters", ""},
        {m_home, "Plans", "23505"},
        {m_bobHome, "Intruder", "23503"},
        {12345, "Nowhere", "23503"},
    };
    for (const auto& each : cases) {
        kvis::data::InsertFolderRequest insert;
        insert.mutable_folder()->set_folder_parent_id(each.parent);
        insert.mutable_folder()->set_folder_name(each.name);
        const auto reply = send<kvis::data::InsertFolderReply>(25, insert);
        if (each.sqlState.empty()) {
            EXPECT_EQ(reply.return_code(), 1) << each.name;
            EXPECT_NE(reply.folder_id(), 0) << each.name;
            EXPECT_EQ(cell("SELECT folder_name FROM folders WHERE folder_id = " + std::to_string(reply.folder_id())),
                      each.name);
        } else {
            EXPECT_EQ(reply.return_code(), 0) << each.name;
            // Pack turns the five-character SQLSTATE into the integer form that sqlc carries.
            EXPECT_EQ(reply.sql_diag_rec().sqlc(), standin::sqlstate::Pack(each.sqlState)) << each.name;
        }
    }
}

TEST_F(StandinChangeTest, FolderUpdatesChangeOnlyThePresentFieldsAndNeverMoveAFolderBelowItself)
{
    // Only the name is set, so the description and parent read back in the concatenated row must
    // be the ones from SetUp.
    kvis::data::UpdateFolderRequest rename;
    rename.mutable_folder()->set_folder_id(m_plans);
    rename.mutable_folder()->set_folder_name("Projects");
    EXPECT_EQ(send<kvis::data::UpdateFolderReply>(56, rename).return_code(), 1);
    EXPECT_EQ(cell("SELECT folder_name || '|' || folder_description || '|' || folder_parent_id FROM folders"
                   " WHERE folder_id = "
                   + std::to_string(m_plans)),
              "Projects|the plans|" + std::to_string(m_home));

    // Onto itself and onto its own child both give 23514 (check violation); under another user's
    // folder gives 23503; the last case moves m_inner up to m_home and succeeds. The final
    // assertion depends on that success coming after the refused moves of m_inner.
    const struct
    {
        int folder;
        int parent;
        std::string sqlState;
    } moves[] = {{m_plans, m_plans, "23514"}, {m_plans, m_inner, "23514"}, {m_inner, m_bobHome, "23503"},
                 {m_inner, m_home, ""}};
    for (const auto& each : moves) {
        kvis::data::UpdateFolderRequest move;
        move.mutable_folder()->set_folder_id(each.folder);
        move.mutable_folder()->set_folder_parent_id(each.parent);
        const auto reply = send<kvis::data::UpdateFolderReply>(56, move);
        EXPECT_EQ(reply.return_code(), each.sqlState.empty() ? 1 : 0) << each.folder << "->" << each.parent;
        // A success must leave sqlc at zero, so no diagnostic comes along with it.
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), each.sqlState.empty() ? 0 : standin::sqlstate::Pack(each.sqlState));
    }
    EXPECT_EQ(cell("SELECT folder_parent_id FROM folders WHERE folder_id = " + std::to_string(m_inner)),
              std::to_string(m_home));
}

TEST_F(StandinChangeTest, OnlyEmptyFoldersOfTheUserAreDeleted)
{
    const struct
    {
        int folder;
        std::string sqlState;
    } cases[] = {{m_plans, "23503"}, {m_bobHome, "23503"}, {m_inner, ""}};
    for (const auto& each : cases) {
        kvis::data::DeleteFolderRequest remove;
        remove.set_folder_id(each.folder);
        const auto reply = send<kvis::data::DeleteFolderReply>(10, remove);
        EXPECT_EQ(reply.return_code(), each.sqlState.empty() ? 1 : 0) << each.folder;
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), each.sqlState.empty() ? 0 : standin::sqlstate::Pack(each.sqlState));
    }
    EXPECT_EQ(cell("SELECT count(*) FROM folders WHERE folder_id = " + std::to_string(m_inner)), "0");
    EXPECT_EQ(cell("SELECT count(*) FROM folders WHERE folder_id = " + std::to_string(m_plans)), "1");
}

TEST_F(StandinChangeTest, DocumentUpdatesKeepTheReplacedRevisionAndTouchOnlyThePresentFields)
{
    // Only the body is set: the name and description must stay, and the previous body must move to
    // document_revisions.
    kvis::data::UpdateDocumentRequest save;
    save.mutable_document()->set_document_id(m_notes);
    save.mutable_document()->set_document_body("<p>two</p>");
    EXPECT_EQ(send<kvis::data::UpdateDocumentReply>(53, save).return_code(), 1);
    EXPECT_EQ(cell("SELECT document_name || '|' || document_description || '|' || document_body FROM documents"
                   " WHERE document_id = "
                   + std::to_string(m_notes)),
              "Notes|mine|<p>two</p>");
    EXPECT_EQ(cell("SELECT document_body FROM document_revisions WHERE document_id = " + std::to_string(m_notes)),
              "<p>one</p>");
    // Checks that the kept revision was closed: no revision row may still carry the end value used
    // for a current row.
    EXPECT_EQ(cell("SELECT count(*) FROM document_revisions WHERE sys_period_to = '9999-12-31 00:00:00'"), "0");

    const struct
    {
        int document;
        std::string name;
        int folder; // 0: not moved
        std::string sqlState;
    } refusals[] = {{m_notes, "Other", 0, "23505"}, {m_bobDocument, "Mine", 0, "42501"},
                    {m_notes, "", m_bobHome, "23503"}};
    for (const auto& each : refusals) {
        kvis::data::UpdateDocumentRequest update;
        update.mutable_document()->set_document_id(each.document);
        if (!each.name.empty())
            update.mutable_document()->set_document_name(each.name);
        if (each.folder != 0)
            update.mutable_document()->set_document_folder_id(each.folder);
        const auto reply = send<kvis::data::UpdateDocumentReply>(53, update);
        EXPECT_EQ(reply.return_code(), 0) << each.sqlState;
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), standin::sqlstate::Pack(each.sqlState));
    }
    // Refused updates add no revisions; only the one from the successful save above remains.
    EXPECT_EQ(cell("SELECT count(*) FROM document_revisions"), "1");
}

} // namespace
