#include "buscodes.h"

#include <string>

#include <QMetaType>

namespace common {

void RegisterBusTypes()
{
    static const bool registered = [] {
        // The typedefs are aliases of int; registering them by name lets Qt
        // resolve the spelled-out signatures of the bus.
        qRegisterMetaType<Opcode>("common::Opcode");
        qRegisterMetaType<Evcode>("common::Evcode");
        qRegisterMetaType<Ercode>("common::Ercode");
        qRegisterMetaType<std::string>("std::string");
        return true;
    }();
    (void)registered;
}

} // namespace common
