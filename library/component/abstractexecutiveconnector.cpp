/*
 * Hands the parent to Connector; the destructor is defaulted out of line.
 */
#include "abstractexecutiveconnector.h"

AbstractExecutiveConnector::AbstractExecutiveConnector(QObject* parent) : Connector(parent) {}

AbstractExecutiveConnector::~AbstractExecutiveConnector() = default;
