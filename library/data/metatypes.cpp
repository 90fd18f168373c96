/*
 * Makes the eleven record types of the header known to Qt's meta-type system at run time, under
 * their qualified names.
 */
#include "metatypes.h"

namespace data {

void RegisterMetaTypes()
{
    // The name string is what a queued connection looks up, so it must match the type as written
    // in signal signatures.
    qRegisterMetaType<kvis::data::User>("kvis::data::User");
    qRegisterMetaType<kvis::data::Folder>("kvis::data::Folder");
    qRegisterMetaType<kvis::data::Document>("kvis::data::Document");
    qRegisterMetaType<kvis::data::GroupKey>("kvis::data::GroupKey");
    qRegisterMetaType<kvis::data::FolderKey>("kvis::data::FolderKey");
    qRegisterMetaType<kvis::data::DocumentKey>("kvis::data::DocumentKey");
    qRegisterMetaType<kvis::data::SecurityDescriptor>("kvis::data::SecurityDescriptor");
    qRegisterMetaType<kvis::data::Message>("kvis::data::Message");
    qRegisterMetaType<kvis::data::MessageFolder>("kvis::data::MessageFolder");
    qRegisterMetaType<kvis::data::Group>("kvis::data::Group");
    qRegisterMetaType<kvis::data::UserGroup>("kvis::data::UserGroup");
}

}  // namespace data
