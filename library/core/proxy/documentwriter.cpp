/*
 * Fills a document record, held by reference, with new-document defaults in the constructor. When
 * the mode asks for it, the embedded security descriptor is then handed to a
 * SecurityDescriptorWriter for its defaults. Mode 0 leaves the record untouched.
 */
#include "documentwriter.h"

#include "clock.h"
#include "dbid.h"
#include "dbtimestamp.h"
#include "securitydescriptorwriter.h"

DocumentWriter::DocumentWriter(kvis::data::Document& document, DocumentProxy::Initialization initialization)
    : m_document(document)
{
    if (initialization == InitializationNone)
        return;

    const DbTimestamp now(utils::Clock::UniversalTime());
    // The mutable accessor marks the descriptor present for every non-zero mode, including a mode
    // other than 1 or 2, whose descriptor fields stay unset.
    kvis::data::SecurityDescriptor* descriptor = m_document.mutable_document_security_descriptor();

    m_document.set_document_id(DbId::m_NullId);
    m_document.set_document_user_id(DbId::m_NullId);
    m_document.set_document_folder_id(DbId::m_NullId);
    m_document.set_document_name("");
    m_document.set_document_description("");
    m_document.set_document_properties(0);
    // One instant for both, so a new document was never modified after creation.
    const std::string stamp = now.toDbString();
    m_document.set_document_creation_date(stamp);
    m_document.set_document_modification_date(stamp);
    m_document.set_document_body("");
    m_document.set_document_body_format(0);

    if (initialization == InitializationAllow || initialization == InitializationDeny) {
        // That writer does its work in its constructor, so this temporary alone sets the
        // descriptor defaults; the cast passes the same numeric mode on.
        const SecurityDescriptorWriter writer(*descriptor,
                                              static_cast<SecurityDescriptorProxy::Initialization>(initialization));
    }
}

DocumentWriter::~DocumentWriter() = default;
