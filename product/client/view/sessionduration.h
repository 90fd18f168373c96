#ifndef QUILLON_CLIENT_VIEW_SESSIONDURATION_H
#define QUILLON_CLIENT_VIEW_SESSIONDURATION_H

#include <cstdint>
#include <functional>
#include <string>

#include <boost/date_time/posix_time/posix_time_types.hpp>

class QLabel;
class QMainWindow;

// Counts a key's session duration down in a permanent label of the window's
// status bar and closes the window when less than a minute is left. It has no
// timer of its own: the window hands it the clock's one-minute tick.
//
// The close never runs inside the tick: at expiry the window hears that its
// session is over (it hides what it shows and stops asking questions), every
// modal dialog of the window is ended, and the close is queued to run once
// they have returned. Ticks do nothing while that close is pending, and a
// window that still refuses to close is tried again at the next tick.
class SessionDuration
{
public:
    explicit SessionDuration(QMainWindow* window);
    virtual ~SessionDuration();

    // Switches the countdown off and empties the label; its colour stays.
    void reset();
    // 0 switches the countdown off; otherwise it (re)starts with that many
    // seconds and shows them all.
    void initializeStatus(unsigned int seconds);
    // Shows the time now left, when the countdown runs.
    void updateStatus();
    // The clock tick; its arguments are not used.
    void timeoutEventHandler(int minorEvcode, const std::string& event);

    // What the window does when its session is over, just before its queued
    // close; called on every attempt to close.
    void setSessionOverHandler(std::function<void()> handler);
    bool isRunning() const;
    bool isClosePending() const;

private:
    void show(std::int64_t microseconds);
    void expire();
    void closeWindow();
    // Ends the modal dialogs that belong to the window, those without a parent
    // included; true when there were any.
    bool endModalDialogs();

    QMainWindow* m_window;
    QLabel* m_label;
    boost::posix_time::ptime m_expiry;
    bool m_closePending;
    std::function<void()> m_sessionOver;
};

#endif
