#include "schema.h"

namespace standin {
namespace schema {

// Returns a function-local static vector built on the first call, so every caller shares one list.
// C++11 makes that first initialization thread-safe. The CHECK clauses reject a user_name or
// password that is not exactly 64 characters, a session_key that is not 16 bytes, a
// message_user_field outside 0 to 2, and empty folder, document, group, user group, dictionary
// word or url text. The UNIQUE and composite keys allow only one folder of a name per user and
// parent, one document of a name per folder, and one key per user and document, folder or group.
const std::vector<std::string>& Statements()
{
    // Column names follow the record fields they travel in, so a row maps onto
    // its record without a translation table.
    static const std::vector<std::string> statements = {
        "CREATE TABLE IF NOT EXISTS users ("
        " user_id INTEGER PRIMARY KEY,"
        " user_group_id INTEGER NOT NULL DEFAULT -2147483648,"
        " user_name TEXT NOT NULL UNIQUE CHECK (length(user_name) = 64),"
        " user_last_name TEXT NOT NULL DEFAULT '',"
        " user_first_name TEXT NOT NULL DEFAULT '',"
        " user_middle_name TEXT NOT NULL DEFAULT '',"
        " user_description TEXT NOT NULL DEFAULT '',"
        " user_properties INTEGER NOT NULL DEFAULT 0,"
        " user_creation_date TEXT NOT NULL,"
        " active INTEGER NOT NULL DEFAULT 1048575,"
        " active_region TEXT NOT NULL DEFAULT '',"
        " active_from TEXT NOT NULL DEFAULT '00:00:00',"
        " active_to TEXT NOT NULL DEFAULT '00:00:00',"
        " audits INTEGER NOT NULL DEFAULT 0,"
        " password TEXT NOT NULL CHECK (length(password) = 64),"
        " permissions INTEGER NOT NULL DEFAULT 0,"
        " session_duration INTEGER NOT NULL DEFAULT 0,"
        " expiration_date TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " expiration_action INTEGER NOT NULL DEFAULT 0,"
        " user_security_descriptor_password_length INTEGER NOT NULL DEFAULT 64,"
        " user_folder_id INTEGER NOT NULL DEFAULT -2147483648,"
        " user_message_folder_id INTEGER NOT NULL DEFAULT -2147483648)",

        "CREATE TABLE IF NOT EXISTS sessions ("
        " session_id INTEGER PRIMARY KEY,"
        " user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " session_key BLOB NOT NULL CHECK (length(session_key) = 16),"
        " client_time_stamp TEXT NOT NULL,"
        " creation_date TEXT NOT NULL)",

        "CREATE TABLE IF NOT EXISTS dictionary ("
        " dictionary_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " dictionary_word TEXT NOT NULL CHECK (length(dictionary_word) > 0),"
        " dictionary_description TEXT NOT NULL DEFAULT '',"
        " dictionary_definition TEXT NOT NULL DEFAULT '',"
        " dictionary_access INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (dictionary_user_id, dictionary_word))",

        // A user's folder tree. The home folder hangs under the null id.
        "CREATE TABLE IF NOT EXISTS folders ("
        " folder_id INTEGER PRIMARY KEY,"
        " folder_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " folder_parent_id INTEGER NOT NULL DEFAULT -2147483648,"
        " folder_name TEXT NOT NULL CHECK (length(folder_name) > 0),"
        " folder_description TEXT NOT NULL DEFAULT '',"
        " folder_properties INTEGER NOT NULL DEFAULT 0,"
        " folder_creation_date TEXT NOT NULL,"
        " active INTEGER NOT NULL DEFAULT 1048575,"
        " active_region TEXT NOT NULL DEFAULT '',"
        " active_from TEXT NOT NULL DEFAULT '00:00:00',"
        " active_to TEXT NOT NULL DEFAULT '00:00:00',"
        " audits INTEGER NOT NULL DEFAULT 0,"
        " password TEXT NOT NULL DEFAULT '',"
        " permissions INTEGER NOT NULL DEFAULT 65535,"
        " session_duration INTEGER NOT NULL DEFAULT 0,"
        " expiration_date TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " expiration_action INTEGER NOT NULL DEFAULT 0,"
        " folder_security_descriptor_password_length INTEGER NOT NULL DEFAULT 0,"
        " UNIQUE (folder_user_id, folder_parent_id, folder_name))",

        // The current revision of each document; a folder that holds documents
        // cannot be deleted (23503).
        "CREATE TABLE IF NOT EXISTS documents ("
        " document_id INTEGER PRIMARY KEY,"
        " document_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " document_folder_id INTEGER NOT NULL REFERENCES folders (folder_id),"
        " document_name TEXT NOT NULL CHECK (length(document_name) > 0),"
        " document_description TEXT NOT NULL DEFAULT '',"
        " document_properties INTEGER NOT NULL DEFAULT 0,"
        " document_creation_date TEXT NOT NULL,"
        " document_modification_date TEXT NOT NULL,"
        " document_body TEXT NOT NULL DEFAULT '',"
        " document_body_format INTEGER NOT NULL DEFAULT 0,"
        " active INTEGER NOT NULL DEFAULT 1048575,"
        " active_region TEXT NOT NULL DEFAULT '',"
        " active_from TEXT NOT NULL DEFAULT '00:00:00',"
        " active_to TEXT NOT NULL DEFAULT '00:00:00',"
        " audits INTEGER NOT NULL DEFAULT 0,"
        " password TEXT NOT NULL DEFAULT '',"
        " permissions INTEGER NOT NULL DEFAULT 65535,"
        " session_duration INTEGER NOT NULL DEFAULT 0,"
        " expiration_date TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " expiration_action INTEGER NOT NULL DEFAULT 0,"
        " document_security_descriptor_password_length INTEGER NOT NULL DEFAULT 0,"
        " sys_period_from TEXT NOT NULL,"
        " sys_period_to TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " UNIQUE (document_folder_id, document_name))",

        // Groups gather users through users.user_group_id; a group key lets its
        // holder list the group's users.
        "CREATE TABLE IF NOT EXISTS groups ("
        " group_id INTEGER PRIMARY KEY,"
        " group_name TEXT NOT NULL UNIQUE CHECK (length(group_name) > 0),"
        " group_description TEXT NOT NULL DEFAULT '',"
        " group_properties INTEGER NOT NULL DEFAULT 0,"
        " group_creation_date TEXT NOT NULL)",

        "CREATE TABLE IF NOT EXISTS group_keys ("
        " group_key_group_id INTEGER NOT NULL REFERENCES groups (group_id) ON DELETE CASCADE,"
        " group_key_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " group_key_description TEXT NOT NULL DEFAULT '',"
        " group_key_properties INTEGER NOT NULL DEFAULT 0,"
        " group_key_creation_date TEXT NOT NULL,"
        " PRIMARY KEY (group_key_group_id, group_key_user_id))",

        // A user's own groups of other users, and their members.
        "CREATE TABLE IF NOT EXISTS user_groups ("
        " user_group_group_id INTEGER PRIMARY KEY,"
        " user_group_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " user_group_name TEXT NOT NULL CHECK (length(user_group_name) > 0),"
        " user_group_description TEXT NOT NULL DEFAULT '',"
        " user_group_creation_date TEXT NOT NULL,"
        " UNIQUE (user_group_user_id, user_group_name))",

        "CREATE TABLE IF NOT EXISTS user_group_users ("
        " user_group_group_id INTEGER NOT NULL REFERENCES user_groups (user_group_group_id) ON DELETE CASCADE,"
        " user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " user_group_user_description TEXT NOT NULL DEFAULT '',"
        " user_group_user_creation_date TEXT NOT NULL,"
        " PRIMARY KEY (user_group_group_id, user_id))",

        // Earlier revisions of documents, and deleted documents (their last
        // revision with its end time). The current revision stays in documents.
        "CREATE TABLE IF NOT EXISTS document_revisions ("
        " document_id INTEGER NOT NULL,"
        " document_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " document_folder_id INTEGER NOT NULL,"
        " document_name TEXT NOT NULL,"
        " document_description TEXT NOT NULL DEFAULT '',"
        " document_properties INTEGER NOT NULL DEFAULT 0,"
        " document_creation_date TEXT NOT NULL,"
        " document_modification_date TEXT NOT NULL,"
        " document_body TEXT NOT NULL DEFAULT '',"
        " document_body_format INTEGER NOT NULL DEFAULT 0,"
        " active INTEGER NOT NULL DEFAULT 1048575,"
        " active_region TEXT NOT NULL DEFAULT '',"
        " active_from TEXT NOT NULL DEFAULT '00:00:00',"
        " active_to TEXT NOT NULL DEFAULT '00:00:00',"
        " audits INTEGER NOT NULL DEFAULT 0,"
        " password TEXT NOT NULL DEFAULT '',"
        " permissions INTEGER NOT NULL DEFAULT 65535,"
        " session_duration INTEGER NOT NULL DEFAULT 0,"
        " expiration_date TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " expiration_action INTEGER NOT NULL DEFAULT 0,"
        " document_security_descriptor_password_length INTEGER NOT NULL DEFAULT 0,"
        " sys_period_from TEXT NOT NULL,"
        " sys_period_to TEXT NOT NULL,"
        " PRIMARY KEY (document_id, sys_period_from))",

        // Keys that the owner of a document or folder gave another user: one
        // per user and document or folder. The descriptor columns carry the
        // key's own conditions.
        "CREATE TABLE IF NOT EXISTS document_keys ("
        " document_key_document_id INTEGER NOT NULL REFERENCES documents (document_id) ON DELETE CASCADE,"
        " document_key_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " document_key_owner_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " document_key_description TEXT NOT NULL DEFAULT '',"
        " document_key_properties INTEGER NOT NULL DEFAULT 0,"
        " document_key_document_revision TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " document_key_creation_date TEXT NOT NULL,"
        " active INTEGER NOT NULL DEFAULT 1048575,"
        " active_region TEXT NOT NULL DEFAULT '',"
        " active_from TEXT NOT NULL DEFAULT '00:00:00',"
        " active_to TEXT NOT NULL DEFAULT '00:00:00',"
        " audits INTEGER NOT NULL DEFAULT 0,"
        " password TEXT NOT NULL DEFAULT '',"
        " permissions INTEGER NOT NULL DEFAULT 65,"
        " session_duration INTEGER NOT NULL DEFAULT 0,"
        " expiration_date TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " expiration_action INTEGER NOT NULL DEFAULT 0,"
        " document_key_security_descriptor_password_length INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (document_key_document_id, document_key_user_id))",

        "CREATE TABLE IF NOT EXISTS folder_keys ("
        " folder_key_folder_id INTEGER NOT NULL REFERENCES folders (folder_id) ON DELETE CASCADE,"
        " folder_key_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " folder_key_owner_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " folder_key_description TEXT NOT NULL DEFAULT '',"
        " folder_key_properties INTEGER NOT NULL DEFAULT 0,"
        " folder_key_creation_date TEXT NOT NULL,"
        " active INTEGER NOT NULL DEFAULT 1048575,"
        " active_region TEXT NOT NULL DEFAULT '',"
        " active_from TEXT NOT NULL DEFAULT '00:00:00',"
        " active_to TEXT NOT NULL DEFAULT '00:00:00',"
        " audits INTEGER NOT NULL DEFAULT 0,"
        " password TEXT NOT NULL DEFAULT '',"
        " permissions INTEGER NOT NULL DEFAULT 65,"
        " session_duration INTEGER NOT NULL DEFAULT 0,"
        " expiration_date TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " expiration_action INTEGER NOT NULL DEFAULT 0,"
        " folder_key_security_descriptor_password_length INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (folder_key_folder_id, folder_key_user_id))",

        "CREATE TABLE IF NOT EXISTS messages ("
        " message_id INTEGER PRIMARY KEY,"
        " message_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " message_folder_id INTEGER NOT NULL DEFAULT -2147483648,"
        " message_parent_id INTEGER NOT NULL DEFAULT -2147483648,"
        " message_parent_relation INTEGER NOT NULL DEFAULT 0,"
        " message_subject TEXT NOT NULL DEFAULT '',"
        " message_description TEXT NOT NULL DEFAULT '',"
        " message_properties INTEGER NOT NULL DEFAULT 0,"
        " message_creation_date TEXT NOT NULL,"
        " message_modification_date TEXT NOT NULL,"
        " message_body TEXT NOT NULL DEFAULT '',"
        " message_body_format INTEGER NOT NULL DEFAULT 0,"
        " active INTEGER NOT NULL DEFAULT 1048575,"
        " active_region TEXT NOT NULL DEFAULT '',"
        " active_from TEXT NOT NULL DEFAULT '00:00:00',"
        " active_to TEXT NOT NULL DEFAULT '00:00:00',"
        " audits INTEGER NOT NULL DEFAULT 0,"
        " password TEXT NOT NULL DEFAULT '',"
        " permissions INTEGER NOT NULL DEFAULT 2047,"
        " session_duration INTEGER NOT NULL DEFAULT 0,"
        " expiration_date TEXT NOT NULL DEFAULT '9999-12-31 00:00:00',"
        " expiration_action INTEGER NOT NULL DEFAULT 0)",

        "CREATE TABLE IF NOT EXISTS message_users ("
        " message_user_message_id INTEGER NOT NULL REFERENCES messages (message_id) ON DELETE CASCADE,"
        " message_user_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " message_user_message_folder_id INTEGER NOT NULL DEFAULT -2147483648,"
        " message_user_field INTEGER NOT NULL CHECK (message_user_field BETWEEN 0 AND 2),"
        " message_user_properties INTEGER NOT NULL DEFAULT 0,"
        " message_user_creation_date TEXT NOT NULL,"
        " PRIMARY KEY (message_user_message_id, message_user_user_id))",

        // The web links of a document, found by the HashUrl of their stored text.
        "CREATE TABLE IF NOT EXISTS document_webpages ("
        " document_id INTEGER NOT NULL REFERENCES documents (document_id) ON DELETE CASCADE,"
        " url TEXT NOT NULL CHECK (length(url) > 0),"
        " url_hash TEXT NOT NULL,"
        " description TEXT NOT NULL DEFAULT '',"
        " properties INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (document_id, url_hash))",

        "CREATE TABLE IF NOT EXISTS message_folders ("
        " message_folder_id INTEGER PRIMARY KEY,"
        " message_folder_user_id INTEGER NOT NULL REFERENCES users (user_id) ON DELETE CASCADE,"
        " message_folder_parent_id INTEGER NOT NULL DEFAULT -2147483648,"
        " message_folder_name TEXT NOT NULL DEFAULT '',"
        " message_folder_description TEXT NOT NULL DEFAULT '',"
        " message_folder_properties INTEGER NOT NULL DEFAULT 0,"
        " message_folder_creation_date TEXT NOT NULL DEFAULT '',"
        " permissions INTEGER NOT NULL DEFAULT 0)",

        // Every user has a root message folder from the start.
        "CREATE TRIGGER IF NOT EXISTS users_root_message_folder AFTER INSERT ON users"
        " WHEN NEW.user_message_folder_id = -2147483648 BEGIN"
        " INSERT INTO message_folders (message_folder_user_id, message_folder_name, message_folder_creation_date)"
        " VALUES (NEW.user_id, '', strftime('%Y-%m-%d %H:%M:%f', 'now'));"
        " UPDATE users SET user_message_folder_id = last_insert_rowid() WHERE user_id = NEW.user_id; END",

        // The documents attached to a message.
        "CREATE TABLE IF NOT EXISTS message_documents ("
        " message_document_message_id INTEGER NOT NULL REFERENCES messages (message_id) ON DELETE CASCADE,"
        " message_document_document_id INTEGER NOT NULL REFERENCES documents (document_id) ON DELETE CASCADE,"
        " message_document_properties INTEGER NOT NULL DEFAULT 0,"
        " message_document_creation_date TEXT NOT NULL,"
        " PRIMARY KEY (message_document_message_id, message_document_document_id))",

    };
    // For a users insert that leaves user_message_folder_id at its default, the trigger adds an
    // unnamed root message folder stamped with the current time to the millisecond. It then writes
    // that folder's rowid back into the new user row. An insert that names a message folder id
    // skips it.
    return statements;
}

} // namespace schema
} // namespace standin
