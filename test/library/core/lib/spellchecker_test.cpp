/*
 * Tests SpellChecker against real Hunspell. A fixture writes a three-word dictionary into a
 * temporary folder and points the checker's affix and dictionary paths at it. It then calls reset,
 * which reads those files and builds the Hunspell object. The cases show that the object is absent
 * until the first reset, and that each reset rereads whatever the paths name while dropping words
 * added at run time and the session's entry list. Unusable paths still leave an empty object that
 * accepts words. The entry list and addStoredWord, which feeds Hunspell from server records, are
 * checked apart and then together in one log-on to log-off session built from protobuf messages.
 */
#include "spellchecker.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <gtest/gtest.h>

#include <hunspell.hxx>

#include "dictionary3.pb.h"
#include "dictionaryentry.h"
#include "insertdictionaryrequest3.pb.h"
#include "selectdictionaryreply3.pb.h"

namespace {

// System Hunspell files used by the tests that need a full English word list; they fail with a
// message when the file is absent.
const std::string kEnglishAffix = "/usr/share/hunspell/en_US.aff";
const std::string kEnglishDictionary = "/usr/share/hunspell/en_US.dic";

bool Contains(const std::vector<std::string>& words, const std::string& word)
{
    // True when word appears at least once in words, compared byte for byte.
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Word -> description of every entry, whatever the set's order.
std::map<std::string, std::string> Entries(const SpellChecker& checker)
{
    // A map is used so that comparing against an expected map ignores the order
    // getDictionaryEntries returns and collapses nothing, since the checker already keeps one
    // entry per word.
    std::map<std::string, std::string> entries;
    for (const DictionaryEntry& entry : checker.getDictionaryEntries())
        entries[entry.getWord()] = entry.getDescription();
    return entries;
}

// A checker over a dictionary the test writes itself, so that which words are
// known is beyond doubt.
class SpellCheckerTest : public ::testing::Test
{
protected:
    // Every test starts with a fresh temporary folder holding the tiny affix and dictionary, and
    // with a checker that has not been reset yet.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // SET declares the encoding of the dictionary words, so the escaped UTF-8 bytes below form
        // one word, and TRY lists the letters Hunspell tries when building suggestions such as the
        // one for a misspelling.
        m_affix = write("tiny.aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz\n");
        // The leading 3 is the Hunspell word-count line, followed by one word per line; the third
        // word is written as escaped UTF-8 bytes.
        m_dictionary = write("tiny.dic", "3\nzorblat\nsnerkle\ncaf\xC3\xA9\n");
    }

    std::string write(const QString& name, const QByteArray& content)
    {
        QFile file(m_folder.filePath(name));
        // EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
        // returning void, and this one returns the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // encodeName gives the file name in the local file-system encoding, the form the checker's
        // std::string paths are passed in.
        return QFile::encodeName(file.fileName()).toStdString();
    }

    // Path of name inside the temporary folder without creating the file, used for names that must
    // not exist.
    std::string path(const QString& name) const
    {
        return QFile::encodeName(m_folder.filePath(name)).toStdString();
    }

    void useTinyDictionary()
    {
        m_checker.setAffixFile(m_affix);
        m_checker.setDictionaryFile(m_dictionary);
        // Setting the paths alone loads nothing; only reset reads the files and creates the
        // Hunspell object checked next.
        m_checker.reset();
        ASSERT_NE(m_checker.getSpellChecker(), nullptr);
    }

    void useEnglishDictionary()
    {
        ASSERT_TRUE(QFile::exists(QString::fromStdString(kEnglishDictionary)))
            << "the hunspell-en-us package is missing";
        m_checker.setAffixFile(kEnglishAffix);
        m_checker.setDictionaryFile(kEnglishDictionary);
        m_checker.reset();
        ASSERT_NE(m_checker.getSpellChecker(), nullptr);
    }

    QTemporaryDir m_folder;
    std::string m_affix;
    std::string m_dictionary;
    SpellChecker m_checker;
};

TEST_F(SpellCheckerTest, NoHunspellObjectBeforeTheFirstReset)
{
    EXPECT_EQ(m_checker.getSpellChecker(), nullptr);
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());

    kvis::data::Dictionary stored;
    stored.set_dictionary_word("zorblat");
    EXPECT_FALSE(m_checker.addStoredWord(stored));

    // Entries do not need the Hunspell object.
    m_checker.addDictionaryEntry(DictionaryEntry("colour", "", "", DictionaryEntry::Private));
    EXPECT_EQ(m_checker.getDictionaryEntries().size(), 1);
    EXPECT_EQ(m_checker.getSpellChecker(), nullptr);
}

TEST_F(SpellCheckerTest, OneInstancePerProcess)
{
    // ACE_Singleton hands out one SpellChecker per process, shared by every caller and by every
    // test that uses it.
    SpellChecker* first = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
    SpellChecker* second = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);

    // Configuring through one pointer and reading through the other shows both name the same
    // object.
    first->setAffixFile(m_affix);
    first->setDictionaryFile(m_dictionary);
    first->reset();
    ASSERT_NE(second->getSpellChecker(), nullptr);
    EXPECT_TRUE(second->getSpellChecker()->spell(std::string("zorblat")));
}

TEST_F(SpellCheckerTest, ResetLoadsTheEnglishDictionary)
{
    useEnglishDictionary();
    Hunspell* hunspell = m_checker.getSpellChecker();
    EXPECT_TRUE(hunspell->spell(std::string("hello")));
    EXPECT_TRUE(hunspell->spell(std::string("quillon")));
    EXPECT_TRUE(hunspell->spell(std::string("colors")));
    EXPECT_FALSE(hunspell->spell(std::string("helo")));
    EXPECT_FALSE(hunspell->spell(std::string("zorblat")));
    EXPECT_TRUE(Contains(hunspell->suggest(std::string("helo")), "hello"));
}

TEST_F(SpellCheckerTest, WordsTravelAsUtf8)
{
    useTinyDictionary();
    Hunspell* hunspell = m_checker.getSpellChecker();
    EXPECT_TRUE(hunspell->spell(std::string("caf\xC3\xA9")));
    EXPECT_FALSE(hunspell->spell(std::string("cafe")));
    EXPECT_TRUE(Contains(hunspell->suggest(std::string("cafe")), "caf\xC3\xA9"));

    // add changes only the in-memory word list; the dictionary file on disk stays as written.
    hunspell->add("na\xC3\xAFve");
    EXPECT_TRUE(hunspell->spell(std::string("na\xC3\xAFve")));
}

TEST_F(SpellCheckerTest, ResetForgetsAddedWordsAndEntries)
{
    useEnglishDictionary();
    ASSERT_FALSE(m_checker.getSpellChecker()->spell(std::string("zorblat")));
    // The word is added both to Hunspell and to the entry list, so the reset below must clear
    // both.
    m_checker.getSpellChecker()->add("zorblat");
    m_checker.addDictionaryEntry(DictionaryEntry("zorblat", "", "", DictionaryEntry::Private));
    ASSERT_TRUE(m_checker.getSpellChecker()->spell(std::string("zorblat")));

    m_checker.reset();

    ASSERT_NE(m_checker.getSpellChecker(), nullptr);
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(std::string("zorblat")));
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(std::string("hello")));
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());
}

TEST_F(SpellCheckerTest, EveryResetReadsTheFilesAgain)
{
    useTinyDictionary();
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(std::string("zorblat")));
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(std::string("quibbix")));

    // Rewrites the same path with a one-word dictionary; the next reset must read the new content
    // rather than keep the earlier words.
    write("tiny.dic", "1\nquibbix\n");
    m_checker.reset();
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(std::string("quibbix")));
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(std::string("zorblat")));

    // A new path counts from the next reset on.
    m_checker.setDictionaryFile(write("other.dic", "1\nflommet\n"));
    // The old words are still in force because setDictionaryFile has not been followed by reset
    // yet.
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(std::string("quibbix")));
    m_checker.reset();
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(std::string("flommet")));
    EXPECT_FALSE(m_checker.getSpellChecker()->spell(std::string("quibbix")));
}

// ---------------------------------------------------------------------------
// Paths that name no usable file: the checker must survive with no words.

struct UnusablePathCase
{
    const char* name;
    // "tiny" stands for the fixture's own file; see resolve for how the other names become paths.
    const char* affix;      // "tiny", "" or a name inside the test folder
    const char* dictionary; // likewise
};

class SpellCheckerUnusablePath : public SpellCheckerTest,
                                 public ::testing::WithParamInterface<UnusablePathCase>
{
protected:
    // Maps a case's name to a path: "tiny" gives the fixture's file, an empty or absolute name is
    // passed unchanged, and any other name is placed inside the temporary folder, so "missing.dic"
    // names a file that was never written.
    std::string resolve(const char* which, const std::string& tiny)
    {
        const std::string name(which);
        if (name == "tiny")
            return tiny;
        if (name.empty() || name[0] == '/')
            return name;
        return path(QString::fromStdString(name));
    }
};

TEST_P(SpellCheckerUnusablePath, ResetLeavesAnEmptyWorkingChecker)
{
    const UnusablePathCase& c = GetParam();
    // Creates the directory that the DictionaryIsAFolder case names as its dictionary path.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("folder"));
    useTinyDictionary();
    // Words added before the bad reset must be gone after it, which shows the unusable paths still
    // replace the old state.
    m_checker.getSpellChecker()->add("quibbix");
    m_checker.addDictionaryEntry(DictionaryEntry("quibbix", "", "", DictionaryEntry::Private));

    m_checker.setAffixFile(resolve(c.affix, m_affix));
    m_checker.setDictionaryFile(resolve(c.dictionary, m_dictionary));
    m_checker.reset();

    Hunspell* hunspell = m_checker.getSpellChecker();
    ASSERT_NE(hunspell, nullptr);
    EXPECT_FALSE(hunspell->spell(std::string("zorblat")));
    EXPECT_FALSE(hunspell->spell(std::string("quibbix")));
    // With no words loaded, Hunspell has nothing to suggest from.
    EXPECT_TRUE(hunspell->suggest(std::string("zorblit")).empty());
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());
    // Still usable: the spell-check dialog and the log-on keep adding words.
    hunspell->add("flommet");
    EXPECT_TRUE(hunspell->spell(std::string("flommet")));

    // Good paths again bring the words back.
    m_checker.setAffixFile(m_affix);
    m_checker.setDictionaryFile(m_dictionary);
    m_checker.reset();
    EXPECT_TRUE(m_checker.getSpellChecker()->spell(std::string("zorblat")));
}

// The lambda names each instance after its case, for example
// Paths/SpellCheckerUnusablePath.ResetLeavesAnEmptyWorkingChecker/MissingAffix.
INSTANTIATE_TEST_SUITE_P(
    Paths, SpellCheckerUnusablePath,
    ::testing::Values(UnusablePathCase{"NeitherSet", "", ""},
                      UnusablePathCase{"EmptyDictionaryPath", "tiny", ""},
                      UnusablePathCase{"EmptyAffixPath", "", "tiny"},
                      UnusablePathCase{"MissingDictionary", "tiny", "missing.dic"},
                      UnusablePathCase{"MissingAffix", "missing.aff", "tiny"},
                      UnusablePathCase{"MissingFolder", "tiny", "/nonexistent-folder/x.dic"},
                      UnusablePathCase{"DictionaryIsAFolder", "tiny", "folder"},
                      UnusablePathCase{"AffixIsADevice", "/dev/null", "tiny"}),
    [](const ::testing::TestParamInfo<UnusablePathCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------------------
// Words the user adds during a session.

struct AddedEntry
{
    std::string word;
    std::string description;
    // Cast to DictionaryEntry::Access when the entry is built; the cases use only 0 and 3.
    int access;
};

struct AddEntriesCase
{
    const char* name;
    std::vector<AddedEntry> added;
    // What Entries must return after all additions: one description per word.
    std::map<std::string, std::string> expected; // word -> description
};

class SpellCheckerAddEntries : public SpellCheckerTest,
                               public ::testing::WithParamInterface<AddEntriesCase>
{
};

TEST_P(SpellCheckerAddEntries, FirstEntryForAWordStays)
{
    const AddEntriesCase& c = GetParam();
    useTinyDictionary();
    // Each addition goes through addDictionaryEntry in order, so a later duplicate meets the entry
    // kept from an earlier one.
    for (const AddedEntry& added : c.added)
        m_checker.addDictionaryEntry(DictionaryEntry(
            added.word, added.description, "", static_cast<DictionaryEntry::Access>(added.access)));

    EXPECT_EQ(Entries(m_checker), c.expected);
    // The first access is kept along with the first description.
    for (const DictionaryEntry& entry : m_checker.getDictionaryEntries()) {
        // Finds the first added entry with this word; for SameWordTwice that is {"colour", "x",
        // 0}, so the kept entry must have access 0 and not 3.
        const auto first = std::find_if(c.added.begin(), c.added.end(), [&](const AddedEntry& a) {
            return a.word == entry.getWord();
        });
        ASSERT_NE(first, c.added.end());
        EXPECT_EQ(entry.getAccess(), static_cast<DictionaryEntry::Access>(first->access));
        // Only the caller adds words to Hunspell.
        EXPECT_FALSE(m_checker.getSpellChecker()->spell(entry.getWord()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SpellCheckerAddEntries,
    ::testing::Values(
        AddEntriesCase{"SameWordTwice", {{"colour", "x", 0}, {"colour", "y", 3}}, {{"colour", "x"}}},
        AddEntriesCase{"CaseMatters", {{"Colour", "", 0}, {"colour", "", 0}},
                       {{"Colour", ""}, {"colour", ""}}},
        AddEntriesCase{"EmptyWordRefused", {{"", "x", 0}}, {}},
        AddEntriesCase{"EmptyWordAmongOthers", {{"colour", "", 0}, {"", "", 0}, {"flavour", "", 0}},
                       {{"colour", ""}, {"flavour", ""}}},
        AddEntriesCase{"Utf8Spellings",
                       {{"na\xC3\xAFve", "composed", 0}, {"nai\xCC\x88ve", "decomposed", 0}},
                       {{"na\xC3\xAFve", "composed"}, {"nai\xCC\x88ve", "decomposed"}}}),
    [](const ::testing::TestParamInfo<AddEntriesCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------------------
// Words stored on the server, loaded at log-on.

struct StoredWordCase
{
    const char* name;
    kvis::data::Dictionary record;
    // Whether addStoredWord must return true and make the word known to Hunspell.
    bool added;
};

// A null word leaves the field unset, while "" sets it to an empty string; both cases are expected
// to be refused.
kvis::data::Dictionary Stored(const char* word, int userId)
{
    kvis::data::Dictionary record;
    record.set_dictionary_user_id(userId);
    if (word)
        record.set_dictionary_word(word);
    return record;
}

class SpellCheckerStoredWord : public SpellCheckerTest,
                               public ::testing::WithParamInterface<StoredWordCase>
{
};

TEST_P(SpellCheckerStoredWord, OnlyARecordWithAWordAddsIt)
{
    const StoredWordCase& c = GetParam();
    useTinyDictionary();
    // The return value reports whether the record's word reached Hunspell.
    EXPECT_EQ(m_checker.addStoredWord(c.record), c.added);
    if (c.added) {
        EXPECT_TRUE(m_checker.getSpellChecker()->spell(c.record.dictionary_word()));
    }
    // Stored words are not words added this session.
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());
}

kvis::data::Dictionary WithExtras()
{
    // Description, definition and access must not change the outcome, which depends on the word
    // alone.
    kvis::data::Dictionary record = Stored("quibbix", 5);
    record.set_dictionary_description("note");
    record.set_dictionary_definition("meaning");
    record.set_dictionary_access(2);
    return record;
}

kvis::data::Dictionary DescriptionOnly()
{
    // A record with a description but no word field.
    kvis::data::Dictionary record = Stored(nullptr, 5);
    record.set_dictionary_description("note");
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    Records, SpellCheckerStoredWord,
    ::testing::Values(StoredWordCase{"Word", Stored("quibbix", 5), true},
                      StoredWordCase{"WordWithExtras", WithExtras(), true},
                      StoredWordCase{"Utf8Word", Stored("na\xC3\xAFve", 0), true},
                      StoredWordCase{"NoWord", Stored(nullptr, 5), false},
                      StoredWordCase{"EmptyWord", Stored("", 5), false},
                      StoredWordCase{"DescriptionButNoWord", DescriptionOnly(), false},
                      StoredWordCase{"NothingSet", kvis::data::Dictionary(), false}),
    [](const ::testing::TestParamInfo<StoredWordCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------------------
// One session from log-on to log-off, as the console and the dialog use it.

TEST_F(SpellCheckerTest, SessionFromLogOnToLogOff)
{
    useEnglishDictionary();
    Hunspell* hunspell = m_checker.getSpellChecker();
    ASSERT_FALSE(hunspell->spell(std::string("zorblat")));
    ASSERT_FALSE(hunspell->spell(std::string("snerkle")));
    ASSERT_FALSE(hunspell->spell(std::string("quibbix")));

    // Log-on: the server's words, one of them without a word.
    kvis::data::SelectDictionaryReply reply;
    *reply.add_dictionary() = Stored("zorblat", 5);
    *reply.add_dictionary() = Stored(nullptr, 5);
    *reply.add_dictionary() = Stored("snerkle", 5);
    std::string payload;
    // The reply is serialized and parsed again so the records arrive as they would from the
    // server.
    ASSERT_TRUE(reply.SerializeToString(&payload));
    kvis::data::SelectDictionaryReply parsed;
    ASSERT_TRUE(parsed.ParseFromString(payload));
    std::vector<bool> added;
    for (const kvis::data::Dictionary& record : parsed.dictionary())
        added.push_back(m_checker.addStoredWord(record));
    // The record without a word is the second one, so only that position is false.
    EXPECT_EQ(added, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(hunspell->spell(std::string("zorblat")));
    EXPECT_TRUE(hunspell->spell(std::string("snerkle")));
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());

    // The dialog's Add to Dictionary, then its closing adds the word.
    m_checker.addDictionaryEntry(DictionaryEntry("quibbix", "", "", DictionaryEntry::Private));
    // The entry list and Hunspell are fed separately, since addDictionaryEntry does not add to
    // Hunspell.
    hunspell->add("quibbix");
    EXPECT_TRUE(hunspell->spell(std::string("quibbix")));

    // Log-off: one insert per entry, for the logged-on user.
    std::vector<std::string> inserts;
    for (const DictionaryEntry& entry : m_checker.getDictionaryEntries()) {
        kvis::data::InsertDictionaryRequest request;
        // Each entry's fields are copied into the request's record and the user id is set to the
        // logged-on user, 5.
        request.mutable_dictionary()->CopyFrom(entry);
        request.mutable_dictionary()->set_dictionary_user_id(5);
        std::string bytes;
        ASSERT_TRUE(request.SerializeToString(&bytes));
        inserts.push_back(bytes);
    }
    // Only the word added this session is sent; the two stored words are not entries and produce
    // no insert.
    ASSERT_EQ(inserts.size(), 1u);
    kvis::data::InsertDictionaryRequest sent;
    ASSERT_TRUE(sent.ParseFromString(inserts.front()));
    EXPECT_EQ(sent.dictionary().dictionary_word(), "quibbix");
    EXPECT_EQ(sent.dictionary().dictionary_user_id(), 5);
    // The entry was built with an empty description, yet the field still counts as set in the
    // message.
    EXPECT_TRUE(sent.dictionary().has_dictionary_description());

    m_checker.reset();
    // The pointer is fetched again rather than reusing the one taken before reset.
    hunspell = m_checker.getSpellChecker();
    ASSERT_NE(hunspell, nullptr);
    EXPECT_TRUE(m_checker.getDictionaryEntries().isEmpty());
    EXPECT_FALSE(hunspell->spell(std::string("quibbix")));
    // Stored words are dropped along with session words, leaving only the English file's words.
    EXPECT_FALSE(hunspell->spell(std::string("zorblat")));
    EXPECT_TRUE(hunspell->spell(std::string("hello")));
}

} // namespace
