/*
 * Turns SQLite result codes into the five-character SQLSTATE texts that a database server would
 * report, and packs such a text into an integer through the shared codes module.
 */
#include "sqlstate.h"

#include <sqlite3.h>

#include "buscodes.h"

namespace standin {
namespace sqlstate {

int Pack(const std::string& state)
{
    // A short state packs as if padded with '0', which adds nothing.
    char five[6] = "00000";
    // copy takes at most five characters and leaves the rest of "00000" untouched, so "42" packs
    // as "42000" and a longer text is cut to its first five.
    state.copy(five, 5);
    return common::sqlstate::Pack(five);
}

std::string FromSqlite(int extendedResultCode)
{
    // Extended codes are matched first, because only they tell the kinds of constraint failure
    // apart.
    switch (extendedResultCode) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return "00000";
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return common::sqlstate::UNIQUE_VIOLATION;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return common::sqlstate::FOREIGN_KEY_VIOLATION;
    case SQLITE_CONSTRAINT_NOTNULL:
        return "23502";
    case SQLITE_CONSTRAINT_CHECK:
        return "23514";
    default:
        break;
    }
    // Masking with 0xFF keeps the primary code of an extended one, so an extended code with no
    // case above still maps by its family, and anything unmatched falls to "XX000".
    switch (extendedResultCode & 0xFF) {
    case SQLITE_CONSTRAINT:
        return "23000";
    case SQLITE_TOOBIG:
        return "22001";
    case SQLITE_MISMATCH:
        return "42804";
    case SQLITE_READONLY:
        return "25006";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "55P03";
    case SQLITE_ERROR:
        return "42000";
    default:
        return "XX000";
    }
}

} // namespace sqlstate
} // namespace standin
