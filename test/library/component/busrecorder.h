#ifndef QUILLON_TEST_COMPONENT_BUSRECORDER_H
#define QUILLON_TEST_COMPONENT_BUSRECORDER_H

#include <ostream>
#include <string>
#include <vector>

#include <QObject>

#include "buscodes.h"
#include "component.h"

namespace bustest {

// One message as a node saw it. Events keep their payload in `first`; requests
// keep theirs in `first`; replies keep the request in `first` and the reply
// in `second`.
struct Delivery
{
    std::string node;
    char kind; // 'E'vent, 'R'eply, re'Q'uest
    int major;
    int minor;
    std::string first;
    int majorErcode = 0;
    int minorErcode = 0;
    std::string second;

    bool operator==(const Delivery& o) const
    {
        return node == o.node && kind == o.kind && major == o.major && minor == o.minor
            && first == o.first && majorErcode == o.majorErcode
            && minorErcode == o.minorErcode && second == o.second;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Delivery& d)
{
    os << d.node << ' ' << d.kind << '(' << d.major << ", " << d.minor << ", \"" << d.first
       << '"';
    if (d.kind == 'R')
        os << ", " << d.majorErcode << ", " << d.minorErcode << ", \"" << d.second << '"';
    return os << ')';
}

inline Delivery Event(const std::string& node, int major, int minor, const std::string& event)
{
    return Delivery{node, 'E', major, minor, event, 0, 0, std::string()};
}

inline Delivery Request(const std::string& node, int major, int minor, const std::string& request)
{
    return Delivery{node, 'Q', major, minor, request, 0, 0, std::string()};
}

inline Delivery Reply(const std::string& node, int major, int minor, const std::string& request,
                      int majorErcode, int minorErcode, const std::string& reply)
{
    return Delivery{node, 'R', major, minor, request, majorErcode, minorErcode, reply};
}

// A bus node that writes down, in one log shared by all recorders of a test,
// every message that reaches it, and passes nothing on.
class Recorder : public Component
{
public:
    Recorder(std::string name, std::vector<Delivery>* log, QObject* parent = nullptr)
        : Component(parent), m_name(std::move(name)), m_log(log)
    {
    }

    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                      const std::string& event) override
    {
        m_log->push_back(Event(m_name, majorEvcode, minorEvcode, event));
    }

    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override
    {
        m_log->push_back(
            Reply(m_name, majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply));
    }

    void receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                        const std::string& request) override
    {
        m_log->push_back(Request(m_name, majorOpcode, minorOpcode, request));
    }

private:
    std::string m_name;
    std::vector<Delivery>* m_log;
};

// Links `lower` below `upper` the way the application wires the bus: events and
// replies go up, requests come down. Uses the spelled-out signatures, as the
// wiring code does. True when all three connections hold.
inline bool Link(QObject* lower, QObject* upper)
{
    return QObject::connect(
               lower,
               SIGNAL(deliverEvent(common::Evcode const, common::Evcode const, std::string const &)),
               upper,
               SLOT(receiveEvent(common::Evcode const, common::Evcode const, std::string const &)))
        && QObject::connect(
               lower,
               SIGNAL(deliverReply(common::Opcode const, common::Opcode const, std::string const &,
                                   common::Ercode const, common::Ercode const, std::string const &)),
               upper,
               SLOT(receiveReply(common::Opcode const, common::Opcode const, std::string const &,
                                 common::Ercode const, common::Ercode const, std::string const &)))
        && QObject::connect(
               upper,
               SIGNAL(deliverRequest(common::Opcode const, common::Opcode const, std::string const &)),
               lower,
               SLOT(receiveRequest(common::Opcode const, common::Opcode const, std::string const &)));
}

} // namespace bustest

#endif
