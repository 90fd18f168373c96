/*
 * Defines the out-of-line virtual destructor of the document proxy base.
 */
#include "documentproxy.h"

DocumentProxy::~DocumentProxy() = default;
