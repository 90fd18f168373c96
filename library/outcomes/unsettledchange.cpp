#include "unsettledchange.h"

#include <utility>

void UnsettledChange::hold(LookUp lookUp)
{
    m_lookUp = std::move(lookUp);
}

bool UnsettledChange::isHeld() const
{
    return static_cast<bool>(m_lookUp);
}

void UnsettledChange::clear()
{
    m_lookUp = nullptr;
}

changes::Found UnsettledChange::settle()
{
    if (!m_lookUp)
        return changes::Found::NotMade;
    // The look-up may reach a window that closes meanwhile; it must not run
    // from a member that is being replaced.
    const LookUp lookUp = m_lookUp;
    const changes::Found found = lookUp();
    if (found != changes::Found::Unknown)
        m_lookUp = nullptr;
    return found;
}

changes::Found UnsettledChange::follow(changes::Outcome outcome, LookUp lookUp)
{
    switch (outcome) {
    case changes::Outcome::Made:
        clear();
        return changes::Found::Made;
    case changes::Outcome::Refused:
        clear();
        return changes::Found::NotMade;
    case changes::Outcome::Unknown:
        break;
    }
    hold(std::move(lookUp));
    return settle();
}
