/*
 * Adds the view-permission refusal to the time conditions that the base validator computes for a
 * folder key.
 */
#include "folderkeyvalidator.h"

FolderKeyValidator::FolderKeyValidator(const kvis::data::FolderKey& key,
                                       const TimeZoneDatabase::Database& timeZoneDatabase)
    : KeyValidator<FolderKeyReader>(FolderKeyReader(key), timeZoneDatabase)
{
    if (!FolderKeyReader(key).permission(FolderKeyProxy::PermissionViewFolderContents))
        m_conditions |= ConditionKeyViewPermissionDenied;
}

FolderKeyValidator::~FolderKeyValidator() = default;
