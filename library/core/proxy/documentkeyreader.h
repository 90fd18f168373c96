#ifndef QUILLON_CORE_PROXY_DOCUMENTKEYREADER_H
#define QUILLON_CORE_PROXY_DOCUMENTKEYREADER_H

#include <string>

#include "documentkey3.pb.h"
#include "documentkeyproxy.h"
#include "keyreaderfor.h"

extern template class KeyReaderFor<kvis::data::DocumentKey>;

// Read-only view over one user's key to a document: the holder, the owner, the
// document, the pinned revision and the key's access conditions (see
// KeyReaderFor for what every key answers).
class DocumentKeyReader : public KeyReaderFor<kvis::data::DocumentKey>
{
public:
    explicit DocumentKeyReader(const kvis::data::DocumentKey& key);
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    DocumentKeyReader(const kvis::data::DocumentKey&&) = delete;
    ~DocumentKeyReader() override;

    int documentId() const;
    std::string documentName() const;
    std::string documentRevision() const;

    // A revision is pinned when present and not dated 9999-12-31, which
    // stands for "always the current revision".
    bool documentRevisionValid() const;
    // Dates in the machine's local time; "" when absent or unreadable.
    std::string expirationDateDisplay() const;
    std::string documentRevisionDisplay() const;
    std::string documentRevisionToolTip() const;
};

// Two keys are equal when they grant the same user the same document, pinned
// to the same revision, under the same conditions (KeyReaderFor::sameGrant).
bool operator==(const DocumentKeyReader& lhs, const DocumentKeyReader& rhs);
bool operator!=(const DocumentKeyReader& lhs, const DocumentKeyReader& rhs);

#endif
