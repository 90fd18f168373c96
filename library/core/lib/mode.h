#ifndef QUILLON_CORE_LIB_MODE_H
#define QUILLON_CORE_LIB_MODE_H

#include <string>
#include <utility>

#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariant>

// A small state machine of named user-interface modes. A window registers its
// modes (optionally under parents), the transitions it allows and the widget
// property values to write when a mode is entered or left; setMode then writes
// those values in a fixed order and announces the change.
class Mode : public QObject
{
    Q_OBJECT

public:
    enum Condition
    {
        Entering = 0,
        Leaving = 1
    };

    // One value to write: target object, property name, value. The target is
    // not owned; it is tracked only so that a destroyed target is skipped
    // instead of being written through a dangling pointer.
    struct PropertyValue
    {
        PropertyValue(QObject* object, const std::string& name, const QVariant& value)
            : m_object(object), m_name(name), m_value(value)
        {
        }

        QPointer<QObject> m_object;
        std::string m_name;
        QVariant m_value;
    };

    explicit Mode(QObject* parent);
    ~Mode() override;

    // Both return the id taken by the registration, also when it was refused.
    int registerMode(int parent, const std::string& name);
    int registerMode(const std::string& name, int parent);
    void registerTran(int from, int to);
    void registerProp(int mode, Mode::Condition condition, QObject* object,
                      const std::string& name, const QVariant& value);

    int getMode() const;
    std::string getModeName(int mode) const;
    QVariant getModeProp(int mode, Mode::Condition condition, const QObject* object,
                         const std::string& name) const;

signals:
    void enterMode(int mode);
    void leaveMode(int mode);

public slots:
    void setMode(int mode);

private:
    using PropertyKey = std::pair<int, Mode::Condition>;

    void leave(int mode);
    void enter(int mode);
    void apply(int mode, Mode::Condition condition);
    const char* nameOf(int mode) const;

    int m_nextId;
    int m_currentMode;
    QSet<int> m_modes;
    QMap<int, std::string> m_names;
    QMap<int, int> m_parents;
    QMultiMap<int, int> m_transitions;
    QMultiMap<PropertyKey, PropertyValue> m_propertyValues;
};

#endif
