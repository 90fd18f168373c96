#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "scopedtimezone.h"
#include "user3.pb.h"
#include "userreader.h"

namespace {

using kvis::data::User;

TEST(UserReader, EmptyUserAnswersDefaults)
{
    const User user;
    const UserReader reader(user);
    // An absent id or group id reads as the smallest 32-bit int, -2147483648, not 0.
    EXPECT_EQ(reader.id(), -2147483648);
    EXPECT_EQ(reader.groupId(), -2147483648);
    EXPECT_EQ(reader.properties(), 0);
    EXPECT_EQ(reader.userName(), "");
    EXPECT_EQ(reader.lastName(), "");
    EXPECT_EQ(reader.firstName(), "");
    EXPECT_EQ(reader.middleName(), "");
    EXPECT_EQ(reader.description(), "");
    EXPECT_EQ(reader.creationDate(), "");
    EXPECT_EQ(reader.creationDateDisplay(), "");
    EXPECT_EQ(reader.displayName(), "");
    EXPECT_EQ(reader.displayNameAlphabetical(), "");
    EXPECT_FALSE(reader.isValid());
    // Converting the reader to const User& yields the very object it was built on.
    EXPECT_EQ(&static_cast<const User&>(reader), &user);
}

TEST(UserReader, FieldsReadAsStored)
{
    User user;
    user.set_user_id(0);
    user.set_user_group_id(7);
    user.set_user_name(std::string(64, 'B'));
    user.set_user_description("Auditor");
    user.set_user_properties(-1);
    const UserReader reader(user);
    EXPECT_EQ(reader.id(), 0);
    EXPECT_EQ(reader.groupId(), 7);
    EXPECT_EQ(reader.userName(), std::string(64, 'B'));
    EXPECT_EQ(reader.description(), "Auditor");
    EXPECT_EQ(reader.properties(), -1);
}

// std::nullopt leaves that name field unset. reading is the expected displayName and sorting the
// expected displayNameAlphabetical.
struct NameCase
{
    const char* name;
    std::optional<std::string> last;
    std::optional<std::string> first;
    std::optional<std::string> middle;
    std::string reading;
    std::string sorting;
};

class UserReaderDisplayNameTest : public testing::TestWithParam<NameCase>
{
};

// Presence, not content, decides: a present empty name goes in unchanged.
TEST_P(UserReaderDisplayNameTest, Forms)
{
    const NameCase c = GetParam();
    User user;
    if (c.last)
        user.set_user_last_name(*c.last);
    if (c.first)
        user.set_user_first_name(*c.first);
    if (c.middle)
        user.set_user_middle_name(*c.middle);
    const UserReader reader(user);
    EXPECT_EQ(reader.displayName(), c.reading);
    EXPECT_EQ(reader.displayNameAlphabetical(), c.sorting);
}

// For case Middle, L, F and M give "F M L" and "L, F M". If either last or first is absent, both
// forms are empty. An empty middle still adds its separator, giving "F  L" and "L, F ". The
// percent signs come out literally.
INSTANTIATE_TEST_SUITE_P(ProxiesNames, UserReaderDisplayNameTest,
    testing::Values(NameCase{"NoMiddle", "L", "F", std::nullopt, "F L", "L, F"},
                    NameCase{"Middle", "L", "F", "M", "F M L", "L, F M"},
                    NameCase{"EmptyMiddle", "L", "F", "", "F  L", "L, F "},
                    NameCase{"EmptyLast", "", "F", std::nullopt, "F ", ", F"},
                    NameCase{"EmptyFirst", "L", "", "M", " M L", "L,  M"},
                    NameCase{"LastAbsent", std::nullopt, "F", "M", "", ""},
                    NameCase{"FirstAbsent", "L", std::nullopt, "M", "", ""},
                    NameCase{"PercentSigns", "%1%", "%2%", std::nullopt, "%2% %1%", "%1%, %2%"}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// Each optional left empty leaves that field unset. valid is the expected isValid().
struct ValidityCase
{
    const char* name;
    std::optional<int> id;
    std::optional<int> groupId;
    std::optional<std::string> last;
    std::optional<std::string> first;
    bool valid;
};

class UserReaderValidityTest : public testing::TestWithParam<ValidityCase>
{
};

TEST_P(UserReaderValidityTest, IdsAndNames)
{
    const ValidityCase c = GetParam();
    User user;
    if (c.id)
        user.set_user_id(*c.id);
    if (c.groupId)
        user.set_user_group_id(*c.groupId);
    if (c.last)
        user.set_user_last_name(*c.last);
    if (c.first)
        user.set_user_first_name(*c.first);
    EXPECT_EQ(UserReader(user).isValid(), c.valid);
}

// -2147483647 - 1 is written this way because the literal 2147483648 does not fit in int. The
// cases show that isValid needs both ids present and different from that minimum, a non-empty last
// name, and a first name present. One above the minimum still counts as an id.
INSTANTIATE_TEST_SUITE_P(ProxiesUsers, UserReaderValidityTest,
    testing::Values(ValidityCase{"Complete", 7, 0, "L", "F", true},
                    ValidityCase{"NullGroup", 7, -2147483647 - 1, "L", "F", false},
                    ValidityCase{"NullId", -2147483647 - 1, 3, "L", "F", false},
                    ValidityCase{"RootIdIsAnId", -2147483647, 3, "L", "F", true},
                    ValidityCase{"GroupAbsent", 7, std::nullopt, "L", "F", false},
                    ValidityCase{"IdAbsent", std::nullopt, 3, "L", "F", false},
                    ValidityCase{"EmptyLast", 7, 3, "", "F", false},
                    ValidityCase{"FirstAbsent", 7, 3, "L", std::nullopt, false}),
    [](const testing::TestParamInfo<ValidityCase>& info) { return std::string(info.param.name); });

TEST(UserReader, CreationDateInIsoAndDisplayFormsInUtc)
{
    // The machine's zone must not leak into these UTC forms.
    const testing_support::ScopedTimeZone zone("Asia/Tokyo");
    User user;
    // Two fractional digits are widened to six: .25 becomes .250000.
    user.set_user_creation_date("2024-03-05 14:07:09.25");
    const UserReader reader(user);
    // The ISO form drops separators and ends in Z, while the display form keeps dashes and colons.
    // Both show the stored time unshifted by the Tokyo zone.
    EXPECT_EQ(reader.creationDate(), "20240305T140709.250000Z");
    EXPECT_EQ(reader.creationDateDisplay(), "2024-03-05 14:07:09.250000");

    // The reader sees this later change to the User. Text that does not parse as a date gives
    // empty strings for both forms.
    user.set_user_creation_date("yesterday");
    EXPECT_EQ(reader.creationDate(), "");
    EXPECT_EQ(reader.creationDateDisplay(), "");
}

} // namespace
