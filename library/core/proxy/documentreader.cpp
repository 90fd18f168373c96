/*
 * Answers questions about a document record held by reference, so the record must outlive the
 * reader. Validity checks only whether the stored fields and the descriptor's fields are present,
 * never their values.
 */
#include "documentreader.h"

DocumentReader::DocumentReader(const kvis::data::Document& document)
    : m_document(document)
{
}

DocumentReader::~DocumentReader() = default;

DocumentReader::operator const kvis::data::Document&() const
{
    return m_document;
}

bool DocumentReader::isValid() const
{
    const kvis::data::Document& d = m_document;
    // The document's own fields are checked first, and any one that is absent ends the check
    // before the descriptor is looked at.
    if (!(d.has_document_user_id() && d.has_document_folder_id() && d.has_document_name()
          && d.has_document_description() && d.has_document_properties() && d.has_document_creation_date()
          && d.has_document_modification_date() && d.has_document_body() && d.has_document_body_format()))
        return false;
    if (!d.has_document_security_descriptor())
        return false;
    const kvis::data::SecurityDescriptor& s = d.document_security_descriptor();
    return s.has_active() && s.has_active_region() && s.has_active_from() && s.has_active_to() && s.has_audits()
        && s.has_permissions() && s.has_session_duration() && s.has_expiration_date() && s.has_expiration_action();
}
