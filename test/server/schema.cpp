#include "schema.h"

namespace standin {
namespace schema {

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
    };
    return statements;
}

} // namespace schema
} // namespace standin
