/*
 * Shows the time left in a session as hours and minutes on a permanent status-bar label, and
 * closes the window when that time runs out. initializeStatus sets the expiry from now, and zero
 * seconds stops the count. Each call of timeoutEventHandler refreshes the label, or expires the
 * session once less than a minute is left. Expiry runs the session-over handler, ends the window's
 * modal dialogs and queues the close, retrying while dialogs remain. m_closePending keeps later
 * calls from expiring again.
 */
#include "sessionduration.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QStatusBar>
#include <QWidget>

#include "clock.h"
#include "dialogopener.h"

namespace {

using boost::posix_time::ptime;

constexpr std::int64_t MICROSECONDS_PER_MINUTE = 60000000;
constexpr std::int64_t MICROSECONDS_PER_HOUR = 3600000000;

// Now in UTC, to the whole second.
ptime Now()
{
    const ptime now = utils::Clock::UniversalTime();
    // Drops the fraction of the second, e.g. 10:00:05.7 becomes 10:00:05.
    return ptime(now.date(), boost::posix_time::seconds(now.time_of_day().total_seconds()));
}

} // namespace

SessionDuration::SessionDuration(QMainWindow* window)
    : m_window(window), m_label(new QLabel(window)), m_expiry(boost::posix_time::not_a_date_time),
      m_closePending(false)
{
    m_label->setObjectName(QStringLiteral("sessionDurationLabel"));
    m_window->statusBar()->addPermanentWidget(m_label, 0);
}

SessionDuration::~SessionDuration() = default;

void SessionDuration::reset()
{
    m_expiry = boost::posix_time::not_a_date_time;
    m_label->clear();
}

void SessionDuration::initializeStatus(unsigned int seconds)
{
    // Zero means no limit: the label is cleared and later ticks do nothing.
    if (seconds == 0) {
        reset();
        return;
    }
    m_expiry = Now() + boost::posix_time::seconds(seconds);
    // The duration given is shown as is, e.g. 5400 s shows 01:30.
    show(static_cast<std::int64_t>(seconds) * 1000000);
}

void SessionDuration::updateStatus()
{
    if (m_expiry.is_special())
        return;
    show((m_expiry - Now()).total_microseconds());
}

void SessionDuration::timeoutEventHandler(int, const std::string&)
{
    if (m_expiry.is_special() || m_closePending)
        return;
    const std::int64_t left = (m_expiry - Now()).total_microseconds();
    // With an hour or more left, the label is only refreshed.
    if (left >= MICROSECONDS_PER_HOUR) {
        updateStatus();
        return;
    }
    const std::int64_t minutes = left / MICROSECONDS_PER_MINUTE;
    // Below an hour this is just the whole minutes left. 59.5 s gives 0 and expires; 90 s gives 1
    // and refreshes. An expiry already past gives zero or less and expires too.
    if (minutes - (minutes / 60) * 60 <= 0)
        expire();
    else
        updateStatus();
}

void SessionDuration::setSessionOverHandler(std::function<void()> handler)
{
    m_sessionOver = std::move(handler);
}

bool SessionDuration::isRunning() const
{
    return !m_expiry.is_special();
}

bool SessionDuration::isClosePending() const
{
    return m_closePending;
}

void SessionDuration::show(std::int64_t microseconds)
{
    const std::int64_t hours = microseconds / MICROSECONDS_PER_HOUR;
    // Minutes past the whole hours, e.g. 5430 s is 1 hour and 90 − 60 = 30 minutes, shown 01:30.
    const std::int64_t minutes = microseconds / MICROSECONDS_PER_MINUTE - hours * 60;
    m_label->setText(QStringLiteral("Session Duration [%1:%2]")
                         .arg(hours, 2, 10, QLatin1Char('0'))
                         .arg(minutes, 2, 10, QLatin1Char('0')));
    // Red once less than an hour is left, gray before that.
    m_label->setStyleSheet(microseconds < MICROSECONDS_PER_HOUR ? QStringLiteral("QLabel { color : red}")
                                                                : QStringLiteral("QLabel { color : gray}"));
}

void SessionDuration::expire()
{
    // Set first, so ticks that come while the window closes return at once.
    m_closePending = true;
    if (m_sessionOver)
        m_sessionOver();
    endModalDialogs();
    // Queued on the window: a window that is gone by then takes the call with it.
    QMetaObject::invokeMethod(m_window, [this] { closeWindow(); }, Qt::QueuedConnection);
}

void SessionDuration::closeWindow()
{
    // A dialog that is still on screen has not returned yet: end it and wait
    // for its caller to finish.
    if (endModalDialogs()) {
        QMetaObject::invokeMethod(m_window, [this] { closeWindow(); }, Qt::QueuedConnection);
        return;
    }
    m_window->close();
    // A window that is still open refused to close: the next tick tries again.
    if (m_window->isVisible())
        m_closePending = false;
}

bool SessionDuration::endModalDialogs()
{
    bool ended = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Parented or not: a dialog without a parent names its opener.
        if (!widget->isVisible() || !widget->isModal() || !dialogopener::BelongsTo(widget, m_window))
            continue;
        if (QDialog* dialog = qobject_cast<QDialog*>(widget))
            dialog->reject();
        else
            widget->close();
        // Any dialog ended makes closeWindow queue itself again instead of closing.
        ended = true;
    }
    return ended;
}
