#include "seed.h"

#include <string>
#include <vector>

#include "hashing.h"

#include "documentkey3.pb.h"
#include "folderkey3.pb.h"

#include "keytables.h"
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

int FirstId(StandinServer& server, const std::string& sql)
{
    const Store::Rows rows = server.store().query(sql);
    return rows.empty() ? UserAccount::NullId : std::stoi(rows.front().front());
}

// Chen's keys to the demo user's "Welcome" document, working hours only, and
// to the "Reports" folder, so that both keyrings show rows.
void KeysForChen(StandinServer& server, int demoId)
{
    const std::string demo = std::to_string(demoId);
    const int chenId = FirstId(server, "SELECT user_id FROM users WHERE user_last_name = 'Chen'");
    const int welcomeId =
        FirstId(server, "SELECT document_id FROM documents WHERE document_name = 'Welcome' AND document_user_id = " + demo);
    const int reportsId =
        FirstId(server, "SELECT folder_id FROM folders WHERE folder_name = 'Reports' AND folder_user_id = " + demo);
    KeyTables keys(server.store());

    kvis::data::DocumentKey documentKey;
    documentKey.mutable_document_key_document()->set_document_id(welcomeId);
    documentKey.mutable_document_key_user()->set_user_id(chenId);
    documentKey.set_document_key_description("Chen reads the welcome page at work");
    kvis::data::SecurityDescriptor* hours = documentKey.mutable_document_key_security_descriptor();
    hours->set_active_from("08:00:00");
    hours->set_active_to("17:30:00");
    hours->set_active_region("Europe/Paris");
    keys.insertDocumentKey(documentKey, demoId);

    kvis::data::FolderKey folderKey;
    folderKey.mutable_folder_key_folder()->set_folder_id(reportsId);
    folderKey.mutable_folder_key_user()->set_user_id(chenId);
    folderKey.set_folder_key_description("Chen proofreads the reports");
    keys.insertFolderKey(folderKey, demoId);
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

    const int reviewers = tables.insertUserGroup(demoId, "Reviewers", "Who reads the reports first");
    tables.insertUserGroupUser(reviewers, ids[0]);
    tables.insertUserGroupUser(reviewers, ids[2]);
    KeysForChen(server, demoId);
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
