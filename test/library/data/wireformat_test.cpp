// Golden wire bytes of the schema: what the server receives and sends, byte for
// byte, and how presence (oneof, plain, optional, repeated) shows on the wire.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "authenticateuserreply3.pb.h"
#include "authenticateuserrequest3.pb.h"
#include "deletedocumentkeyrequest3.pb.h"
#include "deletedocumentreply3.pb.h"
#include "deletedocumentrequest3.pb.h"
#include "deletedocumentwebpagerequest3.pb.h"
#include "deletefolderkeyrequest3.pb.h"
#include "deletefolderreply3.pb.h"
#include "deletemessagedocumentrequest3.pb.h"
#include "deletemessagefolderrequest3.pb.h"
#include "deletemessageuserrequest3.pb.h"
#include "deleteusergrouprequest3.pb.h"
#include "deleteusergroupuserrequest3.pb.h"
#include "documentkeys3.pb.h"
#include "documentwebpage3.pb.h"
#include "insertdictionaryrequest3.pb.h"
#include "insertdocumentkeyreply3.pb.h"
#include "insertdocumentreply3.pb.h"
#include "insertdocumentwebpagerequest3.pb.h"
#include "insertfolderreply3.pb.h"
#include "insertmessagedocumentreply3.pb.h"
#include "insertmessagedocumentrequest3.pb.h"
#include "insertmessagefolderreply3.pb.h"
#include "insertmessageuserreply3.pb.h"
#include "insertusergroupreply3.pb.h"
#include "insertusergroupuserrequest3.pb.h"
#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventcopymessagetoclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "messagefolder3.pb.h"
#include "openfolderkeyrequest3.pb.h"
#include "openmessagerequest3.pb.h"
#include "selectdictionaryrequest3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectdocumentwebpagerequest3.pb.h"
#include "selectfolderkeyrequest3.pb.h"
#include "selectfolderrequest3.pb.h"
#include "selectgroupkeyreply3.pb.h"
#include "selectgroupkeyrequest3.pb.h"
#include "selectgroupreply3.pb.h"
#include "selectgrouprequest3.pb.h"
#include "selectmessagedocumentreply3.pb.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "selectusergrouprequest3.pb.h"
#include "selectusergroupuserrequest3.pb.h"
#include "selectuserrequest3.pb.h"
#include "sqldiagrec3.pb.h"
#include "sysperiod3.pb.h"
#include "updatedocumentkeyreply3.pb.h"
#include "updatedocumentkeyrequest3.pb.h"
#include "updatedocumentrequest3.pb.h"
#include "updatefolderkeyrequest3.pb.h"
#include "updatemessagefolderreply3.pb.h"
#include "updatemessagefolderrequest3.pb.h"
#include "updatemessagerequest3.pb.h"
#include "updatemessageuserrequest3.pb.h"
#include "updateuserrequest3.pb.h"
#include "users3.pb.h"
#include "usergroup3.pb.h"

namespace {

using google::protobuf::util::MessageDifferencer;
namespace kd = kvis::data;

// The most negative int32. Under zigzag it maps to 2^32 − 1, so every NullId case below shows the
// five bytes FF FF FF FF 0F. That is the longest encoding a sint32 can take.
constexpr std::int32_t NullId = std::numeric_limits<std::int32_t>::min();
// Both bounds are exactly 19 characters. This is why each string in AllRevisionsWire carries the
// length byte 13, which is hex for 19.
const char* const Beginning = "1400-01-01 00:00:00";
// DocumentKeyRevision depends on the same length: its prefix D2 41 13 announces 19 raw bytes
// before this text follows unencoded.
const char* const Never = "9999-12-31 00:00:00";

// "C0 3E 0A" -> the three bytes.
std::string Bytes(const std::string& hex)
{
    // Hex digits are collected two at a time. A space is skipped wherever it appears, so "C03E 0A"
    // and "C0 3E 0A" give the same bytes.
    std::string out;
    std::string digits;
    for (char c : hex) {
        if (c == ' ')
            continue;
        digits += c;
        // Each completed pair is parsed with base 16 and appended as one byte, then the buffer
        // restarts. The golden strings always group digits in pairs, so each pair becomes exactly
        // one byte.
        if (digits.size() == 2) {
            out += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    // The result can hold NUL bytes and bytes above 0x7F. std::string tracks its length, so golden
    // values such as "C0 3E 00" keep their trailing zero.
    return out;
}

// The inverse of Bytes. Each byte becomes two uppercase hex digits, with single spaces between
// bytes, which is the format the golden strings are written in. A failed EXPECT_EQ therefore
// prints two comparable lines rather than raw binary.
std::string Hex(const std::string& bytes)
{
    // The table is indexed by the high and low nibble. The loop reads unsigned char, so a byte
    // such as 0xA5 cannot sign-extend into a negative index.
    static const char* const digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        // A separator goes before every byte except the first. This leaves no trailing space, and
        // an empty input yields an empty string, matching the "" golden values.
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

using Builder = std::function<std::unique_ptr<google::protobuf::Message>()>;

// Turns a filler for one concrete message type into a type-erased Builder. The cases name T
// explicitly because the generic lambdas they pass cannot let the compiler deduce it.
template <typename T>
Builder Build(std::function<void(T&)> fill)
{
    // The filler is captured by value. Each call of the Builder therefore starts from a fresh
    // default-constructed T and replays the same setters, and no run sees state left by another.
    return [fill] {
        auto message = std::make_unique<T>();
        fill(*message);
        // The message is returned through the protobuf::Message base. This lets cases of every
        // schema type share one vector and one test body.
        return std::unique_ptr<google::protobuf::Message>(std::move(message));
    };
}

// One parameterised case. The name becomes the gtest test name, build produces the message, and
// wire holds the exact bytes the message must serialize to and parse from.
struct WireCase {
    std::string name;
    Builder build;
    std::string wire;
};

// gtest calls this to describe a parameter, so a failing case is reported by its name instead of a
// dump of the struct's bytes.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

// The period that asks for every revision of a document.
void FillAllRevisions(kd::SysPeriod& period)
{
    // Setting both strings gives each of them presence. The period's wire form is just the two
    // length-delimited strings, in field-number order.
    period.set_from(Beginning);
    period.set_to(Never);
}

std::string AllRevisionsWire()
{
    // C2 3E is the varint of (1000 << 3) | 2 = 8002, which means field 1000 as a length-delimited
    // value. 92 3F is field 1010 in the same way. Each tag is followed by the length 13 (19) and
    // the raw text.
    return Bytes("C2 3E 13") + Beginning + Bytes("92 3F 13") + Never;
}

// Every tag in the golden strings is the varint of (field number << 3) | wire type. C0 3E is field
// 1000 as a varint and C2 3E is the same field length-delimited. Likewise 90 3F / 92 3F are 1010,
// E0 3F / E2 3F are 1020, B0 40 / B2 40 are 1030, 80 41 / 82 41 are 1040, D0 41 / D2 41 are 1050,
// and A0 42 is 1060.
std::vector<WireCase> WireCases()
{
    // 256 equal bytes. At this size each length prefix needs the two-byte varint 80 02, so the
    // log-on case covers multi-byte lengths.
    const std::string cipher(256, '\xA5');
    // Forty characters, so its length prefix is the single byte 28.
    const std::string urlHash = "0123456789ABCDEF0123456789ABCDEF01234567";
    // Ids, codes and sizes appear doubled on the wire, as zigzag sint32 values: 5 becomes 0A, 1
    // becomes 02 and −1 becomes 01. Enum values and the int32 length fields are written as plain
    // varints.
    return {
        // Shared records.
        {"SecurityDescriptorActiveZeroIsWritten",
         Build<kd::SecurityDescriptor>([](auto& m) { m.set_active(0); }), Bytes("C0 3E 00")},
        {"SecurityDescriptorEmpty", Build<kd::SecurityDescriptor>([](auto&) {}), ""},
        {"SecurityDescriptorEmptyRegionAndZeroDuration",
         Build<kd::SecurityDescriptor>([](auto& m) {
             // Both values are written (92 3F 00 at 1010 for the empty region, F0 42 00 at 1070
             // for the zero duration), so both fields have explicit presence. The bytes follow
             // field numbers, not setter order.
             m.set_session_duration(0);
             m.set_active_region("");
         }),
         Bytes("92 3F 00 F0 42 00")},
        {"SqlDiagRecSuccessTakesNoBytes", Build<kd::SQLDiagRec>([](auto& m) { m.set_sqlc(0); m.set_sqls(""); }), ""},
        {"SqlDiagRecUniqueViolation",
         Build<kd::SQLDiagRec>([](auto& m) {
             // Zigzag doubles 83906754 to 167813508, which needs the four varint bytes 84 C3 82
             // 50. The five-character state string then follows at 1010.
             m.set_sqlc(83906754);
             m.set_sqls("23505");
         }),
         Bytes("C0 3E 84 C3 82 50 92 3F 05 32 33 35 30 35")},
        {"SqlDiagRecForeignKeyViolation", Build<kd::SQLDiagRec>([](auto& m) { m.set_sqlc(50352322); }),
         Bytes("C0 3E 84 C3 82 30")},
        {"SqlDiagRec23504", Build<kd::SQLDiagRec>([](auto& m) { m.set_sqlc(67129538); }), Bytes("C0 3E 84 C3 82 40")},
        {"SysPeriodAllRevisions", Build<kd::SysPeriod>(FillAllRevisions), AllRevisionsWire()},

        // Replies: the plain diagnostic, the plain return code and the packed ckey.
        {"StatusReplyEmptyDiagnosticIsWritten",
         Build<kd::DeleteDocumentReply>([](auto& m) { m.mutable_sql_diag_rec(); }), Bytes("C2 3E 00")},
        {"StatusReplyCkeyPackedZigzag",
         Build<kd::DeleteDocumentReply>([](auto& m) {
             // Repeated ckey is packed. A single tag E2 3F (field 1020, length-delimited) is
             // followed by the total length 02, then 1 as 02 and −1 as 01 under zigzag.
             m.add_ckey(1);
             m.add_ckey(-1);
         }),
         Bytes("E2 3F 02 02 01")},
        {"StatusReplyReturnCodeZeroIsNotWritten", Build<kd::DeleteFolderReply>([](auto& m) { m.set_return_code(0); }),
         ""},
        {"UpdateKeyReplyNegativeReturnCode",
         Build<kd::UpdateDocumentKeyReply>([](auto& m) { m.set_return_code(-1); }), Bytes("90 3F 01")},
        {"UpdateKeyReplyCkey",
         Build<kd::UpdateDocumentKeyReply>([](auto& m) {
             // This uses the same packed layout at the same field 1020 as the delete reply above.
             // The two reply types agree byte for byte on ckey.
             m.add_ckey(1);
             m.add_ckey(-1);
         }),
         Bytes("E2 3F 02 02 01")},
        {"UpdateKeyReplyEmptyDiagnostic",
         Build<kd::UpdateDocumentKeyReply>([](auto& m) { m.mutable_sql_diag_rec(); }), Bytes("C2 3E 00")},
        {"UpdateMessageFolderReplyReturnCode",
         Build<kd::UpdateMessageFolderReply>([](auto& m) { m.set_return_code(1); }), Bytes("90 3F 02")},

        // Log-on.
        {"AuthenticateUserRequestThreeCipherTexts",
         Build<kd::AuthenticateUserRequest>([cipher](auto& m) {
             // The cipher texts sit at 1000, 1020 and 1040, each as 80 02 followed by the bytes,
             // and their lengths at 1010, 1030 and 1050. A length reads 80 02 rather than 80 04,
             // so it is a plain int32 varint, not zigzag.
             m.set_encrypted_user_name(cipher);
             m.set_encrypted_user_name_len(256);
             m.set_encrypted_user_password(cipher);
             m.set_encrypted_user_password_len(256);
             m.set_encrypted_client_time_stamp(cipher);
             m.set_encrypted_client_time_stamp_len(256);
         }),
         Bytes("C2 3E 80 02") + cipher + Bytes("90 3F 80 02") + Bytes("E2 3F 80 02") + cipher + Bytes("B0 40 80 02") +
             Bytes("82 41 80 02") + cipher + Bytes("D0 41 80 02")},
        {"AuthenticateUserReplyThreeFlags",
         Build<kd::AuthenticateUserReply>([](auto& m) {
             // The three true flags are written as 01 at 1010, 1020 and 1030.
             m.set_user_name_found(true);
             m.set_user_password_decoded(true);
             m.set_user_session_inserted(true);
         }),
         Bytes("90 3F 01 E0 3F 01 B0 40 01")},
        {"AuthenticateUserReplyFalseFlagTakesNoBytes",
         Build<kd::AuthenticateUserReply>([](auto& m) {
             // Setting this flag to false writes nothing. A reader cannot tell false from never
             // set, so the flag has no explicit presence.
             m.set_user_name_found(true);
             m.set_user_password_decoded(false);
         }),
         Bytes("90 3F 01")},

        // Users.
        {"UserIdZeroIsWritten", Build<kd::User>([](auto& m) { m.set_user_id(0); }), Bytes("C0 3E 00")},
        {"UserEmpty", Build<kd::User>([](auto&) {}), ""},
        {"UpdateUserRequestWithEmptyDescriptor",
         Build<kd::UpdateUserRequest>([](auto& m) {
             // The user submessage is 6 bytes: user_id 1 as C0 3E 02 and the empty descriptor as
             // 92 44 00 at field 1090. The descriptor is still written because a submessage
             // created through mutable_ is present even when empty.
             m.mutable_user()->set_user_id(1);
             m.mutable_user()->mutable_user_security_descriptor();
         }),
         Bytes("C2 3E 06 C0 3E 02 92 44 00")},
        {"SelectUserRequestGroupAndExclusion",
         Build<kd::SelectUserRequest>([](auto& m) {
             // user_group_id 5 goes to 1010 as 0A. The single exclusion is packed at 1050 as
             // length 01 followed by 0E, which is 7 doubled.
             m.set_user_group_id(5);
             m.add_exclude_user_id(7);
         }),
         Bytes("90 3F 0A D2 41 01 0E")},
        {"SelectUserRequestUserIdReplacesGroupId",
         Build<kd::SelectUserRequest>([](auto& m) {
             // Setting user_id last removes user_group_id from the wire while the exclusion stays.
             // This is oneof behaviour: the last setter of the pair wins, and user_id appears at
             // 1000 as 02.
             m.set_user_group_id(5);
             m.add_exclude_user_id(7);
             m.set_user_id(1);
         }),
         Bytes("C0 3E 02 D2 41 01 0E")},
        {"SelectUserRequestNullGroup", Build<kd::SelectUserRequest>([](auto& m) { m.set_user_group_id(NullId); }),
         Bytes("90 3F FF FF FF FF 0F")},
        {"SelectUserRequestKeepAdministrator",
         Build<kd::SelectUserRequest>([](auto& m) { m.set_do_not_exclude_administrator_user_id(true); }),
         Bytes("B0 40 01")},
        {"SelectUserRequestKeepSessionUser",
         Build<kd::SelectUserRequest>([](auto& m) { m.set_do_not_exclude_session_user_id(true); }), Bytes("80 41 01")},
        {"SelectUserRequestFalseFlagsTakeNoBytes",
         Build<kd::SelectUserRequest>([](auto& m) {
             m.set_do_not_exclude_administrator_user_id(false);
             m.set_do_not_exclude_session_user_id(false);
         }),
         ""},
        {"UsersTwoEmptyRecords",
         Build<kd::Users>([](auto& m) {
             // Two empty records still give two tags, each with length 00. The count of users
             // comes only from repetition of the tag.
             m.add_user();
             m.add_user();
         }),
         Bytes("C2 3E 00 C2 3E 00")},

        // Documents.
        {"DocumentId", Build<kd::Document>([](auto& m) { m.set_document_id(5); }), Bytes("C0 3E 0A")},
        {"DocumentIdZeroIsWritten", Build<kd::Document>([](auto& m) { m.set_document_id(0); }), Bytes("C0 3E 00")},
        {"DocumentNullId", Build<kd::Document>([](auto& m) { m.set_document_id(NullId); }),
         Bytes("C0 3E FF FF FF FF 0F")},
        {"DocumentEmpty", Build<kd::Document>([](auto&) {}), ""},
        {"DeleteDocumentRequestNullId", Build<kd::DeleteDocumentRequest>([](auto& m) { m.set_document_id(NullId); }),
         Bytes("C0 3E FF FF FF FF 0F")},
        {"SelectDocumentRequestFolder",
         Build<kd::SelectDocumentRequest>([](auto& m) { m.set_document_folder_id(7); }), Bytes("E0 3F 0E")},
        {"SelectDocumentRequestIdReplacesFolder",
         Build<kd::SelectDocumentRequest>([](auto& m) {
             // The same oneof rule as SelectUserRequest applies. Only document_id 42 remains, as
             // 54 after zigzag, and the folder at 1020 is gone.
             m.set_document_folder_id(7);
             m.set_document_id(42);
         }),
         Bytes("C0 3E 54")},
        {"SelectDocumentRequestSearch",
         Build<kd::SelectDocumentRequest>([](auto& m) {
             // The setters run out of field order, but the bytes follow field numbers. Folder 3 is
             // at 1020, LOGICAL_OR is 01 at 1060, search_subfolders false is still written as 00
             // at 1070, and "ab" is at 1110.
             m.add_document_name_like("ab");
             m.set_search_subfolders(false);
             m.set_logical_operator(kd::SelectDocumentRequest::LOGICAL_OR);
             m.set_document_folder_id(3);
         }),
         Bytes("E0 3F 06 A0 42 01 F0 42 00 B2 45 02 61 62")},
        {"SelectDocumentRequestLogicalAndIsWritten",
         Build<kd::SelectDocumentRequest>(
             [](auto& m) { m.set_logical_operator(kd::SelectDocumentRequest::LOGICAL_AND); }),
         Bytes("A0 42 00")},
        {"SelectDocumentRequestExclusionsPacked",
         Build<kd::SelectDocumentRequest>([](auto& m) {
             // Exclusions are packed at 1080 under a single tag C2 43 with length 02, followed by
             // 02 and 04 for ids 1 and 2.
             m.add_exclude_document_id(1);
             m.add_exclude_document_id(2);
         }),
         Bytes("C2 43 02 02 04")},
        {"SelectDocumentRequestRevisionHistory",
         Build<kd::SelectDocumentRequest>([](auto& m) {
             // The embedded period is 44 bytes (2C) at field 1040. It holds two 19-character
             // strings, each behind a three-byte prefix: 2 × 22 = 44.
             m.set_document_id(5);
             FillAllRevisions(*m.mutable_sys_period());
         }),
         Bytes("C0 3E 0A 82 41 2C") + AllRevisionsWire()},
        {"InsertDocumentReplyNewId",
         Build<kd::InsertDocumentReply>([](auto& m) {
             // The new id 12 sits at 1010 as 18 and return code 1 at 1020 as 02.
             // InsertFolderReplyNewId below expects exactly the same bytes.
             m.set_document_id(12);
             m.set_return_code(1);
         }),
         Bytes("90 3F 18 E0 3F 02")},
        {"UpdateDocumentRequestRename",
         Build<kd::UpdateDocumentRequest>([](auto& m) {
             // The document submessage is 7 bytes: id 5 as C0 3E 0A, then the one-byte name at
             // 1030 as B2 40 01 78.
             m.mutable_document()->set_document_id(5);
             m.mutable_document()->set_document_name("x");
         }),
         Bytes("C2 3E 07 C0 3E 0A B2 40 01 78")},

        // Folders.
        {"FolderId", Build<kd::Folder>([](auto& m) { m.set_folder_id(5); }), Bytes("C0 3E 0A")},
        {"FolderIdZeroIsWritten", Build<kd::Folder>([](auto& m) { m.set_folder_id(0); }), Bytes("C0 3E 00")},
        {"FolderNullId", Build<kd::Folder>([](auto& m) { m.set_folder_id(NullId); }), Bytes("C0 3E FF FF FF FF 0F")},
        {"FolderEmpty", Build<kd::Folder>([](auto&) {}), ""},
        {"SelectFolderRequestParent", Build<kd::SelectFolderRequest>([](auto& m) { m.set_folder_parent_id(7); }),
         Bytes("E0 3F 0E")},
        {"SelectFolderRequestIdReplacesParent",
         Build<kd::SelectFolderRequest>([](auto& m) {
             // The id set last lands at 1010 and the parent at 1020 disappears, so the two
             // selectors share a oneof. The value 7 encodes as 0E in either slot.
             m.set_folder_parent_id(7);
             m.set_folder_id(7);
         }),
         Bytes("90 3F 0E")},
        {"SelectFolderRequestExclusionsPacked",
         Build<kd::SelectFolderRequest>([](auto& m) {
             // Folder exclusions are packed at 1030 (B2 40), with length 02 and the doubled ids 02
             // 04.
             m.add_exclude_folder_id(1);
             m.add_exclude_folder_id(2);
         }),
         Bytes("B2 40 02 02 04")},
        {"InsertFolderReplyNewId",
         Build<kd::InsertFolderReply>([](auto& m) {
             m.set_folder_id(12);
             m.set_return_code(1);
         }),
         Bytes("90 3F 18 E0 3F 02")},

        // Document web pages.
        {"DocumentWebpageUrlHash", Build<kd::DocumentWebpage>([urlHash](auto& m) { m.set_document_webpage_url_hash(urlHash); }),
         Bytes("E2 3F 28") + urlHash},
        {"SelectDocumentWebpageRequestDocument",
         Build<kd::SelectDocumentWebpageRequest>([](auto& m) { m.set_document_webpage_document_id(5); }),
         Bytes("C0 3E 0A")},
        {"SelectDocumentWebpageRequestHashKeepsNumber1020",
         Build<kd::SelectDocumentWebpageRequest>([](auto& m) {
             // An empty hash is still written at 1020 with length 00, so the hash has explicit
             // presence. It uses the same field number the web page record gives it.
             m.set_document_webpage_document_id(5);
             m.set_document_webpage_url_hash("");
         }),
         Bytes("C0 3E 0A E2 3F 00")},
        {"DeleteDocumentWebpageRequest",
         Build<kd::DeleteDocumentWebpageRequest>([urlHash](auto& m) {
             // Document 5 at 1000, user 7 at 1010 and the 40-byte hash at 1020 all appear. None of
             // these three replaces another.
             m.set_document_webpage_document_id(5);
             m.set_document_webpage_user_id(7);
             m.set_document_webpage_url_hash(urlHash);
         }),
         Bytes("C0 3E 0A 90 3F 0E E2 3F 28") + urlHash},
        {"InsertDocumentWebpageRequestZeroProperties",
         Build<kd::InsertDocumentWebpageRequest>(
             [](auto& m) { m.mutable_document_webpage()->set_document_webpage_properties(0); }),
         Bytes("C2 3E 03 80 41 00")},

        // Dictionary words.
        {"SelectDictionaryRequestUser",
         Build<kd::SelectDictionaryRequest>([](auto& m) { m.set_dictionary_user_id(5); }), Bytes("C0 3E 0A")},
        {"SelectDictionaryRequestUserZeroIsWritten",
         Build<kd::SelectDictionaryRequest>([](auto& m) { m.set_dictionary_user_id(0); }), Bytes("C0 3E 00")},
        {"InsertDictionaryRequestWord",
         Build<kd::InsertDictionaryRequest>([](auto& m) {
             // The word record totals 18 bytes (12): the id takes 3, "abc" takes 6, and the empty
             // description, empty definition and zero access take 3 each. All of them are written,
             // so each of these fields has presence.
             auto* word = m.mutable_dictionary();
             word->set_dictionary_user_id(5);
             word->set_dictionary_word("abc");
             word->set_dictionary_description("");
             word->set_dictionary_definition("");
             word->set_dictionary_access(0);
         }),
         Bytes("C2 3E 12 C0 3E 0A 92 3F 03 61 62 63 E2 3F 00 B2 40 00 80 41 00")},

        // Groups.
        {"GroupEmptyNameIsWritten", Build<kd::Group>([](auto& m) { m.set_group_name(""); }), Bytes("92 3F 00")},
        {"GroupIdAndName",
         Build<kd::Group>([](auto& m) {
             // Group id 3 becomes 06 at 1000 and the name follows at 1010. Compare
             // GroupEmptyNameIsWritten, where an empty name still takes 92 3F 00.
             m.set_group_id(3);
             m.set_group_name("abc");
         }),
         Bytes("C0 3E 06 92 3F 03 61 62 63")},
        {"GroupEmptyDescriptor", Build<kd::Group>([](auto& m) { m.mutable_group_security_descriptor(); }),
         Bytes("D2 41 00")},
        {"GroupPasswordLengthZero",
         Build<kd::Group>([](auto& m) { m.set_group_security_descriptor_password_length(0); }), Bytes("A0 42 00")},
        {"SelectGroupRequestFourFlags",
         Build<kd::SelectGroupRequest>([](auto& m) {
             // The four true flags appear at 1020, 1030, 1040 and 1050 in that order. A false flag
             // in these requests would write nothing.
             m.set_exclude_root_group_id(true);
             m.set_exclude_administrator_group_id(true);
             m.set_exclude_guest_group_id(true);
             m.set_exclude_user_group_id(true);
         }),
         Bytes("E0 3F 01 B0 40 01 80 41 01 D0 41 01")},
        {"SelectGroupRequestExclusion", Build<kd::SelectGroupRequest>([](auto& m) { m.add_exclude_group_id(4); }),
         Bytes("92 3F 01 08")},
        {"SelectGroupReplyOneGroup", Build<kd::SelectGroupReply>([](auto& m) { m.add_group()->set_group_id(3); }),
         Bytes("92 3F 03 C0 3E 06")},

        // User groups.
        {"DeleteUserGroupRequestZeroIsWritten",
         Build<kd::DeleteUserGroupRequest>([](auto& m) { m.set_user_group_group_id(0); }), Bytes("C0 3E 00")},
        {"DeleteUserGroupRequest", Build<kd::DeleteUserGroupRequest>([](auto& m) { m.set_user_group_group_id(5); }),
         Bytes("C0 3E 0A")},
        {"DeleteUserGroupRequestNullId",
         Build<kd::DeleteUserGroupRequest>([](auto& m) { m.set_user_group_group_id(NullId); }),
         Bytes("C0 3E FF FF FF FF 0F")},
        {"SelectUserGroupRequestUserAndExclusions",
         Build<kd::SelectUserGroupRequest>([](auto& m) {
             // User id 7 is at 1010 as 0E. The exclusions are packed at 1020, with 3 as 06 and −1
             // as 01.
             m.set_user_group_user_id(7);
             m.add_exclude_group_id(3);
             m.add_exclude_group_id(-1);
         }),
         Bytes("90 3F 0E E2 3F 02 06 01")},
        {"SelectUserGroupRequestGroupReplacesUser",
         Build<kd::SelectUserGroupRequest>([](auto& m) {
             // Setting the group id last removes the user id, because the two share a oneof. Group
             // 4 appears at 1000 as 08, and the packed list is unchanged.
             m.set_user_group_user_id(7);
             m.add_exclude_group_id(3);
             m.add_exclude_group_id(-1);
             m.set_user_group_group_id(4);
         }),
         Bytes("C0 3E 08 E2 3F 02 06 01")},
        {"UserGroupEmptyDescription", Build<kd::UserGroup>([](auto& m) { m.set_user_group_description(""); }),
         Bytes("B2 40 00")},
        {"UserGroupDescriptionCleared",
         Build<kd::UserGroup>([](auto& m) {
             // Calling clear_ after set_ removes presence again. Nothing is written, whereas the
             // empty description alone produced B2 40 00.
             m.set_user_group_description("");
             m.clear_user_group_description();
         }),
         ""},
        {"InsertUserGroupReplyNewIdOnly",
         Build<kd::InsertUserGroupReply>([](auto& m) {
             // Return code 0 is omitted while the new id 12 is written at 1010. The return code is
             // a plain field here and in the next case, where 1 adds E0 3F 02.
             m.set_user_group_group_id(12);
             m.set_return_code(0);
         }),
         Bytes("90 3F 18")},
        {"InsertUserGroupReplyNewIdAndReturnCode",
         Build<kd::InsertUserGroupReply>([](auto& m) {
             m.set_user_group_group_id(12);
             m.set_return_code(1);
         }),
         Bytes("90 3F 18 E0 3F 02")},

        // User group members.
        {"SelectUserGroupUserRequestMembers",
         Build<kd::SelectUserGroupUserRequest>([](auto& m) {
             // Only group id 5 at 1000 and the true flag at 1030 appear. The three false flags
             // contribute no bytes.
             m.set_user_group_user_user_group_group_id(5);
             m.set_exclude_session_user_id(true);
             m.set_exclude_root_user_id(false);
             m.set_exclude_administrator_user_id(false);
             m.set_exclude_guest_user_id(false);
         }),
         Bytes("C0 3E 0A B0 40 01")},
        {"SelectUserGroupUserRequestFalseFlags",
         Build<kd::SelectUserGroupUserRequest>([](auto& m) {
             m.set_exclude_session_user_id(false);
             m.set_exclude_root_user_id(false);
             m.set_exclude_administrator_user_id(false);
             m.set_exclude_guest_user_id(false);
         }),
         ""},
        {"SelectUserGroupUserRequestExclusionLists",
         Build<kd::SelectUserGroupUserRequest>([](auto& m) {
             // There are two packed lists: user ids at 1020 and group ids at 1070, each with
             // length 02 and the doubled values 02 04.
             m.add_exclude_user_id(1);
             m.add_exclude_user_id(2);
             m.add_exclude_group_id(1);
             m.add_exclude_group_id(2);
         }),
         Bytes("E2 3F 02 02 04 F2 42 02 02 04")},
        {"DeleteUserGroupUserRequest",
         Build<kd::DeleteUserGroupUserRequest>([](auto& m) {
             m.set_user_group_user_user_group_group_id(5);
             m.set_user_group_user_user_id(9);
         }),
         Bytes("C0 3E 0A 90 3F 12")},
        {"UserGroupUserWithGroup",
         Build<kd::UserGroupUser>([](auto& m) { m.mutable_user_group()->set_user_group_group_id(5); }),
         Bytes("C2 3E 03 C0 3E 0A")},
        {"UserGroupUserWithEmptyDescription",
         Build<kd::UserGroupUser>([](auto& m) {
             // The nested 3-byte group record comes first at 1000. The empty description follows
             // at 1020 and is written because it has presence.
             m.mutable_user_group()->set_user_group_group_id(5);
             m.set_user_group_user_description("");
         }),
         Bytes("C2 3E 03 C0 3E 0A E2 3F 00")},
        {"InsertUserGroupUserRequest",
         Build<kd::InsertUserGroupUserRequest>(
             [](auto& m) { m.mutable_user_group_user()->mutable_user_group()->set_user_group_group_id(5); }),
         Bytes("C2 3E 06 C2 3E 03 C0 3E 0A")},

        // Document keys.
        {"DeleteDocumentKeyRequest",
         Build<kd::DeleteDocumentKeyRequest>([](auto& m) {
             // Document id 5 is at 1000 and user id 7 at 1010, both zigzag-doubled.
             m.set_document_key_document_id(5);
             m.set_document_key_user_id(7);
         }),
         Bytes("C0 3E 0A 90 3F 0E")},
        {"DocumentKeyPropertiesZeroIsWritten",
         Build<kd::DocumentKey>([](auto& m) { m.set_document_key_properties(0); }), Bytes("80 41 00")},
        {"DocumentKeyRevision",
         Build<kd::DocumentKey>([](auto& m) { m.set_document_key_document_revision(Never); }),
         Bytes("D2 41 13") + Never},
        {"DocumentKeysFieldTen", Build<kd::DocumentKeys>([](auto& m) { m.add_document_key(); }), Bytes("52 00")},
        {"InsertDocumentKeyReplyReturnCodeAt1020",
         Build<kd::InsertDocumentKeyReply>([](auto& m) { m.set_return_code(1); }), Bytes("E0 3F 02")},
        {"InsertDocumentKeyReplyReturnCodeZero",
         Build<kd::InsertDocumentKeyReply>([](auto& m) { m.set_return_code(0); }), ""},
        {"InsertDocumentKeyReplyCkeyAt1030",
         Build<kd::InsertDocumentKeyReply>([](auto& m) {
             // Here the return code is at 1020 and ckey is packed at 1030. The status and
             // update-key replies place ckey at 1020, so its field number depends on the reply
             // type.
             m.set_return_code(1);
             m.add_ckey(1);
             m.add_ckey(2);
         }),
         Bytes("E0 3F 02 B2 40 02 02 04")},
        {"UpdateDocumentKeyRequestEmptyKey",
         Build<kd::UpdateDocumentKeyRequest>([](auto& m) { m.mutable_document_key(); }), Bytes("C2 3E 00")},
        {"UpdateDocumentKeyRequestNoKey", Build<kd::UpdateDocumentKeyRequest>([](auto&) {}), ""},

        // Folder keys.
        {"FolderKeyWithFolder",
         Build<kd::FolderKey>([](auto& m) { m.mutable_folder_key_folder()->set_folder_id(5); }),
         Bytes("C2 3E 03 C0 3E 0A")},
        {"OpenFolderKeyRequestOneKey",
         Build<kd::OpenFolderKeyRequest>(
             [](auto& m) { m.add_folder_key()->mutable_folder_key_folder()->set_folder_id(5); }),
         Bytes("52 06 C2 3E 03 C0 3E 0A")},
        {"OpenFolderKeyRequestTwoEmptyKeys",
         Build<kd::OpenFolderKeyRequest>([](auto& m) {
             m.add_folder_key();
             m.add_folder_key();
         }),
         Bytes("52 00 52 00")},
        {"SelectFolderKeyRequestWithName",
         Build<kd::SelectFolderKeyRequest>([](auto& m) {
             // The name is set before the id but emitted after it, at 1040, since serialization
             // follows field numbers.
             m.set_folder_key_folder_name("abc");
             m.set_folder_key_folder_id(5);
         }),
         Bytes("C0 3E 0A 82 41 03 61 62 63")},
        {"SelectFolderKeyRequestOptionalEmptyNameIsWritten",
         Build<kd::SelectFolderKeyRequest>([](auto& m) {
             // The empty name is written as 82 41 00 because the field is optional. The next case
             // leaves it unset, and then it takes no bytes.
             m.set_folder_key_folder_id(5);
             m.set_folder_key_folder_name("");
         }),
         Bytes("C0 3E 0A 82 41 00")},
        {"SelectFolderKeyRequestNameNeverSet",
         Build<kd::SelectFolderKeyRequest>([](auto& m) { m.set_folder_key_folder_id(5); }), Bytes("C0 3E 0A")},
        {"SelectFolderKeyRequestSelectorsCombine",
         Build<kd::SelectFolderKeyRequest>([](auto& m) {
             // Both selectors survive: user 3 as 06 at 1010 and parent 9 as 12 at 1020. These two
             // are therefore not alternatives in one oneof.
             m.set_folder_parent_id(9);
             m.set_folder_key_user_id(3);
         }),
         Bytes("90 3F 06 E0 3F 12")},
        {"DeleteFolderKeyRequest",
         Build<kd::DeleteFolderKeyRequest>([](auto& m) {
             // Folder 4 becomes 08 at 1000 and user 3 becomes 06 at 1010.
             m.set_folder_key_folder_id(4);
             m.set_folder_key_user_id(3);
         }),
         Bytes("C0 3E 08 90 3F 06")},
        {"UpdateFolderKeyRequestEmptyKey",
         Build<kd::UpdateFolderKeyRequest>([](auto& m) { m.mutable_folder_key(); }), Bytes("C2 3E 00")},

        // Messages.
        {"MessageNullId", Build<kd::Message>([](auto& m) { m.set_message_id(NullId); }),
         Bytes("C0 3E FF FF FF FF 0F")},
        {"MessageNoParent", Build<kd::Message>([](auto& m) { m.set_message_parent_id(-2147483647); }),
         Bytes("B0 40 FD FF FF FF 0F")},
        {"MessageRecipientBetweenSenderAndCopy",
         Build<kd::Message>([](auto& m) {
             // The fields appear in number order 1130, 1135 and 1140 whatever order the setters
             // ran in. The false is_recipient is still written at 1140 as 00, and each empty
             // submessage takes three bytes.
             m.set_message_user_is_recipient(false);
             m.mutable_message_recipient();
             m.mutable_message_sender();
         }),
         Bytes("D2 46 00 FA 46 00 A0 47 00")},
        {"MessageSenderAndRecipient",
         Build<kd::Message>([](auto& m) {
             // Without the flag, only the two empty submessages at 1130 and 1135 remain.
             m.mutable_message_recipient();
             m.mutable_message_sender();
         }),
         Bytes("D2 46 00 FA 46 00")},
        {"MessageIsRecipientTrue", Build<kd::Message>([](auto& m) { m.set_message_user_is_recipient(true); }),
         Bytes("A0 47 01")},
        {"MessageParentRelationForward",
         Build<kd::Message>([](auto& m) { m.set_message_parent_relation(kd::Message::PARENT_RELATION_FORWARD); }),
         Bytes("80 41 06")},
        {"MessageUserFieldCc", Build<kd::Message>([](auto& m) { m.set_message_user_field(kd::Message::CC); }),
         Bytes("E0 49 02")},
        {"SelectMessageRequestChainAt1050",
         Build<kd::SelectMessageRequest>([](auto& m) { m.set_message_chain_id(5); }), Bytes("D0 41 0A")},
        {"SelectMessageRequestLogicalOr",
         Build<kd::SelectMessageRequest>(
             [](auto& m) { m.set_logical_operator(kd::SelectMessageRequest::LOGICAL_OR); }),
         Bytes("F0 42 01")},
        {"SelectMessageReplyDiagnosticAt1010",
         Build<kd::SelectMessageReply>([](auto& m) { m.mutable_sql_diag_rec(); }), Bytes("92 3F 00")},
        {"OpenMessageRequestChainCache",
         Build<kd::OpenMessageRequest>([](auto& m) { m.mutable_message()->set_message_chain_cache("abc"); }),
         Bytes("C2 3E 06 D2 4B 03 61 62 63")},
        {"UpdateMessageRequestMoveToFolderZero",
         Build<kd::UpdateMessageRequest>([](auto& m) {
             // Folder id 0 at 1020 is written as E0 3F 00. On the wire, moving to folder 0 is
             // therefore distinct from leaving the folder id unset.
             m.mutable_message()->set_message_id(5);
             m.mutable_message()->set_message_folder_id(0);
         }),
         Bytes("C2 3E 06 C0 3E 0A E0 3F 00")},
        {"UpdateMessageRequestEmptyMessage",
         Build<kd::UpdateMessageRequest>([](auto& m) { m.mutable_message(); }), Bytes("C2 3E 00")},
        {"UpdateMessageUserRequestMarkReadSendsZero",
         Build<kd::UpdateMessageUserRequest>([](auto& m) { m.mutable_message()->set_message_user_properties(0); }),
         Bytes("C2 3E 03 B0 4A 00")},
        {"UpdateMessageFolderRequestRename",
         Build<kd::UpdateMessageFolderRequest>([](auto& m) {
             m.mutable_message_folder()->set_message_folder_id(7);
             m.mutable_message_folder()->set_message_folder_name("abc");
         }),
         Bytes("C2 3E 09 C0 3E 0E B2 40 03 61 62 63")},

        // Recipients' copies.
        {"DeleteMessageUserRequestZeroIds",
         Build<kd::DeleteMessageUserRequest>([](auto& m) {
             // Both zero ids are written as 00 at 1000 and 1010, while the empty request below
             // emits nothing. Presence, not the value, decides what appears.
             m.set_message_user_message_id(0);
             m.set_message_user_user_id(0);
         }),
         Bytes("C0 3E 00 90 3F 00")},
        {"DeleteMessageUserRequestEmpty", Build<kd::DeleteMessageUserRequest>([](auto&) {}), ""},
        {"SelectMessageUserRequestLogicalAnd",
         Build<kd::SelectMessageUserRequest>(
             [](auto& m) { m.set_logical_operator(kd::SelectMessageUserRequest::LOGICAL_AND); }),
         Bytes("80 41 00")},
        {"SelectMessageUserRequestLogicalOr",
         Build<kd::SelectMessageUserRequest>(
             [](auto& m) { m.set_logical_operator(kd::SelectMessageUserRequest::LOGICAL_OR); }),
         Bytes("80 41 01")},
        {"SelectMessageUserRequestFieldCc",
         Build<kd::SelectMessageUserRequest>([](auto& m) { m.set_message_user_field(kd::Message::CC); }),
         Bytes("E0 3F 02")},
        {"SelectMessageUserRequestExclusions",
         Build<kd::SelectMessageUserRequest>([](auto& m) {
             // The exclusions are packed at 1090 (92 44), with 1 as 02 and −1 as 01.
             m.add_exclude_user_id(1);
             m.add_exclude_user_id(-1);
         }),
         Bytes("92 44 02 02 01")},
        {"SelectMessageUserRequestExcludeSessionUser",
         Build<kd::SelectMessageUserRequest>([](auto& m) { m.set_exclude_session_user_id(true); }),
         Bytes("D0 41 01")},
        {"SelectMessageUserRequestFalseFlag",
         Build<kd::SelectMessageUserRequest>([](auto& m) { m.set_exclude_session_user_id(false); }), ""},
        {"SelectMessageUserRequestCriteriaKeepEmptyEntry",
         Build<kd::SelectMessageUserRequest>([](auto& m) {
             // Repeated strings are never packed, so each entry gets its own tag at 1100. The
             // empty entry still produces E2 44 00, and parsing gets back both entries.
             m.add_message_from_equal("abc");
             m.add_message_from_equal("");
         }),
         Bytes("E2 44 03 61 62 63 E2 44 00")},
        {"InsertMessageUserReplyRecordAt1030",
         Build<kd::InsertMessageUserReply>([](auto& m) {
             // Return code 1 is at 1010 and the empty record at 1030. The record is written
             // because creating it through mutable_ makes it present.
             m.set_return_code(1);
             m.mutable_message_user_message();
         }),
         Bytes("90 3F 02 B2 40 00")},

        // Message folders.
        {"DeleteMessageFolderRequest",
         Build<kd::DeleteMessageFolderRequest>([](auto& m) { m.set_message_folder_id(7); }), Bytes("C0 3E 0E")},
        {"SelectMessageFolderRequestUserAndParent",
         Build<kd::SelectMessageFolderRequest>([](auto& m) {
             // User 5 becomes 0A at 1020 and parent 12 becomes 18 at 1030.
             m.set_message_folder_user_id(5);
             m.set_message_folder_parent_id(12);
         }),
         Bytes("E0 3F 0A B0 40 18")},
        {"SelectMessageFolderRequestIdZeroAt1010",
         Build<kd::SelectMessageFolderRequest>([](auto& m) { m.set_message_folder_id(0); }), Bytes("90 3F 00")},
        {"InsertMessageFolderReplyIdZeroIsWritten",
         Build<kd::InsertMessageFolderReply>([](auto& m) {
             // The zero id is written at 1010 and the return code at 1020. The following case
             // shows that return code 0 alone produces no bytes.
             m.set_message_folder_id(0);
             m.set_return_code(1);
         }),
         Bytes("90 3F 00 E0 3F 02")},
        {"InsertMessageFolderReplyEmpty",
         Build<kd::InsertMessageFolderReply>([](auto& m) { m.set_return_code(0); }), ""},
        {"SelectMessageFolderReplyDiagnosticAt1010",
         Build<kd::SelectMessageFolderReply>([](auto& m) { m.mutable_sql_diag_rec(); }), Bytes("92 3F 00")},
        {"MessageFolderEmptyDescription",
         Build<kd::MessageFolder>([](auto& m) { m.set_message_folder_description(""); }), Bytes("82 41 00")},
        {"MessageFolderName", Build<kd::MessageFolder>([](auto& m) { m.set_message_folder_name("abc"); }),
         Bytes("B2 40 03 61 62 63")},

        // Attachments.
        {"MessageDocumentIds",
         Build<kd::MessageDocument>([](auto& m) {
             // The message id is at 1000 and the document id at 1010. The delete request below
             // uses the same numbers and gives identical bytes.
             m.set_message_document_message_id(5);
             m.set_message_document_document_id(7);
         }),
         Bytes("C0 3E 0A 90 3F 0E")},
        {"DeleteMessageDocumentRequest",
         Build<kd::DeleteMessageDocumentRequest>([](auto& m) {
             m.set_message_document_message_id(5);
             m.set_message_document_document_id(7);
         }),
         Bytes("C0 3E 0A 90 3F 0E")},
        {"InsertMessageDocumentRequest",
         Build<kd::InsertMessageDocumentRequest>([](auto& m) {
             m.mutable_message_document()->set_message_document_message_id(5);
             m.mutable_message_document()->set_message_document_document_id(7);
         }),
         Bytes("C2 3E 06 C0 3E 0A 90 3F 0E")},
        {"MessageDocumentZeroEmptyAndEmptyRecordAreWritten",
         Build<kd::MessageDocument>([](auto& m) {
             // All three are present: the empty record at 1020, the empty creation date at 1030
             // and zero properties at 1040.
             m.mutable_message_document_document();
             m.set_message_document_creation_date("");
             m.set_message_document_properties(0);
         }),
         Bytes("E0 3F 00 B2 40 00 82 41 00")},
        {"SelectMessageDocumentReplyEmptyAttachment",
         Build<kd::SelectMessageDocumentReply>([](auto& m) { m.add_message_document(); }), Bytes("92 3F 00")},
        {"InsertMessageDocumentReplyReturnCode",
         Build<kd::InsertMessageDocumentReply>([](auto& m) { m.set_return_code(1); }), Bytes("90 3F 02")},

        // Group keys.
        {"SelectGroupKeyRequestUserZeroIsWritten",
         Build<kd::SelectGroupKeyRequest>([](auto& m) { m.set_group_key_user_id(0); }), Bytes("90 3F 00")},
        {"SelectGroupKeyRequestUser", Build<kd::SelectGroupKeyRequest>([](auto& m) { m.set_group_key_user_id(12); }),
         Bytes("90 3F 18")},
        {"SelectGroupKeyRequestSelectorsCombine",
         Build<kd::SelectGroupKeyRequest>([](auto& m) {
             // User 12 at 1010 and group 3 at 1000 both appear, so these selectors combine rather
             // than replace each other.
             m.set_group_key_user_id(12);
             m.set_group_key_group_id(3);
         }),
         Bytes("C0 3E 06 90 3F 18")},
        {"SelectGroupKeyRequestFourFlags",
         Build<kd::SelectGroupKeyRequest>([](auto& m) {
             // The four true flags appear at 1030, 1040, 1050 and 1060.
             m.set_exclude_session_user_id(true);
             m.set_exclude_root_user_id(true);
             m.set_exclude_administrator_user_id(true);
             m.set_exclude_guest_user_id(true);
         }),
         Bytes("B0 40 01 80 41 01 D0 41 01 A0 42 01")},
        {"SelectGroupKeyRequestExclusion",
         Build<kd::SelectGroupKeyRequest>([](auto& m) { m.add_exclude_user_id(5); }), Bytes("E2 3F 01 0A")},
        {"GroupKeyWithGroup",
         Build<kd::GroupKey>([](auto& m) {
             // The group record is 9 bytes: 3 for id 3 (C0 3E 06) and 6 for the three-character
             // name.
             m.mutable_group_key_group()->set_group_id(3);
             m.mutable_group_key_group()->set_group_name("abc");
         }),
         Bytes("C2 3E 09 C0 3E 06 92 3F 03 61 62 63")},
        {"SelectGroupKeyReplyKeyWithEmptyGroup",
         Build<kd::SelectGroupKeyReply>([](auto& m) { m.add_group_key()->mutable_group_key_group(); }),
         Bytes("92 3F 03 C2 3E 00")},

        // Audit requests: both forms give the same bytes.
        {"LogEventDocumentForm",
         Build<kd::LogEventCopyDocumentToClipboardRequest>([](auto& m) {
             // The two request types carry different submessages but give the same bytes. Each has
             // the submessage at 1000 holding id 5, and size 12 as 18 at 1010.
             m.mutable_document()->set_document_id(5);
             m.set_size(12);
         }),
         Bytes("C2 3E 03 C0 3E 0A 90 3F 18")},
        {"LogEventMessageForm",
         Build<kd::LogEventCopyMessageToClipboardRequest>([](auto& m) {
             m.mutable_message()->set_message_id(5);
             m.set_size(12);
         }),
         Bytes("C2 3E 03 C0 3E 0A 90 3F 18")},
        {"LogEventSizeZeroIsNotWritten",
         Build<kd::LogEventPrintDocumentRequest>([](auto& m) {
             // The empty document is present and written as C2 3E 00, while size 0 is a plain
             // field and is omitted. In the last case, size 300 doubles to 600, which takes the
             // two varint bytes D8 04.
             m.mutable_document();
             m.set_size(0);
         }),
         Bytes("C2 3E 00")},
        {"LogEventEmpty", Build<kd::LogEventPrintDocumentRequest>([](auto&) {}), ""},
        {"LogEventSize300", Build<kd::LogEventPrintDocumentRequest>([](auto& m) { m.set_size(300); }),
         Bytes("90 3F D8 04")},
    };
}

// An empty parameterised fixture; each instance runs one WireCase.
class WireBytes : public testing::TestWithParam<WireCase> {};

// Serialization must match the golden bytes exactly, and parsing those bytes must rebuild the same
// message.
TEST_P(WireBytes, SerializesToTheGoldenBytesAndParsesBack)
{
    const WireCase& c = GetParam();
    const auto built = c.build();

    // The target is seeded with text so the check also shows that SerializeToString replaces its
    // contents rather than appending to them.
    std::string serialized = "left over";
    ASSERT_TRUE(built->SerializeToString(&serialized));
    // Both sides go through Hex, so a mismatch prints spaced uppercase bytes that can be read
    // against the golden string.
    EXPECT_EQ(Hex(serialized), Hex(c.wire));
    // The size protobuf computes in advance must equal the byte count actually expected.
    EXPECT_EQ(built->ByteSizeLong(), c.wire.size());

    // New() makes an empty message of the case's dynamic type. The same code can therefore parse
    // any of the schema's types.
    std::unique_ptr<google::protobuf::Message> parsed(built->New());
    ASSERT_TRUE(parsed->ParseFromString(c.wire));
    // On mismatch, the parsed message is printed in text form to show which field differs.
    EXPECT_TRUE(MessageDifferencer::Equals(*built, *parsed)) << parsed->DebugString();
    // Re-serializing the parsed message must give the golden bytes again. This checks that
    // presence read from the wire (a written zero, an empty string or an empty submessage)
    // survives parsing.
    EXPECT_EQ(Hex(parsed->SerializeAsString()), Hex(c.wire));
}

// Each case's name becomes its test name through this generator. gtest therefore needs the names
// to be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Schema, WireBytes, testing::ValuesIn(WireCases()),
                         [](const testing::TestParamInfo<WireCase>& info) { return info.param.name; });

// Every bytes and int32 field of the reply is filled through reflection, so the test covers all
// cipher texts without naming each accessor.
TEST(SchemaWireBytes, LogOnReplyWithEveryCipherText)
{
    kd::AuthenticateUserReply reply;
    reply.set_user_name_found(true);
    reply.set_user_password_decoded(true);
    reply.set_user_session_inserted(true);
    // The descriptor lists the reply's declared fields, and the reflection object writes them
    // generically on this one instance.
    const auto* descriptor = reply.GetDescriptor();
    const auto* reflection = reply.GetReflection();
    int cipherTexts = 0;
    // Fields are visited in declaration order. Fields of any other type, including the
    // sql_diag_rec submessage, keep whatever state they already have.
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const auto* field = descriptor->field(i);
        if (field->type() == google::protobuf::FieldDescriptor::TYPE_BYTES) {
            // Each bytes field gets 256 bytes, so every length prefix becomes 80 02.
            reflection->SetString(&reply, field, std::string(256, 'c'));
            ++cipherTexts;
        } else if (field->type() == google::protobuf::FieldDescriptor::TYPE_INT32) {
            // Only TYPE_INT32 matches. A field declared sint32 reports TYPE_SINT32 and is skipped,
            // so the value 256 lands only in int32 fields.
            reflection->SetInt32(&reply, field, 256);
        }
    }
    // The reply must carry exactly 25 bytes-typed fields. If one is added or removed, this count
    // and the size below change.
    ASSERT_EQ(cipherTexts, 25);

    const std::string wire = reply.SerializeAsString();
    // The 9 flag bytes plus 25 × (2-byte tag + 2-byte length + 256 bytes) come to 6509. The
    // remaining 100 bytes come from the int32 fields set to 256.
    EXPECT_EQ(wire.size(), 6609u);
    // The first 13 bytes are the three flags at 1010, 1020 and 1030, then the first cipher text's
    // tag at 1040 with length 80 02.
    EXPECT_EQ(Hex(wire.substr(0, 13)), "90 3F 01 E0 3F 01 B0 40 01 82 41 80 02");

    kd::AuthenticateUserReply parsed;
    ASSERT_TRUE(parsed.ParseFromString(wire));
    // These spot checks confirm that an int32 length and a 256-byte cipher text read back
    // unchanged after parsing.
    EXPECT_EQ(parsed.encrypted_user_message_folder_id_len(), 256);
    EXPECT_EQ(parsed.encrypted_encryption_key(), std::string(256, 'c'));
    // The diagnostic submessage was never touched, so it must still be absent after the round
    // trip.
    EXPECT_FALSE(parsed.has_sql_diag_rec());
}

TEST(SchemaWireBytes, NegativeLengthFieldTakesTenBytes)
{
    // int32, unlike the zigzag sint32 elsewhere: a negative value is sign-extended.
    kd::AuthenticateUserRequest request;
    // 90 3F is field 1010. The value −1 takes nine FF bytes and a final 01, twelve bytes with the
    // tag, where a zigzag field would need the single byte 01.
    request.set_encrypted_user_name_len(-1);
    // The expected string is compared in Hex form, so a length change shows up as extra or missing
    // byte pairs.
    EXPECT_EQ(Hex(request.SerializeAsString()), "90 3F FF FF FF FF FF FF FF FF FF 01");
}

}  // namespace
