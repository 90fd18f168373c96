/*
 * Implements the dictionary entry value type. It builds entries from fields or from a stored
 * record and compares and hashes them by word alone. It also converts an entry back to the wire
 * record.
 */
#include "dictionaryentry.h"

#include <utility>

#include <QByteArrayView>
#include <QHashFunctions>

DictionaryEntry::DictionaryEntry(const std::string& word, const std::string& description,
                                 const std::string& definition, Access access)
    : m_word(word), m_description(description), m_definition(definition), m_access(access)
{
}

// Each absent field falls back to "" or access 0, so a record with no fields yields an entry with
// an empty word.
DictionaryEntry::DictionaryEntry(const kvis::data::Dictionary& record)
    : m_word(record.has_dictionary_word() ? record.dictionary_word() : std::string()),
      m_description(record.has_dictionary_description() ? record.dictionary_description()
                                                        : std::string()),
      m_definition(record.has_dictionary_definition() ? record.dictionary_definition()
                                                      : std::string()),
      m_access(static_cast<Access>(record.has_dictionary_access() ? record.dictionary_access() : 0))
{
}

DictionaryEntry::DictionaryEntry(const DictionaryEntry& other) = default;

DictionaryEntry& DictionaryEntry::operator=(const DictionaryEntry& other) = default;

DictionaryEntry::~DictionaryEntry() = default;

std::string DictionaryEntry::getWord() const
{
    return m_word;
}

std::string DictionaryEntry::getDescription() const
{
    return m_description;
}

std::string DictionaryEntry::getDefinition() const
{
    return m_definition;
}

DictionaryEntry::Access DictionaryEntry::getAccess() const
{
    return m_access;
}

// The setters take by value and move in only when the value differs.
void DictionaryEntry::setWord(std::string word)
{
    if (word != m_word)
        m_word = std::move(word);
}

void DictionaryEntry::setDescription(std::string description)
{
    if (description != m_description)
        m_description = std::move(description);
}

void DictionaryEntry::setDefinition(std::string definition)
{
    if (definition != m_definition)
        m_definition = std::move(definition);
}

void DictionaryEntry::setAccess(Access access)
{
    if (access != m_access)
        m_access = access;
}

// Word only, matching the free operator: entries differing solely in definition compare equal.
bool DictionaryEntry::operator==(const DictionaryEntry& other)
{
    return m_word == other.m_word;
}

bool DictionaryEntry::operator!=(const DictionaryEntry& other)
{
    return m_word != other.m_word;
}

DictionaryEntry::operator kvis::data::Dictionary() const
{
    kvis::data::Dictionary record;
    // An empty word drops description, definition and access, leaving every field of the record
    // unset.
    if (m_word.empty())
        return record;
    record.set_dictionary_word(m_word);
    record.set_dictionary_description(m_description);
    record.set_dictionary_definition(m_definition);
    // Written as the underlying int32, so a value other than Private read from a record goes back
    // unchanged.
    record.set_dictionary_access(m_access);
    return record;
}

bool operator==(const DictionaryEntry& left, const DictionaryEntry& right)
{
    return left.m_word == right.m_word;
}

bool operator!=(const DictionaryEntry& left, const DictionaryEntry& right)
{
    return !(left == right);
}

quint32 qHash(const DictionaryEntry& entry)
{
    const std::string& word = entry.m_word;
    // Seed 0 keeps the value the same in every run; the fold keeps the high
    // half of a 64-bit hash in play.
    const quint64 hash = ::qHashBits(word.data(), word.size(), 0);
    // Folds the two halves together: a hash of 0x0000000100000002 becomes 0x00000003.
    return static_cast<quint32>(hash ^ (hash >> 32));
}
