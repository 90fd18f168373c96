/*
 * Writes a document key record in place. Document id and name go through KeyWriterFor's item
 * setters, the revision and creation date onto the key itself, and the expiration fields onto its
 * descriptor. Each date passes through DbText first and is stored in database text form.
 */
#include "documentkeywriter.h"

#include <ace/Log_Msg.h>

#include "dbtimestamp.h"
#include "documentkeyreader.h"

template class KeyWriterFor<kvis::data::DocumentKey>;

namespace {

// The database form of a timestamp text; "" (and a log line) for a text that
// is no timestamp.
std::string DbText(const std::string& text)
{
    const DbTimestamp dbTimestamp(text);
    // The check only logs; the conversion still runs, and its result is what gets stored.
    if (!dbTimestamp.isValid())
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: check failed: %s\n"), ACE_TEXT("dbTimestamp.isValid()")));
    return dbTimestamp.toDbString();
}

} // namespace

DocumentKeyWriter::DocumentKeyWriter(kvis::data::DocumentKey& key, DocumentKeyProxy::Initialization)
    : KeyWriterFor(key)
{
}

DocumentKeyWriter::~DocumentKeyWriter() = default;

DocumentKeyWriter& DocumentKeyWriter::operator=(const DocumentKeyReader& reader)
{
    copyFrom(reader);
    return *this;
}

void DocumentKeyWriter::setDocumentRevision(const std::string& revision)
{
    // Stored exactly as given, unlike the dates, which go through DbText.
    m_key.set_document_key_document_revision(revision);
}

void DocumentKeyWriter::setDocumentId(int id)
{
    setItemId(id);
}

void DocumentKeyWriter::setDocumentName(const std::string& name)
{
    setItemName(name);
}

void DocumentKeyWriter::setExpirationAction(DocumentKeyProxy::Action action)
{
    descriptor().set_expiration_action(action);
}

void DocumentKeyWriter::setCreationDate(const std::string& timestamp)
{
    m_key.set_document_key_creation_date(DbText(timestamp));
}

void DocumentKeyWriter::setExpirationDate(const std::string& timestamp)
{
    const std::string text = DbText(timestamp);
    descriptor().set_expiration_date(text);
}
