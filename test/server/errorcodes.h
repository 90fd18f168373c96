#ifndef QUILLON_STANDIN_ERRORCODES_H
#define QUILLON_STANDIN_ERRORCODES_H

namespace standin {

// The server's major error codes that the client names. A reply never carries
// 1: the client reads 1 as 0.
namespace ercode {

constexpr int Success = 0;
constexpr int DatabaseExecuteStatement = 4;
constexpr int DatabaseRuntime = 8;
constexpr int ProtoParseFromString = 9;
constexpr int ProtoSerializeToString = 10;
constexpr int ServiceBadId = 44;
constexpr int ServiceBadPassword = 63;
constexpr int ServiceBadSessionId = 66;
constexpr int ServiceCannotAllocateMessageBlock = 79;
constexpr int ServiceDecryptionAuthentication = 80;
constexpr int ServiceEncryptionAuthentication = 81;
constexpr int ServiceInsertSessionRecord = 82;
constexpr int ServiceInvalidMajorProtocol = 84;
constexpr int ServiceInvalidMinorProtocol = 85;
constexpr int ServiceNoUserFound = 90;

// An opcode that no operation serves.
constexpr int UnknownOperation = ServiceBadId;

} // namespace ercode
} // namespace standin

#endif
