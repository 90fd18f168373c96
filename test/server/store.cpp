#include "store.h"

#include <cstring>
#include <stdexcept>

#include <sqlite3.h>

#include "buscodes.h"
#include "cryptoprimitives.h"
#include "schema.h"
#include "sqlerror.h"
#include "statement.h"

namespace standin {

namespace {

// The column order here fixes the indexes ReadUser reads and the parameter numbers insertUser
// binds (parameter n fills column n-1), so any change must be mirrored in both.
const char* const UserColumns =
    "user_id, user_group_id, user_name, user_last_name, user_first_name, user_middle_name,"
    " user_description, user_properties, user_creation_date, active, active_region, active_from,"
    " active_to, audits, password, permissions, session_duration, expiration_date, expiration_action,"
    " user_security_descriptor_password_length, user_folder_id, user_message_folder_id";

// Reads the current row of a SELECT of UserColumns, so the caller must already have stepped to a
// row; NULL text reads as empty and a NULL integer as 0.
kvis::data::User ReadUser(const Statement& row)
{
    kvis::data::User user;
    user.set_user_id(row.columnInt(0));
    user.set_user_group_id(row.columnInt(1));
    user.set_user_name(row.columnText(2));
    user.set_user_last_name(row.columnText(3));
    user.set_user_first_name(row.columnText(4));
    user.set_user_middle_name(row.columnText(5));
    user.set_user_description(row.columnText(6));
    user.set_user_properties(row.columnInt(7));
    user.set_user_creation_date(row.columnText(8));
    auto* descriptor = user.mutable_user_security_descriptor();
    descriptor->set_active(row.columnInt(9));
    descriptor->set_active_region(row.columnText(10));
    descriptor->set_active_from(row.columnText(11));
    descriptor->set_active_to(row.columnText(12));
    descriptor->set_audits(row.columnInt(13));
    descriptor->set_password(row.columnText(14));
    descriptor->set_permissions(row.columnInt(15));
    descriptor->set_session_duration(row.columnInt(16));
    descriptor->set_expiration_date(row.columnText(17));
    descriptor->set_expiration_action(row.columnInt(18));
    user.set_user_security_descriptor_password_length(row.columnInt(19));
    user.set_user_folder_id(row.columnInt(20));
    user.set_user_message_folder_id(row.columnInt(21));
    return user;
}

// Expects the columns in the order session_id, user_id, session_key, client_time_stamp,
// creation_date, which is how both session SELECTs list them.
Session ReadSession(const Statement& row)
{
    Session session;
    session.sessionId = row.columnInt(0);
    session.userId = row.columnInt(1);
    session.key = row.columnBlob(2);
    session.clientTimeStamp = row.columnText(3);
    session.creationDate = row.columnText(4);
    return session;
}

int RandomSessionId()
{
    // Four random bytes are copied into an unsigned value; memcpy avoids reading the string's
    // buffer through a mistyped pointer.
    const std::string bytes = crypto::RandomBytes(4);
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    // Masking the top bit keeps the id between 0 and 2147483647, so the cast never gives a
    // negative number; for example, 0xFFFFFFFF becomes 2147483647. Zero can still come out, and
    // createSession draws again when it does.
    return static_cast<int>(value & 0x7FFFFFFFu);
}

} // namespace

Store::Store(const std::string& path)
{
    // NOMUTEX leaves thread safety to m_mutex; the URI flag lets path be a "file:" URI carrying
    // options.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, and that handle must still be
        // closed; a null handle means SQLite could not allocate one.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        // For a handle that never opened, ReleaseCached finds no entries, and sqlite3_close of a
        // null pointer does nothing.
        Statement::ReleaseCached(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot open the database " + path + ": " + message);
    }
    // Makes the connection report extended codes, which fail maps to finer SQLSTATEs, for example
    // 2067 to 23505 rather than 19 to 23000.
    sqlite3_extended_result_codes(m_db, 1);
    try {
        Statement(m_db, "PRAGMA foreign_keys = ON").run();
        for (const std::string& statement : schema::Statements())
            Statement(m_db, statement).run();
    } catch (...) {
        // Cached statements are released before the close so that none outlives its connection;
        // the bare throw passes the original exception on unchanged.
        Statement::ReleaseCached(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
    // The schema of an existing file is read without a write, so a read-only
    // file, folder or URI would pass unnoticed and every log-on would fail
    // later. Rewriting the header's version number proves the database
    // takes writes, journal included, and changes nothing.
    try {
        // user_version reads 0 on a new database, so a new file has 0 written back.
        int current = 0;
        {
            // The inner block destroys the reading statement, resetting it, before the write runs
            // on the same connection.
            Statement version(m_db, "PRAGMA user_version");
            if (version.step())
                current = version.columnInt(0);
        }
        // The value is spliced into the text rather than bound, so this statement has no '?' and
        // is finalized after use.
        Statement(m_db, "PRAGMA user_version = " + std::to_string(current)).run();
    } catch (const SqlError& error) {
        Statement::ReleaseCached(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        // The SqlError from either the read or the write is reported as a write failure that names
        // the path.
        throw std::runtime_error("cannot write the database " + path + ": " + error.what());
    }
}

Store::~Store()
{
    // The order matters: SQLite refuses to close a connection that still has unfinalized
    // statements and returns SQLITE_BUSY, leaving it open.
    Statement::ReleaseCached(m_db);
    sqlite3_close(m_db);
}

int Store::insertUser(const kvis::data::User& user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto& descriptor = user.user_security_descriptor();
    Statement insert(m_db,
                     std::string("INSERT INTO users (") + UserColumns
                         + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A user without a user_id binds NULL rather than 0, so the schema's own rule for the key
    // applies.
    if (user.has_user_id())
        insert.bind(1, user.user_id());
    else
        insert.bindNull(1);
    // Each bind throws SqlError on its own failure, and the row is then never written; parameter n
    // fills column n-1 of UserColumns.
    insert.bind(2, user.user_group_id())
        .bind(3, user.user_name())
        .bind(4, user.user_last_name())
        .bind(5, user.user_first_name())
        .bind(6, user.user_middle_name())
        .bind(7, user.user_description())
        .bind(8, user.user_properties())
        .bind(9, user.user_creation_date())
        .bind(10, descriptor.active())
        .bind(11, descriptor.active_region())
        .bind(12, descriptor.active_from())
        .bind(13, descriptor.active_to())
        .bind(14, descriptor.audits())
        .bind(15, descriptor.password())
        .bind(16, descriptor.permissions())
        .bind(17, descriptor.session_duration())
        .bind(18, descriptor.expiration_date())
        .bind(19, descriptor.expiration_action())
        .bind(20, user.user_security_descriptor_password_length())
        .bind(21, user.user_folder_id())
        .bind(22, user.user_message_folder_id());
    insert.run();
    // The rowid is read under the same lock as the insert, so no other insert on this connection
    // can change it in between; it is truncated to int.
    return static_cast<int>(sqlite3_last_insert_rowid(m_db));
}

std::optional<kvis::data::User> Store::findUserByName(const std::string& userNameHash) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement select(m_db, std::string("SELECT ") + UserColumns + " FROM users WHERE user_name = ?");
    select.bind(1, userNameHash);
    // Only the first matching row is read; the destructor then resets the statement before it goes
    // back to the cache.
    if (!select.step())
        return std::nullopt;
    return ReadUser(select);
}

std::optional<kvis::data::User> Store::findUser(int userId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement select(m_db, std::string("SELECT ") + UserColumns + " FROM users WHERE user_id = ?");
    select.bind(1, userId);
    if (!select.step())
        return std::nullopt;
    return ReadUser(select);
}

Session Store::createSession(int userId, const std::string& key, const std::string& clientTimeStamp,
                             const std::string& creationDate)
{
    // The lock is held across every retry, so no other method runs between two draws.
    std::lock_guard<std::mutex> lock(m_mutex);
    // A clash of two random 31-bit ids is rare; a few draws settle it.
    for (int attempt = 0;; ++attempt) {
        const int sessionId = RandomSessionId();
        // A zero id is skipped, but continue still advances attempt, so zero draws count toward
        // the limit.
        if (sessionId == 0)
            continue;
        try {
            // The Statement lives inside the try block, so after a clash it is destroyed and back
            // in the cache before the next draw reuses it.
            Statement insert(m_db, "INSERT INTO sessions (session_id, user_id, session_key, client_time_stamp,"
                                   " creation_date) VALUES (?, ?, ?, ?, ?)");
            insert.bind(1, sessionId).bind(2, userId).bindBlob(3, key).bind(4, clientTimeStamp).bind(5, creationDate);
            insert.run();
        } catch (const SqlError& error) {
            // Only a unique violation retries, and only while attempt is below 8, so at most nine
            // inserts are tried; a clash at attempt 8 or later, or any other SqlError, propagates.
            if (error.sqlState() == common::sqlstate::UNIQUE_VIOLATION && attempt < 8)
                continue;
            throw;
        }
        // The session is built from the arguments rather than read back, since the insert
        // succeeded with exactly these values.
        Session session;
        session.sessionId = sessionId;
        session.userId = userId;
        session.key = key;
        session.clientTimeStamp = clientTimeStamp;
        session.creationDate = creationDate;
        return session;
    }
}

std::optional<Session> Store::findSession(int sessionId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement select(m_db, "SELECT session_id, user_id, session_key, client_time_stamp, creation_date"
                           " FROM sessions WHERE session_id = ?");
    select.bind(1, sessionId);
    if (!select.step())
        return std::nullopt;
    return ReadSession(select);
}

bool Store::deleteSession(int sessionId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement remove(m_db, "DELETE FROM sessions WHERE session_id = ?");
    remove.bind(1, sessionId);
    remove.run();
    // sqlite3_changes counts the rows touched by the connection's latest statement, which the lock
    // keeps as this DELETE; it is 0 when no session had the id.
    return sqlite3_changes(m_db) > 0;
}

std::vector<Session> Store::sessions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement select(m_db, "SELECT session_id, user_id, session_key, client_time_stamp, creation_date"
                           " FROM sessions ORDER BY rowid");
    std::vector<Session> all;
    while (select.step())
        all.push_back(ReadSession(select));
    return all;
}

void Store::insertDictionary(const kvis::data::Dictionary& word)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Statement insert(m_db, "INSERT INTO dictionary (dictionary_user_id, dictionary_word, dictionary_description,"
                           " dictionary_definition, dictionary_access) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, word.dictionary_user_id())
        .bind(2, word.dictionary_word())
        .bind(3, word.dictionary_description())
        .bind(4, word.dictionary_definition())
        .bind(5, word.dictionary_access());
    insert.run();
}

std::vector<kvis::data::Dictionary> Store::selectDictionary(int userId, const std::optional<std::string>& word) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The optional word adds a second parameter, so the two forms are different texts and each is
    // cached separately.
    std::string sql = "SELECT dictionary_user_id, dictionary_word, dictionary_description, dictionary_definition,"
                      " dictionary_access FROM dictionary WHERE dictionary_user_id = ?";
    if (word)
        sql += " AND dictionary_word = ?";
    // Ordering by rowid is what returns the words in the order they were stored, as the header
    // promises.
    sql += " ORDER BY rowid";
    Statement select(m_db, sql);
    select.bind(1, userId);
    if (word)
        select.bind(2, *word);
    std::vector<kvis::data::Dictionary> words;
    while (select.step()) {
        kvis::data::Dictionary entry;
        entry.set_dictionary_user_id(select.columnInt(0));
        entry.set_dictionary_word(select.columnText(1));
        entry.set_dictionary_description(select.columnText(2));
        entry.set_dictionary_definition(select.columnText(3));
        entry.set_dictionary_access(select.columnInt(4));
        words.push_back(std::move(entry));
    }
    return words;
}

Store::Rows Store::query(const std::string& sql) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The text is arbitrary: without a '?' the statement is finalized after use, and only the
    // first statement in sql is prepared.
    Statement statement(m_db, sql);
    Rows rows;
    while (statement.step()) {
        std::vector<std::string> row;
        for (int column = 0; column < statement.columnCount(); ++column)
            row.push_back(statement.isNull(column) ? std::string() : statement.columnText(column));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace standin
