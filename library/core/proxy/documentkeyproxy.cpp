/*
 * Holds only the out-of-line virtual destructor, which anchors the class's vtable here.
 */
#include "documentkeyproxy.h"

DocumentKeyProxy::~DocumentKeyProxy() = default;
