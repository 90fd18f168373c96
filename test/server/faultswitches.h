#ifndef QUILLON_STANDIN_FAULTSWITCHES_H
#define QUILLON_STANDIN_FAULTSWITCHES_H

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace standin {

// The usual ways a misbehaving server answers, each one switch (see
// FaultSwitches::Arm):
//   CloseWithoutReply  the request is served, then the connection closes
//                      before a byte of the reply
//   NeverAnswer        the request is read and the connection kept open
//                      without a reply (until the server stops or holds too
//                      many connections)
//   WrongTag           the whole reply, with one bit of its tag flipped
//   Trickle            the sound reply, sent at trickleBytesPerSecond
//   AnnounceThenSilence a header announcing a code part of
//                      announcedCodeLength bytes (256 MiB unless set), the IV
//                      and the tag, then silence on an open connection
//   CutHalfWay         the header, the IV, the tag and half of the code part,
//                      then the connection closes
//   UnreadablePayload  a sound frame with the error pair (0, 0) whose payload
//                      is not a reply at all (it does not parse)
//   RefusedEmpty       the server's own refusal: an error pair of its own and
//                      an empty payload, as a refused operation answers (for
//                      reads: a refusal must never pass for an empty answer);
//                      the operation is not run, so a change is not made
// Except NeverAnswer and RefusedEmpty, the operation runs as usual before the
// reply goes wrong, so a change may have been made: as with a real server.
// NeverAnswer, Trickle and AnnounceThenSilence cost the client a time-out:
// lower it in the test (MessageChannel::setTimeouts). After a time-out the
// client fails the rest of that user operation at once without connecting;
// a test that goes on with another operation ends the first as the program
// would: a key or mouse press, QCoreApplication::sendPostedEvents(nullptr,
// QEvent::DeferredDelete), or MessageDispatcher::stopFailingFast().
enum class ReplyFault {
    None,
    CloseWithoutReply,
    NeverAnswer,
    WrongTag,
    Trickle,
    AnnounceThenSilence,
    CutHalfWay,
    UnreadablePayload,
    RefusedEmpty
};

// Faults a test switches on to see how the client copes with a misbehaving
// server. They act on the replies only (on every reply, or on the replies to one
// major opcode) and stay on until the test changes them, or for the next
// `forNextReplies` replies they apply to.
//
// Typical use, from any test that holds a StandinServer:
//   server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::NeverAnswer, 53));     // every update document
//   server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, 40, 1));     // the next select folder only
//   auto slow = standin::FaultSwitches::Arm(standin::ReplyFault::Trickle, 37);
//   slow.trickleBytesPerSecond = 10;                                                        // default 1
//   server.setFaults(slow);
//   server.clearFaults();                                                                   // all off
// A fault on the re-read that follows a change: the switches wait for the
// change, then act on the replies after it:
//   auto reread = standin::FaultSwitches::Arm(standin::ReplyFault::WrongTag, 37, 1);        // the next select document...
//   reread.afterChangeOf = 38;                                                              // ...after a delete document
//   server.setFaults(reread);
// A fault on the change and another on its re-read: the second set takes over
// once the first is used up (forNextReplies):
//   server.setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::CutHalfWay, 38, 1));
//   server.queueFaults(standin::FaultSwitches::Arm(standin::ReplyFault::UnreadablePayload, 37, 1));
// The fields below can also be set one by one for rarer faults.
struct FaultSwitches
{
    enum class LogonFlag { None, UserNameFound, UserPasswordDecoded, UserSessionInserted };

    // The code part a header announces under AnnounceThenSilence unless set:
    // the largest the client accepts.
    static constexpr std::uint32_t CapCodeLength = 256u * 1024u * 1024u;
    // The error pair of RefusedEmpty: the server's "bad id".
    static constexpr int RefusalMajor = 44;

    // 0: every reply; otherwise only replies to this major opcode.
    int onlyForMajor = 0;
    // 0: the switches stay on until changed; N > 0: they act on the next N
    // replies they apply to, and then the server clears them all (a pending
    // refuseNextChangeOf stays).
    int forNextReplies = 0;
    // 0: the switches act at once; otherwise they wait until a request of this
    // major opcode (a change) has been answered soundly, and act on the
    // replies after it (its re-read).
    int afterChangeOf = 0;

    // Frame faults.
    int closeAfterHeaderBytes = -1;      // >= 0: send that many header bytes, then close
    bool closeInsideCode = false;        // send the header and half of the code part, then close
    bool wrongTag = false;               // one bit of the tag flipped
    bool anotherKey = false;             // payload encrypted under a key the client does not hold
    bool neverAnswer = false;            // keep the connection open without a reply until stopped
    bool hugeLengths = false;            // the header announces a code part of 0xFFFFFFF0 bytes
    int trickleBytesPerSecond = 0;       // > 0: the reply goes out at about this rate; the
                                         // server answers nothing else meanwhile, and stops
                                         // when the client hangs up
    std::uint32_t announcedCodeLength = 0; // > 0: the header announces this code part; only
                                         // the parts before it follow, then silence
    int ivecLength = 16;                 // IV part length on the wire
    int atagLength = 16;                 // tag part length on the wire
    std::string bodyPart;                // non-empty: sent as a plaintext body part
    bool bigEndianHeader = false;        // the header's integers big-endian
    std::string hmacPart;                // non-empty: sent as the HMAC part
    std::optional<std::pair<int, int>> ercodes; // replaces the reply's error codes
    bool unreadablePayload = false;      // error pair (0, 0), and a payload that does not parse
                                         // in place of the reply (the operation still runs)
    bool emptyPayload = false;           // no payload at all in place of the reply (the
                                         // operation still runs); with ercodes, a refusal

    // Log-on reply faults (the reply is otherwise a success).
    bool shortKeyText = false;           // a 33-character session key text
    bool nonHexKey = false;              // 34 characters, but not all of the 32 digits hexadecimal
    bool badSessionId = false;           // a session id text without digits
    bool badNumberField = false;         // encrypted_user_properties without digits
    bool lengthMismatch = false;         // encrypted_encryption_key_len larger than its bytes
    LogonFlag falseFlag = LogonFlag::None;

    // Change faults: the next insert, update or delete of this major opcode is
    // refused as a database refuses it (error pair (0, 0), return code 0, a
    // packed SQLSTATE); the server clears the switch once it is used.
    int refuseNextChangeOf = 0;

    bool appliesTo(int majorOpcode) const { return onlyForMajor == 0 || onlyForMajor == majorOpcode; }

    // The switches of one usual fault, for the replies to `majorOpcode` (0:
    // all) and for the next `nextReplies` of them (0: until changed).
    static FaultSwitches Arm(ReplyFault fault, int majorOpcode = 0, int nextReplies = 0)
    {
        FaultSwitches faults;
        faults.onlyForMajor = majorOpcode;
        faults.forNextReplies = nextReplies;
        switch (fault) {
        case ReplyFault::None:
            break;
        case ReplyFault::CloseWithoutReply:
            faults.closeAfterHeaderBytes = 0;
            break;
        case ReplyFault::NeverAnswer:
            faults.neverAnswer = true;
            break;
        case ReplyFault::WrongTag:
            faults.wrongTag = true;
            break;
        case ReplyFault::Trickle:
            faults.trickleBytesPerSecond = 1;
            break;
        case ReplyFault::AnnounceThenSilence:
            faults.announcedCodeLength = CapCodeLength;
            break;
        case ReplyFault::CutHalfWay:
            faults.closeInsideCode = true;
            break;
        case ReplyFault::UnreadablePayload:
            faults.unreadablePayload = true;
            break;
        case ReplyFault::RefusedEmpty:
            faults.ercodes = std::make_pair(RefusalMajor, 0);
            faults.emptyPayload = true;
            break;
        }
        return faults;
    }
};

} // namespace standin

#endif
