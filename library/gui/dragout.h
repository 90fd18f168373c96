#ifndef QUILLON_GUI_DRAGOUT_H
#define QUILLON_GUI_DRAGOUT_H

#include <functional>

#include <Qt>

class QDrag;
class QObject;

// Runs a drag out of a window and tells how it ended, as far as the system
// can tell. A window of this program that takes a drop answers while the
// drag runs, so the drag's result is that window's answer. Another program
// answers over X11 after the drag has ended: the result the toolkit gives is
// then only the target's last answer while the drag hovered over it, and says
// nothing of the drop. Whether another program took the drop is known only
// from the XdndFinished message it sends later: targets of the protocol's
// version 5 or later say there whether they accepted it; an older target, or
// one that sends no such message, never confirms a drop.
namespace dragout {

struct Ending
{
    // The drag's own result.
    Qt::DropAction action;
    // Whether a window of this program received the drop; the action is then
    // that window's answer (IgnoreAction when it refused).
    bool inProgram;
};

// Runs `drag` (QDrag::exec with `supported` and `defaultAction`). When it
// ended in another program, `takenOutside` runs later, once that program
// confirms that it took the drop, and only while `context` lives; it never
// runs for a drop refused or not confirmed. On platforms other than X11 the
// drag's result is the system's confirmation.
Ending Run(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction, QObject* context,
           std::function<void()> takenOutside);

} // namespace dragout

#endif
