#ifndef QUILLON_STANDIN_SQLSTATE_H
#define QUILLON_STANDIN_SQLSTATE_H

#include <string>

namespace standin {
namespace sqlstate {

// Packs a five-character SQLSTATE the way the server's database does: each
// character minus '0', masked to six bits, the first in the lowest bits.
int Pack(const std::string& state);

// The SQLSTATE that a database server would report for an SQLite result
// (extended result codes give the precise constraint).
std::string FromSqlite(int extendedResultCode);

} // namespace sqlstate
} // namespace standin

#endif
