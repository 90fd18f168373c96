#include "seed.h"

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "clock.h"
#include "hashing.h"

#include "documentrecords.h"
#include "encodedpassword.h"

#include "documentrevisions.h"
#include "heldkeys.h"
#include "messagetables.h"
#include "recordtables.h"
#include "standinserver.h"
#include "useraccount.h"

namespace standin {
namespace seed {

namespace {

struct Person
{
    const char* name;
    const char* firstName;
    const char* middleName;
    const char* lastName;
    const char* group;
    std::vector<const char*> words;
};

// A document with an earlier revision, deleted: two revisions to restore.
void DeletedDraft(StandinServer& server, int demoId, int draftId)
{
    // The second draft was saved an hour before the deletion, the first a day earlier.
    server.store().query("UPDATE documents SET sys_period_from = datetime(sys_period_from, '-1 hour'),"
                         " document_modification_date = datetime(document_modification_date, '-1 hour')"
                         " WHERE document_id = " + std::to_string(draftId));
    const Store::Rows current = server.store().query(
        "SELECT sys_period_from, datetime(sys_period_from, '-1 day') FROM documents"
        " WHERE document_id = " + std::to_string(draftId));
    operations::InsertDocumentRevision(server.store(), draftId, "<p>The first draft.</p>", current.at(0).at(1),
                                       current.at(0).at(0));
    DocumentRecords(server.store()).remove(demoId, draftId);
}

// The activity bits of a key that is on in every month and on every day
// except the month or the weekday of the user's calendar when the demo world
// is made: such a key shows, that day, what a key outside its months or its
// days looks like.
struct OutsideNow
{
    int month = 1048575;
    int day = 1048575;
};

OutsideNow ActiveBitsOutsideNow()
{
    const std::time_t now = utils::Clock::Time();
    std::tm local{};
    OutsideNow bits;
    if (::localtime_r(&now, &local) == nullptr)
        return bits;
    bits.month &= ~(1 << (1 + local.tm_mon));
    bits.day &= ~(1 << (13 + local.tm_wday));
    return bits;
}

int FirstId(StandinServer& server, const std::string& sql)
{
    const Store::Rows rows = server.store().query(sql);
    return rows.empty() ? UserAccount::NullId : std::stoi(rows.front().front());
}

// Chen's keys to the demo user's "Read me" document, working hours only, and
// to the "Letters" folder, so that both keyrings show rows.
void KeysForChen(StandinServer& server, int demoId)
{
    const std::string demo = std::to_string(demoId);
    const int chenId = FirstId(server, "SELECT user_id FROM users WHERE user_last_name = 'Chen'");
    const int readMeId =
        FirstId(server, "SELECT document_id FROM documents WHERE document_name = 'Read me' AND document_user_id = " + demo);
    const int lettersId =
        FirstId(server, "SELECT folder_id FROM folders WHERE folder_name = 'Letters' AND folder_user_id = " + demo);
    HeldKeys keys(server.store());
    KeyTerms terms;
    terms.holderId = chenId;
    terms.ownerId = demoId;

    KeyTerms workingHours = terms;
    workingHours.description = "Chen reads the notes at work";
    workingHours.activeFrom = "08:00:00";
    workingHours.activeTo = "17:30:00";
    workingHours.activeRegion = "Europe/Paris";
    keys.insertDocumentKey(readMeId, workingHours);

    KeyTerms proofreading = terms;
    proofreading.description = "Chen proofreads the letters";
    keys.insertFolderKey(lettersId, proofreading);
}

// Three revisions of a document: two earlier ones and the current one.
void Revisions(Store& store, int documentId)
{
    operations::InsertDocumentRevision(store, documentId, "<p>Q1 draft</p>", "2026-01-05 09:00:00",
                                       "2026-02-10 14:30:00");
    operations::InsertDocumentRevision(store, documentId, "<p>Q1 reviewed</p>", "2026-02-10 14:30:00",
                                       "2026-03-02 08:15:00");
    store.query("UPDATE documents SET sys_period_from = '2026-03-02 08:15:00' WHERE document_id = "
                + std::to_string(documentId));
}

// Ada's home folder gets two subfolders and a handful of documents, and Ada
// gives the demo user keys to them that show every look of a key item: usable,
// emphasized, expired, outside its hours (03:00 to 04:00 in Reykjavik), without
// view permission, switched off (a folder key and a document key), outside its
// months, outside its days, behind a passcode, and one whose expiration date
// is no date.
void AdaSharesWithDemo(StandinServer& server, int adaId, int demoId)
{
    RecordTables tables(server.store());
    HeldKeys keys(server.store());
    const int home = server.store().findUser(adaId)->user_folder_id();

    const int papers = tables.insertFolder(adaId, home, "Papers", "Published notes");
    const int drafts = tables.insertFolder(adaId, home, "Drafts", "Not for circulation");
    const int engine = tables.insertDocument(adaId, home, "Engine notes", "On the analytical engine",
                                             "<p>The engine weaves algebraic patterns.</p>");
    const int loose = tables.insertDocument(adaId, home, "Loose leaf", "", "<p>Undated.</p>");
    const int table = tables.insertDocument(adaId, home, "Old table", "Superseded", "<p>1842</p>");
    const int night = tables.insertDocument(adaId, home, "Night shift log", "", "<p>03:00 all quiet.</p>");
    const int index = tables.insertDocument(adaId, home, "Index card", "", "<p>See Note G.</p>");
    const int sketch = tables.insertDocument(adaId, home, "Sketch", "A first outline", "<p>Outline.</p>");
    const int noteG = tables.insertDocument(adaId, papers, "Note G", "Bernoulli numbers", "<p>Note G.</p>");
    tables.insertDocument(adaId, drafts, "Unfinished", "", "<p>...</p>");

    KeyTerms terms;
    terms.holderId = demoId;
    terms.ownerId = adaId;

    KeyTerms papersKey = terms;
    papersKey.description = "Ada's papers for Demo";
    keys.insertFolderKey(papers, papersKey);
    KeyTerms draftsKey = terms;
    draftsKey.description = "Switched off";
    draftsKey.active = 1048574;
    keys.insertFolderKey(drafts, draftsKey);

    KeyTerms engineKey = terms;
    engineKey.description = "Read this first";
    engineKey.properties = 1;
    keys.insertDocumentKey(engine, engineKey);
    KeyTerms looseKey = terms;
    looseKey.expirationDate = "someday";
    keys.insertDocumentKey(loose, looseKey);
    KeyTerms tableKey = terms;
    tableKey.expirationDate = "2020-01-01 00:00:00";
    keys.insertDocumentKey(table, tableKey);
    KeyTerms nightKey = terms;
    nightKey.activeRegion = "Atlantic/Reykjavik";
    nightKey.activeFrom = "03:00:00";
    nightKey.activeTo = "04:00:00";
    keys.insertDocumentKey(night, nightKey);
    KeyTerms indexKey = terms;
    indexKey.permissions = 64;
    keys.insertDocumentKey(index, indexKey);
    keys.insertDocumentKey(sketch, terms);
    keys.insertDocumentKey(noteG, terms);

    // A key behind a passcode ("1357") whose session lasts an hour and a half:
    // read and copy, nothing more.
    const int cipher = tables.insertDocument(adaId, home, "Cipher notes", "Behind a passcode",
                                             "<p>Lovelace to Babbage, in confidence.</p>");
    KeyTerms cipherKey = terms;
    cipherKey.description = "The passcode is in your Welcome document";
    cipherKey.permissions = 1 | 256;
    cipherKey.sessionDuration = 5400;
    cipherKey.password = EncodePassword(HashPassword("1357"));
    keys.insertDocumentKey(cipher, cipherKey);

    const OutsideNow outside = ActiveBitsOutsideNow();
    const int withdrawn = tables.insertDocument(adaId, home, "Withdrawn draft", "", "<p>Withdrawn.</p>");
    KeyTerms withdrawnKey = terms;
    withdrawnKey.description = "Switched off";
    withdrawnKey.active = 1048574;
    keys.insertDocumentKey(withdrawn, withdrawnKey);
    const int seasonal = tables.insertDocument(adaId, home, "Seasonal notes", "", "<p>Out of season.</p>");
    KeyTerms seasonalKey = terms;
    seasonalKey.description = "Not this month";
    seasonalKey.active = outside.month;
    keys.insertDocumentKey(seasonal, seasonalKey);
    const int rota = tables.insertDocument(adaId, home, "Rota", "", "<p>Not today.</p>");
    KeyTerms rotaKey = terms;
    rotaKey.description = "Not today";
    rotaKey.active = outside.day;
    keys.insertDocumentKey(rota, rotaKey);
}

using Links = std::vector<std::pair<const char*, const char*>>;

// Web links of a document: each its address and description.
void WebLinks(Store& store, int documentId, const Links& links)
{
    for (const auto& [url, description] : links)
        store.query("INSERT INTO document_webpages (document_id, url, url_hash, description) VALUES ("
                    + std::to_string(documentId) + ", '" + url + "', '" + HashUrl(url) + "', '" + description + "')");
}

// Ada writes to the demo user twice, the second answering the first, and the
// demo user keeps two message folders of his own.
void MessagesFromAda(StandinServer& server, int adaId, int demoId)
{
    MessageTables messages(server.store());
    const int question = messages.insertMessage(adaId, -2147483647 - 1, "Engine timings",
                                                "<p>Could you check the engine timings?</p>", 0x381);
    const int followUp = messages.insertMessage(adaId, question, "RE: Engine timings",
                                                "<p>Never mind, I found them.</p>", 0x381);
    server.store().query("UPDATE messages SET message_parent_relation = 1 WHERE message_id = "
                         + std::to_string(followUp));
    messages.insertMessageUser(question, demoId, 0);
    messages.insertMessageUser(followUp, demoId, 0);
    const int root = server.store().findUser(demoId)->user_message_folder_id();
    // The copies lie in the demo user's root folder; the later one is unread.
    server.store().query("UPDATE message_users SET message_user_message_folder_id = " + std::to_string(root)
                         + ", message_user_properties = CASE message_user_message_id WHEN "
                         + std::to_string(followUp) + " THEN 1 ELSE 0 END WHERE message_user_user_id = "
                         + std::to_string(demoId));
    for (const char* name : {"Projects", "Archive"}) {
        server.store().query("INSERT INTO message_folders (message_folder_user_id, message_folder_parent_id,"
                             " message_folder_name, message_folder_creation_date) VALUES ("
                             + std::to_string(demoId) + ", " + std::to_string(root) + ", '" + name
                             + "', '2025-03-04 05:06:07')");
    }
}

// Letters in the demo user's message folder: one from Ada, one from Brook,
// so a search by subject and sender has something to tell apart.
void LettersToDemo(StandinServer& server, int adaId, int brookId, int demoId)
{
    MessageTables messages(server.store());
    const int fromAda = messages.insertMessage(adaId, UserAccount::NullId, "Notes on the engine",
                                               "<p>The engine might compose music.</p>");
    messages.insertMessageUser(fromAda, demoId, 0);
    const int fromBrook = messages.insertMessage(brookId, UserAccount::NullId, "Notes on the river",
                                                 "<p>The water is rising.</p>");
    messages.insertMessageUser(fromBrook, demoId, 0);
    server.store().query("UPDATE message_users SET message_user_message_folder_id = (SELECT user_message_folder_id"
                         " FROM users WHERE user_id = "
                         + std::to_string(demoId) + ") WHERE message_user_user_id = " + std::to_string(demoId));
}

// Ada's note on the engine carries her "Engine notes", to which the demo user
// holds a key: an attachment its recipient can open.
void AttachmentFromAda(StandinServer& server, int adaId)
{
    const std::string ada = std::to_string(adaId);
    const int messageId = FirstId(server, "SELECT message_id FROM messages WHERE message_subject = 'Notes on the engine'"
                                          " AND message_user_id = " + ada);
    const int documentId = FirstId(server, "SELECT document_id FROM documents WHERE document_name = 'Engine notes'"
                                           " AND document_user_id = " + ada);
    server.store().query("INSERT INTO message_documents (message_document_message_id, message_document_document_id,"
                         " message_document_creation_date) VALUES ("
                         + std::to_string(messageId) + ", " + std::to_string(documentId) + ", '2025-03-04 05:06:07')");
}

// What the demo user finds after logging on: a folder tree with documents,
// three colleagues in two groups (the demo user holds a key to each) and a
// user group of his own.
void World(StandinServer& server, int demoId)
{
    RecordTables tables(server.store());

    const int home = tables.insertFolder(demoId, UserAccount::NullId, "Demo", "The demo user's home folder");
    tables.setUserFolder(demoId, home);
    const int letters = tables.insertFolder(demoId, home, "Letters", "Correspondence");
    const int reports = tables.insertFolder(demoId, home, "Reports", "Periodic reports");
    // The first document a newcomer opens tells him the one passcode of the demo.
    const int welcome = tables.insertDocument(demoId, home, "Welcome", "Start here",
                                              "<p>Welcome to Quillon.</p>"
                                              "<p>Ada has given you a key to her <i>Cipher notes</i> behind a"
                                              " passcode: it is 1357.</p>");
    tables.insertDocument(demoId, home, "Read me", "About the demo data", "<p>Everything here is made up.</p>");
    // Deleted at the end, so the restore wizard has something to show; made
    // before the others so that no later document takes its id.
    const int draft = tables.insertDocument(demoId, letters, "Old draft", "", "<p>The second draft.</p>");
    tables.insertDocument(demoId, letters, "Letter to Ada", "", "<p>Dear Ada,</p>");
    const int quarterly = tables.insertDocument(demoId, reports, "Quarterly report", "", "<p>Q1</p>");
    tables.insertDocument(demoId, reports, "Annual report", "", "<p>The year in review.</p>");

    const int research = tables.insertGroup("Research", "The research team");
    const int editors = tables.insertGroup("Editors", "The editorial team");
    tables.setUserGroup(demoId, editors);
    tables.insertGroupKey(research, demoId, "Demo's key to Research");
    tables.insertGroupKey(editors, demoId, "Demo's key to Editors");

    const std::vector<Person> people = {
        {"ada", "Ada", "Augusta", "Lovelace", "Research", {"analytical", "Babbage"}},
        {"brook", "Brook", "", "Hale", "Research", {"hydrology"}},
        {"chen", "Wei", "", "Chen", "Editors", {"typesetting", "kerning"}},
    };
    std::vector<int> ids;
    for (const Person& person : people) {
        UserAccount account;
        account.name = person.name;
        account.password = person.name;
        account.firstName = person.firstName;
        account.middleName = person.middleName;
        account.lastName = person.lastName;
        account.groupId = std::string(person.group) == "Research" ? research : editors;
        const int id = server.addUser(account);
        tables.setUserFolder(id, tables.insertFolder(id, UserAccount::NullId, person.firstName));
        for (const char* word : person.words)
            server.addDictionaryWord(id, word);
        ids.push_back(id);
    }

    DeletedDraft(server, demoId, draft);

    const int reviewers = tables.insertUserGroup(demoId, "Reviewers", "Who reads the reports first");
    tables.insertUserGroupUser(reviewers, ids[0]);
    tables.insertUserGroupUser(reviewers, ids[2]);
    KeysForChen(server, demoId);

    AdaSharesWithDemo(server, ids[0], demoId);
    MessagesFromAda(server, ids[0], demoId);
    LettersToDemo(server, ids[0], ids[1], demoId);
    AttachmentFromAda(server, ids[0]);

    Revisions(server.store(), quarterly);
    WebLinks(server.store(), quarterly,
             {{"https://example.com/quarterly", "The published figures"},
              {"https://example.org/method", "How the figures are made"}});
    WebLinks(server.store(), welcome,
             {{"https://quillon.example/manual", "The manual"}, {"https://quillon.example/keys", "About keys"}});
    // Ada already holds keys to some of the demo user's own records; the key
    // wizards leave her out of those.
    HeldKeys keys(server.store());
    KeyTerms adaHolds;
    adaHolds.holderId = ids[0];
    adaHolds.ownerId = demoId;
    adaHolds.description = "Ada may read the welcome note";
    keys.insertDocumentKey(welcome, adaHolds);
    adaHolds.description = "Ada reviews the quarter";
    adaHolds.password = EncodePassword(HashPassword("2468"));
    keys.insertDocumentKey(quarterly, adaHolds);
    adaHolds.description = "Ada reads the reports";
    adaHolds.password.clear();
    keys.insertFolderKey(reports, adaHolds);
}

} // namespace

int Demo(StandinServer& server)
{
    if (const auto existing = server.store().findUserByName(HashUserName("demo"))) {
        // A database seeded before the demo user had a folder tree gets it now.
        if (existing->user_folder_id() == UserAccount::NullId)
            World(server, existing->user_id());
        return existing->user_id();
    }
    UserAccount demo;
    demo.name = "demo";
    demo.password = "demo";
    demo.lastName = "User";
    demo.firstName = "Demo";
    demo.description = "Demonstration account";
    // Audit every severity, with details.
    demo.audits = 0x1FFFFE;
    const int userId = server.addUser(demo);
    for (const char* word : {"Orrelby", "passcode", "keyring"})
        server.addDictionaryWord(userId, word);
    World(server, userId);
    return userId;
}

} // namespace seed
} // namespace standin
