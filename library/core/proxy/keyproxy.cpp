/*
 * Defines the out-of-line virtual destructor of the key enumeration scope.
 */
#include "keyproxy.h"

KeyProxy::~KeyProxy() = default;
