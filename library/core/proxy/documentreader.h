#ifndef QUILLON_CORE_PROXY_DOCUMENTREADER_H
#define QUILLON_CORE_PROXY_DOCUMENTREADER_H

#include "document3.pb.h"
#include "documentproxy.h"

// Read-only view over one document revision.
class DocumentReader : public DocumentProxy
{
public:
    explicit DocumentReader(const kvis::data::Document& document);
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    DocumentReader(const kvis::data::Document&&) = delete;
    ~DocumentReader() override;

    operator const kvis::data::Document&() const;

    // True when every field that a stored document carries is present,
    // whatever its value; the id and the passcode are not required.
    bool isValid() const;

private:
    const kvis::data::Document& m_document;
};

#endif
