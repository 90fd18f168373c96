#ifndef QUILLON_CORE_PROXY_FOLDERKEYWRITER_H
#define QUILLON_CORE_PROXY_FOLDERKEYWRITER_H

#include <string>

#include "folderkey3.pb.h"
#include "folderkeyproxy.h"
#include "keywriterfor.h"

class FolderKeyReader;

extern template class KeyWriterFor<kvis::data::FolderKey>;

// Write view over one user's key to a folder (see KeyWriterFor for what every
// key takes): the folder, and dates stored as given.
class FolderKeyWriter : public KeyWriterFor<kvis::data::FolderKey>
{
public:
    explicit FolderKeyWriter(kvis::data::FolderKey& key);
    ~FolderKeyWriter() override;

    // Replaces the whole key by a copy of the reader's key.
    FolderKeyWriter& operator=(const FolderKeyReader& reader);

    // Dates come in the database form already and are stored as given.
    void setCreationDate(const std::string& timestamp);
    void setExpirationDate(const std::string& timestamp);
    void setFolderId(int id);
    void setFolderName(const std::string& name);
    void setExpirationAction(FolderKeyProxy::ExpirationAction action);

    // The key's on switch, bit 0 of `active`.
    void setActive(bool on);
    using KeyWriterFor::setActive;
};

#endif
