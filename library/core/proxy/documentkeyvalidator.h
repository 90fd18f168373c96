#ifndef QUILLON_CORE_PROXY_DOCUMENTKEYVALIDATOR_H
#define QUILLON_CORE_PROXY_DOCUMENTKEYVALIDATOR_H

#include "documentkey3.pb.h"
#include "documentkeyreader.h"
#include "keyvalidator.h"

// The time conditions of a document key, and its view permission.
class DocumentKeyValidator : public KeyValidator<DocumentKeyReader>
{
public:
    DocumentKeyValidator(const kvis::data::DocumentKey& key, const TimeZoneDatabase::Database& timeZoneDatabase);
    ~DocumentKeyValidator() override;
};

#endif
