/*
 * Specializes KeyRecordTraits for the document key and the folder key, so that KeyReaderFor and
 * KeyWriterFor can reach each field of either record through the same static names. Every accessor
 * is a static function that takes the record by reference and holds no state of its own. The
 * readers pair each has… test with its getter and treat an absent field as its zero value. The
 * writers go through the setters and the mutable… accessors. LastPermissionBit is the highest
 * permission bit index that the permission loops and NoPermissions visit. The macro is undefined
 * after its two uses, so these two specializations are the only ones this file provides.
 */
#ifndef QUILLON_CORE_PROXY_KEYRECORDTRAITS_H
#define QUILLON_CORE_PROXY_KEYRECORDTRAITS_H

#include <cstddef>
#include <string>

#include "documentkey3.pb.h"
#include "documentkeyproxy.h"
#include "folderkey3.pb.h"
#include "folderkeyproxy.h"

// Where the shared key reader and writer find the fields of a key record: the
// record's enumerations (its proxy), how many permission bits count, and one
// accessor per field. The document key and the folder key are the same record
// field for field, each field named after its kind (`document_key_user`,
// `folder_key_user`, `document_key_document.document_id`, ...), so one
// definition writes the accessors of both. The "item" is the document or the
// folder that the key opens.
template <typename Record>
struct KeyRecordTraits;

// Kind is pasted into type names and kind into field names. For example, Folder and folder give
// kvis::data::FolderKey and FolderKeyProxy, and hasItemId becomes key.has_folder_key_folder() &&
// key.folder_key_folder().has_folder_id(). hasItemId tests both levels, so an item message that
// has no id still reads as absent. The getters return references into the record, so those
// references live only as long as the record does. The set… and mutable… accessors go through
// protobuf's mutable_ calls, which create the item, holder or descriptor submessage when it is
// absent. Calling one of them therefore makes that submessage present.
#define QUILLON_KEY_RECORD_TRAITS(Kind, kind, lastPermissionBit)                                                     \
    template <>                                                                                                      \
    struct KeyRecordTraits<kvis::data::Kind##Key>                                                                    \
    {                                                                                                                \
        using Record = kvis::data::Kind##Key;                                                                        \
        using Proxy = Kind##KeyProxy;                                                                                \
        using Descriptor = kvis::data::SecurityDescriptor;                                                           \
        static constexpr std::size_t LastPermissionBit = lastPermissionBit;                                          \
                                                                                                                     \
        static bool hasItemId(const Record& key)                                                                     \
        {                                                                                                            \
            return key.has_##kind##_key_##kind() && key.kind##_key_##kind().has_##kind##_id();                       \
        }                                                                                                            \
        static int itemId(const Record& key) { return key.kind##_key_##kind().kind##_id(); }                         \
        static const std::string& itemName(const Record& key) { return key.kind##_key_##kind().kind##_name(); }      \
        static void setItemId(Record& key, int id) { key.mutable_##kind##_key_##kind()->set_##kind##_id(id); }       \
        static void setItemName(Record& key, const std::string& name)                                                \
        {                                                                                                            \
            key.mutable_##kind##_key_##kind()->set_##kind##_name(name);                                              \
        }                                                                                                            \
                                                                                                                     \
        static bool hasUser(const Record& key) { return key.has_##kind##_key_user(); }                               \
        static const kvis::data::User& user(const Record& key) { return key.kind##_key_user(); }                     \
        static kvis::data::User& mutableUser(Record& key) { return *key.mutable_##kind##_key_user(); }               \
        static bool hasOwner(const Record& key) { return key.has_##kind##_key_owner(); }                             \
        static const kvis::data::User& owner(const Record& key) { return key.kind##_key_owner(); }                   \
                                                                                                                     \
        static bool hasDescriptor(const Record& key) { return key.has_##kind##_key_security_descriptor(); }          \
        static const Descriptor& descriptor(const Record& key) { return key.kind##_key_security_descriptor(); }      \
        static Descriptor& mutableDescriptor(Record& key) { return *key.mutable_##kind##_key_security_descriptor(); } \
                                                                                                                     \
        static const std::string& description(const Record& key) { return key.kind##_key_description(); }           \
        static void setDescription(Record& key, const std::string& text) { key.set_##kind##_key_description(text); } \
        static bool hasProperties(const Record& key) { return key.has_##kind##_key_properties(); }                   \
        static int properties(const Record& key) { return key.kind##_key_properties(); }                             \
        static void setProperties(Record& key, int properties) { key.set_##kind##_key_properties(properties); }      \
        static bool hasCreationDate(const Record& key) { return key.has_##kind##_key_creation_date(); }              \
        static const std::string& creationDate(const Record& key) { return key.kind##_key_creation_date(); }         \
        static void setCreationDate(Record& key, const std::string& text)                                            \
        {                                                                                                            \
            key.set_##kind##_key_creation_date(text);                                                                \
        }                                                                                                            \
    }

// Document keys count the permission bits 0 to 11.
QUILLON_KEY_RECORD_TRAITS(Document, document, 11);
// Folder keys use bits 0 (view) and 6 (search); 1 to 5 still count.
QUILLON_KEY_RECORD_TRAITS(Folder, folder, 6);

#undef QUILLON_KEY_RECORD_TRAITS

#endif
