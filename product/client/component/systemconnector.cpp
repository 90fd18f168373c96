/*
 * All behaviour comes from AbstractSystemConnector; this class only constructs and destroys it.
 */
#include "systemconnector.h"

SystemConnector::SystemConnector(QObject* parent) : AbstractSystemConnector(parent) {}

SystemConnector::~SystemConnector() = default;
