#ifndef QUILLON_CORE_PROXY_FOLDERKEYREADER_H
#define QUILLON_CORE_PROXY_FOLDERKEYREADER_H

#include <string>

#include "folderkey3.pb.h"
#include "folderkeyproxy.h"

// Read-only view over one user's key to a folder: the holder, the owner, the
// folder and the key's access conditions. Absent fields answer the zero value
// of their type (the null record id for ids).
class FolderKeyReader : public FolderKeyProxy
{
public:
    explicit FolderKeyReader(const kvis::data::FolderKey& key);
    // The reader keeps a reference to the record: a temporary would be gone
    // before the first question.
    FolderKeyReader(const kvis::data::FolderKey&&) = delete;
    ~FolderKeyReader() override;

    operator const kvis::data::FolderKey&() const;

    int folderId() const;
    std::string folderName() const;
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
    bool property(FolderKeyProxy::Property n) const;
    std::string creationDate() const;

    // Bit tests of the security descriptor: false when the descriptor or the
    // field is absent; a present field and n above 31 throw std::out_of_range.
    bool active(FolderKeyProxy::Active n) const;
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
    bool audit(FolderKeyProxy::Audit n) const;
    std::string password() const;
    bool permission(FolderKeyProxy::Permission n) const;
    // None of the folder permission bits 0 to 6 is set.
    bool noPermissions() const;
    int sessionDuration() const;
    std::string expirationDate() const;
    bool expirationAction(FolderKeyProxy::Action n) const;
    bool inactive() const;

    // Dates in the machine's local time; "" when absent or unreadable. The
    // expiration date is shown to the second, without a fraction.
    std::string creationDateDisplay() const;
    std::string expirationDateDisplay() const;
    std::string userDisplayName() const;
    std::string userDisplayNameAlphabetical() const;
    std::string ownerDisplayName() const;
    std::string ownerDisplayNameAlphabetical() const;
    std::string activeHoursDisplay() const;
    std::string sessionDurationDisplay() const;

private:
    // Null when the key carries no descriptor.
    const kvis::data::SecurityDescriptor* descriptor() const;

    const kvis::data::FolderKey& m_key;
};

// Two keys are equal when they grant the same user the same folder under
// the same conditions; the owner, the properties, the creation date, the audit
// bits and the expiration action take no part.
bool operator==(const FolderKeyReader& lhs, const FolderKeyReader& rhs);
bool operator!=(const FolderKeyReader& lhs, const FolderKeyReader& rhs);

#endif
