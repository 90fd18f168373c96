// Built into every test program that shows received bodies in panes: the
// panes lay every body out where they stand, as they did before bodies were
// tried aside, so that the tests of what a pane shows need no helper
// process. The tests of the tries themselves install the process road.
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
