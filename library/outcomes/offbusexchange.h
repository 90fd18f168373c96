#ifndef QUILLON_GUI_OFFBUSEXCHANGE_H
#define QUILLON_GUI_OFFBUSEXCHANGE_H

#include <functional>
#include <string>

namespace google {
namespace protobuf {
class MessageLite;
}
} // namespace google

// The synchronous exchanges that windows, dialogs, pickers and wizard pages
// run with the server outside the bus: no other window sees them. They reach
// the server only through the exchange in use, so that a test can answer in
// the server's place. Each exchange of messages is shown to the auditor in
// use, so that a read audited on the bus is audited off it too.
//
// The exchange of its own goes through the request dispatcher, which shows
// the wait cursor while it waits and, after a time-out, fails the rest of the
// user's operation at once.
class OffBusExchange
{
public:
    // What came back. `arrived` is true when a reply frame was received and
    // read, whatever its error pair says; `payload` is then the reply's bytes.
    // Without a reply the pair is the dispatcher's: (1, 1) when nothing was
    // read at all.
    struct Reply
    {
        bool arrived = false;
        int majorErcode = 1;
        int minorErcode = 1;
        std::string payload;
    };

    OffBusExchange() = default;
    virtual ~OffBusExchange();
    OffBusExchange(const OffBusExchange&) = delete;
    OffBusExchange& operator=(const OffBusExchange&) = delete;

    // One exchange of a serialized request. A cipher failure counts as no
    // reply: it must not escape into the event loop.
    virtual Reply exchange(int majorOpcode, int minorOpcode, const std::string& request) const;

    // One exchange of serialized bytes through the exchange in use, shown to
    // the auditor in use. Reads go through the read judge (readjudge.h),
    // which sends them here: a reply is never taken for an answer before its
    // error pair and its bytes are judged.
    static Reply Audited(int majorOpcode, int minorOpcode, const std::string& request);

    // Sees every exchange of messages with what came back: the error pair
    // and the reply's bytes, or the client's own no-reply pair (-1, 1) and
    // no bytes when no reply arrived.
    using Auditor = std::function<void(int majorOpcode, int minorOpcode, const std::string& request,
                                       int majorErcode, int minorErcode, const std::string& reply)>;
    // Puts `auditor` in use; an empty one audits nothing (the default).
    static void setAuditor(Auditor auditor);

    // The exchange in use: the one set last, or the dispatcher's own.
    static const OffBusExchange& current();
    // Puts `exchange` in use (not owned); nullptr restores the dispatcher.
    static void setCurrent(const OffBusExchange* exchange);
};

#endif // QUILLON_GUI_OFFBUSEXCHANGE_H
