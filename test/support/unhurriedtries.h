#ifndef QUILLON_TEST_SUPPORT_UNHURRIEDTRIES_H
#define QUILLON_TEST_SUPPORT_UNHURRIEDTRIES_H

#include "processbodytryroad.h"

namespace testing_support {

// The limits of a try that a test expects to pass: the product's bounds of
// memory, and CPU and wall-clock bounds that only a hang reaches. An
// instrumented build or a loaded machine takes several times the CPU and far
// more of the clock than the product's limits allow for, and a test that
// passes only while the machine is quick judges time. Each limit of the
// product is held by a test of its own, which sets it.
inline ProcessBodyTryRoad::Limits UnhurriedTries()
{
    ProcessBodyTryRoad::Limits limits;
    limits.budgetRatio = 1000000;
    limits.cpuLimitSeconds = 3600;
    limits.timeoutMs = 3600 * 1000;
    return limits;
}

} // namespace testing_support

#endif
