/*
 * Out-of-line virtual destructor of the bus interface, defined once here.
 */
#include "icomponent.h"

IComponent::~IComponent() = default;
