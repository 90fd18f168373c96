#ifndef QUILLON_CORE_PROXY_KEYVALIDATOR_H
#define QUILLON_CORE_PROXY_KEYVALIDATOR_H

#include <cstdint>

#include "timezonedatabase.h"

// Checks once, at construction, whether a key may be used now: its on switch,
// the current month and weekday (the machine's local date), its daily hours in
// its own region, and its expiration date (UTC). Every failed condition sets
// one flag; no flag means the key may be used. The check never throws: a key
// whose dates or hours cannot be read fails the condition they belong to.
template <typename Reader>
class KeyValidator
{
public:
    enum Condition : std::uint64_t {
        ConditionKeyNotActive = 0x01,
        ConditionKeyNotActiveMonth = 0x02,
        ConditionKeyNotActiveDay = 0x04,
        ConditionKeyNotActiveNow = 0x08,
        ConditionKeyHasExpiredDate = 0x20,
        ConditionKeyViewPermissionDenied = 0x40
    };

    KeyValidator(const Reader& reader, const TimeZoneDatabase::Database& timeZoneDatabase);
    virtual ~KeyValidator();

    std::uint64_t conditions() const;

protected:
    std::uint64_t m_conditions;

private:
    void checkMonthAndDay(const Reader& reader);
    void checkHours(const Reader& reader);
    void checkExpiration(const Reader& reader);

    const TimeZoneDatabase::Database& m_timeZoneDatabase;
};

class DocumentKeyReader;
class FolderKeyReader;
extern template class KeyValidator<DocumentKeyReader>;
extern template class KeyValidator<FolderKeyReader>;

#endif
