/*
 * Hands the parent to Connector; the destructor is defaulted out of line.
 */
#include "abstractservicerouter.h"

AbstractServiceRouter::AbstractServiceRouter(QObject* parent) : Connector(parent) {}

AbstractServiceRouter::~AbstractServiceRouter() = default;
