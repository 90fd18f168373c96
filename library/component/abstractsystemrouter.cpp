/*
 * Hands the parent to Connector; the destructor is defaulted out of line.
 */
#include "abstractsystemrouter.h"

AbstractSystemRouter::AbstractSystemRouter(QObject* parent) : Connector(parent) {}

AbstractSystemRouter::~AbstractSystemRouter() = default;
