/*
 * Out-of-line constructor and destructor for a running try; a QObject parent may own and delete
 * it.
 */
#include "bodytry.h"

BodyTry::BodyTry(QObject* parent)
    : QObject(parent)
{
}

BodyTry::~BodyTry() = default;
