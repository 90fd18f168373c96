#include "seed.h"

#include <string>
#include <vector>

#include "hashing.h"

#include "documentrevisions.h"
#include "keyholders.h"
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
    const int welcome = tables.insertDocument(demoId, home, "Welcome", "Start here", "<p>Welcome to Quillon.</p>");
    tables.insertDocument(demoId, home, "Read me", "About the demo data", "<p>Everything here is made up.</p>");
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

    const int reviewers = tables.insertUserGroup(demoId, "Reviewers", "Who reads the reports first");
    tables.insertUserGroupUser(reviewers, ids[0]);
    tables.insertUserGroupUser(reviewers, ids[2]);

    Revisions(server.store(), quarterly);
    // Ada already holds keys to some of the demo user's records; the key
    // wizards leave her out of those.
    operations::InsertDocumentKey(server.store(), welcome, ids[0], demoId, "Ada may read the welcome note", 0x41, "");
    operations::InsertDocumentKey(server.store(), quarterly, ids[0], demoId, "Ada reviews the quarter", 0x41, "2468");
    operations::InsertFolderKey(server.store(), reports, ids[0], demoId, "Ada reads the reports", 0x3, "");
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
