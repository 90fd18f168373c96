#ifndef QUILLON_RICHTEXT_BODYTRYROAD_H
#define QUILLON_RICHTEXT_BODYTRYROAD_H

#include <functional>
#include <memory>

#include <QString>

class BodyTry;

// Where a received body that the pre-scan cannot vouch for is read and laid
// out before a pane lays it out: the pane's own read of such a body may cost
// far more than its bytes, and the window thread cannot be stopped once it
// reads. The program tries every such body in a process of its own, with a
// time and a memory limit (ProcessBodyTryRoad), which is the road in force
// unless another is installed; the program that does the tries lays the
// body out where it stands (InPlaceBodyTryRoad).
class BodyTryRoad
{
public:
    struct Request
    {
        QString html;
        // Read as an editor reads it (its blocks kept whole).
        bool editing = false;
        // The width of the pane, in pixels.
        int width = 0;
    };
    // The verdict: true when the body was read and laid out within the
    // budget, and may be shown as it is read.
    using Done = std::function<void(bool safe)>;

    virtual ~BodyTryRoad();

    // Starts the try of `request`; `done` is called once with the verdict,
    // possibly before start returns (then no try is returned), never after
    // the returned try was deleted.
    virtual std::unique_ptr<BodyTry> start(const Request& request, const Done& done) const = 0;
    // Readies what the first try needs ahead of it, so that the first body
    // waits no more than the next; nothing by default.
    virtual void prepare() const;

    // The road in force: the installed one, else the default road.
    static const BodyTryRoad& current();
    // Installs `road` (not owned); nullptr puts back the default road.
    static void setCurrent(const BodyTryRoad* road);
};

// The road in force when none is installed: the process beside the
// program's executable. Made where that road is known
// (defaultbodytryroad.cpp), so that the seam knows no road but its own.
const BodyTryRoad& DefaultBodyTryRoad();

#endif
