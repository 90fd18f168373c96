/*
 * Gives Linguist a parentless QObject base and a defaulted destructor.
 */
#include "linguist.h"

Linguist::Linguist() : QObject(nullptr) {}

Linguist::~Linguist() = default;
