#ifndef QUILLON_STANDIN_DIAGNOSTICS_H
#define QUILLON_STANDIN_DIAGNOSTICS_H

#include <string>

#include "sqldiagrec3.pb.h"

#include "sqlerror.h"

namespace standin {
namespace diagnostics {

// The SQL diagnostic of a statement that succeeded: "00000".
void SetSuccess(kvis::data::SQLDiagRec& record);
// The SQL diagnostic of a failed statement: packed SQLSTATE, its text, the message.
void SetError(kvis::data::SQLDiagRec& record, const SqlError& error);

// A reply of the status shape (sql_diag_rec 1000, return_code 1010, ckey 1020)
// for the operations whose schema has no reply message of their own.
std::string EncodeStatusReply(const kvis::data::SQLDiagRec& record, int returnCode);

} // namespace diagnostics
} // namespace standin

#endif
