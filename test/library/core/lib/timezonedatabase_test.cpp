/*
 * Tests TimeZoneDatabase's loading of a CSV zone table and its default-region handling. Rows are
 * written to files in a temporary folder, and loadFromFile reads them; any unreadable table
 * empties the database and writes one Qt critical message. An empty file name instead leaves the
 * table as it was and writes one ACE event-log line. Two capture classes swap in their own Qt
 * message handler and ACE log callback for their lifetime, so each test can count exactly the
 * lines its calls produce.
 */
#include <fstream>
#include <string>
#include <vector>

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Record.h>
#include <gtest/gtest.h>

#include "timezonedatabase.h"

namespace {

// The header line of the eleven-column table; each row below supplies a value for every column.
const char* const Header = "\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\","
                           "\"DST adjustment\",\"DST Start Date rule\",\"Start time\",\"DST End date rule\","
                           "\"End time\"\n";
const char* const ParisRow = "\"Europe/Paris\",\"CET\",\"CET\",\"CEST\",\"CEST\",\"+01:00:00\",\"+01:00:00\","
                             "\"-1;0;3\",\"+02:00:00\",\"-1;0;10\",\"+03:00:00\"\n";
// A zone with no daylight-saving time: its DST abbreviation, rules and start time are empty.
const char* const ReykjavikRow = "\"Atlantic/Reykjavik\",\"GMT\",\"GMT\",\"\",\"\",\"+00:00:00\",\"+00:00:00\","
                                 "\"\",\"\",\"\",\"+00:00:00\"\n";

// Collects the Qt message log while it lives.
class QtLogCapture
{
public:
    // Clears the lines left by any earlier capture and installs the handler, keeping the previous
    // handler to restore.
    QtLogCapture() { s_lines.clear(), m_previous = qInstallMessageHandler(&QtLogCapture::handle); }
    ~QtLogCapture() { qInstallMessageHandler(m_previous); }
    // Static because the Qt handler is a plain function with no object to write to.
    static std::vector<std::pair<QtMsgType, std::string>> s_lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        s_lines.emplace_back(type, text.toStdString());
    }
    QtMessageHandler m_previous;
};
std::vector<std::pair<QtMsgType, std::string>> QtLogCapture::s_lines;

// Collects the event log while it lives.
class EventLogCapture : public ACE_Log_Msg_Callback
{
public:
    EventLogCapture()
    {
        ACE_Log_Msg* log = ACE_Log_Msg::instance();
        m_previousFlags = log->flags();
        m_previousCallback = log->msg_callback(this);
        // STDERR and SYSLOG are cleared so captured lines are not also printed, and MSG_CALLBACK
        // sends each record to log below.
        log->clr_flags(ACE_Log_Msg::STDERR | ACE_Log_Msg::SYSLOG);
        log->set_flags(ACE_Log_Msg::MSG_CALLBACK);
    }
    ~EventLogCapture() override
    {
        ACE_Log_Msg* log = ACE_Log_Msg::instance();
        log->msg_callback(m_previousCallback);
        // Clears every flag first, so that set_flags restores exactly the saved set and nothing
        // added meanwhile.
        log->clr_flags(log->flags());
        log->set_flags(m_previousFlags);
    }
    void log(ACE_Log_Record& record) override { m_lines.push_back(ACE_TEXT_ALWAYS_CHAR(record.msg_data())); }

    std::vector<std::string> m_lines;

private:
    unsigned long m_previousFlags = 0;
    ACE_Log_Msg_Callback* m_previousCallback = nullptr;
};

class TimeZoneDatabaseTest : public ::testing::Test
{
protected:
    std::string write(const std::string& name, const std::string& content)
    {
        const std::string path = m_dir.filePath(QString::fromStdString(name)).toStdString();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path) << content;
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(TimeZoneDatabaseTest, LoadsTheRowsOfATable)
{
    TimeZoneDatabase database;
    EXPECT_TRUE(database.getTimeZoneDatabase().region_list().empty());
    EXPECT_EQ("", database.getDefaultTimeZoneRegion());

    QtLogCapture log;
    // A readable table logs nothing to Qt.
    database.loadFromFile(write("good.tmz", std::string(Header) + ReykjavikRow + ParisRow));
    EXPECT_TRUE(QtLogCapture::s_lines.empty());
    // Listed in the byte order of the ids.
    EXPECT_EQ((std::vector<std::string>{"Atlantic/Reykjavik", "Europe/Paris"}),
              database.getTimeZoneDatabase().region_list());
    const auto paris = database.getTimeZoneDatabase().time_zone_from_region("Europe/Paris");
    ASSERT_TRUE(paris);
    EXPECT_EQ("CEST", paris->dst_zone_abbrev());
    EXPECT_FALSE(database.getTimeZoneDatabase().time_zone_from_region("Atlantic/Reykjavik")->has_dst());

    // A header with no rows is a valid, empty table, and it replaces the earlier one.
    database.loadFromFile(write("empty.tmz", Header));
    EXPECT_TRUE(database.getTimeZoneDatabase().region_list().empty());
    EXPECT_TRUE(QtLogCapture::s_lines.empty());
}

TEST_F(TimeZoneDatabaseTest, ATableThatCannotBeReadLeavesAnEmptyTableAndACriticalLine)
{
    struct Case {
        const char* what;
        // An empty content means the file is never written, so its path names nothing.
        std::string content; // a missing file when empty
    };
    const Case cases[] = {
        {"missing file", ""},
        {"ten fields", std::string(Header) + ParisRow +
                           "\"Europe/Rome\",\"CET\",\"CET\",\"CEST\",\"CEST\",\"+01:00:00\",\"+01:00:00\","
                           "\"-1;0;3\",\"+02:00:00\",\"-1;0;10\"\n"},
        {"bad offset", std::string(Header) + "\"Europe/Rome\",\"CET\",\"CET\",\"\",\"\",\"one hour\","
                                             "\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n"},
        {"bad month", std::string(Header) + "\"Europe/Rome\",\"CET\",\"CET\",\"CEST\",\"CEST\",\"+01:00:00\","
                                            "\"+01:00:00\",\"-1;0;13\",\"+02:00:00\",\"-1;0;10\",\"+03:00:00\"\n"},
        {"blank line", std::string(Header) + ParisRow + "\n" + ReykjavikRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeZoneDatabase database;
        // Each case starts from a loaded one-region table, so an empty table afterwards shows that
        // the failed load cleared it.
        database.loadFromFile(write("good.tmz", std::string(Header) + ParisRow));
        ASSERT_EQ(1u, database.getTimeZoneDatabase().region_list().size());

        const std::string path = c.content.empty() ? m_dir.filePath("absent.tmz").toStdString()
                                                   : write("bad.tmz", c.content);
        QtLogCapture log;
        EXPECT_NO_THROW(database.loadFromFile(path));
        EXPECT_TRUE(database.getTimeZoneDatabase().region_list().empty());
        ASSERT_EQ(1u, QtLogCapture::s_lines.size());
        EXPECT_EQ(QtCriticalMsg, QtLogCapture::s_lines[0].first);
        // The single critical line names the method that failed.
        EXPECT_NE(std::string::npos, QtLogCapture::s_lines[0].second.find("TimeZoneDatabase::loadFromFile"));
        // After the failed load Paris is unknown, so it cannot become the default.
        EXPECT_FALSE(database.setDefaultTimeZone("Europe/Paris"));
    }
}

TEST_F(TimeZoneDatabaseTest, AnEmptyFileNameIsACallerErrorAndLoadsNothing)
{
    TimeZoneDatabase database;
    database.loadFromFile(write("good.tmz", std::string(Header) + ParisRow));
    EventLogCapture log;
    // Unlike an unreadable file, an empty name keeps the loaded table and logs the failed
    // condition to the event log instead of Qt.
    database.loadFromFile("");
    EXPECT_EQ(1u, database.getTimeZoneDatabase().region_list().size());
    ASSERT_EQ(1u, log.m_lines.size());
    EXPECT_NE(std::string::npos, log.m_lines[0].find("!fileName.empty()"));
}

TEST_F(TimeZoneDatabaseTest, KeepsTheDefaultRegionEvenWhenUnknown)
{
    TimeZoneDatabase database;
    database.loadFromFile(write("good.tmz", std::string(Header) + ParisRow));

    EXPECT_TRUE(database.setDefaultTimeZone("Europe/Paris"));
    EXPECT_EQ("Europe/Paris", database.getDefaultTimeZoneRegion());
    EXPECT_EQ(database.getTimeZoneDatabase().time_zone_from_region("Europe/Paris"),
              database.getDefaultTimeZonePtr());

    EventLogCapture log;
    // The unknown region is stored anyway, and setDefaultTimeZone itself logs nothing.
    EXPECT_FALSE(database.setDefaultTimeZone("Mars/Olympus"));
    EXPECT_EQ("Mars/Olympus", database.getDefaultTimeZoneRegion());
    EXPECT_TRUE(log.m_lines.empty());
    // Reading the pointer while no zone matches is what writes one event-log line naming
    // m_defaultTimeZonePtr.
    EXPECT_FALSE(database.getDefaultTimeZonePtr());
    ASSERT_EQ(1u, log.m_lines.size());
    EXPECT_NE(std::string::npos, log.m_lines[0].find("m_defaultTimeZonePtr"));

    // Region names match case exactly, so "europe/paris" is unknown.
    EXPECT_FALSE(database.setDefaultTimeZone("europe/paris"));
    // An empty region also returns false, and it resets the stored name to "".
    EXPECT_FALSE(database.setDefaultTimeZone(""));
    EXPECT_EQ("", database.getDefaultTimeZoneRegion());
}

} // namespace
