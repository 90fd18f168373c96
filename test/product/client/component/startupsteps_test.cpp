// The start-up steps that hand the built-in resources to their services, and
// the built-in resource tree itself.
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <gtest/gtest.h>

#include "messagecapture.h"
#include "spellchecker.h"
#include "startup.h"
#include "timezonedatabase.h"

namespace {

using startuptest::MessageCapture;

const char* const TABLE_HEADER =
    "\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\",\"DST adjustment\","
    "\"DST Start Date rule\",\"Start time\",\"DST End date rule\",\"End time\"\n";

TimeZoneDatabase* Zones()
{
    return ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
}

std::vector<std::string> Regions()
{
    return Zones()->getTimeZoneDatabase().region_list();
}

bool Contains(const std::vector<std::string>& regions, const std::string& region)
{
    return std::find(regions.begin(), regions.end(), region) != regions.end();
}

bool AnyStartsWith(const QStringList& messages, const QString& start)
{
    return std::any_of(messages.begin(), messages.end(),
                       [&](const QString& m) { return m.startsWith(start); });
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Temporary files go to a folder of the test's own while it lives.
class ScopedTempPath
{
public:
    ScopedTempPath() : m_previous(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
    }
    ~ScopedTempPath()
    {
        if (m_previous.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_previous);
    }
    QStringList entries() const
    {
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_previous;
};

class TimeZoneTableTest : public ::testing::Test
{
protected:
    void SetUp() override { Zones()->getTimeZoneDatabase() = TimeZoneDatabase::Database(); }
    void TearDown() override { Zones()->getTimeZoneDatabase() = TimeZoneDatabase::Database(); }

    QString writeTable(const QByteArray& content)
    {
        const QString path = m_files.filePath(QStringLiteral("table.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

private:
    QTemporaryDir m_files;
};

TEST_F(TimeZoneTableTest, TheBuiltInTableLoadsThroughACopyThatIsGoneAfterwards)
{
    ScopedTempPath temp;
    MessageCapture messages;
    startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
    const std::vector<std::string> regions = Regions();
    EXPECT_TRUE(Contains(regions, "Europe/Paris"));
    EXPECT_TRUE(Contains(regions, "America/New_York"));
    EXPECT_TRUE(Contains(regions, "Australia/Sydney"));
    EXPECT_TRUE(messages.criticals.isEmpty()) << messages.criticals.join('\n').toStdString();
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(' ').toStdString();
}

TEST_F(TimeZoneTableTest, AGoodTableOfItsOwnLoads)
{
    MessageCapture messages;
    startup::LoadTimeZoneTable(writeTable(
        QByteArray(TABLE_HEADER)
        + "\"Asia/Tokyo\",\"JST\",\"JST\",\"\",\"\",\"+09:00:00\",\"+00:00:00\",\"\",\"\",\"\","
          "\"+00:00:00\"\n"));
    EXPECT_EQ(Regions(), std::vector<std::string>({"Asia/Tokyo"}));
    EXPECT_TRUE(messages.criticals.isEmpty());
}

TEST_F(TimeZoneTableTest, StartUpLeavesTheTableToItsFirstReader)
{
    const QByteArray tokyo = QByteArray(TABLE_HEADER)
                             + "\"Asia/Tokyo\",\"JST\",\"JST\",\"\",\"\",\"+09:00:00\",\"+00:00:00\",\"\",\"\",\"\","
                               "\"+00:00:00\"\n";
    const QByteArray reykjavik = QByteArray(TABLE_HEADER)
                                 + "\"Atlantic/Reykjavik\",\"GMT\",\"GMT\",\"\",\"\",\"+00:00:00\",\"+00:00:00\",\"\","
                                   "\"\",\"\",\"+00:00:00\"\n";
    MessageCapture messages;
    const QString source = writeTable(tokyo);
    startup::LoadTimeZoneTable(source);
    // Nothing was read yet: a bad table would only be reported at the first
    // look, and the table read then is the file as it is then.
    EXPECT_TRUE(messages.criticals.isEmpty());
    writeTable(reykjavik);
    EXPECT_EQ(Regions(), std::vector<std::string>({"Atlantic/Reykjavik"}));
    EXPECT_TRUE(Zones()->setDefaultTimeZone("Atlantic/Reykjavik"));

    // A table loaded on purpose before the first look takes the place of the
    // one start-up named, and is not read over later.
    startup::LoadTimeZoneTable(source);
    const QString other = writeTable(tokyo);
    Zones()->loadFromFile(other.toStdString());
    EXPECT_EQ(Regions(), std::vector<std::string>({"Asia/Tokyo"}));
}

TEST_F(TimeZoneTableTest, ABadTableNeverEndsTheProcessAndLeavesTheTableEmpty)
{
    struct Case
    {
        const char* name;
        QByteArray content; // null: no such resource
    };
    const Case cases[] = {
        {"a line with too few fields",
         QByteArray(TABLE_HEADER) + "\"Asia/Tokyo\",\"JST\",\"JST\"\n"},
        {"a bad offset",
         QByteArray(TABLE_HEADER)
             + "\"Asia/Tokyo\",\"JST\",\"JST\",\"\",\"\",\"+nine\",\"+00:00:00\",\"\",\"\",\"\","
               "\"+00:00:00\"\n"},
        {"the header only", QByteArray(TABLE_HEADER)},
        {"an empty file", QByteArray("")},
        {"no such resource", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zones()->getTimeZoneDatabase() = TimeZoneDatabase::Database();
        const QString source = c.content.isNull() ? QStringLiteral(":resources/missing.tmz")
                                                  : writeTable(c.content);
        MessageCapture messages;
        EXPECT_NO_THROW(startup::LoadTimeZoneTable(source));
        EXPECT_TRUE(Regions().empty());
        EXPECT_TRUE(AnyStartsWith(messages.criticals,
                                  QStringLiteral("Quillon Client cannot load the time-zone table")))
            << messages.criticals.join('\n').toStdString();
    }
}

TEST(SpellCheckerFilesTest, TheBuiltInDictionaryIsReadFromCopiesThatGoAsSoonAsItIsRead)
{
    ScopedTempPath temp;
    startup::LoadSpellChecker(QStringLiteral(":resources/resource.dic"), QStringLiteral(":resources/resource.aff"));
    SpellChecker* spellChecker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
    // Start-up neither reads nor writes the dictionary: the first use does,
    // and no copy stays behind it.
    EXPECT_FALSE(spellChecker->isBuilt());
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(' ').toStdString();
    ASSERT_NE(spellChecker->getSpellChecker(), nullptr);
    EXPECT_TRUE(spellChecker->isBuilt());
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(' ').toStdString();
    // Both files were read whole: a word, a word of an affix rule, a miss.
    EXPECT_TRUE(spellChecker->getSpellChecker()->spell(std::string("color")));
    EXPECT_TRUE(spellChecker->getSpellChecker()->spell(std::string("cafes")));
    EXPECT_FALSE(spellChecker->getSpellChecker()->spell(std::string("colr")));

    // The reset at log-off drops the checker; its next use copies and reads
    // the files again.
    spellChecker->reset();
    EXPECT_FALSE(spellChecker->isBuilt());
    EXPECT_TRUE(spellChecker->getSpellChecker()->spell(std::string("cafes")));
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(' ').toStdString();
}

TEST(SpellCheckerFilesTest, ADictionaryThatCannotBeCopiedLeavesACheckerThatKnowsNoWordAndNoFile)
{
    ScopedTempPath temp;
    startup::LoadSpellChecker(QStringLiteral(":resources/missing.dic"), QStringLiteral(":resources/resource.aff"));
    SpellChecker* spellChecker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
    ASSERT_NE(spellChecker->getSpellChecker(), nullptr);
    EXPECT_FALSE(spellChecker->getSpellChecker()->spell(std::string("color")));
    EXPECT_TRUE(temp.entries().isEmpty()) << temp.entries().join(' ').toStdString();
}

TEST(ResourceTreeTest, HoldsTheDictionaryTheTableTheIconAndTheCatalogue)
{
    EXPECT_EQ(ReadAll(QStringLiteral(":resources/resource.dic")),
              ReadAll(QStringLiteral("/usr/share/hunspell/en_US.dic")));
    EXPECT_EQ(ReadAll(QStringLiteral(":resources/resource.aff")),
              ReadAll(QStringLiteral("/usr/share/hunspell/en_US.aff")));
    EXPECT_TRUE(ReadAll(QStringLiteral(":resources/resource.tmz")).startsWith("\"ID\","));
    EXPECT_FALSE(ReadAll(QStringLiteral(":build/client_en.qm")).isEmpty());

    const QImage icon(QStringLiteral(":icons/32x32/shield_key.png"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_TRUE(icon.hasAlphaChannel());
}

// Reads what was written to a temporary stream.
std::string Written(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[256];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    return text;
}

TEST(SystemLogTest, AnUnreachableSystemLogIsNotedOnceWithWhereTheLinesStillShow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string missing = folder.filePath(QStringLiteral("log")).toStdString();

    std::FILE* out = std::tmpfile();
    ASSERT_NE(nullptr, out);
    EXPECT_FALSE(startup::SystemLogReachable(missing.c_str()));
    EXPECT_TRUE(startup::NoteUnreachableSystemLog(out, missing.c_str()));
    const std::string note = Written(out);
    std::fclose(out);
    EXPECT_EQ("Quillon Client: the system log is not reachable at " + missing
                  + "; audit lines show only in the console's log pane (View Log).\n",
              note);

    // A listening datagram socket, as a syslog daemon keeps one: no note.
    const std::string present = folder.filePath(QStringLiteral("dev-log")).toStdString();
    const int daemon = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_GE(daemon, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, present.c_str());
    ASSERT_EQ(0, ::bind(daemon, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    out = std::tmpfile();
    EXPECT_TRUE(startup::SystemLogReachable(present.c_str()));
    EXPECT_FALSE(startup::NoteUnreachableSystemLog(out, present.c_str()));
    EXPECT_EQ("", Written(out));
    std::fclose(out);
    ::close(daemon);
}

// Pages that a freed block leaves are touched again without faults: a
// window that opens a long body after another one closed reuses them. The
// default C library maps such a block on its own and unmaps it when freed,
// and the next block of that size takes fresh pages.
TEST(FreedMemoryTest, ABlockFreedAndTakenAgainTouchesNoFreshPage)
{
    if (!startup::KeepFreedMemory())
        GTEST_SKIP() << "another allocator (a sanitizer's) owns the heap";
    // Called through a volatile pointer, so that the compiler keeps each
    // allocation and its writes.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    const auto faults = [] {
        struct rusage usage;
        ::getrusage(RUSAGE_THREAD, &usage);
        return usage.ru_minflt;
    };
    for (const std::size_t size : {std::size_t{3} << 20, std::size_t{12} << 20}) {
        SCOPED_TRACE(size);
        void* first = allocate(size);
        ASSERT_NE(first, nullptr);
        std::memset(first, 1, size);
        std::free(first);
        const long before = faults();
        void* again = allocate(size);
        ASSERT_NE(again, nullptr);
        std::memset(again, 2, size);
        const long fresh = faults() - before;
        std::free(again);
        // A page or two may hold the block's own header.
        EXPECT_LE(fresh, 2) << "pages: " << size / 4096;
    }
}

} // namespace
