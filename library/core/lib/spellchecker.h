#ifndef QUILLON_CORE_LIB_SPELLCHECKER_H
#define QUILLON_CORE_LIB_SPELLCHECKER_H

#include <functional>
#include <memory>
#include <string>

#include <QSet>

#include <hunspell.hxx>

#include "dictionary3.pb.h"
#include "dictionaryentry.h"

// The process's one Hunspell spell checker and the words the user added to the
// personal dictionary since the last reset. One per process, through
// ACE_Singleton<SpellChecker, ACE_Null_Mutex>; GUI thread only, no locking.
class SpellChecker
{
public:
    SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;
    virtual ~SpellChecker();

    // Paths of the Hunspell files; read again after every reset, so they must
    // stay on disk while the process runs.
    void setDictionaryFile(const std::string& path);
    void setAffixFile(const std::string& path);

    // The files of one build, made just before it: Hunspell reads both whole
    // as it is built, and the files go with `keeper` right after.
    struct MadeFiles
    {
        std::string dictionary;
        std::string affix;
        std::shared_ptr<void> keeper;
    };
    // Makes the files for every build in place of the paths above, so that
    // a process that never checks a word never writes them and no copy stays
    // on disk while the process runs.
    void setFileMaker(std::function<MadeFiles()> make);

    // Drops the Hunspell object, forgetting every word added to it, and
    // empties the entries. The next getSpellChecker builds a fresh object
    // from the two files as they are named now; reading the dictionary is
    // left to that first use, so that neither start-up nor quitting waits
    // for it.
    void reset();

    // Null until the first reset; from then on never null: the object is
    // built here when there is none. When either file is not a readable
    // file the object holds no words at all.
    Hunspell* getSpellChecker() const;
    // Whether the Hunspell object has been built since the last reset.
    bool isBuilt() const;

    // Keeps the first entry for a word; an entry without a word is refused.
    // The Hunspell object is not touched: the caller adds the word to it.
    void addDictionaryEntry(const DictionaryEntry& entry);
    const QSet<DictionaryEntry>& getDictionaryEntries() const;

    // Adds the word of a record stored on the server to the Hunspell object
    // (not to the entries). A record without a word, or no Hunspell object,
    // adds nothing. Returns whether the word was added.
    bool addStoredWord(const kvis::data::Dictionary& record);

private:
    std::string m_dictionaryFile;
    std::string m_affixFile;
    // The files of the last reset, which the next build reads.
    std::string m_resetDictionaryFile;
    std::string m_resetAffixFile;
    bool m_armed = false;
    std::function<MadeFiles()> m_make;
    mutable std::unique_ptr<Hunspell> m_spellChecker;
    QSet<DictionaryEntry> m_dictionaryEntries;
};

#endif
