/*
 * Records what reaches test nodes on the component bus into one Log owned by the caller, so the
 * order of entries across all probes is the order of delivery. Seen holds one message; its
 * equality and printing let gtest compare a whole Log with EXPECT_EQ and show any mismatch. The E,
 * Q and R helpers build the expected entries. Probe stands in as a window or other plain node and
 * ProbeManager as a view manager; neither passes anything on, and both send only when a test emits
 * their deliver signals.
 */
#ifndef QUILLON_TEST_CLIENT_COMPONENT_BUSPROBE_H
#define QUILLON_TEST_CLIENT_COMPONENT_BUSPROBE_H

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "abstractviewmanager.h"
#include "buscodes.h"
#include "component.h"

namespace startuptest {

// One message as a probe saw it: kind 'E'vent, 'R'eply or re'Q'uest. A reply
// keeps its request payload in `payload` and its reply payload in `reply`.
struct Seen
{
    // Name of the probe that logged the message, as given to its constructor.
    std::string node;
    char kind;
    int major;
    int minor;
    // The event text for 'E', the request text for 'Q' and for 'R'.
    std::string payload;
    // The error codes and reply text are used only by 'R'; E and Q set them to zero and empty,
    // which equality still compares.
    int majorErcode = 0;
    int minorErcode = 0;
    std::string reply;

    // Compares every field, so an expected event or request must also carry zero error codes and
    // an empty reply to match.
    bool operator==(const Seen& o) const
    {
        return node == o.node && kind == o.kind && major == o.major && minor == o.minor
            && payload == o.payload && majorErcode == o.majorErcode
            && minorErcode == o.minorErcode && reply == o.reply;
    }
};

// gtest uses this to print a Log entry when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const Seen& s)
{
    os << s.node << ' ' << s.kind << '(' << s.major << ", " << s.minor << ", \"" << s.payload
       << '"';
    // Only replies print their error codes and reply text; for events and requests those fields
    // are always zero and empty.
    if (s.kind == 'R')
        os << ", " << s.majorErcode << ", " << s.minorErcode << ", \"" << s.reply << '"';
    return os << ')';
}

// The event text defaults to empty, matching what the probes log when a signal is sent without
// one.
inline Seen E(const std::string& node, int major, int minor, const std::string& event = {})
{
    return Seen{node, 'E', major, minor, event, 0, 0, std::string()};
}

inline Seen Q(const std::string& node, int major, int minor, const std::string& request = {})
{
    return Seen{node, 'Q', major, minor, request, 0, 0, std::string()};
}

inline Seen R(const std::string& node, int major, int minor, const std::string& request,
              int majorErcode, int minorErcode, const std::string& reply)
{
    // Requests and replies put the request text in the same field, so a reply entry shows which
    // request it answers.
    return Seen{node, 'R', major, minor, request, majorErcode, minorErcode, reply};
}

using Log = std::vector<Seen>;

// A window, or any node, that writes down what reaches it and passes nothing
// on; it sends by emitting its own deliver signals.
class Probe : public Component
{
public:
    // The log is not owned and must outlive the probe, because every received message is appended
    // to it.
    Probe(std::string name, Log* log, QObject* parent = nullptr)
        : Component(parent), m_name(std::move(name)), m_log(log)
    {
    }

    // Each receive override only appends to the log; nothing is forwarded, so a probe is always
    // the end of any path.
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                      const std::string& event) override
    {
        m_log->push_back(E(m_name, majorEvcode, minorEvcode, event));
    }
    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override
    {
        m_log->push_back(R(m_name, majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                           reply));
    }
    void receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                        const std::string& request) override
    {
        m_log->push_back(Q(m_name, majorOpcode, minorOpcode, request));
    }

private:
    std::string m_name;
    // Shared with the other probes of a test so that a single log records them all in arrival
    // order.
    Log* m_log;
};

// A view manager that writes down what reaches it.
class ProbeManager : public AbstractViewManager
{
public:
    // Deriving from AbstractViewManager is what lets connectAbstractViewManager link it as a
    // manager and not as a window.
    ProbeManager(std::string name, Log* log, QObject* parent = nullptr)
        : AbstractViewManager(parent), m_name(std::move(name)), m_log(log)
    {
    }

    // Logs the same way as Probe, so entries from windows and managers are compared in one Log.
    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                      const std::string& event) override
    {
        m_log->push_back(E(m_name, majorEvcode, minorEvcode, event));
    }
    void receiveReply(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string& request, const common::Ercode majorErcode,
                      const common::Ercode minorErcode, const std::string& reply) override
    {
        m_log->push_back(R(m_name, majorOpcode, minorOpcode, request, majorErcode, minorErcode,
                           reply));
    }
    void receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                        const std::string& request) override
    {
        m_log->push_back(Q(m_name, majorOpcode, minorOpcode, request));
    }

private:
    std::string m_name;
    Log* m_log;
};

} // namespace startuptest

#endif
