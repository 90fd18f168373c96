/*
 * Maps the folder-named setters onto the generic key writer and the key's security descriptor,
 * storing dates as given without parsing them. KeyWriterFor is instantiated here for folder keys.
 */
#include "folderkeywriter.h"

#include "folderkeyreader.h"

template class KeyWriterFor<kvis::data::FolderKey>;

FolderKeyWriter::FolderKeyWriter(kvis::data::FolderKey& key)
    : KeyWriterFor(key)
{
}

FolderKeyWriter::~FolderKeyWriter() = default;

FolderKeyWriter& FolderKeyWriter::operator=(const FolderKeyReader& reader)
{
    copyFrom(reader);
    return *this;
}

void FolderKeyWriter::setCreationDate(const std::string& timestamp)
{
    m_key.set_folder_key_creation_date(timestamp);
}

void FolderKeyWriter::setExpirationDate(const std::string& timestamp)
{
    descriptor().set_expiration_date(timestamp);
}

void FolderKeyWriter::setFolderId(int id)
{
    setItemId(id);
}

void FolderKeyWriter::setFolderName(const std::string& name)
{
    setItemName(name);
}

void FolderKeyWriter::setExpirationAction(FolderKeyProxy::ExpirationAction action)
{
    descriptor().set_expiration_action(action);
}

void FolderKeyWriter::setActive(bool on)
{
    // Only bit 0 changes; the month and weekday bits in `active` keep their values.
    changeActiveBit(0, on);
}
