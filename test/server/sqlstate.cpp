#include "sqlstate.h"

#include <sqlite3.h>

namespace standin {
namespace sqlstate {

int Pack(const std::string& state)
{
    unsigned int packed = 0;
    for (std::size_t i = 0; i < state.size() && i < 5; ++i) {
        const unsigned int sixBits = static_cast<unsigned int>(state[i] - '0') & 63u;
        packed += sixBits << (6 * i);
    }
    return static_cast<int>(packed);
}

std::string FromSqlite(int extendedResultCode)
{
    switch (extendedResultCode) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return "00000";
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return "23505";
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return "23503";
    case SQLITE_CONSTRAINT_NOTNULL:
        return "23502";
    case SQLITE_CONSTRAINT_CHECK:
        return "23514";
    default:
        break;
    }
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
