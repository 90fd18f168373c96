/*
 * Adds the view permission to the base's time-condition checks, setting
 * ConditionKeyViewPermissionDenied when permission bit 0 is clear.
 */
#include "documentkeyvalidator.h"

DocumentKeyValidator::DocumentKeyValidator(const kvis::data::DocumentKey& key,
                                           const TimeZoneDatabase::Database& timeZoneDatabase)
    : KeyValidator<DocumentKeyReader>(DocumentKeyReader(key), timeZoneDatabase)
{
    // Refusals are bits, so this one joins the base's time conditions.
    if (!DocumentKeyReader(key).permission(DocumentKeyProxy::PermissionViewDocumentContents))
        m_conditions |= ConditionKeyViewPermissionDenied;
}

DocumentKeyValidator::~DocumentKeyValidator() = default;
