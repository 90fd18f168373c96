#ifndef QUILLON_STANDIN_SCHEMA_H
#define QUILLON_STANDIN_SCHEMA_H

#include <string>
#include <vector>

namespace standin {
namespace schema {

// The statements that create the server's tables, in dependency order. Every
// statement is idempotent, so a database file is reopened unchanged. New record
// kinds (documents, folders, keys, messages, groups) add their tables here.
const std::vector<std::string>& Statements();

} // namespace schema
} // namespace standin

#endif
