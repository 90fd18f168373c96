/*
 * Checks two things about security descriptors. The first is what SecurityDescriptorWriter does to
 * a SecurityDescriptor message when it is constructed with each Initialization mode: 0, 1, 2, and
 * any other value. The second is how the == and != operators compare two descriptors. Restricted
 * builds a record with every field set to a non-default value, so any field a mode overwrites
 * shows up as changed. ExpectCommonDefaults checks the fields that every mode except 0 resets.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "securitydescriptor3.pb.h"
#include "securitydescriptorproxy.h"
#include "securitydescriptorwriter.h"

namespace {

using kvis::data::SecurityDescriptor;

// Every one of the ten fields is set away from its zero or empty value, so a field a mode leaves
// alone keeps a value that cannot be confused with a reset.
SecurityDescriptor Restricted()
{
    SecurityDescriptor d;
    d.set_active(0xFFFFF);
    d.set_active_region("Europe/Berlin");
    d.set_active_from("08:00:00");
    d.set_active_to("17:00:00");
    d.set_audits(0x7FE);
    d.set_password(std::string(64, 'A'));
    d.set_permissions(0x41);
    d.set_session_duration(3600);
    d.set_expiration_date("2030-01-01 00:00:00");
    d.set_expiration_action(3);
    return d;
}

// The has_ checks tell an explicit zero or empty value apart from a cleared field, which would
// read the same value but report absent.
void ExpectCommonDefaults(const SecurityDescriptor& d)
{
    EXPECT_TRUE(d.has_active_region());
    EXPECT_EQ(d.active_region(), "");
    EXPECT_EQ(d.active_from(), "00:00:00");
    EXPECT_EQ(d.active_to(), "00:00:00");
    EXPECT_TRUE(d.has_audits());
    EXPECT_EQ(d.audits(), 0);
    EXPECT_TRUE(d.has_password());
    EXPECT_EQ(d.password(), "");
    EXPECT_TRUE(d.has_session_duration());
    EXPECT_EQ(d.session_duration(), 0);
    EXPECT_TRUE(d.has_expiration_action());
    EXPECT_EQ(d.expiration_action(), 0);
}

TEST(SecurityDescriptorWriter, ModeZeroLeavesEverythingAsItWas)
{
    SecurityDescriptor empty;
    // The writer does its work in the constructor and is never used after. A ByteSizeLong of 0
    // means mode 0 set no field at all on the empty message.
    const SecurityDescriptorWriter emptyWriter(empty, SecurityDescriptorProxy::Initialization(0));
    EXPECT_EQ(empty.ByteSizeLong(), 0u);

    SecurityDescriptor full = Restricted();
    const SecurityDescriptorWriter writer(full, SecurityDescriptorProxy::Initialization(0));
    // Comparing the serialized bytes catches any change to any field, including presence.
    EXPECT_EQ(full.SerializeAsString(), Restricted().SerializeAsString());
}

TEST(SecurityDescriptorWriter, ModeOneAllowsAndNeverExpires)
{
    SecurityDescriptor d;
    const SecurityDescriptorWriter writer(d, SecurityDescriptorProxy::Initialization(1));
    ExpectCommonDefaults(d);
    EXPECT_TRUE(d.has_active());
    // Status, every month, Sunday to Tuesday; Wednesday to Saturday stay clear.
    EXPECT_EQ(d.active(), 0xFFFF);
    // 0xFFFF & 0x1FFE = 0x1FFE, so bits 1 to 12 are all set.
    EXPECT_EQ(d.active() & 0x1FFE, 0x1FFE);
    // 0xFFFF & 0xFE000 = 0xE000, so bits 13 to 15 are set and bits 16 to 19 are clear.
    EXPECT_EQ(d.active() & 0xFE000, 0xE000);
    EXPECT_EQ(d.permissions(), 0xFFFF);
    EXPECT_EQ(d.expiration_date(), "9999-12-31 00:00:00");
}

TEST(SecurityDescriptorWriter, ModeTwoAllowsNothingAndHasExpired)
{
    SecurityDescriptor d = Restricted();
    // Starting from Restricted shows that mode 2 overwrites active, permissions and
    // expiration_date rather than only filling absent fields.
    const SecurityDescriptorWriter writer(d, SecurityDescriptorProxy::Initialization(2));
    ExpectCommonDefaults(d);
    EXPECT_TRUE(d.has_active());
    EXPECT_EQ(d.active(), 0);
    EXPECT_TRUE(d.has_permissions());
    EXPECT_EQ(d.permissions(), 0);
    EXPECT_EQ(d.expiration_date(), "1400-01-01 00:00:00");
}

TEST(SecurityDescriptorWriter, OtherModesResetOnlyTheCommonFields)
{
    SecurityDescriptor empty;
    // Mode 3 sets the common fields on an empty message but leaves active, permissions and
    // expiration_date absent.
    const SecurityDescriptorWriter emptyWriter(empty, SecurityDescriptorProxy::Initialization(3));
    ExpectCommonDefaults(empty);
    EXPECT_FALSE(empty.has_active());
    EXPECT_FALSE(empty.has_permissions());
    EXPECT_FALSE(empty.has_expiration_date());

    SecurityDescriptor full = Restricted();
    // A negative mode takes the same path as 3, and Restricted's values for the three other fields
    // survive unchanged.
    const SecurityDescriptorWriter fullWriter(full, SecurityDescriptorProxy::Initialization(-7));
    ExpectCommonDefaults(full);
    EXPECT_EQ(full.active(), 0xFFFFF);
    EXPECT_EQ(full.permissions(), 0x41);
    EXPECT_EQ(full.expiration_date(), "2030-01-01 00:00:00");
}

// --- comparison --------------------------------------------------------------

TEST(SecurityDescriptorComparison, AbsentEqualsZeroAndEmpty)
{
    // Every field is set explicitly to zero or empty, so this message differs from a default one
    // only in presence.
    SecurityDescriptor zero;
    zero.set_active(0);
    zero.set_active_region("");
    zero.set_active_from("");
    zero.set_active_to("");
    zero.set_audits(0);
    zero.set_password("");
    zero.set_permissions(0);
    zero.set_session_duration(0);
    zero.set_expiration_date("");
    zero.set_expiration_action(0);

    const SecurityDescriptor empty;
    // The comparison ignores presence: an absent field equals an explicit zero or empty one, in
    // both directions and through != as well.
    EXPECT_TRUE(empty == zero);
    EXPECT_TRUE(zero == empty);
    EXPECT_FALSE(empty != zero);
}

TEST(SecurityDescriptorComparison, EveryFieldTakesPart)
{
    // Each change moves a single field by as little as possible. For permissions, 0x80000041 cast
    // to int keeps the low bits 0x41 and adds only the top bit, so the comparison must use all 32
    // bits. Clearing session_duration makes it read 0 against 3600, since absence counts as zero.
    const std::vector<std::pair<const char*, std::function<void(SecurityDescriptor&)>>> changes = {
        {"active", [](SecurityDescriptor& d) { d.set_active(0xFFFFE); }},
        {"active_region", [](SecurityDescriptor& d) { d.set_active_region("europe/berlin"); }},
        {"active_from", [](SecurityDescriptor& d) { d.set_active_from("08:00:01"); }},
        {"active_to", [](SecurityDescriptor& d) { d.set_active_to("17:00:00 "); }},
        {"audits", [](SecurityDescriptor& d) { d.set_audits(0); }},
        {"password", [](SecurityDescriptor& d) { d.set_password(std::string(64, 'a')); }},
        {"permissions", [](SecurityDescriptor& d) { d.set_permissions(static_cast<int>(0x80000041u)); }},
        {"session_duration", [](SecurityDescriptor& d) { d.clear_session_duration(); }},
        // The same instant written differently is a different text.
        {"expiration_date", [](SecurityDescriptor& d) { d.set_expiration_date("2030-01-01T00:00:00"); }},
        {"expiration_action", [](SecurityDescriptor& d) { d.set_expiration_action(0); }},
    };
    const SecurityDescriptor reference = Restricted();
    EXPECT_TRUE(reference == Restricted());
    EXPECT_FALSE(reference != reference);
    for (const auto& [field, change] : changes) {
        SecurityDescriptor changed = Restricted();
        change(changed);
        // Streaming the field name labels which row failed.
        EXPECT_FALSE(reference == changed) << field;
        EXPECT_TRUE(reference != changed) << field;
        EXPECT_FALSE(changed == reference) << field;
    }
}

} // namespace
