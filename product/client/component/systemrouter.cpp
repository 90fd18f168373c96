/*
 * All behaviour comes from AbstractSystemRouter; this class only constructs and destroys it.
 */
#include "systemrouter.h"

SystemRouter::SystemRouter(QObject* parent) : AbstractSystemRouter(parent) {}

SystemRouter::~SystemRouter() = default;
