#ifndef QUILLON_CORE_PROXY_DOCUMENTKEYREADER_H
#define QUILLON_CORE_PROXY_DOCUMENTKEYREADER_H

#include <string>

#include "documentkey3.pb.h"
#include "documentkeyproxy.h"

// Read-only view over one user's key to a document: the holder, the owner, the
// document, the pinned revision and the key's access conditions. Absent fields
// answer the zero value of their type (the null record id for ids).
class DocumentKeyReader : public DocumentKeyProxy
{
public:
    explicit DocumentKeyReader(const kvis::data::DocumentKey& key);
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    DocumentKeyReader(const kvis::data::DocumentKey&&) = delete;
    ~DocumentKeyReader() override;

    operator const kvis::data::DocumentKey&() const;

    int documentId() const;
    std::string documentName() const;
    int userId() const;
    std::string userLastName() const;
    std::string userFirstName() const;
    std::string userMiddleName() const;
    int ownerId() const;
    std::string ownerLastName() const;
    std::string ownerFirstName() const;
    std::string ownerMiddleName() const;
    std::string description() const;
    int properties() const;
    bool property(DocumentKeyProxy::Property n) const;
    std::string creationDate() const;
    std::string documentRevision() const;

    // Bit tests of the security descriptor: false when the descriptor or the
    // field is absent; a present field and n above 31 throw std::out_of_range.
    bool active(DocumentKeyProxy::Active n) const;
    bool activeOnSunday() const;
    bool activeOnMonday() const;
    bool activeOnTuesday() const;
    bool activeOnWednesday() const;
    bool activeOnThursday() const;
    bool activeOnFriday() const;
    bool activeOnSaturday() const;
    bool activeDuringJanuary() const;
    bool activeDuringFebruary() const;
    bool activeDuringMarch() const;
    bool activeDuringApril() const;
    bool activeDuringMay() const;
    bool activeDuringJune() const;
    bool activeDuringJuly() const;
    bool activeDuringAugust() const;
    bool activeDuringSeptember() const;
    bool activeDuringOctober() const;
    bool activeDuringNovember() const;
    bool activeDuringDecember() const;
    bool activeDuringWeek() const;
    bool activeDuringYear() const;
    std::string activeFrom() const;
    std::string activeTo() const;
    std::string activeRegion() const;
    bool audit(DocumentKeyProxy::Audit n) const;
    std::string password() const;
    bool permission(DocumentKeyProxy::Permission n) const;
    // None of the document permission bits 0 to 11 is set.
    bool noPermissions() const;
    int sessionDuration() const;
    std::string expirationDate() const;
    bool expirationAction(DocumentKeyProxy::Action n) const;
    bool inactive() const;

    // A revision is pinned when present and not dated 9999-12-31, which
    // stands for "always the current revision".
    bool documentRevisionValid() const;
    // Dates in the machine's local time; "" when absent or unreadable.
    std::string creationDateDisplay() const;
    std::string expirationDateDisplay() const;
    std::string documentRevisionDisplay() const;
    std::string documentRevisionToolTip() const;
    std::string userDisplayName() const;
    std::string userDisplayNameAlphabetical() const;
    std::string ownerDisplayName() const;
    std::string ownerDisplayNameAlphabetical() const;
    std::string activeHoursDisplay() const;
    std::string sessionDurationDisplay() const;

private:
    // Null when the key carries no descriptor.
    const kvis::data::SecurityDescriptor* descriptor() const;

    const kvis::data::DocumentKey& m_key;
};

// Two keys are equal when they grant the same user the same document under
// the same conditions; the owner, the properties, the creation date, the audit
// bits and the expiration action take no part.
bool operator==(const DocumentKeyReader& lhs, const DocumentKeyReader& rhs);
bool operator!=(const DocumentKeyReader& lhs, const DocumentKeyReader& rhs);

#endif
