#ifndef QUILLON_CORE_PROXY_FOLDERKEYVALIDATOR_H
#define QUILLON_CORE_PROXY_FOLDERKEYVALIDATOR_H

#include "folderkey3.pb.h"
#include "folderkeyreader.h"
#include "keyvalidator.h"

// The time conditions of a folder key, and its view permission.
class FolderKeyValidator : public KeyValidator<FolderKeyReader>
{
public:
    FolderKeyValidator(const kvis::data::FolderKey& key, const TimeZoneDatabase::Database& timeZoneDatabase);
    ~FolderKeyValidator() override;
};

#endif
