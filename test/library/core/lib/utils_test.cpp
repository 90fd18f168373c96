/*
 * Exercises the utils helpers through table-driven gtest cases: joining name parts, parsing
 * date-time text whose format comes from the installed Qt translation lookup, turning a local day
 * into a UTC span, converting variants to text, and copying a file into a temporary file the
 * caller owns. FormatCatalogue installs itself as a translator for exactly its own lifetime, so a
 * date-time case sees its format only while the object is in scope. The UtilsResourceCopy fixture
 * writes each source into a fresh temporary folder and reads copies back as raw bytes, so changes
 * to line endings show up exactly.
 */
#include "utils.h"

#include <string>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTime>
#include <QTranslator>
#include <QVariant>

#include <gtest/gtest.h>

#include "scopedtimezone.h"

namespace {

// A catalogue with one shared text, without compiling a .qm file.
class FormatCatalogue : public QTranslator
{
public:
    // Installing in the constructor and removing in the destructor ties the catalogue's effect to
    // the object's scope, so a later test does not inherit this format.
    explicit FormatCatalogue(const QString& format) : m_format(format)
    {
        QCoreApplication::installTranslator(this);
    }
    ~FormatCatalogue() override { QCoreApplication::removeTranslator(this); }

    // An unloaded QTranslator reports itself empty, and Qt does not install an empty translator,
    // so this override is what lets the catalogue take part at all.
    bool isEmpty() const override { return false; }
    // Answers only the Linguist/QDateTimeFormat lookup with the stored format; any other lookup
    // gets a null QString, which Qt takes as no translation, so the source text stands.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (QByteArray(context) == "Linguist" && QByteArray(sourceText) == "QDateTimeFormat")
            return m_format;
        return QString();
    }

private:
    QString m_format;
};

TEST(UtilsNames, FullAndAlphabeticalForms)
{
    struct Case
    {
        std::string first, middle, last;
        QString full, alphabetical;
    };
    // A missing first or last name gives a null QString, not merely an empty one, while an empty
    // middle name just drops out with its space; the %N row shows parts come through unchanged and
    // in place, and the blank row shows nothing is trimmed, so " ","" and " " join to three
    // spaces.
    const Case cases[] = {
        {"F", "M", "L", "F M L", "L, F M"},
        {"F", "", "L", "F L", "L, F"},
        {"", "M", "L", QString(), QString()},
        {"F", "M", "", QString(), QString()},
        {"", "", "", QString(), QString()},
        {"%2", "%3", "%1", "%2 %3 %1", "%1, %2 %3"},
        {" ", "", " ", "   ", " ,  "},
        {"Zo\xc3\xab", "", "M\xc3\xbcller", "Zo\u00eb M\u00fcller", "M\u00fcller, Zo\u00eb"},
    };
    for (const Case& c : cases) {
        // Quoting each part lets a failure message tell a blank part from an empty one.
        SCOPED_TRACE("'" + c.first + "' '" + c.middle + "' '" + c.last + "'");
        const QString full = utils::GetFullName(c.first, c.middle, c.last);
        const QString alphabetical = utils::GetAlphabeticalName(c.first, c.middle, c.last);
        EXPECT_EQ(full, c.full);
        // QString equality does not tell null from empty, so nullness is compared on its own.
        EXPECT_EQ(full.isNull(), c.full.isNull());
        EXPECT_EQ(alphabetical, c.alphabetical);
        EXPECT_EQ(alphabetical.isNull(), c.alphabetical.isNull());
    }
}

TEST(UtilsDateTime, ReadsTheEnglishFormatAndKeepsTheFields)
{
    // Pinning the machine zone makes the LocalTime row and the spring-forward row behave the same
    // on any host.
    testing_support::ScopedTimeZone zone("America/New_York");
    // With this 19-character format installed, the microseconds in the first row lie past the
    // format's length and are ignored, which is why that row expects whole seconds.
    FormatCatalogue english("yyyy-MM-dd HH:mm:ss");
    struct Case
    {
        std::string text;
        Qt::TimeSpec timeSpec;
        QDateTime expected;
    };
    // Date-only, empty, worded and month-13 texts each give an invalid QDateTime.
    const Case cases[] = {
        {"2025-06-01 12:34:56.789012", Qt::UTC, QDateTime(QDate(2025, 6, 1), QTime(12, 34, 56), Qt::UTC)},
        {"2025-06-01 12:34:56", Qt::LocalTime,
         QDateTime(QDate(2025, 6, 1), QTime(12, 34, 56), Qt::LocalTime)},
        // A UTC time that falls in New York's spring-forward gap is still a time.
        {"2025-03-09 02:30:00", Qt::UTC, QDateTime(QDate(2025, 3, 9), QTime(2, 30), Qt::UTC)},
        {"2025-06-01", Qt::UTC, QDateTime()},
        {"", Qt::UTC, QDateTime()},
        {"yesterday at noon", Qt::UTC, QDateTime()},
        {"2025-13-01 12:34:56", Qt::UTC, QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime result = utils::GetDateTimeFromStringDateTime(c.text, c.timeSpec);
        EXPECT_EQ(result.isValid(), c.expected.isValid());
        // Invalid results carry no meaningful spec or fields, so for them only validity is
        // compared.
        if (!c.expected.isValid())
            continue;
        // QDateTime equality compares instants, so spec, date and time are then checked one by one
        // to catch the right instant held in the wrong fields.
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(result.timeSpec(), c.timeSpec);
        EXPECT_EQ(result.date(), c.expected.date());
        EXPECT_EQ(result.time(), c.expected.time());
    }
    // Empty text gives not just an invalid QDateTime but a null one.
    EXPECT_TRUE(utils::GetDateTimeFromStringDateTime("", Qt::UTC).isNull());
}

TEST(UtilsDateTime, TakesTheFormatAndItsLengthFromTheCatalogue)
{
    FormatCatalogue catalogue("dd.MM.yy HH:mm");
    // Cut to the format's 14 characters; two-digit years count from 1900.
    const QDateTime result = utils::GetDateTimeFromStringDateTime("01.06.25 12:34:56", Qt::UTC);
    // Year 25 read with yy lands in 1925, and the ":56" lies past the 14 characters, so the
    // seconds come out as zero.
    EXPECT_EQ(result, QDateTime(QDate(1925, 6, 1), QTime(12, 34), Qt::UTC));
    // Text in the English layout no longer parses once a different format is installed.
    EXPECT_FALSE(utils::GetDateTimeFromStringDateTime("2025-06-01 12:34:56", Qt::UTC).isValid());
}

TEST(UtilsDateTime, WithoutACatalogueTheEnglishFormatApplies)
{
    // Without a catalogue the lookup yields the key itself, which is no format.
    EXPECT_EQ(utils::GetDateTimeFromStringDateTime("2025-06-01 12:34:56", Qt::UTC),
              QDateTime(QDate(2025, 6, 1), QTime(12, 34, 56), Qt::UTC));
}

TEST(UtilsDateTime, LocalDayAsUtcSpan)
{
    testing_support::ScopedTimeZone zone("Europe/Paris");
    const auto [start, end] = utils::DateToDurationUTC(QDate(2025, 6, 1));
    EXPECT_EQ(start.timeSpec(), Qt::UTC);
    EXPECT_EQ(end.timeSpec(), Qt::UTC);
    // Paris is UTC+2 in June, so local midnight on 1 June is 22:00 UTC on 31 May.
    EXPECT_EQ(start, QDateTime(QDate(2025, 5, 31), QTime(22, 0), Qt::UTC));
    // The span ends one millisecond before the next local midnight, which is 22:00 UTC on 1 June,
    // so both ends lie in the same local day.
    EXPECT_EQ(end, QDateTime(QDate(2025, 6, 1), QTime(21, 59, 59, 999), Qt::UTC));
}

TEST(UtilsVariant, TextOnlyForConvertibleValues)
{
    EXPECT_EQ(utils::GetStringFromVariant(QVariant(42)), "42");
    EXPECT_EQ(utils::GetStringFromVariant(QVariant(QString("text"))), "text");
    // An invalid variant gives a null string, not an empty one.
    EXPECT_TRUE(utils::GetStringFromVariant(QVariant()).isNull());
    // A QRect has no conversion to text, so the result is null rather than some rendering of the
    // rectangle.
    EXPECT_TRUE(utils::GetStringFromVariant(QVariant(QRect(1, 2, 3, 4))).isNull());
}

class UtilsResourceCopy : public ::testing::Test
{
protected:
    // Overwrites source.txt in the fixture's folder and returns its path even when writing failed,
    // after recording a non-fatal failure.
    QString writeSource(const QByteArray& bytes)
    {
        const QString path = folder.filePath("source.txt");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

    static QByteArray readBack(const QString& path)
    {
        QFile file(path);
        // An unreadable file yields a marker text, which can never equal an expected copy, not
        // even the empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed, so each
    // test starts from an empty folder.
    QTemporaryDir folder;
};

TEST_F(UtilsResourceCopy, LinesEndInSingleLineFeeds)
{
    struct Case
    {
        QByteArray source;
        QByteArray copy;
    };
    // Every non-empty copy ends in exactly one line feed; CRLF pairs become LF, while leading
    // blank lines and non-ASCII bytes pass through unchanged; an empty source gives an empty copy.
    const Case cases[] = {
        {"a,b\nc,d", "a,b\nc,d\n"},
        {"a,b\nc,d\n", "a,b\nc,d\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\n\nx", "\n\nx\n"},
        {"", ""},
        {"Z\xc3\xbcrich", "Z\xc3\xbcrich\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        QTemporaryFile file;
        // Each case uses a new QTemporaryFile, which the helper fills and leaves open.
        const QString path = utils::CopyResourceToTempororyFile(writeSource(c.source), file);
        ASSERT_FALSE(path.isEmpty());
        // The returned path uses native separators, so on Windows it matches fileName() only after
        // conversion.
        EXPECT_EQ(path, QDir::toNativeSeparators(file.fileName()));
        // The caller still holds the open file, which keeps it on disk.
        EXPECT_TRUE(file.isOpen());
        EXPECT_EQ(readBack(path), c.copy);
    }
}

TEST_F(UtilsResourceCopy, TheCopyGoesWithItsFileObject)
{
    QString path;
    {
        QTemporaryFile file;
        path = utils::CopyResourceToTempororyFile(writeSource("x\n"), file);
        // ASSERT leaves the test at once if the copy was never made, so the later check cannot
        // pass by accident.
        ASSERT_TRUE(QFile::exists(path));
    }
    // Destroying the QTemporaryFile removes its file by default, so the returned path lives on
    // after the copy is gone.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(UtilsResourceCopy, FailuresGiveANullPath)
{
    QTemporaryFile first;
    // A null source path, a missing Qt resource and a missing file each give a null path.
    EXPECT_TRUE(utils::CopyResourceToTempororyFile(QString(), first).isNull());
    QTemporaryFile second;
    EXPECT_TRUE(utils::CopyResourceToTempororyFile(":resources/no-such-resource.txt", second).isNull());
    QTemporaryFile third;
    EXPECT_TRUE(utils::CopyResourceToTempororyFile(folder.filePath("missing.txt"), third).isNull());
    // A temporary file that cannot be created.
    QTemporaryFile unusable(folder.filePath("no-such-folder/copy-XXXXXX"));
    // The source is readable here, so only the failure to create the target makes the result null.
    EXPECT_TRUE(utils::CopyResourceToTempororyFile(writeSource("x\n"), unusable).isNull());
}

} // namespace
