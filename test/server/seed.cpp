#include "seed.h"

#include <string>
#include <vector>

#include "hashing.h"

#include "documentrecords.h"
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
        "SELECT document_folder_id, sys_period_from, datetime(sys_period_from, '-1 day') FROM documents"
        " WHERE document_id = " + std::to_string(draftId));
    kvis::data::Document first;
    first.set_document_id(draftId);
    first.set_document_user_id(demoId);
    first.set_document_folder_id(std::stoi(current.at(0).at(0)));
    first.set_document_name("Old draft");
    first.set_document_creation_date(current.at(0).at(2));
    first.set_document_modification_date(current.at(0).at(2));
    first.set_document_body("<p>The first draft.</p>");
    first.mutable_sys_period()->set_from(current.at(0).at(2));
    first.mutable_sys_period()->set_to(current.at(0).at(1));
    DocumentRecords records(server.store());
    records.insertRevision(first);
    records.remove(demoId, draftId);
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
    tables.insertDocument(demoId, home, "Welcome", "Start here", "<p>Welcome to Quillon.</p>");
    tables.insertDocument(demoId, home, "Read me", "About the demo data", "<p>Everything here is made up.</p>");
    // Deleted at the end, so the restore wizard has something to show; made
    // before the others so that no later document takes its id.
    const int draft = tables.insertDocument(demoId, letters, "Old draft", "", "<p>The second draft.</p>");
    tables.insertDocument(demoId, letters, "Letter to Ada", "", "<p>Dear Ada,</p>");
    tables.insertDocument(demoId, reports, "Quarterly report", "", "<p>Q1</p>");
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
