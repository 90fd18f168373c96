/*
 * Gives the enumeration scope shared by the message reader and writer its virtual destructor.
 */
#include "messageproxy.h"

MessageProxy::~MessageProxy() = default;
