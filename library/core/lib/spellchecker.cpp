#include "spellchecker.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include <ace/Log_Msg.h>

namespace {

// Hunspell neither reports a missing file nor refuses a directory or a device;
// only a readable regular file is worth handing over.
bool IsReadableFile(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    return std::ifstream(path, std::ios::binary).is_open();
}

} // namespace

SpellChecker::SpellChecker() = default;

SpellChecker::~SpellChecker() = default;

void SpellChecker::setDictionaryFile(const std::string& path)
{
    m_dictionaryFile = path;
}

void SpellChecker::setAffixFile(const std::string& path)
{
    m_affixFile = path;
}

void SpellChecker::setFileMaker(std::function<MadeFiles()> make)
{
    m_make = std::move(make);
}

void SpellChecker::reset()
{
    m_spellChecker.reset();
    m_resetAffixFile = m_affixFile;
    m_resetDictionaryFile = m_dictionaryFile;
    m_armed = true;
    m_dictionaryEntries.clear();
}

Hunspell* SpellChecker::getSpellChecker() const
{
    if (m_spellChecker || !m_armed)
        return m_spellChecker.get();
    MadeFiles files{m_resetDictionaryFile, m_resetAffixFile, nullptr};
    if (m_make)
        files = m_make();
    if (IsReadableFile(files.affix) && IsReadableFile(files.dictionary)) {
        m_spellChecker = std::make_unique<Hunspell>(files.affix.c_str(), files.dictionary.c_str());
    } else {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %N:%l: %s\n"),
                   ACE_TEXT("IsReadableFile(m_resetAffixFile) && IsReadableFile(m_resetDictionaryFile)")));
        // No paths: Hunspell opens nothing and knows no word, but add, spell
        // and suggest keep working.
        m_spellChecker = std::make_unique<Hunspell>("", "");
    }
    return m_spellChecker.get();
}

bool SpellChecker::isBuilt() const
{
    return m_spellChecker != nullptr;
}

void SpellChecker::addDictionaryEntry(const DictionaryEntry& entry)
{
    // An empty word would be stored on the server as a record without a word.
    if (entry.getWord().empty()) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("(%P|%t) %N:%l: %s\n"), ACE_TEXT("! entry.getWord().empty()")));
        return;
    }
    // The first entry for a word keeps its description, definition and access.
    if (!m_dictionaryEntries.contains(entry))
        m_dictionaryEntries.insert(entry);
}

const QSet<DictionaryEntry>& SpellChecker::getDictionaryEntries() const
{
    return m_dictionaryEntries;
}

bool SpellChecker::addStoredWord(const kvis::data::Dictionary& record)
{
    if (!record.has_dictionary_word() || record.dictionary_word().empty())
        return false;
    Hunspell* hunspell = getSpellChecker();
    if (hunspell == nullptr)
        return false;
    hunspell->add(record.dictionary_word());
    return true;
}
