#ifndef QUILLON_CORE_LIB_WAITCURSOR_H
#define QUILLON_CORE_LIB_WAITCURSOR_H

namespace utils {

// Shows the busy cursor for the span of one blocking operation. Qt keeps
// override cursors as a stack; this object pops exactly what it pushed.
class WaitCursor
{
public:
    // true: push the busy cursor and owe one restore; false: pop the current
    // override cursor at once and owe nothing.
    explicit WaitCursor(bool on);
    ~WaitCursor();

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Shows the normal cursor again before a reply is delivered or a message
    // shown while the object is still alive; later calls do nothing.
    void restore();

private:
    bool m_restore;
};

} // namespace utils

#endif
