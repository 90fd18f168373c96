#ifndef QUILLON_STANDIN_FAULTSWITCHES_H
#define QUILLON_STANDIN_FAULTSWITCHES_H

#include <optional>
#include <string>
#include <utility>

namespace standin {

// Faults a test switches on to see how the client copes with a misbehaving
// server. They act on the replies only (on every reply, or on the replies to one
// major opcode) and stay on until the test changes them.
struct FaultSwitches
{
    enum class LogonFlag { None, UserNameFound, UserPasswordDecoded, UserSessionInserted };

    // 0: every reply; otherwise only replies to this major opcode.
    int onlyForMajor = 0;

    // Frame faults.
    int closeAfterHeaderBytes = -1;      // >= 0: send that many header bytes, then close
    bool closeInsideCode = false;        // send the header and half of the code part, then close
    bool wrongTag = false;               // one bit of the tag flipped
    bool anotherKey = false;             // payload encrypted under a key the client does not hold
    bool neverAnswer = false;            // keep the connection open without a reply until stopped
    bool hugeLengths = false;            // the header announces a code part of 0xFFFFFFF0 bytes
    int ivecLength = 16;                 // IV part length on the wire
    int atagLength = 16;                 // tag part length on the wire
    std::string bodyPart;                // non-empty: sent as a plaintext body part
    bool bigEndianHeader = false;        // the header's integers big-endian
    std::string hmacPart;                // non-empty: sent as the HMAC part
    std::optional<std::pair<int, int>> ercodes; // replaces the reply's error codes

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
};

} // namespace standin

#endif
