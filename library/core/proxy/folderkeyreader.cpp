/*
 * Gives folder names to the generic key reader's item accessors and formats the expiration date to
 * the second. KeyReaderFor is instantiated here for folder keys.
 */
#include "folderkeyreader.h"

#include "keyreader.h"

template class KeyReaderFor<kvis::data::FolderKey>;

FolderKeyReader::FolderKeyReader(const kvis::data::FolderKey& key)
    : KeyReaderFor(key)
{
}

FolderKeyReader::~FolderKeyReader() = default;

int FolderKeyReader::folderId() const
{
    return itemId();
}

std::string FolderKeyReader::folderName() const
{
    return itemName();
}

std::string FolderKeyReader::expirationDateDisplay() const
{
    // To the second: the key lists show no fraction here.
    return proxy::GetExpirationDateDisplay(descriptor(), proxy::ExpirationForm::ToTheSecond);
}

bool operator==(const FolderKeyReader& lhs, const FolderKeyReader& rhs)
{
    // Delegates entirely to the shared grant comparison, so the folder-specific accessors add
    // nothing to equality.
    return lhs.sameGrant(rhs);
}

bool operator!=(const FolderKeyReader& lhs, const FolderKeyReader& rhs)
{
    return !(lhs == rhs);
}
