#include "operationtable.h"

#include "dictionaryoperations.h"
#include "sessionoperations.h"

namespace standin {

void OperationTable::add(int majorOpcode, Handler handler, bool needsSession)
{
    m_entries[majorOpcode] = Entry{std::move(handler), needsSession};
}

const OperationTable::Entry* OperationTable::find(int majorOpcode) const
{
    const auto found = m_entries.find(majorOpcode);
    return found == m_entries.end() ? nullptr : &found->second;
}

OperationTable OperationTable::Defaults()
{
    OperationTable table;
    table.add(3, operations::LogOn, false);
    table.add(4, operations::LogOff);
    table.add(20, operations::InsertDictionary);
    table.add(35, operations::SelectDictionary);
    return table;
}

} // namespace standin
