#ifndef QUILLON_STANDIN_STATEMENT_H
#define QUILLON_STANDIN_STATEMENT_H

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace standin {

// One prepared SQLite statement; every failure becomes an SqlError with the
// SQLSTATE a database server would report. A statement with parameters is
// kept prepared for the next one of the same text on the same database.
class Statement
{
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    // Finalizes the statements kept for `db`; before the database closes.
    static void ReleaseCached(sqlite3* db);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int value);
    Statement& bind(int index, const std::string& value);
    Statement& bindBlob(int index, const std::string& bytes);
    Statement& bindNull(int index);

    // True while a row is available; false when the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    int columnCount() const;
    bool isNull(int column) const;
    int columnInt(int column) const;
    std::string columnText(int column) const;
    std::string columnBlob(int column) const;

private:
    [[noreturn]] void fail(int resultCode) const;

    sqlite3* m_db;
    std::string m_sql;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace standin

#endif
