/*
 * Hands the parent to Connector; the destructor is defaulted out of line.
 */
#include "abstractserviceconnector.h"

AbstractServiceConnector::AbstractServiceConnector(QObject* parent) : Connector(parent) {}

AbstractServiceConnector::~AbstractServiceConnector() = default;
