// Document searches, the key search, deletion and restore on the stand-in.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentrequest3.pb.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderreply3.pb.h"
#include "selectfolderrequest3.pb.h"

#include "recordtables.h"
#include "seed.h"
#include "sqlstate.h"

#include "standinfixture.h"

namespace {

using Names = std::vector<std::string>;

// Alice's tree: Home > Letters > Old; Bob's folder, shared with Alice
// through a folder key, and one of his documents.
class StandinDocumentSearchTest : public StandinFixture
{
protected:
    // The base fixture is built before this member, so m_server.store() already exists here.
    StandinDocumentSearchTest() : m_tables(m_server.store()) {}

    void SetUp() override
    {
        standin::UserAccount bob;
        bob.name = "bob";
        bob.password = "bob";
        bob.firstName = "Bob";
        bob.lastName = "Baker";
        m_bobId = m_server.addUser(bob);
        // Home has no parent and becomes Alice's user folder; Letters and Old hang below it.
        m_home = m_tables.insertFolder(m_aliceId, standin::UserAccount::NullId, "Alice");
        m_tables.setUserFolder(m_aliceId, m_home);
        m_letters = m_tables.insertFolder(m_aliceId, m_home, "Letters");
        m_old = m_tables.insertFolder(m_aliceId, m_letters, "Old");
        m_bobFolder = m_tables.insertFolder(m_bobId, standin::UserAccount::NullId, "Bob");
        // Only the ids of Plan and Bob's notes are kept, because the deletion and key tests refer
        // to them.
        m_plan = m_tables.insertDocument(m_aliceId, m_home, "Plan", "", "<p>the budget for May</p>");
        m_tables.insertDocument(m_aliceId, m_letters, "Letter to Ada", "", "<p>Dear Ada</p>");
        // The lowercase name still matches "Letter%" in the subtree case, which shows that the
        // name match ignores ASCII case.
        m_tables.insertDocument(m_aliceId, m_letters, "letter to bob", "", "<p>Dear Bob, the budget</p>");
        m_tables.insertDocument(m_aliceId, m_old, "Letter 1999", "", "<p>old</p>");
        // Bob's document also contains "budget", so a search that reached across users would show
        // it.
        m_bobDocument = m_tables.insertDocument(m_bobId, m_bobFolder, "Bob's notes", "", "<p>budget</p>");
        m_tables.insertDocument(m_bobId, m_bobFolder, "Bob's plan", "", "<p>plan</p>");
        // Backdates one document so that the date criteria have two creation dates to split.
        m_server.store().query("UPDATE documents SET document_creation_date = '2024-03-15 09:00:00'"
                               " WHERE document_name = 'Letter to Ada'");
        // Gives Alice a key to Bob's folder, with properties 1 and password "hash", which the key
        // search must return.
        m_server.store().query("INSERT INTO folder_keys (folder_key_folder_id, folder_key_user_id,"
                               " folder_key_owner_id, folder_key_properties, folder_key_creation_date, password)"
                               " VALUES (" + std::to_string(m_bobFolder) + ", " + std::to_string(m_aliceId) + ", "
                               + std::to_string(m_bobId) + ", 1, '2025-01-01 00:00:00', 'hash')");
        m_logon = logOn("alice", "secret");
        ASSERT_FALSE(m_logon.key.empty());
    }

    template <class Reply>
    Reply call(int majorOpcode, const google::protobuf::MessageLite& request)
    {
        // The parameter named request hides the fixture's method, so this-> is needed to call it.
        const auto frame = this->request(m_logon, majorOpcode, request.SerializeAsString());
        EXPECT_EQ(frame.majorErcode(), 0);
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(open(frame, m_logon.key)));
        return reply;
    }

    Names search(const kvis::data::SelectDocumentRequest& request)
    {
        const auto reply = call<kvis::data::SelectDocumentReply>(37, request);
        EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0) << reply.sql_diag_rec().sqlm();
        Names names;
        for (const auto& document : reply.document())
            names.push_back(document.document_name());
        return names;
    }

    kvis::data::InsertDocumentReply insert(int folderId, const std::string& name, int userId)
    {
        kvis::data::InsertDocumentRequest request;
        auto* document = request.mutable_document();
        document->set_document_id(-2147483648);
        document->set_document_user_id(userId);
        document->set_document_folder_id(folderId);
        document->set_document_name(name);
        document->mutable_sys_period()->set_from("2020-01-01 00:00:00");
        // Opcode 22 is the document insert; the restore and the refusals below both go through it.
        return call<kvis::data::InsertDocumentReply>(22, request);
    }

    standin::RecordTables m_tables;
    Logon m_logon;
    int m_bobId = 0;
    int m_home = 0;
    int m_letters = 0;
    int m_old = 0;
    int m_bobFolder = 0;
    int m_plan = 0;
    int m_bobDocument = 0;
};

TEST_F(StandinDocumentSearchTest, SearchesMatchTheCriteriaInTheFolderOrItsSubtree)
{
    struct Case
    {
        const char* what;
        std::function<void(kvis::data::SelectDocumentRequest&)> criteria;
        int folder;
        bool subfolders;
        Names found;
    };
    // A folder value of 0 searches Letters and 1 searches Home; found lists names in the order the
    // reply must give them.
    const std::vector<Case> cases = {
        {"name equal", [](auto& r) { r.add_document_name_equal("Letter to Ada"); }, 0, false, {"Letter to Ada"}},
        {"name like, subtree", [](auto& r) { r.add_document_name_like("Letter%"); }, 0, true,
         {"Letter to Ada", "letter to bob", "Letter 1999"}},
        {"name not like", [](auto& r) { r.add_document_name_not_like("%Ada"); }, 0, false, {"letter to bob"}},
        {"content", [](auto& r) { r.add_document_body_contains("budget"); }, 0, false, {"letter to bob"}},
        {"content, home and below", [](auto& r) { r.add_document_body_contains("budget"); }, 1, true,
         {"Plan", "letter to bob"}},
        {"created on the day", [](auto& r) { r.add_document_creation_date_equal("2024-03-14 23:00:00"); }, 0, false,
         {"Letter to Ada"}},
        {"created before the day", [](auto& r) { r.add_document_creation_date_less_than("2025-03-03 23:00:00"); },
         0, false, {"Letter to Ada"}},
        {"created on or after the day",
         [](auto& r) { r.add_document_creation_date_greater_than_or_equal("2025-03-04 00:00:00"); }, 0, false,
         {"letter to bob"}},
        {"all of two", [](auto& r) {
             r.add_document_name_like("Letter%");
             r.add_document_body_contains("Ada");
         }, 0, false, {"Letter to Ada"}},
        {"any of two", [](auto& r) {
             r.set_logical_operator(kvis::data::SelectDocumentRequest::LOGICAL_OR);
             r.add_document_name_equal("Letter 1999");
             r.add_document_body_contains("Ada");
         }, 0, true, {"Letter to Ada", "Letter 1999"}},
        {"no criteria, only the operator", [](auto& r) { r.set_logical_operator(kvis::data::SelectDocumentRequest::LOGICAL_AND); },
         0, false, {"Letter to Ada", "letter to bob"}},
    };
    for (const Case& c : cases) {
        kvis::data::SelectDocumentRequest request;
        request.set_document_folder_id(c.folder == 0 ? m_letters : m_home);
        request.set_search_subfolders(c.subfolders);
        c.criteria(request);
        EXPECT_EQ(search(request), c.found) << c.what;
    }
    // Another user's folder holds nothing for Alice.
    kvis::data::SelectDocumentRequest bobs;
    bobs.set_document_folder_id(m_bobFolder);
    bobs.set_search_subfolders(true);
    // Even with a key to Bob's folder, a plain search of it returns nothing; only the key search
    // below reaches it.
    EXPECT_EQ(search(bobs), Names());
}

TEST_F(StandinDocumentSearchTest, KeySearchListsTheDocumentsUnderTheUsersFolderKey)
{
    kvis::data::SelectDocumentKeyRequest request;
    request.set_document_key_user_id(m_aliceId);
    request.set_document_folder_id(m_bobFolder);
    request.set_search_subfolders(false);
    // "budget" matches Bob's notes but not Bob's plan, so exactly one key row is expected.
    request.add_document_body_contains("budget");
    auto reply = call<kvis::data::SelectDocumentKeyReply>(36, request);
    EXPECT_EQ(reply.sql_diag_rec().sqlc(), 0);
    ASSERT_EQ(reply.document_key_size(), 1);
    EXPECT_EQ(reply.document_key(0).document_key_document().document_id(), m_bobDocument);
    // The properties and the password come from the folder_keys row inserted in SetUp.
    EXPECT_EQ(reply.document_key(0).document_key_properties(), 1);
    EXPECT_EQ(reply.document_key(0).document_key_security_descriptor().password(), "hash");
    EXPECT_EQ(reply.document_key(0).document_key_user().user_id(), m_aliceId);

    // No key to her own folder, and nobody searches with another user's keys.
    request.set_document_folder_id(m_letters);
    EXPECT_EQ(call<kvis::data::SelectDocumentKeyReply>(36, request).document_key_size(), 0);
    // Asking with Bob's user id from Alice's session is refused with 42501 and returns no rows.
    request.set_document_key_user_id(m_bobId);
    request.set_document_folder_id(m_bobFolder);
    reply = call<kvis::data::SelectDocumentKeyReply>(36, request);
    EXPECT_EQ(reply.sql_diag_rec().sqls(), "42501");
    EXPECT_EQ(reply.document_key_size(), 0);
}

TEST_F(StandinDocumentSearchTest, DeletionKeepsTheRevisionsThatTheRestoreListsAndBringsBack)
{
    // An earlier revision, as the editor's saves leave them.
    m_server.store().query("INSERT INTO document_revisions (document_id, document_user_id, document_folder_id,"
                           " document_name, document_creation_date, document_modification_date, document_body,"
                           " sys_period_from, sys_period_to) VALUES ("
                           + std::to_string(m_plan) + ", " + std::to_string(m_aliceId) + ", "
                           + std::to_string(m_home)
                           + ", 'Plan', '2025-03-01 00:00:00', '2025-03-01 00:00:00', '<p>v1</p>',"
                             " '2025-03-01 00:00:00', '2025-03-04 05:06:07')");
    // A fixed clock makes the deleted document's period end at exactly 06:00:00, which is checked
    // below.
    m_clock.set("2025-03-04 06:00:00");
    kvis::data::DeleteDocumentRequest remove;
    remove.set_document_id(m_plan);
    const auto removed = call<kvis::data::DeleteDocumentReply>(7, remove);
    EXPECT_EQ(removed.sql_diag_rec().sqlc(), 0);
    EXPECT_EQ(removed.return_code(), 1);
    remove.set_document_id(m_bobDocument);
    // Bob's document is not deleted from Alice's session and gets return_code 0.
    EXPECT_EQ(call<kvis::data::DeleteDocumentReply>(7, remove).return_code(), 0);

    kvis::data::SelectDocumentRequest period;
    period.set_select_deleted_documents(true);
    period.mutable_sys_period()->set_from("2025-03-04 00:00:00");
    period.mutable_sys_period()->set_to("2025-03-05 00:00:00");
    auto reply = call<kvis::data::SelectDocumentReply>(37, period);
    // The window holds the earlier revision and the deleted version, in that order.
    ASSERT_EQ(reply.document_size(), 2);
    EXPECT_EQ(reply.document(0).document_body(), "<p>v1</p>");
    EXPECT_EQ(reply.document(1).sys_period().to(), "2025-03-04 06:00:00");
    EXPECT_EQ(reply.document(1).document_body(), "<p>the budget for May</p>");
    period.mutable_sys_period()->set_from("2025-03-05 00:00:00");
    period.mutable_sys_period()->set_to("2025-03-06 00:00:00");
    // A day later no revision falls in the window.
    EXPECT_EQ(call<kvis::data::SelectDocumentReply>(37, period).document_size(), 0);

    kvis::data::SelectDocumentRequest history;
    history.set_select_deleted_documents(true);
    history.set_document_id(m_plan);
    // A window this wide covers any stored date, so the search by id shows the document's whole
    // history.
    history.mutable_sys_period()->set_from("1400-01-01 00:00:00");
    history.mutable_sys_period()->set_to("9999-12-31 00:00:00");
    EXPECT_EQ(call<kvis::data::SelectDocumentReply>(37, history).document_size(), 2);

    // Restored under a new id, which no later document takes from the old one.
    const auto restored = insert(m_home, "Plan", m_aliceId);
    EXPECT_EQ(restored.sql_diag_rec().sqlc(), 0);
    EXPECT_EQ(restored.return_code(), 1);
    EXPECT_GT(restored.document_id(), m_plan);
    // The restore adds nothing to the history of the old id.
    EXPECT_EQ(call<kvis::data::SelectDocumentReply>(37, history).document_size(), 2);

    struct Refusal
    {
        const char* what;
        int folder;
        std::string name;
        int user;
        const char* sqlstate;
    };
    // Once the restored Plan exists, its name is taken; inserting as Bob from Alice's session is
    // refused with 42501, and inserting into Bob's folder with 23503 despite her key to it.
    const std::vector<Refusal> refusals = {
        {"name taken", m_home, "Plan", m_aliceId, "23505"},
        {"another user's name", m_home, "Other", m_bobId, "42501"},
        {"another user's folder", m_bobFolder, "Other", m_aliceId, "23503"},
    };
    for (const Refusal& r : refusals) {
        const auto refused = insert(r.folder, r.name, r.user);
        EXPECT_EQ(refused.sql_diag_rec().sqls(), r.sqlstate) << r.what;
        EXPECT_EQ(refused.return_code(), 0) << r.what;
        EXPECT_FALSE(refused.has_document_id()) << r.what;
    }
}

TEST_F(StandinDocumentSearchTest, FolderByIdIsTheUsersOwnHomeIncluded)
{
    // Both the top of her tree, which has no parent, and a nested folder are found by id.
    for (const int id : {m_home, m_old}) {
        kvis::data::SelectFolderRequest request;
        request.set_folder_id(id);
        const auto reply = call<kvis::data::SelectFolderReply>(40, request);
        ASSERT_EQ(reply.folder_size(), 1);
        EXPECT_EQ(reply.folder(0).folder_id(), id);
        EXPECT_FALSE(reply.folder(0).folder_name().empty());
    }
    kvis::data::SelectFolderRequest bobs;
    bobs.set_folder_id(m_bobFolder);
    // Bob's folder is not returned by id, even though Alice holds a key to it.
    EXPECT_EQ(call<kvis::data::SelectFolderReply>(40, bobs).folder_size(), 0);
}

TEST_F(StandinDocumentSearchTest, TheDemoHasADeletedDocumentWithTwoRevisions)
{
    standin::seed::Demo(m_server);
    // NOT IN keeps revisions whose document no longer exists, the join keeps those whose user
    // exists, and grouping counts the revisions of each such document.
    const auto rows = m_server.store().query(
        "SELECT r.document_name, count(*) FROM document_revisions r JOIN users u ON u.user_id = r.document_user_id"
        " WHERE r.document_id NOT IN (SELECT document_id FROM documents) GROUP BY r.document_id");
    // The demo has exactly one deleted document, "Old draft", with two revisions.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Old draft");
    EXPECT_EQ(rows[0][1], "2");
}

} // namespace
