/*
 * Holds at most one body try: start drops any earlier one and asks the current road for a new one,
 * and end hands the verdict once to the stored callback. A running try is parented to the owner;
 * when it ends it is deleted later, since end is called from within it.
 */
#include "pendingbodytry.h"

#include <memory>
#include <utility>

#include "bodytry.h"

PendingBodyTry::PendingBodyTry(QObject* owner)
    : m_owner(owner),
      m_try(nullptr),
      m_awaiting(false)
{
}

PendingBodyTry::~PendingBodyTry()
{
    // A try still running ends with its process.
    delete m_try;
}

void PendingBodyTry::start(const BodyTryRoad::Request& request, Ended ended)
{
    drop();
    m_ended = std::move(ended);
    m_awaiting = true;
    std::unique_ptr<BodyTry> running = BodyTryRoad::current().start(request, [this](bool safe) { end(safe); });
    // The road may call done before returning, as the in-place road does; end has then run already
    // and cleared m_awaiting.
    if (!m_awaiting)
        return;
    if (running == nullptr) {
        end(false);
        return;
    }
    m_try = running.release();
    m_try->setParent(m_owner);
}

bool PendingBodyTry::running() const
{
    return m_awaiting;
}

void PendingBodyTry::drop()
{
    delete m_try;
    m_try = nullptr;
    m_awaiting = false;
    m_ended = nullptr;
}

void PendingBodyTry::end(bool safe)
{
    if (!m_awaiting)
        return;
    m_awaiting = false;
    const bool later = m_try != nullptr;
    if (later) {
        // Called from within the try.
        m_try->deleteLater();
        m_try = nullptr;
    }
    const Ended ended = std::exchange(m_ended, nullptr);
    if (ended)
        ended(safe, later);
}
