#ifndef QUILLON_GUI_DRAGOUT_H
#define QUILLON_GUI_DRAGOUT_H

#include <functional>

#include <Qt>

class QDrag;
class QObject;

// Runs a drag out of a window and tells how it ended, as far as the system
// can tell. A window of this program that takes a drop answers while the
// drag runs, so the drag's result is that window's answer. Another program
// has the content once it has read the drag's data, which over X11 it asks
// this program for, while the drag hovers over it or after the drop; what it
// answers afterwards (the drop refused, or never confirmed) takes nothing
// back. The toolkit's result for a drag that ended in another program is only
// that program's last answer while the drag hovered over it.
namespace dragout {

struct Ending
{
    // The drag's own result.
    Qt::DropAction action;
    // Whether a window of this program received the drop; the action is then
    // that window's answer (IgnoreAction when it refused).
    bool inProgram;
    // Whether another program had read the data by the time the drag ended:
    // the drag is then told of as read outside, whatever window took the
    // drop.
    bool readOutside;
};

// Runs `drag` (QDrag::exec with `supported` and `defaultAction`). `readOutside`
// runs once, not inside the toolkit's event handling and only while `context`
// lives, when another program first reads the data, during the drag or after
// it; it never runs for a drag no other program read. On platforms other than
// X11 the drag's result is the system's word: it runs when the drag ended in
// another program that took it.
Ending Run(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction, QObject* context,
           std::function<void()> readOutside);

} // namespace dragout

#endif
