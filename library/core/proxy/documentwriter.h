#ifndef QUILLON_CORE_PROXY_DOCUMENTWRITER_H
#define QUILLON_CORE_PROXY_DOCUMENTWRITER_H

#include "document3.pb.h"
#include "documentproxy.h"

// Gives a document the defaults of a new document before the browser fills in
// its owner, folder, name and description; all of its work happens in the
// constructor.
class DocumentWriter : public DocumentProxy
{
public:
    DocumentWriter(kvis::data::Document& document, DocumentProxy::Initialization initialization);
    ~DocumentWriter() override;

private:
    kvis::data::Document& m_document;
};

#endif
