#ifndef QUILLON_CORE_PROXY_DOCUMENTKEYWRITER_H
#define QUILLON_CORE_PROXY_DOCUMENTKEYWRITER_H

#include <cstddef>
#include <string>

#include "documentkey3.pb.h"
#include "documentkeyproxy.h"

class DocumentKeyReader;

// Write view over one user's key to a document. Each setter writes one field
// or one bit and makes it present, creating the document, the holder or the
// security descriptor on the way when they are absent. The owner is never
// written.
class DocumentKeyWriter : public DocumentKeyProxy
{
public:
    // The initialisation mode is accepted for symmetry with the other writers
    // and ignored: the key is left as it is.
    DocumentKeyWriter(kvis::data::DocumentKey& key, DocumentKeyProxy::Initialization initialization);
    ~DocumentKeyWriter() override;

    // Replaces the whole key by a copy of the reader's key.
    DocumentKeyWriter& operator=(const DocumentKeyReader& reader);

    void setDescription(const std::string& description);
    void setProperties(int properties);
    // Stored as given: "9999-12-31 00:00:00" follows the current revision.
    void setDocumentRevision(const std::string& revision);
    void setDocumentId(int id);
    void setDocumentName(const std::string& name);
    void setUserId(int id);
    void setUserLastName(const std::string& name);
    void setUserFirstName(const std::string& name);
    void setUserMiddleName(const std::string& name);
    void setActiveRegion(const std::string& region);
    void setActiveFrom(const std::string& time);
    void setActiveTo(const std::string& time);
    void setPassword(const std::string& password);
    void setSessionDuration(int seconds);
    void setExpirationAction(DocumentKeyProxy::Action action);

    // The text is read as a timestamp and stored in the database form; a text
    // that is no timestamp is logged and stored as "".
    void setCreationDate(const std::string& timestamp);
    void setExpirationDate(const std::string& timestamp);

    // n above 31 throws std::out_of_range and leaves the key untouched.
    void setActive(DocumentKeyProxy::Active n, bool on);
    void setPermission(DocumentKeyProxy::Permission n, bool on);
    void setAudit(DocumentKeyProxy::Audit n, bool on);
    void setProperty(DocumentKeyProxy::Property n, bool on);

    void setActiveDuringJanuary(bool on);
    void setActiveDuringFebruary(bool on);
    void setActiveDuringMarch(bool on);
    void setActiveDuringApril(bool on);
    void setActiveDuringMay(bool on);
    void setActiveDuringJune(bool on);
    void setActiveDuringJuly(bool on);
    void setActiveDuringAugust(bool on);
    void setActiveDuringSeptember(bool on);
    void setActiveDuringOctober(bool on);
    void setActiveDuringNovember(bool on);
    void setActiveDuringDecember(bool on);
    void setActiveOnSunday(bool on);
    void setActiveOnMonday(bool on);
    void setActiveOnTuesday(bool on);
    void setActiveOnWednesday(bool on);
    void setActiveOnThursday(bool on);
    void setActiveOnFriday(bool on);
    void setActiveOnSaturday(bool on);

private:
    kvis::data::SecurityDescriptor& descriptor();
    void changeActiveBit(std::size_t n, bool on);

    kvis::data::DocumentKey& m_key;
};

#endif
