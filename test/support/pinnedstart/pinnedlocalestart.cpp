// Built into every test program by the test functions of cmake/: the locale
// and the scale are pinned before main runs, so that no program depends on
// the tester's own settings, whether or not its main pins them itself.
#include <QtGlobal>

#include "pinnedlocale.h"

namespace {

void PinBeforeMain()
{
    testing_support::PinLocaleAndScale();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(PinBeforeMain)
