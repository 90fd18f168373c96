/*
 * Tests Registry, which holds one protobuf User record, and the network::IsValidPort range check.
 * PresentFields walks a record by reflection and lists its set fields, so tests can assert exactly
 * which fields a setter created or kept. EventLogCapture redirects the ACE event log into memory,
 * so refused inputs can be checked by their message text. Cases start from LoggedOnUser and
 * compare getters, or the whole record, after each setter, after clear and through the
 * process-wide ACE_Singleton.
 */
#include "registry.h"

#include <climits>
#include <string>
#include <vector>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Record.h>
#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

namespace {

// Captures what is written to the event log while it lives.
class EventLogCapture : public ACE_Log_Msg_Callback
{
public:
    // Saves the earlier callback and flag word before changing them, so the destructor can restore
    // them. It then turns on callback delivery and turns off standard-error and syslog output, so
    // captured messages are not printed as well.
    EventLogCapture()
    {
        ACE_Log_Msg* log = ACE_Log_Msg::instance();
        m_previousCallback = log->msg_callback(this);
        m_previousFlags = log->flags();
        log->set_flags(ACE_Log_Msg::MSG_CALLBACK);
        log->clr_flags(ACE_Log_Msg::STDERR | ACE_Log_Msg::SYSLOG);
    }
    // set_flags only adds bits, so MSG_CALLBACK is cleared first; re-adding the saved word then
    // brings back STDERR or SYSLOG only if they were set before.
    ~EventLogCapture() override
    {
        ACE_Log_Msg* log = ACE_Log_Msg::instance();
        log->msg_callback(m_previousCallback);
        log->clr_flags(ACE_Log_Msg::MSG_CALLBACK);
        log->set_flags(m_previousFlags);
    }
    // Keeps only each record's message text, in arrival order.
    void log(ACE_Log_Record& record) override { m_lines.emplace_back(record.msg_data()); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    ACE_Log_Msg_Callback* m_previousCallback = nullptr;
    unsigned long m_previousFlags = 0;
    std::vector<std::string> m_lines;
};

// The numbers of the fields present in a record, nested records included.
std::vector<std::string> PresentFields(const google::protobuf::Message& message)
{
    // ListFields reports only the fields that are set, ordered by field number, so an untouched
    // record yields an empty list.
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    message.GetReflection()->ListFields(message, &fields);
    std::vector<std::string> names;
    for (const auto* field : fields) {
        // A sub-record's fields are prefixed with its name and a dot. A present but empty
        // sub-record still yields the name with a trailing dot, so its presence shows. For
        // example, a record with only a password gives "user_security_descriptor.password".
        if (field->type() == google::protobuf::FieldDescriptor::TYPE_MESSAGE) {
            const auto& nested = message.GetReflection()->GetMessage(message, field);
            for (const std::string& inner : PresentFields(nested))
                names.push_back(field->name() + "." + inner);
            if (PresentFields(nested).empty())
                names.push_back(field->name() + ".");
        } else {
            names.push_back(field->name());
        }
    }
    return names;
}

// A full record with a 64-character name and a 64-character password; the descriptor also carries
// audits, so tests can see whether a setter keeps fields it was not given.
kvis::data::User LoggedOnUser()
{
    kvis::data::User user;
    user.set_user_id(7);
    user.set_user_group_id(0);
    user.set_user_name(std::string(64, 'A'));
    user.set_user_first_name("Ada");
    user.set_user_folder_id(11);
    user.mutable_user_security_descriptor()->set_password(std::string(64, 'B'));
    user.mutable_user_security_descriptor()->set_audits(0x7FE);
    return user;
}

TEST(Registry, StartsEmpty)
{
    const Registry registry;
    EXPECT_EQ(registry.getUserName(), "");
    EXPECT_EQ(registry.getUserPassword(), "");
    // A new Registry holds a record with no field set.
    EXPECT_TRUE(PresentFields(registry.getUser()).empty());
}

TEST(Registry, ReadsNameAndPasswordOnlyWhenPresent)
{
    struct Case
    {
        const char* what;
        kvis::data::User user;
        std::string name;
        std::string password;
    };
    // Only the fully logged-on case expects non-empty texts. A descriptor without a password, or a
    // record without a descriptor, must read as empty strings.
    std::vector<Case> cases;
    cases.push_back({"logged on", LoggedOnUser(), std::string(64, 'A'), std::string(64, 'B')});
    {
        kvis::data::User user;
        user.mutable_user_security_descriptor()->set_audits(3);
        cases.push_back({"descriptor without password", user, "", ""});
    }
    {
        kvis::data::User user;
        user.set_user_id(1);
        cases.push_back({"no descriptor, no name", user, "", ""});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry registry;
        registry.setUser(c.user);
        EXPECT_EQ(registry.getUserName(), c.name);
        EXPECT_EQ(registry.getUserPassword(), c.password);
    }
}

TEST(Registry, SetUserKeepsACopy)
{
    Registry registry;
    kvis::data::User user = LoggedOnUser();
    registry.setUser(user);
    // The caller's record is altered after setUser; the checks below expect the Registry's record
    // to be unaffected.
    user.set_user_id(99);
    user.mutable_user_security_descriptor()->clear_password();

    EXPECT_EQ(registry.getUser().user_id(), 7);
    EXPECT_EQ(registry.getUserPassword(), std::string(64, 'B'));
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(registry.getUser(), LoggedOnUser()));

    // A second log-on replaces the whole record; absent fields stay absent.
    kvis::data::User other;
    other.set_user_id(8);
    registry.setUser(other);
    // The second setUser leaves only user_id present, so no name or descriptor from the first
    // record survives.
    EXPECT_EQ(PresentFields(registry.getUser()), std::vector<std::string>{"user_id"});
}

TEST(Registry, SetUserPasswordCreatesOrUpdatesOnlyThePassword)
{
    Registry registry;
    // On an empty record the password setter creates the descriptor holding only the password. On
    // a full record it then changes the password and leaves audits and user_id as they were.
    registry.setUserPassword("C0DE");
    EXPECT_EQ(PresentFields(registry.getUser()),
              std::vector<std::string>{"user_security_descriptor.password"});
    EXPECT_EQ(registry.getUserPassword(), "C0DE");

    registry.setUser(LoggedOnUser());
    registry.setUserPassword("NEW");
    EXPECT_EQ(registry.getUserPassword(), "NEW");
    EXPECT_EQ(registry.getUser().user_security_descriptor().audits(), 0x7FE);
    EXPECT_EQ(registry.getUser().user_id(), 7);
}

TEST(Registry, EmptyTextsAreRefusedAndLogged)
{
    Registry registry;
    registry.setUser(LoggedOnUser());

    // Capture starts after setUser, so only the two refusals are recorded.
    EventLogCapture capture;
    registry.setUserPassword("");
    registry.setUserName("");

    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(registry.getUser(), LoggedOnUser()));
    // Exactly one line per refused call, in call order. Each line names the failed condition, and
    // the first also carries the source file name followed by a colon.
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_NE(capture.lines()[0].find("! userPassword.empty()"), std::string::npos);
    EXPECT_NE(capture.lines()[0].find("registry.cpp:"), std::string::npos);
    EXPECT_NE(capture.lines()[1].find("! userName.empty()"), std::string::npos);

    // A record without a descriptor does not get one from a refused password.
    Registry empty;
    // A refused empty password on an empty record must not create a descriptor either.
    empty.setUserPassword("");
    EXPECT_TRUE(PresentFields(empty.getUser()).empty());
}

TEST(Registry, SetUserNameAndClear)
{
    Registry registry;
    registry.setUser(LoggedOnUser());
    registry.setUserName("F00D");
    EXPECT_EQ(registry.getUserName(), "F00D");

    // clear() returns the record to a default-constructed User, equal field for field, so both
    // getters read empty again.
    registry.clear();
    EXPECT_TRUE(PresentFields(registry.getUser()).empty());
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(registry.getUser(),
                                                                   kvis::data::User()));
    EXPECT_EQ(registry.getUserName(), "");
    EXPECT_EQ(registry.getUserPassword(), "");
}

TEST(Registry, IsOneEmptyRecordPerProcess)
{
    // Two instance() calls return one pointer. The record is expected empty, which requires that
    // no earlier code in the process wrote through this singleton.
    Registry* first = ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
    Registry* second = ACE_Singleton<Registry, ACE_Null_Mutex>::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(PresentFields(first->getUser()).empty());
}

TEST(NetworkPort, AcceptsExactly1024To65535)
{
    struct Case
    {
        int port;
        bool valid;
    };
    // Covers both sides of each bound: 1023 and 65536 are the nearest rejected values, with
    // negatives, zero and the int extremes also rejected.
    const Case cases[] = {
        {INT_MIN, false}, {-1, false},   {0, false},     {1023, false},   {1024, true},
        {8080, true},     {65535, true}, {65536, false}, {INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(network::IsValidPort(c.port), c.valid);
    }
}

} // namespace
