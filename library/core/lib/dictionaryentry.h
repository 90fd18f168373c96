#ifndef QUILLON_CORE_LIB_DICTIONARYENTRY_H
#define QUILLON_CORE_LIB_DICTIONARYENTRY_H

#include <cstdint>
#include <string>

#include <QtGlobal>

#include "dictionary3.pb.h"

// One word of the user's personal dictionary. An entry is identified by its
// word alone (byte for byte, case-sensitive): description, definition and
// access are carried along but take no part in equality or hashing.
class DictionaryEntry
{
public:
    // Travels as the sint32 dictionary_access; the client only ever makes
    // Private, any other value read from a record is kept as it is.
    enum Access : std::int32_t {
        Private = 0,
    };

    DictionaryEntry(const std::string& word, const std::string& description,
                    const std::string& definition, Access access);
    // Reads a stored record; absent fields read as "" and 0, and the owning
    // user's id is not part of an entry.
    explicit DictionaryEntry(const kvis::data::Dictionary& record);
    DictionaryEntry(const DictionaryEntry& other);
    DictionaryEntry& operator=(const DictionaryEntry& other);
    virtual ~DictionaryEntry();

    std::string getWord() const;
    std::string getDescription() const;
    std::string getDefinition() const;
    Access getAccess() const;

    void setWord(std::string word);
    void setDescription(std::string description);
    void setDefinition(std::string definition);
    void setAccess(Access access);

    // Non-const on purpose: a const member next to the free functions below
    // would make every `a == b` ambiguous. Const operands use the free ones.
    bool operator==(const DictionaryEntry& other);
    bool operator!=(const DictionaryEntry& other);

    // The wire record: no field at all for an empty word; otherwise word,
    // description and definition (even when empty) and access.
    // dictionary_user_id is left for the caller.
    operator kvis::data::Dictionary() const;

private:
    friend bool operator==(const DictionaryEntry& left, const DictionaryEntry& right);
    friend quint32 qHash(const DictionaryEntry& entry);

    std::string m_word;
    std::string m_description;
    std::string m_definition;
    Access m_access;
};

bool operator==(const DictionaryEntry& left, const DictionaryEntry& right);
bool operator!=(const DictionaryEntry& left, const DictionaryEntry& right);

// Hashes every byte of the word and nothing else, so equal entries hash alike.
quint32 qHash(const DictionaryEntry& entry);

#endif
