#ifndef QUILLON_CORE_PROXY_FOLDERKEYWRITER_H
#define QUILLON_CORE_PROXY_FOLDERKEYWRITER_H

#include <cstddef>
#include <string>

#include "folderkey3.pb.h"
#include "folderkeyproxy.h"

class FolderKeyReader;

// Write view over one user's key to a folder. Each setter writes one field or
// one bit and makes it present, creating the folder, the holder or the
// security descriptor on the way when they are absent. The owner is never
// written.
class FolderKeyWriter : public FolderKeyProxy
{
public:
    explicit FolderKeyWriter(kvis::data::FolderKey& key);
    ~FolderKeyWriter() override;

    // Replaces the whole key by a copy of the reader's key.
    FolderKeyWriter& operator=(const FolderKeyReader& reader);

    void setDescription(const std::string& description);
    void setProperties(int properties);
    // Dates come in the database form already and are stored as given.
    void setCreationDate(const std::string& timestamp);
    void setFolderId(int id);
    void setFolderName(const std::string& name);
    void setUserId(int id);
    void setUserLastName(const std::string& name);
    void setUserFirstName(const std::string& name);
    void setUserMiddleName(const std::string& name);
    void setActiveRegion(const std::string& region);
    void setActiveFrom(const std::string& time);
    void setActiveTo(const std::string& time);
    void setPassword(const std::string& password);
    void setSessionDuration(int seconds);
    void setExpirationDate(const std::string& timestamp);
    void setExpirationAction(FolderKeyProxy::ExpirationAction action);

    // The key's on switch, bit 0 of `active`.
    void setActive(bool on);
    // n above 31 throws std::out_of_range and leaves the key untouched.
    void setActive(FolderKeyProxy::Active n, bool on);
    void setPermission(FolderKeyProxy::Permission n, bool on);
    void setAudit(FolderKeyProxy::Audit n, bool on);
    void setProperty(FolderKeyProxy::Property n, bool on);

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

    kvis::data::FolderKey& m_key;
};

#endif
