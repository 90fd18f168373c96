// The schema records that travel in signal arguments and QVariant item data.

#include <QMetaType>
#include <QVariant>

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "metatypes.h"

namespace {

namespace kd = kvis::data;

// A type passes only if the lookup by name succeeds, finds the same type as fromType<T>, and that
// type reports exactly this name.
template <typename T>
void ExpectRegisteredAs(const char* name)
{
    const QMetaType byName = QMetaType::fromName(name);
    EXPECT_TRUE(byName.isValid()) << name;
    EXPECT_EQ(byName, QMetaType::fromType<T>()) << name;
    EXPECT_STREQ(QMetaType::fromType<T>().name(), name);
}

TEST(SchemaMetaTypes, StartUpRegistersTheNineRecordsUnderTheirQualifiedNames)
{
    // fromName finds a type only after it is registered, so registration runs before any lookup.
    data::RegisterMetaTypes();
    ExpectRegisteredAs<kd::User>("kvis::data::User");
    ExpectRegisteredAs<kd::Folder>("kvis::data::Folder");
    ExpectRegisteredAs<kd::Document>("kvis::data::Document");
    ExpectRegisteredAs<kd::GroupKey>("kvis::data::GroupKey");
    ExpectRegisteredAs<kd::FolderKey>("kvis::data::FolderKey");
    ExpectRegisteredAs<kd::DocumentKey>("kvis::data::DocumentKey");
    ExpectRegisteredAs<kd::SecurityDescriptor>("kvis::data::SecurityDescriptor");
    ExpectRegisteredAs<kd::Message>("kvis::data::Message");
    ExpectRegisteredAs<kd::MessageFolder>("kvis::data::MessageFolder");
}

// A second registration must leave the name still mapped to the same type.
TEST(SchemaMetaTypes, RegisteringTwiceIsHarmless)
{
    data::RegisterMetaTypes();
    data::RegisterMetaTypes();
    EXPECT_EQ(QMetaType::fromName("kvis::data::Document"), QMetaType::fromType<kd::Document>());
}

TEST(SchemaMetaTypes, ItemDataKeepsTheWholeRecord)
{
    kd::Document document;
    document.set_document_id(0);
    // The empty name is set explicitly so that has_document_name can show presence survives the
    // trip.
    document.set_document_name("");
    document.mutable_document_security_descriptor()->set_active(0);
    // Field 5 with value 7 is added as an unknown field, so equal serialized bytes prove that
    // unknown fields are copied too.
    document.GetReflection()->MutableUnknownFields(&document)->AddVarint(5, 7);

    const QVariant item = QVariant::fromValue(document);
    ASSERT_TRUE(item.canConvert<kd::Document>());
    const kd::Document back = item.value<kd::Document>();
    EXPECT_EQ(back.SerializeAsString(), document.SerializeAsString());
    EXPECT_TRUE(back.has_document_name());
}

// Group and UserGroup are not among the nine names checked above, yet they still go into and come
// out of a QVariant.
TEST(SchemaMetaTypes, GroupsAndUserGroupsTravelAsItemData)
{
    kd::Group group;
    group.set_group_id(3);
    kd::UserGroup userGroup;
    userGroup.set_user_group_name("");

    EXPECT_EQ(QVariant::fromValue(group).value<kd::Group>().group_id(), 3);
    EXPECT_TRUE(QVariant::fromValue(userGroup).value<kd::UserGroup>().has_user_group_name());
}

// Queued signals copy their arguments through the meta-type.
TEST(SchemaMetaTypes, MetaTypeCopiesARecord)
{
    data::RegisterMetaTypes();
    kd::Message message;
    message.set_message_user_is_recipient(false);
    message.mutable_message_recipient()->set_user_id(4);

    const QMetaType type = QMetaType::fromName("kvis::data::Message");
    // create with a source pointer builds a copy of message, and destroy below frees it.
    void* copy = type.create(&message);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<kd::Message*>(copy)->SerializeAsString(), message.SerializeAsString());
    type.destroy(copy);
}

}  // namespace
