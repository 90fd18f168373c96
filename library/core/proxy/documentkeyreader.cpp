/*
 * Answers document-specific questions over the key record. Id and name go through the generic item
 * accessors of KeyReaderFor, while the revision is read from m_key directly. A revision at the
 * maximum timestamp counts as unpinned and gives false or empty text.
 */
#include "documentkeyreader.h"

#include "dbtimestamp.h"
#include "keyreader.h"

// The explicit instantiation pairs with the header's extern template, so other files do not
// instantiate it again.
template class KeyReaderFor<kvis::data::DocumentKey>;

DocumentKeyReader::DocumentKeyReader(const kvis::data::DocumentKey& key)
    : KeyReaderFor(key)
{
}

DocumentKeyReader::~DocumentKeyReader() = default;

int DocumentKeyReader::documentId() const
{
    return itemId();
}

std::string DocumentKeyReader::documentName() const
{
    return itemName();
}

std::string DocumentKeyReader::documentRevision() const
{
    // An absent revision reads as the empty string, the protobuf default.
    return m_key.document_key_document_revision();
}

bool DocumentKeyReader::documentRevisionValid() const
{
    if (!m_key.has_document_key_document_revision())
        return false;
    return !DbTimestamp(m_key.document_key_document_revision()).isMaxTimestamp();
}

std::string DocumentKeyReader::expirationDateDisplay() const
{
    return proxy::GetExpirationDateDisplay(descriptor(), proxy::ExpirationForm::WithFraction);
}

std::string DocumentKeyReader::documentRevisionDisplay() const
{
    if (!m_key.has_document_key_document_revision())
        return std::string();
    const DbTimestamp timestamp(m_key.document_key_document_revision());
    return timestamp.isMaxTimestamp() ? std::string() : timestamp.toLocalRfcString();
}

std::string DocumentKeyReader::documentRevisionToolTip() const
{
    if (!m_key.has_document_key_document_revision())
        return std::string();
    const DbTimestamp timestamp(m_key.document_key_document_revision());
    return timestamp.isMaxTimestamp() ? std::string() : timestamp.toLocalDisplayString();
}

bool operator==(const DocumentKeyReader& lhs, const DocumentKeyReader& rhs)
{
    // Adding the revision to sameGrant makes the same grant pinned to another revision compare
    // unequal.
    return lhs.sameGrant(rhs) && lhs.documentRevision() == rhs.documentRevision();
}

bool operator!=(const DocumentKeyReader& lhs, const DocumentKeyReader& rhs)
{
    return !(lhs == rhs);
}
