/*
 * All behaviour comes from AbstractServiceConnector; this class only constructs and destroys it.
 */
#include "serviceconnector.h"

ServiceConnector::ServiceConnector(QObject* parent) : AbstractServiceConnector(parent) {}

ServiceConnector::~ServiceConnector() = default;
