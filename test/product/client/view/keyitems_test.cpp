// Folder keys and document keys in the main pane, with the clock and the time
// zone pinned: whether a key is listed, and how, follows its conditions at
// the moment it is added.
#include <functional>
#include <memory>

#include <QFont>
#include <QListWidgetItem>
#include <QTest>
#include <QTranslator>

#include "datarole.h"
#include "documentviewtesting.h"
#include "itemtype.h"
#include "mainpanelistwidget.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "startup.h"

using namespace documentviewtest;

namespace {

// Monday 15 June 2026, noon in Paris.
const char* const NOW = "2026-06-15 10:00:00";
// NOW falls on a Monday, so clearing this bit of a descriptor's active field makes the key
// inactive at the pinned moment.
const int MONDAY_BIT = 14;

using Change = std::function<void(kvis::data::SecurityDescriptor&)>;

struct Look
{
    bool listed;
    bool usable;
    QString toolTip;
    bool bold;
};

// Only an exact Bold weight counts, so any other weight, heavier ones included, reads as not bold.
bool Bold(const QListWidgetItem* item)
{
    return item->font().weight() == QFont::Bold;
}

} // namespace

// Each test function gets a freshly pinned clock and time zone from init, and both are released in
// cleanup, so no row sees another row's time.
class KeyItemsTest : public QObject
{
    Q_OBJECT

private slots:
    // The expected tool tips are English strings, and the key regions in the rows need the loaded
    // time zone table.
    void initTestCase()
    {
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
    }

    void init()
    {
        m_clock = std::make_unique<testing_support::ScopedClock>(NOW);
        m_zone = std::make_unique<testing_support::ScopedTimeZone>("Europe/Paris");
    }

    void cleanup()
    {
        // Released in the reverse order of their creation in init.
        m_zone.reset();
        m_clock.reset();
    }

    // Every row starts from the fully usable keys and applies one descriptor change to both the
    // folder and the document key.
    void eachKeyShowsItsConditionsNow_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("properties");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("bold");
        const Change none = [](kvis::data::SecurityDescriptor&) {};
        const QString denied = QStringLiteral("View Permission Denied");
        const QString inactive = QStringLiteral("Key Inactive");
        QTest::newRow("usable") << none << 0 << true << true << "" << false;
        QTest::newRow("usable, emphasized") << none << 1 << true << true << "" << true;
        // NOW is 10:00 UTC, so an expiry at 00:00 the same day passed ten hours ago and the key is
        // dropped; tomorrow's 00:00 is fourteen hours ahead and keeps it.
        QTest::newRow("expires today (UTC)")
            << Change([](auto& d) { d.set_expiration_date("2026-06-15 00:00:00"); }) << 0 << false << false << ""
            << false;
        QTest::newRow("expires tomorrow")
            << Change([](auto& d) { d.set_expiration_date("2026-06-16 00:00:00"); }) << 1 << true << true << ""
            << true;
        QTest::newRow("expired long ago")
            << Change([](auto& d) { d.set_expiration_date("2020-01-01 00:00:00"); }) << 0 << false << false << ""
            << false;
        // The validator counts a date it cannot read as passed.
        QTest::newRow("empty expiration date") << Change([](auto& d) { d.set_expiration_date(""); }) << 0 << false
                                               << false << "" << false;
        QTest::newRow("expiration date not a date")
            << Change([](auto& d) { d.set_expiration_date("someday"); }) << 0 << false << false << "" << false;
        // With both faults present the tool tip names the permission. The item also loses its bold
        // weight despite properties 1, since a greyed key is added without emphasis.
        QTest::newRow("view denied wins over inactive")
            << Change([](auto& d) {
                   d.set_permissions(64);
                   d.set_active(d.active() & ~(1 << MONDAY_BIT));
               })
            << 1 << true << false << denied << false;
        // Clearing bit 0 alone makes the key inactive on every day.
        QTest::newRow("switched off") << Change([](auto& d) { d.set_active(d.active() & ~1); }) << 1 << true << false
                                      << inactive << false;
        QTest::newRow("not on Mondays") << Change([](auto& d) { d.set_active(d.active() & ~(1 << MONDAY_BIT)); }) << 0
                                        << true << false << inactive << false;
        // Reykjavik keeps UTC all year, so at 10:00 UTC the key's local time is 10:00: outside
        // 03:00 to 04:00, inside 09:00 to 11:00. Paris, pinned as the local zone, shows 12:00, so
        // the key's own region is what decides.
        QTest::newRow("outside its hours")
            << Change([](auto& d) {
                   d.set_active_region("Atlantic/Reykjavik");
                   d.set_active_from("03:00:00");
                   d.set_active_to("04:00:00");
               })
            << 0 << true << false << inactive << false;
        QTest::newRow("inside its hours")
            << Change([](auto& d) {
                   d.set_active_region("Atlantic/Reykjavik");
                   d.set_active_from("09:00:00");
                   d.set_active_to("11:00:00");
               })
            << 0 << true << true << "" << false;
    }

    void eachKeyShowsItsConditionsNow()
    {
        QFETCH(Change, change);
        QFETCH(int, properties);
        QFETCH(bool, listed);
        QFETCH(bool, usable);
        QFETCH(QString, toolTip);
        QFETCH(bool, bold);
        // A usable item must have exactly these two flags; a greyed one has none at all, so it can
        // be neither selected nor activated.
        const Qt::ItemFlags expectedFlags = usable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;

        MainPaneListWidget pane(nullptr);
        kvis::data::FolderKey folderKey = FolderKey(7, "Folder", properties);
        change(*folderKey.mutable_folder_key_security_descriptor());
        kvis::data::DocumentKey documentKey = DocumentKey(8, "Document", properties);
        change(*documentKey.mutable_document_key_security_descriptor());
        // The folder key is added first, so it is expected in row 0 and the document key in row 1.
        pane.addFolderKeyItem(folderKey);
        pane.addDocumentKeyItem(documentKey);

        if (!listed) {
            QCOMPARE(pane.count(), 0);
            return;
        }
        QCOMPARE(Texts(pane), (QStringList{"Folder", "Document"}));
        for (int row : {0, 1}) {
            const QListWidgetItem* item = pane.item(row);
            QCOMPARE(item->type(), row == 0 ? int(FolderKeyItem) : int(DocumentKeyItem));
            QCOMPARE(item->flags(), expectedFlags);
            QCOMPARE(item->toolTip(), toolTip);
            QCOMPARE(Bold(item), bold);
            QVERIFY(!item->icon().isNull());
        }
        // Protobuf messages have no equality operator, so the stored record is compared with the
        // added one by their serialized bytes.
        QCOMPARE(pane.item(1)->data(DocumentKeyDataRole).value<kvis::data::DocumentKey>().SerializeAsString(),
                 documentKey.SerializeAsString());
    }

    // Adding a key whose id is already listed restyles that item in place. It keeps the name from
    // the first listing, drops it when the key has expired since, and does not append a second
    // row.
    void aKeyAddedAgainTakesItsNewLookAndKeepsItsPlace()
    {
        MainPaneListWidget pane(nullptr);
        pane.addFolderKeyItem(FolderKey(7, "Emphasized", 1));
        QVERIFY(Bold(pane.item(0)));
        pane.addFolderKeyItem(FolderKey(7, "Name of the second listing", 0));
        QCOMPARE(Texts(pane), QStringList{"Emphasized"});
        QCOMPARE(pane.item(0)->font().weight(), QFont::Normal);

        // Inactive, then usable again: selectable, with the old tool tip.
        kvis::data::DocumentKey off = DocumentKey(8, "Off");
        // This is AllActive with bit 0 cleared, as in the switched-off row.
        off.mutable_document_key_security_descriptor()->set_active(0xFFFFE);
        pane.addDocumentKeyItem(off);
        QCOMPARE(pane.item(1)->flags(), Qt::NoItemFlags);
        pane.addDocumentKeyItem(DocumentKey(8, "Off"));
        QCOMPARE(pane.item(1)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // Becoming usable again restores the flags but leaves the earlier Key Inactive tool tip in
        // place.
        QCOMPARE(pane.item(1)->toolTip(), QStringLiteral("Key Inactive"));

        // Expired since: the item goes.
        kvis::data::FolderKey expired = FolderKey(7, "Emphasized");
        expired.mutable_folder_key_security_descriptor()->set_expiration_date("2026-01-01 00:00:00");
        pane.addFolderKeyItem(expired);
        QCOMPARE(Texts(pane), QStringList{"Off"});
    }

    // An unreadable expiration date makes that one key count as expired, while the keys added
    // after it are still listed.
    void aKeyWhoseDateCannotBeReadDoesNotStopTheListing()
    {
        MainPaneListWidget pane(nullptr);
        kvis::data::DocumentKey broken = DocumentKey(9, "Broken");
        broken.mutable_document_key_security_descriptor()->set_expiration_date("31/12/2030");
        pane.addDocumentKeyItem(DocumentKey(8, "Before"));
        pane.addDocumentKeyItem(broken);
        pane.addDocumentKeyItem(DocumentKey(10, "After"));
        QCOMPARE(Texts(pane), (QStringList{"Before", "After"}));
    }

    void updatingADocumentKeyChangesOnlyItsWeightAndRecord()
    {
        MainPaneListWidget pane(nullptr);
        kvis::data::DocumentKey hours = DocumentKey(8, "Given", 1);
        hours.mutable_document_key_security_descriptor()->set_permissions(64);
        pane.addDocumentKeyItem(DocumentKey(7, "Emphasized", 1));
        pane.addDocumentKeyItem(hours);
        QVERIFY(Bold(pane.item(0)));

        // An update for an id that is not listed changes nothing.
        pane.updateDocumentKeyItem(DocumentKey(99, "Unlisted", 0));
        QVERIFY(Bold(pane.item(0)));

        kvis::data::DocumentKey opened = DocumentKey(7, "Emphasized", 0);
        opened.set_document_key_description("opened");
        pane.updateDocumentKeyItem(opened);
        QCOMPARE(pane.item(0)->font().weight(), QFont::Normal);
        QCOMPARE(pane.item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(pane.item(0)->data(DocumentKeyDataRole).value<kvis::data::DocumentKey>().document_key_description(),
                 std::string("opened"));
        // An update that carries the ids and what changed keeps the rest of
        // the stored key.
        kvis::data::DocumentKey partial;
        partial.mutable_document_key_document()->set_document_id(7);
        partial.mutable_document_key_security_descriptor()->set_session_duration(60);
        // The update carries only the document id and a session duration, yet the stored
        // description, the name and the item text are all kept, so the update merges into the
        // stored key rather than replacing it.
        pane.updateDocumentKeyItem(partial);
        const auto kept = pane.item(0)->data(DocumentKeyDataRole).value<kvis::data::DocumentKey>();
        QCOMPARE(kept.document_key_description(), std::string("opened"));
        QCOMPARE(kept.document_key_document().document_name(), std::string("Emphasized"));
        QCOMPARE(kept.document_key_security_descriptor().session_duration(), 60);
        QCOMPARE(pane.item(0)->text(), QStringLiteral("Emphasized"));
        // The greyed one stays greyed, whatever weight the update brings.
        pane.updateDocumentKeyItem(DocumentKey(8, "Given", 1));
        QVERIFY(Bold(pane.item(1)));
        QCOMPARE(pane.item(1)->flags(), Qt::NoItemFlags);
        QCOMPARE(pane.item(1)->toolTip(), QStringLiteral("View Permission Denied"));
    }

    void aGreyedKeyCannotBeSelectedNorOpened()
    {
        MainPaneListWidget pane(nullptr);
        pane.resize(400, 300);
        // The pane is shown and exposed first so that the synthetic clicks reach a laid-out
        // viewport at the item's real position.
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        kvis::data::DocumentKey denied = DocumentKey(8, "Denied");
        denied.mutable_document_key_security_descriptor()->set_permissions(64);
        pane.addDocumentKeyItem(denied);
        int opened = 0;
        int selected = 0;
        connect(&pane, &MainPaneListWidget::openDocumentKey, [&opened] { ++opened; });
        connect(&pane, &MainPaneListWidget::documentKeyItemSelected, [&selected] { ++selected; });
        const QPoint at = pane.visualItemRect(pane.item(0)).center();
        // A single click and a double click at the item's centre must select nothing and must emit
        // neither signal.
        QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(opened, 0);
        QCOMPARE(selected, 0);
        QVERIFY(pane.selectedItems().isEmpty());
    }

private:
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<testing_support::ScopedTimeZone> m_zone;
};

// Creates the application the widgets need, then runs every private slot of the test class.
QTEST_MAIN(KeyItemsTest)
#include "keyitems_test.moc"
