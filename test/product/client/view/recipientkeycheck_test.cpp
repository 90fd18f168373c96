// Send's key check of an attached document against a server that answers in
// each way it can fail: a look-up that was not read is "could not check",
// never "every recipient holds a key" nor "none does".
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "answeringexchange.h"
#include "messagerecipients.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"

namespace {

// MESSAGE and DOCUMENT are the ids handed to withoutDocumentKey; the server lambda checks that
// each request carries the matching one.
constexpr int MESSAGE = 7;
constexpr int DOCUMENT = 9;
// Major opcodes the fake server tells apart; any opcode other than SELECT_MESSAGE_USER is parsed
// and answered as the document key look-up.
constexpr int SELECT_DOCUMENT_KEY = 36;
constexpr int SELECT_MESSAGE_USER = 47;

// None answers every look-up soundly; each other fault is applied only to the look-up whose opcode
// equals the row's faultyMajor.
enum class Fault { None, NoReply, RefusedEmpty, Unparsable, RefusedInDiagnostic };

// One test case: what becomes the case name, and the sound row uses faultyMajor 0, which matches
// no opcode.
struct Row
{
    const char* what;
    int faultyMajor;
    Fault fault;
};

// Recipients 2, 3 and 4; 3 holds a key.
std::string SoundReply(int majorOpcode)
{
    if (majorOpcode == SELECT_MESSAGE_USER) {
        kvis::data::SelectMessageUserReply reply;
        for (const int id : {2, 3, 4})
            reply.add_message()->mutable_message_recipient()->set_user_id(id);
        return reply.SerializeAsString();
    }
    // Only user 3 holds a key, so the sound result lacks users 2 and 4, in that order.
    kvis::data::SelectDocumentKeyReply reply;
    reply.add_document_key()->mutable_document_key_user()->set_user_id(3);
    return reply.SerializeAsString();
}

// A reply that still parses but carries a diagnostic with sqlc 1088, so a reader that ignored
// sql_diag_rec would see zero rows instead of a failure.
std::string RefusedInDiagnostic(int majorOpcode)
{
    if (majorOpcode == SELECT_MESSAGE_USER) {
        kvis::data::SelectMessageUserReply reply;
        reply.mutable_sql_diag_rec()->set_sqlc(1088);
        return reply.SerializeAsString();
    }
    kvis::data::SelectDocumentKeyReply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(1088);
    return reply.SerializeAsString();
}

class RecipientKeyCheck : public testing::TestWithParam<Row>
{
};

TEST_P(RecipientKeyCheck, ALookUpNotReadIsNoAnswer)
{
    const Row& row = GetParam();
    std::vector<int> asked;
    testing_support::AnsweringExchange server(
        [&row, &asked](int majorOpcode, int, const std::string& request, std::string& reply) {
            asked.push_back(majorOpcode);
            if (majorOpcode == SELECT_MESSAGE_USER) {
                kvis::data::SelectMessageUserRequest sent;
                EXPECT_TRUE(sent.ParseFromString(request));
                EXPECT_EQ(sent.message_user_message_id(), MESSAGE);
            } else {
                kvis::data::SelectDocumentKeyRequest sent;
                EXPECT_TRUE(sent.ParseFromString(request));
                EXPECT_EQ(sent.document_key_document_id(), DOCUMENT);
            }
            // Look-ups other than the faulty one are always answered soundly, so each row breaks
            // exactly one of the two steps.
            if (majorOpcode != row.faultyMajor || row.fault == Fault::None) {
                reply = SoundReply(majorOpcode);
                return true;
            }
            switch (row.fault) {
            case Fault::NoReply:
                return false;
            case Fault::RefusedEmpty:
                return testing_support::AnsweringExchange::Refuse(reply);
            case Fault::Unparsable:
                reply = "\xff\xff\xff";
                return true;
            // Only RefusedInDiagnostic reaches here, since None returned above.
            default:
                reply = RefusedInDiagnostic(majorOpcode);
                return true;
            }
        });
    const std::optional<kvis::data::Users> lacking = MessageRecipients::withoutDocumentKey(MESSAGE, DOCUMENT);
    if (row.fault == Fault::None) {
        ASSERT_TRUE(lacking.has_value());
        ASSERT_EQ(lacking->user_size(), 2);
        EXPECT_EQ(lacking->user(0).user_id(), 2);
        EXPECT_EQ(lacking->user(1).user_id(), 4);
        return;
    }
    // Every fault must give no value at all, never an empty or a full list of users.
    EXPECT_FALSE(lacking.has_value());
    ASSERT_FALSE(asked.empty());
    // The recipients look-up is asked first, so a keys fault is only reached after recipients were
    // answered soundly.
    EXPECT_EQ(asked.front(), SELECT_MESSAGE_USER);
}

const Row Rows[] = {
    {"sound", 0, Fault::None},
    {"recipients not answered", SELECT_MESSAGE_USER, Fault::NoReply},
    {"recipients refused with an empty payload", SELECT_MESSAGE_USER, Fault::RefusedEmpty},
    {"recipients in bytes that do not parse", SELECT_MESSAGE_USER, Fault::Unparsable},
    {"recipients refused in the diagnostic", SELECT_MESSAGE_USER, Fault::RefusedInDiagnostic},
    {"keys not answered", SELECT_DOCUMENT_KEY, Fault::NoReply},
    {"keys refused with an empty payload", SELECT_DOCUMENT_KEY, Fault::RefusedEmpty},
    {"keys in bytes that do not parse", SELECT_DOCUMENT_KEY, Fault::Unparsable},
    {"keys refused in the diagnostic", SELECT_DOCUMENT_KEY, Fault::RefusedInDiagnostic},
};

// Builds a name gtest accepts by dropping spaces and capitalising each word's first letter: "keys
// not answered" becomes "KeysNotAnswered".
std::string CaseName(const testing::TestParamInfo<Row>& info)
{
    std::string name;
    bool upper = true;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (*c == ' ') {
            upper = true;
            continue;
        }
        // The cast to unsigned char keeps toupper defined for bytes above 127.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, RecipientKeyCheck, testing::ValuesIn(Rows), CaseName);

} // namespace
