/*
 * Hands the parent to Connector; the destructor is defaulted out of line.
 */
#include "abstractsystemconnector.h"

AbstractSystemConnector::AbstractSystemConnector(QObject* parent) : Connector(parent) {}

AbstractSystemConnector::~AbstractSystemConnector() = default;
