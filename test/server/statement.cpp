/*
 * Wraps one SQLite prepared statement behind bind, step and column calls, and turns every SQLite
 * failure into an SqlError whose SQLSTATE comes from sqlstate::FromSqlite applied to the extended
 * error code. The constructor first asks a process-wide cache for an idle statement with the same
 * database and the same text. It prepares a new statement only when none is idle. The destructor
 * resets the statement, clears its bindings and hands it back to the cache, or finalizes it if the
 * cache refuses it. The cache is shared by all threads under its own mutex, and
 * Statement::ReleaseCached must run for a database before that database is closed.
 */
#include "statement.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "sqlerror.h"
#include "sqlstate.h"

namespace standin {

namespace {

// Prepared statements kept for their next use, by database and text. Only
// texts with parameters are kept: those are the ones that come back, while a
// text with its values written in is seldom seen twice.
class StatementCache
{
public:
    // The limit counts kept statements over all databases and texts together; once 256 are idle,
    // keep refuses and the destructor finalizes instead.
    static constexpr std::size_t Limit = 256;

    sqlite3_stmt* take(sqlite3* db, const std::string& sql)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The key is the pair of handle and exact text, so texts that differ only in spacing are
        // separate entries; a key that take has emptied stays in the map with an empty vector,
        // which is why empty() is checked as well.
        const auto found = m_idle.find({db, sql});
        if (found == m_idle.end() || found->second.empty())
            return nullptr;
        // Taking from the back makes each vector a stack, so the statement kept last is reused
        // first; removing it from the idle list means two live Statements never share one handle.
        sqlite3_stmt* statement = found->second.back();
        found->second.pop_back();
        --m_count;
        return statement;
    }

    // False when the statement is not kept: the caller finalizes it.
    bool keep(sqlite3* db, const std::string& sql, sqlite3_stmt* statement)
    {
        // Only the raw text is checked, so any '?' in it, even inside a quoted literal, makes the
        // statement eligible.
        if (sql.find('?') == std::string::npos)
            return false;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_count >= Limit)
            return false;
        m_idle[{db, sql}].push_back(statement);
        ++m_count;
        return true;
    }

    void release(sqlite3* db)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The iterator advances by hand because erase invalidates the erased entry and returns the
        // one after it.
        for (auto entry = m_idle.begin(); entry != m_idle.end();) {
            if (entry->first.first != db) {
                ++entry;
                continue;
            }
            for (sqlite3_stmt* statement : entry->second)
                sqlite3_finalize(statement);
            // Keeps m_count equal to the total size of all vectors, which the Limit check in keep
            // relies on.
            m_count -= entry->second.size();
            entry = m_idle.erase(entry);
        }
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<sqlite3*, std::string>, std::vector<sqlite3_stmt*>> m_idle;
    std::size_t m_count = 0;
};

// The local static is initialized once, on first call, and C++11 makes that initialization
// thread-safe.
StatementCache& Cache()
{
    // Never destroyed: databases of static objects may close after it would be.
    static StatementCache* cache = new StatementCache;
    return *cache;
}

} // namespace

Statement::Statement(sqlite3* db, const std::string& sql) : m_db(db), m_sql(sql)
{
    // On a cache hit the statement was already reset and its bindings cleared by the destructor
    // that kept it, so it starts at its first row with all parameters NULL.
    m_statement = Cache().take(m_db, m_sql);
    if (m_statement)
        return;
    // Only the first statement in sql is prepared, because the tail pointer is ignored; passing
    // the byte count spares SQLite a scan for the terminating zero.
    const int rc = sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &m_statement, nullptr);
    // fail throws, so a failed constructor leaves no object and the destructor does not run.
    if (rc != SQLITE_OK)
        fail(rc);
}

Statement::~Statement()
{
    if (!m_statement)
        return;
    // Reset comes before keep so that a SELECT stepped only part way releases its read and the
    // next user starts from the first row; clearing the bindings sets every parameter back to
    // NULL.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    if (!Cache().keep(m_db, m_sql, m_statement))
        sqlite3_finalize(m_statement);
}

// Only idle statements are finalized; a Statement still alive for db keeps its handle until its
// destructor runs.
void Statement::ReleaseCached(sqlite3* db)
{
    Cache().release(db);
}

Statement& Statement::bind(int index, int value)
{
    // SQLite numbers parameters from 1, while the column reads below count from 0.
    const int rc = sqlite3_bind_int(m_statement, index, value);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bind(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so value may be destroyed as soon as the call
    // returns.
    const int rc = sqlite3_bind_text(m_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bindBlob(int index, const std::string& bytes)
{
    // Stored with the BLOB type rather than TEXT, so the bytes, zero bytes included, read back
    // unchanged through columnBlob.
    const int rc = sqlite3_bind_blob(m_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

Statement& Statement::bindNull(int index)
{
    const int rc = sqlite3_bind_null(m_statement, index);
    if (rc != SQLITE_OK)
        fail(rc);
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any result other than ROW or DONE is an error; the connection's extended code keeps the
    // constraint subtype, for example 2067 for a unique violation, which FromSqlite maps to 23505.
    fail(sqlite3_extended_errcode(m_db));
}

void Statement::run()
{
    // Steps until DONE and discards any rows, so a SELECT passed here runs to its end unread.
    while (step()) {
    }
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

int Statement::columnInt(int column) const
{
    return sqlite3_column_int(m_statement, column);
}

std::string Statement::columnText(int column) const
{
    // The text is fetched before its length because sqlite3_column_text may convert the value, and
    // only sqlite3_column_bytes called afterwards gives the length of the converted form.
    const auto* text = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    // A NULL column yields a null pointer and reads as an empty string, so NULL and "" look alike
    // here; isNull tells them apart.
    if (!text)
        return std::string();
    // The length comes from sqlite3_column_bytes rather than a search for the zero byte, so
    // embedded zero bytes are kept.
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::string Statement::columnBlob(int column) const
{
    const void* blob = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    // SQLite also returns a null pointer for a zero-length blob, so both NULL and an empty blob
    // read as "".
    if (!blob)
        return std::string();
    return std::string(static_cast<const char*>(blob), static_cast<std::size_t>(size));
}

void Statement::fail(int resultCode) const
{
    // With a connection, its extended code and message are preferred; if that code reads
    // SQLITE_OK, the code passed in is mapped instead. Without a connection, only the passed code
    // and SQLite's generic text for it remain.
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : resultCode;
    const char* message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(resultCode);
    throw SqlError(sqlstate::FromSqlite(extended != SQLITE_OK ? extended : resultCode),
                   message ? message : "unknown SQLite error");
}

} // namespace standin
