#ifndef QUILLON_CORE_PROXY_DOCUMENTKEYWRITER_H
#define QUILLON_CORE_PROXY_DOCUMENTKEYWRITER_H

#include <string>

#include "documentkey3.pb.h"
#include "documentkeyproxy.h"
#include "keywriterfor.h"

class DocumentKeyReader;

extern template class KeyWriterFor<kvis::data::DocumentKey>;

// Write view over one user's key to a document (see KeyWriterFor for what
// every key takes): the document, its pinned revision, and dates that are
// checked and stored in the database form.
class DocumentKeyWriter : public KeyWriterFor<kvis::data::DocumentKey>
{
public:
    // The initialisation mode is accepted for symmetry with the other writers
    // and ignored: the key is left as it is.
    DocumentKeyWriter(kvis::data::DocumentKey& key, DocumentKeyProxy::Initialization initialization);
    ~DocumentKeyWriter() override;

    // Replaces the whole key by a copy of the reader's key.
    DocumentKeyWriter& operator=(const DocumentKeyReader& reader);

    // Stored as given: "9999-12-31 00:00:00" follows the current revision.
    void setDocumentRevision(const std::string& revision);
    void setDocumentId(int id);
    void setDocumentName(const std::string& name);
    void setExpirationAction(DocumentKeyProxy::Action action);

    // The text is read as a timestamp and stored in the database form; a text
    // that is no timestamp is logged and stored as "".
    void setCreationDate(const std::string& timestamp);
    void setExpirationDate(const std::string& timestamp);
};

#endif
