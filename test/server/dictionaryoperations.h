#ifndef QUILLON_STANDIN_DICTIONARYOPERATIONS_H
#define QUILLON_STANDIN_DICTIONARYOPERATIONS_H

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {
namespace operations {

// 35: the words of `dictionary_user_id` (and of `dictionary_word`, when set).
OperationReply SelectDictionary(const OperationRequest& request, OperationEnvironment& environment);
// 20: stores one word; a refused row is reported in the status reply's SQL
// diagnostic, with return_code 0.
OperationReply InsertDictionary(const OperationRequest& request, OperationEnvironment& environment);

} // namespace operations
} // namespace standin

#endif
