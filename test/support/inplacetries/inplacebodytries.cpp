// Built only into the test programs that ask for it by name
// (INPLACE_BODY_TRIES of the test functions in cmake/, or
// quillon_inplace_body_tries): their panes lay every body out where they
// stand, so that the tests of what a pane shows need no helper process. Any
// other program, the end-to-end tests among them, runs the product's road,
// the helper beside its executable. The tests of the tries themselves
// install the road they test.
#include <QtGlobal>

#include "bodytryroad.h"
#include "inplacebodytryroad.h"

namespace {

void InstallInPlaceTries()
{
    static const InPlaceBodyTryRoad road;
    BodyTryRoad::setCurrent(&road);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(InstallInPlaceTries)
