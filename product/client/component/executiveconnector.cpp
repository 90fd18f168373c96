/*
 * Only forwards construction and destruction to AbstractExecutiveConnector; it adds no behaviour.
 */
#include "executiveconnector.h"

ExecutiveConnector::ExecutiveConnector(QObject* parent) : AbstractExecutiveConnector(parent) {}

ExecutiveConnector::~ExecutiveConnector() = default;
