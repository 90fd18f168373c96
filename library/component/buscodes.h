#ifndef QUILLON_COMPONENT_BUSCODES_H
#define QUILLON_COMPONENT_BUSCODES_H

#include <cstdint>
#include <limits>

// The codes that identify every request, reply and event on the component bus,
// named once. A major code names the operation or event; a minor code is the
// sender's purpose tag, by which it knows its own replies (1 unless the sender
// has a purpose of its own). Adding or renumbering an operation touches this
// file only.

namespace common {

typedef int Opcode; // major or minor operation code of a request or reply
typedef int Evcode; // major or minor event code
typedef int Ercode; // major or minor error code of a reply

// Makes the bus types known to Qt by the names the bus signatures use, so that
// a queued connection or a queued invocation can carry them. Direct delivery
// does not need it. Safe to call any number of times.
void RegisterBusTypes();

// Major codes of the server's operations. Operation N carries <Name>Request
// and is answered by <Name>Reply. The gaps (5, 11, 12, 19, 26, 27, 34, 42, 43,
// 51, 57, 58, 59, 64) name no operation.
namespace op {
constexpr Opcode AUTHENTICATE_USER = 3;
constexpr Opcode TERMINATE_USER_SESSION = 4;
constexpr Opcode DELETE_DOCUMENT_KEY = 6;
constexpr Opcode DELETE_DOCUMENT = 7;
constexpr Opcode DELETE_DOCUMENT_WEBPAGE = 8;
constexpr Opcode DELETE_FOLDER_KEY = 9;
constexpr Opcode DELETE_FOLDER = 10;
constexpr Opcode DELETE_MESSAGE_DOCUMENT = 13;
constexpr Opcode DELETE_MESSAGE_FOLDER = 14;
constexpr Opcode DELETE_MESSAGE = 15;
constexpr Opcode DELETE_MESSAGE_USER = 16;
constexpr Opcode DELETE_USER_GROUP = 17;
constexpr Opcode DELETE_USER_GROUP_USER = 18;
constexpr Opcode INSERT_DICTIONARY = 20;
constexpr Opcode INSERT_DOCUMENT_KEY = 21;
constexpr Opcode INSERT_DOCUMENT = 22;
constexpr Opcode INSERT_DOCUMENT_WEBPAGE = 23;
constexpr Opcode INSERT_FOLDER_KEY = 24;
constexpr Opcode INSERT_FOLDER = 25;
constexpr Opcode INSERT_MESSAGE_DOCUMENT = 28;
constexpr Opcode INSERT_MESSAGE_FOLDER = 29;
constexpr Opcode INSERT_MESSAGE = 30;
constexpr Opcode INSERT_MESSAGE_USER = 31;
constexpr Opcode INSERT_USER_GROUP = 32;
constexpr Opcode INSERT_USER_GROUP_USER = 33;
constexpr Opcode SELECT_DICTIONARY = 35;
constexpr Opcode SELECT_DOCUMENT_KEY = 36;
constexpr Opcode SELECT_DOCUMENT = 37;
constexpr Opcode SELECT_DOCUMENT_WEBPAGE = 38;
constexpr Opcode SELECT_FOLDER_KEY = 39;
constexpr Opcode SELECT_FOLDER = 40;
constexpr Opcode SELECT_GROUP_KEY = 41;
constexpr Opcode SELECT_MESSAGE_DOCUMENT = 44;
constexpr Opcode SELECT_MESSAGE_FOLDER = 45;
constexpr Opcode SELECT_MESSAGE = 46;
constexpr Opcode SELECT_MESSAGE_USER = 47;
constexpr Opcode SELECT_USER_GROUP = 48;
constexpr Opcode SELECT_USER_GROUP_USER = 49;
constexpr Opcode SELECT_USER = 50;
constexpr Opcode UPDATE_DOCUMENT_KEY = 52;
constexpr Opcode UPDATE_DOCUMENT = 53;
constexpr Opcode UPDATE_DOCUMENT_WEBPAGE = 54;
constexpr Opcode UPDATE_FOLDER_KEY = 55;
constexpr Opcode UPDATE_FOLDER = 56;
constexpr Opcode UPDATE_MESSAGE_FOLDER = 60;
constexpr Opcode UPDATE_MESSAGE = 61;
constexpr Opcode UPDATE_MESSAGE_USER = 62;
constexpr Opcode UPDATE_USER_GROUP = 63;
constexpr Opcode UPDATE_USER = 65;

// The lowest and highest major code a frame to the server may carry.
constexpr Opcode FIRST_SERVER = 3;
constexpr Opcode LAST_SERVER = 65;
} // namespace op

// Local requests: negative majors that travel on the bus only.
namespace local {
constexpr Opcode LOG_COPY_DOCUMENT = -12;
constexpr Opcode LOG_COPY_MESSAGE = -13;
constexpr Opcode LOG_EXPORT_DOCUMENT_PDF = -14;
constexpr Opcode LOG_EXPORT_DOCUMENT_TEXT = -15;
constexpr Opcode LOG_EXPORT_MESSAGE_PDF = -16;
constexpr Opcode LOG_EXPORT_MESSAGE_TEXT = -17;
constexpr Opcode LOG_PASTE_DOCUMENT = -18;
constexpr Opcode LOG_PASTE_MESSAGE = -19;
constexpr Opcode LOG_PRINT_DOCUMENT = -20;
constexpr Opcode LOG_PRINT_MESSAGE = -21;
constexpr Opcode OPEN_DOCUMENT_BROWSER = -26; // minor 1: an empty one; tag::OPEN_FOLDER_KEY: one per key
constexpr Opcode OPEN_DOCUMENT_KEYS = -27;
constexpr Opcode OPEN_FOLDER_KEYS = -28;
constexpr Opcode OPEN_MESSAGE_BROWSER = -29;
constexpr Opcode OPEN_USER_GROUP_BROWSER = -31;
constexpr Opcode OPEN_MESSAGE_AS_SENDER = -41;
constexpr Opcode OPEN_MESSAGE_AS_RECIPIENT = -43;
constexpr Opcode START_CLOCK = -53;
constexpr Opcode STOP_CLOCK = -54;
constexpr Opcode EDITOR_OPTIONS_CHANGED = -57;
} // namespace local

// Minor codes: the purpose tags senders put on their requests.
namespace tag {
constexpr Opcode DEFAULT = 1;
constexpr Opcode SELECT_REVISION = -4;            // the editor reads one revision of its document
constexpr Opcode DOCUMENT_KEYS_IN_FOLDER = -5;    // the document keys I hold for a folder's documents
constexpr Opcode FOLDER_KEYS_IN_FOLDER = -6;      // the folder keys I hold for a folder's subfolders
constexpr Opcode MOVE_DOCUMENT = -22;
constexpr Opcode MOVE_FOLDER = -23;
constexpr Opcode MOVE_MESSAGE = -25;              // a message or message folder moved between folders
constexpr Opcode LIST_DOCUMENT_KEYS = -27;        // the document-keys window's listing
constexpr Opcode LIST_FOLDER_KEYS = -28;          // the folder-keys window's listing
constexpr Opcode EMPHASIZE_NAME = -33;            // a key's emphasize-name bit cleared once it is opened
constexpr Opcode DOCUMENT_KEYRING = -34;          // the keys of one document, for its keyring
constexpr Opcode OPEN_DOCUMENT = -35;             // open the document (or the document of the key) in an editor
constexpr Opcode OPEN_FOLDER_KEY = -36;           // open a document browser on each folder key
constexpr Opcode FOLDER_KEYRING = -37;            // the keys of one folder, for its keyring
constexpr Opcode FOLDER_CONTENTS = -38;           // the subfolders and documents of the folder shown
constexpr Opcode DOCUMENT_DESCRIPTION = -45;
constexpr Opcode FOLDER_DESCRIPTION = -46;
constexpr Opcode RENAME_DOCUMENT = -48;
constexpr Opcode RENAME_FOLDER = -49;
constexpr Opcode RESTORE_DOCUMENT = -51;          // a revision inserted again as a new document
constexpr Opcode REVISION_HISTORY = -52;          // the revisions of one document
constexpr Opcode SAVE_DOCUMENT = 0;               // the editor's Save action
constexpr Opcode SAVE_AND_CLOSE = -1;             // the editor saves from its close question and closes once saved
} // namespace tag

// Events: majors, and the minors that are not 1.
namespace ev {
constexpr Evcode APPLICATION_STARTED = -1;
constexpr Evcode MINUTE_PASSED = -3;
constexpr Evcode AUDIT = -32;                     // minor: the kind of audit event
constexpr Evcode EDITOR_OPTIONS_CHANGED = -47;
} // namespace ev

// Minors of the audit event (ev::AUDIT): the kind of audited operation, one
// per audited server operation or local action.
namespace kind {
constexpr Evcode AUTHENTICATE_USER = -2;
constexpr Evcode COPY_DOCUMENT = -6;
constexpr Evcode COPY_MESSAGE = -7;
constexpr Evcode DELETE_DOCUMENT = -8;
constexpr Evcode DELETE_FOLDER = -11;
constexpr Evcode DELETE_MESSAGE_DOCUMENT = -14;
constexpr Evcode DELETE_MESSAGE = -15;
constexpr Evcode DELETE_MESSAGE_USER = -16;
constexpr Evcode EXPORT_DOCUMENT_PDF = -18;
constexpr Evcode EXPORT_DOCUMENT_TEXT = -19;
constexpr Evcode EXPORT_MESSAGE_PDF = -20;
constexpr Evcode EXPORT_MESSAGE_TEXT = -21;
constexpr Evcode INSERT_DOCUMENT = -22;
constexpr Evcode INSERT_DOCUMENT_KEY = -23;
constexpr Evcode INSERT_FOLDER = -24;
constexpr Evcode INSERT_FOLDER_KEY = -25;
constexpr Evcode INSERT_MESSAGE_DOCUMENT = -28;
constexpr Evcode INSERT_MESSAGE = -29;
constexpr Evcode INSERT_MESSAGE_USER = -30;
constexpr Evcode PASTE_DOCUMENT = -33;
constexpr Evcode PASTE_MESSAGE = -34;
constexpr Evcode PRINT_DOCUMENT = -35;
constexpr Evcode PRINT_MESSAGE = -36;
constexpr Evcode SELECT_DOCUMENT = -37;
constexpr Evcode SELECT_FOLDER = -39;
constexpr Evcode SELECT_MESSAGE = -43;
constexpr Evcode SELECT_USER = -44;
constexpr Evcode TERMINATE_USER_SESSION = -45;
constexpr Evcode UPDATE_DOCUMENT = -48;
constexpr Evcode UPDATE_FOLDER = -52;
constexpr Evcode UPDATE_MESSAGE = -60;
} // namespace kind

// Error-code pairs of a reply, and the server's error codes the client names.
namespace er {
constexpr Ercode SUCCESS = 0;
constexpr Ercode NOT_DECODED = 1;                 // the dispatcher's initial pair (1, 1): no frame decoded
constexpr Ercode NO_REPLY_MAJOR = -1;             // (-1, 1): no reply came from the server
constexpr Ercode NO_REPLY_MINOR = 1;
// (-1, 2): a whole reply came but could not be read (the log-on's own pair:
// its console tells the two apart; every change and listing hears (-1, 1)).
constexpr Ercode UNREADABLE_REPLY_MINOR = 2;

constexpr Ercode DATABASE_CONNECTION = 3;
constexpr Ercode DATABASE_EXECUTE_STATEMENT = 4;
constexpr Ercode DATABASE_INVALID_ARGUMENT = 5;
constexpr Ercode DATABASE_NULL_POINTER = 6;
constexpr Ercode DATABASE_PREPARE_STATEMENT = 7;
constexpr Ercode DATABASE_RUNTIME = 8;
constexpr Ercode PROTO_PARSE_FROM_STRING = 9;
constexpr Ercode PROTO_SERIALIZE_TO_STRING = 10;
constexpr Ercode SERVICE_BAD_DOCUMENT_ID = 15;
constexpr Ercode SERVICE_BAD_DOCUMENT_KEY_ID = 19;
constexpr Ercode SERVICE_BAD_DOCUMENT_SYS_END = 22;
constexpr Ercode SERVICE_BAD_FOLDER_ID = 26;
constexpr Ercode SERVICE_BAD_FOLDER_KEY_ID = 30;
constexpr Ercode SERVICE_BAD_GROUP_ID = 35;
constexpr Ercode SERVICE_BAD_GROUP_KEY_ID = 39;
constexpr Ercode SERVICE_BAD_ID = 44;
constexpr Ercode SERVICE_BAD_MESSAGE_DOCUMENT_DOCUMENT_ID = 46;
constexpr Ercode SERVICE_BAD_MESSAGE_DOCUMENT_MESSAGE_ID = 47;
constexpr Ercode SERVICE_BAD_MESSAGE_FOLDER_ID = 50;
constexpr Ercode SERVICE_BAD_MESSAGE_FOLDER_NAME = 51;
constexpr Ercode SERVICE_BAD_MESSAGE_FOLDER_PARENT_ID = 52;
constexpr Ercode SERVICE_BAD_MESSAGE_FOLDER_USER_ID = 53;
constexpr Ercode SERVICE_BAD_MESSAGE_ID = 54;
constexpr Ercode SERVICE_BAD_MESSAGE_SUBJECT = 55;
constexpr Ercode SERVICE_BAD_MESSAGE_TIME_DIFFERENTIAL = 56;
constexpr Ercode SERVICE_BAD_MESSAGE_USER_ID = 58;
constexpr Ercode SERVICE_BAD_MESSAGE_USER_MESSAGE_ID = 59;
constexpr Ercode SERVICE_BAD_MESSAGE_USER_USER_ID = 60;
constexpr Ercode SERVICE_BAD_NAME = 62;
constexpr Ercode SERVICE_BAD_PASSWORD = 63;
constexpr Ercode SERVICE_BAD_SEQUENCE_VALUE = 64;
constexpr Ercode SERVICE_BAD_SERVER_TIMEZONE = 65;
constexpr Ercode SERVICE_BAD_SESSION_ID = 66;
constexpr Ercode SERVICE_BAD_USER_GROUP_GROUP_ID = 72;
constexpr Ercode SERVICE_BAD_USER_GROUP_ID = 73;
constexpr Ercode SERVICE_BAD_USER_ID = 74;
constexpr Ercode SERVICE_CANNOT_ALLOCATE_MESSAGE_BLOCK = 79;
constexpr Ercode SERVICE_DECRYPTION_AUTHENTICATION = 80;
constexpr Ercode SERVICE_ENCRYPTION_AUTHENTICATION = 81;
constexpr Ercode SERVICE_INSERT_SESSION_RECORD = 82;
constexpr Ercode SERVICE_INVALID_MAJOR_PROTOCOL = 84;
constexpr Ercode SERVICE_INVALID_MINOR_PROTOCOL = 85;
constexpr Ercode SERVICE_NO_DATA_FOUND = 88;
constexpr Ercode SERVICE_NO_USER_FOUND = 90;
constexpr Ercode SERVICE_VERIFY_MESSAGE_DATABASE = 92;
constexpr Ercode LOGON_REFUSED_MINOR = 1;          // with SERVICE_DECRYPTION_AUTHENTICATION: a log-on whose session could not be installed
} // namespace er

// SQLSTATE values of a reply's SQL diagnostic: `sqls` holds the five
// characters, `sqlc` the same five packed six bits a character.
namespace sqlstate {
constexpr std::int32_t Pack(const char (&state)[6])
{
    std::int32_t packed = 0;
    for (int i = 4; i >= 0; --i)
        packed = (packed << 6) | ((state[i] - '0') & 0x3F);
    return packed;
}
constexpr const char* FOREIGN_KEY_VIOLATION = "23503";
constexpr const char* STILL_REFERENCED = "23504"; // a deletion refused while the record is referred to
constexpr const char* UNIQUE_VIOLATION = "23505";
constexpr std::int32_t PACKED_FOREIGN_KEY_VIOLATION = Pack("23503");
constexpr std::int32_t PACKED_STILL_REFERENCED = Pack("23504");
constexpr std::int32_t PACKED_UNIQUE_VIOLATION = Pack("23505");
static_assert(PACKED_FOREIGN_KEY_VIOLATION == 50352322, "packed as the server packs it");
static_assert(PACKED_STILL_REFERENCED == 67129538, "packed as the server packs it");
static_assert(PACKED_UNIQUE_VIOLATION == 83906754, "packed as the server packs it");
} // namespace sqlstate

// The id a record field holds when it refers to nothing.
constexpr std::int32_t NULL_ID = std::numeric_limits<std::int32_t>::min();

} // namespace common

#endif
