#ifndef QUILLON_CORE_PROXY_FOLDERKEYREADER_H
#define QUILLON_CORE_PROXY_FOLDERKEYREADER_H

#include <string>

#include "folderkey3.pb.h"
#include "folderkeyproxy.h"
#include "keyreaderfor.h"

extern template class KeyReaderFor<kvis::data::FolderKey>;

// Read-only view over one user's key to a folder: the holder, the owner, the
// folder and the key's access conditions (see KeyReaderFor for what every key
// answers).
class FolderKeyReader : public KeyReaderFor<kvis::data::FolderKey>
{
public:
    explicit FolderKeyReader(const kvis::data::FolderKey& key);
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    FolderKeyReader(const kvis::data::FolderKey&&) = delete;
    ~FolderKeyReader() override;

    int folderId() const;
    std::string folderName() const;

    // In the machine's local time, to the second, without a fraction; "" when
    // absent or unreadable.
    std::string expirationDateDisplay() const;
};

// Two keys are equal when they grant the same user the same folder under the
// same conditions (KeyReaderFor::sameGrant).
bool operator==(const FolderKeyReader& lhs, const FolderKeyReader& rhs);
bool operator!=(const FolderKeyReader& lhs, const FolderKeyReader& rhs);

#endif
