// The active hours page over a small zone table the test writes, with "now"
// and TZ pinned.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "scopedclock.h"
#include "scopedtimezone.h"
#include "selectactivehourswizardpage.h"
#include "testkeywizard.h"
#include "timezonedatabase.h"

namespace {

// The header row has eleven quoted columns; the test writes it alone to make the empty table and
// with the rows below to make the small one.
const char* const ZoneHeader = "\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\","
                               "\"DST adjustment\",\"DST Start Date rule\",\"Start time\",\"DST End date rule\","
                               "\"End time\"\n";
// Out of order on purpose: the page lists the regions sorted.
const char* const ZoneRows =
    "\"Europe/Paris\",\"CET\",\"CET\",\"CEST\",\"CEST\",\"+01:00:00\",\"+01:00:00\",\"-1;0;3\",\"+02:00:00\","
    "\"-1;0;10\",\"+03:00:00\"\n"
    "\"America/New_York\",\"EST\",\"EST\",\"EDT\",\"EDT\",\"-05:00:00\",\"+01:00:00\",\"2;0;3\",\"+02:00:00\","
    "\"1;0;11\",\"+02:00:00\"\n"
    "\"Asia/Tokyo\",\"JST\",\"JST\",\"\",\"\",\"+09:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n"
    "\"America/Chicago\",\"CST\",\"CST\",\"CDT\",\"CDT\",\"-06:00:00\",\"+01:00:00\",\"2;0;3\",\"+02:00:00\","
    "\"1;0;11\",\"+02:00:00\"\n"
    "\"Australia/Adelaide\",\"ACST\",\"ACST\",\"ACDT\",\"ACDT\",\"+09:30:00\",\"+01:00:00\",\"1;0;10\","
    "\"+02:00:00\",\"1;0;4\",\"+03:00:00\"\n";

// The page reads this process-wide database, so every test reloads it in init before building a
// page.
TimeZoneDatabase& Zones()
{
    return *ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance();
}

// The table as shown (after the filter), one row per entry, columns joined by "|".
QStringList Shown(QTableView* table, int column)
{
    // The rows come from table->model(), which is what the view shows, so they follow the
    // display's sorting and filtering.
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        rows << table->model()->index(row, column).data().toString();
    return rows;
}

// Finds the row whose column 0 equals the region; an absent region yields a marker text, so a
// QCOMPARE fails and names the missing region instead of reading an invalid index.
QString Cell(QTableView* table, const QString& region, int column)
{
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == region)
            return model->index(row, column).data().toString();
    }
    return QStringLiteral("<no row %1>").arg(region);
}

// Holds one shown wizard with only the active hours page, plus the page's child widgets picked by
// their position in findChildren.
struct Page
{
    std::unique_ptr<TestKeyWizard> wizard;
    SelectActiveHoursWizardPage* page = nullptr;
    QTableView* table = nullptr;
    QTimeEdit* from = nullptr;
    QTimeEdit* to = nullptr;
    QComboBox* region = nullptr;
    QComboBox* continent = nullptr;
    QComboBox* abbreviation = nullptr;
    QGroupBox* filter = nullptr;
    QRadioButton* restricted = nullptr;
    QRadioButton* byContinent = nullptr;
    QRadioButton* byZone = nullptr;

    Page()
    {
        wizard = std::make_unique<TestKeyWizard>(QList<TestKeyWizard::Page>{TestKeyWizard::ActiveHours});
        // The wizard is shown before any lookups, so isVisible in the tests reflects the page's
        // own show and hide logic.
        wizard->show();
        page = wizard->find<SelectActiveHoursWizardPage>();
        table = page->findChild<QTableView*>();
        const auto times = page->findChildren<QTimeEdit*>();
        from = times.at(0);
        to = times.at(1);
        // The combo boxes are taken by position: 0 the region, 1 the continent filter, 2 the
        // abbreviation filter.
        const auto combos = page->findChildren<QComboBox*>();
        region = combos.at(0);
        continent = combos.at(1);
        abbreviation = combos.at(2);
        filter = page->findChild<QGroupBox*>();
        const auto radios = page->findChildren<QRadioButton*>();
        // Index 0, the unrestricted choice, gets no field; theStartNeverPasses... reaches it
        // directly.
        restricted = radios.at(1);
        byContinent = radios.at(2);
        byZone = radios.at(3);
    }
};

} // namespace

class ActiveHoursPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // All expected texts assume the English catalogue, so a failure to load stops every test.
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);
        QVERIFY(m_folder.isValid());
        m_table = m_folder.filePath(QStringLiteral("zones.tmz"));
        m_empty = m_folder.filePath(QStringLiteral("empty.tmz"));
        // Both files go into the temporary folder, which is removed with the test object; m_empty
        // gets the header with no rows.
        for (const auto& [path, content] : QList<QPair<QString, QByteArray>>{
                 {m_table, QByteArray(ZoneHeader) + ZoneRows}, {m_empty, QByteArray(ZoneHeader)}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
    }

    // Runs before each test, so a test that loads the empty table does not leave it for the next
    // one.
    void init()
    {
        Zones().loadFromFile(m_table.toStdString());
        // setDefaultTimeZone returns whether the region is known, so Europe/Paris must be a row of
        // the reloaded table.
        QVERIFY(Zones().setDefaultTimeZone("Europe/Paris"));
    }

    void aFreshPageIsUnrestrictedAndShowsTheWindowEverywhere()
    {
        const testing_support::ScopedTimeZone tz("Europe/Paris");
        testing_support::ScopedClock clock("2027-01-15 12:00:00");
        Page p;
        QCOMPARE(p.wizard->field("restrictedHours"), QVariant(false));
        QCOMPARE(p.wizard->field("fromTime").toDateTime().time(), QTime(8, 0));
        QCOMPARE(p.wizard->field("toTime").toDateTime().time(), QTime(17, 0));
        QCOMPARE(p.wizard->field("region"), QVariant("Europe/Paris"));
        // The rows were written out of order; the view lists them sorted by column 0.
        QCOMPARE(Shown(p.table, 0), QStringList({"America/Chicago", "America/New_York", "Asia/Tokyo",
                                                 "Australia/Adelaide", "Europe/Paris"}));
        // Column 3 is the 08:00 to 17:00 default in each zone; in January Paris is UTC+1, so 08:00
        // Paris is 07:00 UTC, 02:00 AM in New York (UTC-5), 04:00 PM in Tokyo (UTC+9), and 17:00
        // Paris is 01:00 AM in Tokyo. Column 4 is the 9 hour length.
        QCOMPARE(Cell(p.table, "Europe/Paris", 3), QStringLiteral("08:00 AM - 05:00 PM"));
        QCOMPARE(Cell(p.table, "Europe/Paris", 4), QStringLiteral("09:00"));
        QCOMPARE(Cell(p.table, "America/New_York", 3), QStringLiteral("02:00 AM - 11:00 AM"));
        QCOMPARE(Cell(p.table, "Asia/Tokyo", 3), QStringLiteral("04:00 PM - 01:00 AM"));
        QCOMPARE(p.table->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Active Hours"));
        // Four continents come from five regions, since both America rows share one.
        QCOMPARE(p.continent->count(), 4);
        QCOMPARE(p.abbreviation->itemText(0), QStringLiteral("ACST"));

        // Tool tips of the daylight-saving column.
        QAbstractItemModel* model = p.table->model();
        // In sorted order row 2 is Asia/Tokyo, whose daylight-saving columns are empty, and row 4
        // is Europe/Paris, whose dates fall in the pinned clock's year.
        QCOMPARE(model->index(2, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Daylight Saving Time not observed"));
        QCOMPARE(model->index(4, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("03/28/27 - 10/31/27"));

        // Only the two choices show until hours are restricted.
        QVERIFY(!p.table->isVisible() && !p.from->isVisible() && !p.filter->isVisible());
        // Checking the restricted choice reveals the table, the times, the region box and the
        // filter group.
        p.restricted->setChecked(true);
        QVERIFY(p.table->isVisible() && p.from->isVisible() && p.region->isVisible() && p.filter->isVisible());
        // The default window runs from 08:00 to 17:00 in Europe/Paris, so the page is already
        // complete.
        QVERIFY(p.page->isComplete());
    }

    void theStartNeverPassesTheEndAndAnEmptyWindowIsRefused_data()
    {
        // movesStart picks which edit gets the moved time; from, to and complete are the expected
        // results after the move.
        QTest::addColumn<bool>("movesStart");
        QTest::addColumn<QTime>("moved");
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<bool>("complete");
        // Moving the start to 18:00, past the 17:00 end, pushes the end along, so the window is
        // empty and Finish stays disabled.
        QTest::newRow("start past the end drags the end") << true << QTime(18, 0) << QTime(18, 0) << QTime(18, 0) << false;
        QTest::newRow("end before the start drags the start") << false << QTime(7, 0) << QTime(7, 0) << QTime(7, 0) << false;
        // A one-minute window from 16:59 to 17:00 still counts as a real window.
        QTest::newRow("start up to a minute before the end") << true << QTime(16, 59) << QTime(16, 59) << QTime(17, 0) << true;
        QTest::newRow("end later") << false << QTime(23, 59) << QTime(8, 0) << QTime(23, 59) << true;
    }

    void theStartNeverPassesTheEndAndAnEmptyWindowIsRefused()
    {
        QFETCH(bool, movesStart);
        QFETCH(QTime, moved);
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(bool, complete);
        const testing_support::ScopedTimeZone tz("Europe/Paris");
        testing_support::ScopedClock clock("2027-01-15 12:00:00");
        Page p;
        p.restricted->setChecked(true);
        // Finish starts enabled with the default window, so a later disabled state comes from the
        // move alone.
        QVERIFY(p.wizard->button(QWizard::FinishButton)->isEnabled());
        (movesStart ? p.from : p.to)->setTime(moved);
        QCOMPARE(p.from->time(), from);
        QCOMPARE(p.to->time(), to);
        if (from == to) {
            // The table still says what the window would be.
            QCOMPARE(Cell(p.table, "Asia/Tokyo", 4), QStringLiteral("00:00"));
            const QString same = from.toString("hh:mm AP");
            QCOMPARE(Cell(p.table, "Europe/Paris", 3), same + " - " + same);
        }
        // A requested window is never widened to the whole day: Finish waits.
        QCOMPARE(p.page->isComplete(), complete);
        QCOMPARE(p.wizard->button(QWizard::FinishButton)->isEnabled(), complete);
        // Unrestricted hours never wait.
        p.page->findChildren<QRadioButton*>().at(0)->setChecked(true);
        QVERIFY(p.page->isComplete());
    }

    void aRegionChangeRewritesTheActiveHoursOnly()
    {
        const testing_support::ScopedTimeZone tz("Europe/Paris");
        testing_support::ScopedClock clock("2027-01-15 12:00:00");
        Page p;
        // Snapshots of the hours, length and abbreviation columns before the region change.
        const QStringList hours = Shown(p.table, 3);
        const QStringList durations = Shown(p.table, 4);
        const QStringList abbreviations = Shown(p.table, 1);
        p.region->setCurrentText("America/New_York");
        QCOMPARE(p.wizard->field("region"), QVariant("America/New_York"));
        const QStringList after = Shown(p.table, 3);
        // Each row's hours must change, Paris included, because the window is now read in New York
        // time and every other zone is converted from there.
        for (int row = 0; row < hours.size(); ++row)
            QVERIFY2(after.at(row) != hours.at(row), qPrintable(after.at(row)));
        // The chosen region itself shows the window unconverted.
        QCOMPARE(Cell(p.table, "America/New_York", 3), QStringLiteral("08:00 AM - 05:00 PM"));
        QCOMPARE(Shown(p.table, 4), durations);
        QCOMPARE(Shown(p.table, 1), abbreviations);
    }

    void aTimeInsideTheSpringGapIsNotADateTime()
    {
        // 28 March 2027: Paris skips from 02:00 to 03:00.
        const testing_support::ScopedTimeZone tz("Europe/Paris");
        // The clock sits on the day of the gap, so the page converts times on that date.
        testing_support::ScopedClock clock("2027-03-28 12:00:00");
        Page p;
        // 02:30 falls in the skipped hour, so the start cannot be converted, and both the home row
        // and the converted Tokyo row show not-a-date-time as their start.
        p.from->setTime(QTime(2, 30));
        for (const QString region : {"Europe/Paris", "Asia/Tokyo"})
            QCOMPARE(Cell(p.table, region, 3).section(" - ", 0, 0), QStringLiteral("not-a-date-time"));
        // The end, 17:00, exists and still converts; the length 14:30 is 17:00 minus 02:30 taken
        // as plain clock times.
        QCOMPARE(Cell(p.table, "Europe/Paris", 3).section(" - ", 1, 1), QStringLiteral("05:00 PM"));
        QCOMPARE(Cell(p.table, "Europe/Paris", 4), QStringLiteral("14:30"));
    }

    void filtersByContinentPrefixAndAbbreviationSubstring()
    {
        // No time zone or clock is pinned here; only filtering is checked, and it does not depend
        // on the time.
        Page p;
        p.restricted->setChecked(true);
        p.filter->setChecked(true);
        QCOMPARE(Shown(p.table, 0).size(), 5);

        // The continent filter matches region names that start with the chosen text, so America
        // keeps both America rows.
        p.continent->setCurrentText("America");
        emit p.continent->activated(p.continent->currentIndex());
        // Activating a filter combo also checks that filter's radio button.
        QVERIFY(p.byContinent->isChecked());
        QCOMPARE(Shown(p.table, 0), QStringList({"America/Chicago", "America/New_York"}));

        // The abbreviation filter matches within the text, so CST keeps America/Chicago (CST) and
        // Australia/Adelaide (ACST).
        p.abbreviation->setCurrentText("CST");
        emit p.abbreviation->activated(p.abbreviation->currentIndex());
        QVERIFY(p.byZone->isChecked() && !p.byContinent->isChecked());
        QCOMPARE(Shown(p.table, 0), QStringList({"America/Chicago", "Australia/Adelaide"}));

        // The group box off shows every row; on again, the chosen filter.
        p.filter->setChecked(false);
        QCOMPARE(Shown(p.table, 0).size(), 5);
        QVERIFY(!p.byZone->isEnabled());
        // Checking the group again restores the filter whose radio was last checked, not the
        // unfiltered list.
        p.filter->setChecked(true);
        QCOMPARE(Shown(p.table, 0), QStringList({"America/Chicago", "Australia/Adelaide"}));

        // Switching back to the continent radio applies the America filter again without a new
        // activation.
        p.byContinent->setChecked(true);
        QCOMPARE(Shown(p.table, 0), QStringList({"America/Chicago", "America/New_York"}));
    }

    void anEmptyZoneTableShowsNoTableAndNoRegion()
    {
        // Loads the header-only file into the shared database after init has loaded the full one;
        // the next test's init reloads it.
        Zones().loadFromFile(m_empty.toStdString());
        Page p;
        QCOMPARE(p.table->model()->rowCount(), 0);
        QCOMPARE(p.region->count() + p.continent->count() + p.abbreviation->count(), 0);
        // With no rows there is no default region, so the field is an empty string.
        QCOMPARE(p.wizard->field("region"), QVariant(QString()));
        p.restricted->setChecked(true);
        QVERIFY(p.from->isVisible() && p.region->isVisible());
        // The time edits and the region box show even with no rows, but the table and the filter
        // group stay hidden.
        QVERIFY(!p.table->isVisible() && !p.filter->isVisible());
        // No region, no window.
        QVERIFY(!p.page->isComplete());
    }

private:
    // Installed once in initTestCase and kept alive for all tests, since the application holds a
    // pointer to it.
    QTranslator m_translator;
    // Holds the two zone table files written in initTestCase.
    QTemporaryDir m_folder;
    QString m_table;
    QString m_empty;
};

QTEST_MAIN(ActiveHoursPageTest)
#include "activehourspage_test.moc"
