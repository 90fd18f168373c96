/*
 * Keeps integer-numbered modes with names, optional parents, allowed transitions and property
 * values keyed by mode and Entering or Leaving, and drives them through setMode. setMode checks
 * the transition, then calls leave on the old mode and enter on the new one. leave walks from a
 * mode up through its ancestors and enter walks down from the topmost ancestor; each calls apply
 * to write the stored values and emits one signal per mode. Ids used before they are registered
 * are refused with a warning.
 */
#include "mode.h"

#include <QList>
#include <QtGlobal>

Mode::Mode(QObject* parent)
    : QObject(parent), m_nextId(0), m_currentMode(-1)
{
}

Mode::~Mode() = default;

int Mode::registerMode(int parent, const std::string& name)
{
    // The id is taken before any check, so a refused registration still uses it up: on a fresh
    // object, registerMode(0, "a") is refused and the next call gets 1.
    const int id = m_nextId++;
    if (parent == id) {
        qWarning("Mode::registerMode: a mode cannot have itself as a parent!");
        return id;
    }
    m_modes.insert(id);
    // For example, mode 3 registered with an empty name is named "3".
    m_names.insert(id, name.empty() ? std::to_string(id) : name);
    // An unknown parent (-1 among them) simply means a top-level mode.
    if (m_modes.contains(parent))
        m_parents.insert(id, parent);
    return id;
}

int Mode::registerMode(const std::string& name, int parent)
{
    return registerMode(parent, name);
}

// Both ends must be registered. A transition from a mode to itself is accepted like any other.
void Mode::registerTran(int from, int to)
{
    if (!m_modes.contains(from)) {
        qWarning("Mode::registerTran: mode set does not contain source mode!");
        return;
    }
    if (!m_modes.contains(to)) {
        qWarning("Mode::registerTran: mode set does not contain target mode!");
        return;
    }
    if (m_transitions.contains(from, to)) {
        qWarning("Mode::registerTran: transition from mode %s to mode %s is already registered!",
                 nameOf(from), nameOf(to));
        return;
    }
    m_transitions.insert(from, to);
}

void Mode::registerProp(int mode, Mode::Condition condition, QObject* object,
                        const std::string& name, const QVariant& value)
{
    if (!m_modes.contains(mode)) {
        qWarning("Mode::registerProp: unregistered mode %d!", mode);
        return;
    }
    if (object == nullptr) {
        qWarning("Mode::registerProp: null object!");
        return;
    }
    if (name.empty()) {
        qWarning("Mode::registerProp: empty name!");
        return;
    }
    if (!value.isValid()) {
        qWarning("Mode::registerProp: invalid value!");
        return;
    }
    if (!object->property(name.c_str()).isValid()) {
        qWarning("Mode::registerProp: invalid property!");
        return;
    }
    const PropertyKey key(mode, condition);
    // Only entries under this exact mode and condition are compared, so one object and property
    // may hold one value per mode and per condition; the loop stops at the first entry with a
    // different key.
    for (auto it = m_propertyValues.constFind(key);
         it != m_propertyValues.cend() && it.key() == key; ++it) {
        if (it->m_object == object && it->m_name == name) {
            if (condition == Mode::Entering)
                qWarning("Property value for entering mode %s is already registered!", nameOf(mode));
            else
                qWarning("Property value for leaving mode %s is already registered!", nameOf(mode));
            return;
        }
    }
    // QMultiMap puts a new value in front of those already under the key, so
    // the most recent registration is applied first.
    m_propertyValues.insert(key, PropertyValue(object, name, value));
}

// Stays -1 until the first setMode succeeds.
int Mode::getMode() const
{
    return m_currentMode;
}

std::string Mode::getModeName(int mode) const
{
    const auto it = m_names.constFind(mode);
    if (it == m_names.cend()) {
        qWarning("Mode::getModeName: unregistered mode %d!", mode);
        return std::string();
    }
    return *it;
}

// Returns the value stored for the mode itself, or else for its nearest ancestor that has one. For
// example, child 2 of mode 0 with a value registered only under 0 gets the value of 0. Any invalid
// argument, or no match at all, gives an invalid QVariant.
QVariant Mode::getModeProp(int mode, Mode::Condition condition, const QObject* object,
                           const std::string& name) const
{
    if (!m_modes.contains(mode) || object == nullptr || name.empty()
        || !object->property(name.c_str()).isValid())
        return QVariant();
    // Parents come before their children, so this walk always ends.
    for (int m = mode;;) {
        const PropertyKey key(m, condition);
        for (auto it = m_propertyValues.constFind(key);
             it != m_propertyValues.cend() && it.key() == key; ++it) {
            if (it->m_object == object && it->m_name == name)
                return it->m_value;
        }
        const auto parent = m_parents.constFind(m);
        if (parent == m_parents.cend())
            return QVariant();
        m = *parent;
    }
}

void Mode::setMode(int mode)
{
    if (!m_modes.contains(mode)) {
        qWarning("Mode::setMode: unregistered mode %d!", mode);
        return;
    }
    // Transitions restrict only a current mode that has at least one registered. The starting -1
    // has none, so the first call accepts any registered mode.
    if (m_transitions.contains(m_currentMode) && !m_transitions.contains(m_currentMode, mode)) {
        qWarning("Mode::setMode: invalid transition from mode %s to mode %s!",
                 nameOf(m_currentMode), nameOf(mode));
        return;
    }
    // Leaving happens before the change, so leaveMode is emitted while getMode still reports the
    // old mode; leave(-1) does nothing.
    leave(m_currentMode);
    m_currentMode = mode;
    enter(mode);
}

// Ancestors are always left and re-entered, even when both modes share them: going from 1 to 2,
// both children of 0, emits leaveMode for 1 and then 0, followed by enterMode for 0 and then 2.
void Mode::leave(int mode)
{
    if (!m_modes.contains(mode))
        return;
    apply(mode, Mode::Leaving);
    emit leaveMode(mode);
    const auto parent = m_parents.constFind(mode);
    if (parent != m_parents.cend())
        leave(*parent);
}

void Mode::enter(int mode)
{
    const auto parent = m_parents.constFind(mode);
    if (parent != m_parents.cend())
        enter(*parent);
    apply(mode, Mode::Entering);
    emit enterMode(mode);
}

void Mode::apply(int mode, Mode::Condition condition)
{
    // Work on a copy: a property change may run a slot that registers more
    // values, which must not disturb this walk.
    const QList<PropertyValue> values = m_propertyValues.values(PropertyKey(mode, condition));
    for (const PropertyValue& value : values) {
        if (value.m_object.isNull())
            continue;
        value.m_object->setProperty(value.m_name.c_str(), value.m_value);
    }
}

// Unknown ids, -1 among them, print as an empty name in the warnings.
const char* Mode::nameOf(int mode) const
{
    const auto it = m_names.constFind(mode);
    return it == m_names.cend() ? "" : it->c_str();
}
