#ifndef QUILLON_STANDIN_OPERATIONTABLE_H
#define QUILLON_STANDIN_OPERATIONTABLE_H

#include <functional>
#include <map>

#include "operationenvironment.h"
#include "operationreply.h"
#include "operationrequest.h"

namespace standin {

// The operations the server serves, keyed by major opcode. New record kinds
// register their operations in Defaults().
class OperationTable
{
public:
    using Handler = std::function<OperationReply(const OperationRequest&, OperationEnvironment&)>;

    struct Entry
    {
        Handler handler;
        // Every operation but the log-on runs inside a session.
        bool needsSession = true;
    };

    void add(int majorOpcode, Handler handler, bool needsSession = true);
    const Entry* find(int majorOpcode) const;

    static OperationTable Defaults();

private:
    std::map<int, Entry> m_entries;
};

} // namespace standin

#endif
