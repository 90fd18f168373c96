/*
 * Defines the out-of-line virtual destructor of the group key base.
 */
#include "groupkeyproxy.h"

GroupKeyProxy::~GroupKeyProxy() = default;
