/*
 * Tests DictionaryEntry in two areas. Equality, inequality and qHash depend only on the word,
 * compared byte for byte, so a QSet keeps one entry per word, and the setters show that only a new
 * word changes identity. Conversion to kvis::data::Dictionary writes every field except the user
 * id, and writes nothing at all when the word is empty. Construction from a record reads absent
 * fields as empty or zero. Parameterized suites drive each rule with named cases, and Hex pins one
 * serialized request byte for byte.
 */
#include "dictionaryentry.h"

#include <string>
#include <vector>

#include <QSet>

#include <gtest/gtest.h>

#include "dictionary3.pb.h"
#include "insertdictionaryrequest3.pb.h"

namespace {

// Formats bytes as uppercase two-digit hex pairs joined by single spaces, so the bytes 0x0A 0xFF
// give "0A FF". The unsigned loop variable keeps high bytes from going negative before the shift.
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

// Builds an entry that differs from others only in its word and description, with an empty
// definition and Private access.
DictionaryEntry Entry(const std::string& word, const std::string& description = std::string())
{
    return DictionaryEntry(word, description, std::string(), DictionaryEntry::Private);
}

// ---------------------------------------------------------------------------
// Identity: the word, byte for byte, and nothing else.

struct IdentityCase
{
    const char* name;
    std::string left;
    std::string right;
    // Expected result of ==, and whether the set ends up holding one entry or two.
    bool equal;
};

class DictionaryEntryIdentity : public ::testing::TestWithParam<IdentityCase>
{
};

TEST_P(DictionaryEntryIdentity, EqualityHashAndSetAgreeOnTheWord)
{
    const IdentityCase& c = GetParam();
    // The other fields differ on purpose: they must not count.
    DictionaryEntry left(c.left, "x", "first", DictionaryEntry::Private);
    // Every field except the word differs from `left`, including an access value cast from 9, so a
    // match can come only from the word.
    DictionaryEntry right(c.right, "y", "second", static_cast<DictionaryEntry::Access>(9));
    const DictionaryEntry& constLeft = left;
    const DictionaryEntry& constRight = right;

    EXPECT_EQ(left == right, c.equal) << "member ==";
    EXPECT_EQ(left != right, !c.equal) << "member !=";
    // Calling operator== as a member here, and as a free function below, needs both overloads to
    // exist, and they must give the same answer.
    EXPECT_EQ(left.operator==(right), c.equal);
    EXPECT_EQ(left.operator!=(right), !c.equal);
    EXPECT_EQ(constLeft == constRight, c.equal) << "free ==";
    EXPECT_EQ(constLeft != constRight, !c.equal) << "free !=";
    EXPECT_EQ(operator==(left, right), c.equal);
    EXPECT_EQ(operator!=(left, right), !c.equal);
    // Hashes are compared only for equal words, because different words may collide.
    if (c.equal) {
        EXPECT_EQ(qHash(left), qHash(right));
    }

    QSet<DictionaryEntry> set;
    set.insert(left);
    set.insert(right);
    // One entry for equal words shows that QSet's use of qHash and == agrees with the operators.
    EXPECT_EQ(set.size(), c.equal ? 1 : 2);
    // The lookup key has blank other fields, so it finds the stored entry only because the word
    // alone decides.
    EXPECT_TRUE(set.contains(DictionaryEntry(c.left, "", "", DictionaryEntry::Private)));
}

// Cases cover case, trailing space, prefix and a difference after an embedded NUL. The accented
// pair spells the same word in two UTF-8 byte sequences and must count as two words, since no
// normalization is done. The long cases check that comparison runs to the last byte.
INSTANTIATE_TEST_SUITE_P(
    Words, DictionaryEntryIdentity,
    ::testing::Values(
        IdentityCase{"SameWord", "colour", "colour", true},
        IdentityCase{"CaseDiffers", "Colour", "colour", false},
        IdentityCase{"TrailingSpace", "colour", "colour ", false},
        IdentityCase{"Prefix", "colour", "colours", false},
        IdentityCase{"AfterEmbeddedNul", std::string("ab\0c", 4), std::string("ab\0d", 4), false},
        IdentityCase{"ComposedAndDecomposedAccent", "caf\xC3\xA9", "cafe\xCC\x81", false},
        IdentityCase{"BothEmpty", "", "", true},
        IdentityCase{"LongSameWord", std::string(10000, 'q'), std::string(10000, 'q'), true},
        IdentityCase{"LongDiffersInLastByte", std::string(9999, 'q') + "a",
                     std::string(9999, 'q') + "b", false}),
    [](const ::testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.name); });

class DictionaryEntryHash : public ::testing::TestWithParam<int>
{
};

// A hash that stops after some bytes or mixes in the other fields shows here.
TEST_P(DictionaryEntryHash, DependsOnEveryByteOfTheWordOnly)
{
    // The word cycles through the alphabet, so a length of 3 gives "abc" and a length of 27 ends
    // in "za".
    const std::size_t length = static_cast<std::size_t>(GetParam());
    std::string word;
    for (std::size_t i = 0; i < length; ++i)
        word += static_cast<char>('a' + i % 26);

    const DictionaryEntry entry(word, "", "", DictionaryEntry::Private);
    // An independent copy of the word's bytes, with every other field different, must hash the
    // same.
    const DictionaryEntry same(std::string(word.begin(), word.end()), "described", "defined",
                               static_cast<DictionaryEntry::Access>(3));
    EXPECT_EQ(qHash(entry), qHash(same));

    // For a length of 1, the first and the last byte are the same byte, so both checks change the
    // one character.
    if (length > 0) {
        std::string lastChanged = word;
        lastChanged.back() = '#';
        std::string firstChanged = word;
        firstChanged.front() = '#';
        EXPECT_NE(qHash(entry), qHash(Entry(lastChanged)));
        EXPECT_NE(qHash(entry), qHash(Entry(firstChanged)));
    }
}

// The lengths sit on and around 8, 16, 32, 64, 256 and 4096, where a hash that handles bytes in
// blocks or stops early would miss a change.
INSTANTIATE_TEST_SUITE_P(Lengths, DictionaryEntryHash,
                         ::testing::Values(0, 1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64,
                                           65, 255, 256, 4097));

TEST(DictionaryEntryFields, SettersReplaceAndOnlyTheWordChangesIdentity)
{
    DictionaryEntry entry("colour", "", "", DictionaryEntry::Private);
    const DictionaryEntry original = entry;

    entry.setDescription("British spelling");
    entry.setDefinition("the property of reflecting light");
    entry.setAccess(static_cast<DictionaryEntry::Access>(4));
    EXPECT_EQ(entry.getWord(), "colour");
    EXPECT_EQ(entry.getDescription(), "British spelling");
    EXPECT_EQ(entry.getDefinition(), "the property of reflecting light");
    EXPECT_EQ(entry.getAccess(), static_cast<DictionaryEntry::Access>(4));
    // Description, definition and access changed, yet the entry still equals its copy and hashes
    // the same.
    EXPECT_TRUE(entry == original);
    EXPECT_EQ(qHash(entry), qHash(original));

    entry.setWord("color");
    EXPECT_EQ(entry.getWord(), "color");
    EXPECT_TRUE(entry != original);
    // The copy made before setWord keeps the old word, so it does not share storage with the
    // changed entry.
    EXPECT_EQ(original.getWord(), "colour");
    EXPECT_EQ(entry.getDescription(), "British spelling");
}

// ---------------------------------------------------------------------------
// To and from the wire record.

struct ToRecordCase
{
    const char* name;
    std::string word;
    std::string description;
    std::string definition;
    int access;
    // Whether the conversion is expected to write any field at all. It is false only when the word
    // is empty.
    bool fieldsSet;
};

class DictionaryEntryToRecord : public ::testing::TestWithParam<ToRecordCase>
{
};

TEST_P(DictionaryEntryToRecord, CarriesTheFieldsButNeverTheUser)
{
    const ToRecordCase& c = GetParam();
    const DictionaryEntry entry(c.word, c.description, c.definition,
                                static_cast<DictionaryEntry::Access>(c.access));
    // Implicit conversion from DictionaryEntry to the wire record.
    const kvis::data::Dictionary record = entry;

    // The entry has no user id, so the conversion must leave that field unset in every case.
    EXPECT_FALSE(record.has_dictionary_user_id());
    if (!c.fieldsSet) {
        EXPECT_FALSE(record.has_dictionary_word());
        EXPECT_FALSE(record.has_dictionary_description());
        EXPECT_FALSE(record.has_dictionary_definition());
        EXPECT_FALSE(record.has_dictionary_access());
        // With no fields set, the record serializes to zero bytes.
        EXPECT_EQ(record.ByteSizeLong(), 0u);
        return;
    }
    ASSERT_TRUE(record.has_dictionary_word());
    ASSERT_TRUE(record.has_dictionary_description());
    // has_ tells set-but-empty apart from absent, so empty description and definition strings
    // still count as written.
    ASSERT_TRUE(record.has_dictionary_definition());
    ASSERT_TRUE(record.has_dictionary_access());
    EXPECT_EQ(record.dictionary_word(), c.word);
    EXPECT_EQ(record.dictionary_description(), c.description);
    EXPECT_EQ(record.dictionary_definition(), c.definition);
    EXPECT_EQ(record.dictionary_access(), c.access);
}

// EmptyWordGivesNoField shows that an empty word suppresses the other fields even when they have
// values. EmptyExtrasAreStillWritten shows the opposite case: a non-empty word makes empty extras
// and a zero access get written.
INSTANTIATE_TEST_SUITE_P(
    Entries, DictionaryEntryToRecord,
    ::testing::Values(
        ToRecordCase{"EmptyWordGivesNoField", "", "described", "defined", 3, false},
        ToRecordCase{"EmptyExtrasAreStillWritten", "colour", "", "", 0, true},
        ToRecordCase{"AllFields", "na\xC3\xAFve", "a note", "a meaning", 7, true},
        ToRecordCase{"NegativeAccess", "colour", "", "", -2, true}),
    [](const ::testing::TestParamInfo<ToRecordCase>& info) { return std::string(info.param.name); });

TEST(DictionaryEntryToRecord, InsertRequestOfUserFiveSerializesToTheStoredBytes)
{
    kvis::data::InsertDictionaryRequest request;
    kvis::data::Dictionary* dictionary = request.mutable_dictionary();
    // CopyFrom takes the converted record. The user id is set afterwards because the conversion
    // never sets it.
    dictionary->CopyFrom(DictionaryEntry("abc", "", "", DictionaryEntry::Private));
    dictionary->set_dictionary_user_id(5);

    std::string bytes;
    ASSERT_TRUE(request.SerializeToString(&bytes));
    // Compares the whole serialized request against fixed bytes, so any change in which fields are
    // written, or in their values, fails here.
    EXPECT_EQ(Hex(bytes), "C2 3E 12 C0 3E 0A 92 3F 03 61 62 63 E2 3F 00 B2 40 00 80 41 00");
}

struct FromRecordCase
{
    const char* name;
    kvis::data::Dictionary record;
    std::string word;
    std::string description;
    std::string definition;
    int access;
};

// A null pointer leaves its field unset. Pointers are used for the two ints so that "absent"
// differs from zero.
kvis::data::Dictionary Record(const char* word, const char* description, const char* definition,
                              const int* access, const int* userId)
{
    kvis::data::Dictionary record;
    if (word)
        record.set_dictionary_word(word);
    if (description)
        record.set_dictionary_description(description);
    if (definition)
        record.set_dictionary_definition(definition);
    if (access)
        record.set_dictionary_access(*access);
    if (userId)
        record.set_dictionary_user_id(*userId);
    return record;
}

// Static storage gives these values addresses that stay valid in the case list below.
const int kTwo = 2;
const int kFive = 5;

class DictionaryEntryFromRecord : public ::testing::TestWithParam<FromRecordCase>
{
};

TEST_P(DictionaryEntryFromRecord, AbsentFieldsReadEmpty)
{
    const FromRecordCase& c = GetParam();
    const DictionaryEntry entry(c.record);
    EXPECT_EQ(entry.getWord(), c.word);
    EXPECT_EQ(entry.getDescription(), c.description);
    EXPECT_EQ(entry.getDefinition(), c.definition);
    EXPECT_EQ(entry.getAccess(), static_cast<DictionaryEntry::Access>(c.access));

    // Back to the wire: the same record without its user.
    kvis::data::Dictionary expected = c.record;
    // The entry keeps no user id, so the expected round trip is the record without it.
    expected.clear_dictionary_user_id();
    const kvis::data::Dictionary back = entry;
    // An empty word gives an empty record even when, as in NoWord, the source had a description.
    if (c.word.empty()) {
        EXPECT_EQ(back.ByteSizeLong(), 0u);
    } else if (c.record.has_dictionary_description() && c.record.has_dictionary_definition()
               && c.record.has_dictionary_access()) {
        EXPECT_EQ(back.SerializeAsString(), expected.SerializeAsString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, DictionaryEntryFromRecord,
    ::testing::Values(
        FromRecordCase{"Full", Record("colour", "note", "meaning", &kTwo, &kFive), "colour",
                       "note", "meaning", 2},
        FromRecordCase{"WordOnly", Record("colour", nullptr, nullptr, nullptr, nullptr), "colour",
                       "", "", 0},
        FromRecordCase{"NoWord", Record(nullptr, "note", nullptr, nullptr, &kFive), "", "note", "",
                       0},
        FromRecordCase{"Empty", Record(nullptr, nullptr, nullptr, nullptr, nullptr), "", "", "", 0}),
    [](const ::testing::TestParamInfo<FromRecordCase>& info) {
        // The case name becomes the test name suffix, which gtest limits to letters, digits and
        // underscores.
        return std::string(info.param.name);
    });

} // namespace
