#ifndef QUILLON_COMPONENT_REQUESTMARK_H
#define QUILLON_COMPONENT_REQUESTMARK_H

#include <QObject>
#include <QPointer>

// Marks "this sender's request is on the bus now" for the length of one emit.
// The bus delivers replies synchronously, inside the emit, so a window tells
// its own reply from everybody else's by the mark it set before emitting.
//
// The mark is restored to its outer value on the way out, so marks nest. A
// reply may close and delete the window during the emit: a mark that lives in
// the window is then left alone, while a mark shared by several windows (a
// static) is restored all the same, since the other windows still read it.
template <typename Value>
class RequestMark
{
public:
    // A mark held by `owner` itself.
    RequestMark(const QObject* owner, Value& mark, Value value)
        : m_owner(owner)
        , m_ownedByOwner(true)
        , m_mark(mark)
        , m_outer(mark)
    {
        m_mark = value;
    }

    // A mark shared by several senders.
    RequestMark(Value& mark, Value value)
        : m_ownedByOwner(false)
        , m_mark(mark)
        , m_outer(mark)
    {
        m_mark = value;
    }

    ~RequestMark()
    {
        if (!m_ownedByOwner || m_owner)
            m_mark = m_outer;
    }

    RequestMark(const RequestMark&) = delete;
    RequestMark& operator=(const RequestMark&) = delete;

private:
    QPointer<const QObject> m_owner;
    const bool m_ownedByOwner;
    Value& m_mark;
    const Value m_outer;
};

#endif
