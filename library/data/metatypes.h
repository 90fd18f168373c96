#ifndef QUILLON_DATA_METATYPES_H
#define QUILLON_DATA_METATYPES_H

#include <QMetaType>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"
#include "group3.pb.h"
#include "groupkey3.pb.h"
#include "message3.pb.h"
#include "messagefolder3.pb.h"
#include "securitydescriptor3.pb.h"
#include "user3.pb.h"
#include "usergroup3.pb.h"

// Schema records that travel in signal arguments and in QVariant item data.
Q_DECLARE_METATYPE(kvis::data::User)
Q_DECLARE_METATYPE(kvis::data::Folder)
Q_DECLARE_METATYPE(kvis::data::Document)
Q_DECLARE_METATYPE(kvis::data::GroupKey)
Q_DECLARE_METATYPE(kvis::data::FolderKey)
Q_DECLARE_METATYPE(kvis::data::DocumentKey)
Q_DECLARE_METATYPE(kvis::data::SecurityDescriptor)
Q_DECLARE_METATYPE(kvis::data::Message)
Q_DECLARE_METATYPE(kvis::data::MessageFolder)
// Item data of the pickers only; registered with the others at start-up.
Q_DECLARE_METATYPE(kvis::data::Group)
Q_DECLARE_METATYPE(kvis::data::UserGroup)

namespace data {

// Registers the record types that start-up makes available to queued signals
// and to name lookups, under their qualified names ("kvis::data::User", ...).
void RegisterMetaTypes();

}  // namespace data

#endif  // QUILLON_DATA_METATYPES_H
