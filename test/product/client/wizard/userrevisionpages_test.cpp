// The revision page against scripted replies, and the user pages against the
// stand-in server on 127.0.0.1 (the picker's own listings) with the holders'
// query scripted where it must fail.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "cryptographer.h"
#include "dbtimestamp.h"
#include "hashing.h"
#include "messagedispatcher.h"
#include "outofdatebar.h"
#include "registry.h"
#include "revisionhistorylistwidget.h"
#include "scopedtimezone.h"
#include "scriptedexchanger.h"
#include "seed.h"
#include "selectdocumentkeyreply3.pb.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "selectfolderkeyuserwizardpage.h"
#include "selectrevisionwizardpage.h"
#include "selectuserswidget.h"
#include "standinserver.h"
#include "testkeywizard.h"

namespace {

// The document id for the revision tests. Every scripted revision carries it, and the request sent
// must carry it back.
const int DOCUMENT = 77;

std::string RevisionReply(const QStringList& starts)
{
    kvis::data::SelectDocumentReply reply;
    for (const QString& start : starts) {
        kvis::data::Document* document = reply.add_document();
        document->set_document_id(DOCUMENT);
        if (start != QLatin1String("<none>"))
            document->mutable_sys_period()->set_from(start.toStdString());
    }
    return reply.SerializeAsString();
}

// Row texts in display order, so comparisons also check the order of the rows.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Texts of the given items, in the order the list gives them.
QStringList UserTexts(const QList<QListWidgetItem*>& items)
{
    QStringList texts;
    for (const QListWidgetItem* item : items)
        texts << item->text();
    return texts;
}

// The picker's controls, in the order of its layout: home groups, my groups,
// groups, include, include all, heading, candidates, add, add all, heading,
// chosen, remove, remove all.
struct Picker
{
    QListWidget* groups;
    QPushButton* includeAll;
    QListWidget* unselected;
    QPushButton* add;
    QPushButton* removeAll;

    // Each control is taken by its position in the flattened list from all(). Indexes 2, 4, 6, 7
    // and 12 match groups, include all, candidates, add and remove all in the layout order
    // described above. If the layout changes, these indexes point elsewhere and qobject_cast gives
    // null or a different control.
    explicit Picker(SelectUsersWidget* widget)
    {
        const QList<QWidget*> w = all(widget->getLayout());
        groups = qobject_cast<QListWidget*>(w.at(2));
        includeAll = qobject_cast<QPushButton*>(w.at(4));
        unselected = qobject_cast<QListWidget*>(w.at(6));
        add = qobject_cast<QPushButton*>(w.at(7));
        removeAll = qobject_cast<QPushButton*>(w.at(12));
    }

    // Walks the layout depth first and adds a nested layout's widgets where that layout sits.
    // Spacer items add nothing.
    static QList<QWidget*> all(QLayout* layout)
    {
        QList<QWidget*> widgets;
        for (int index = 0; index < layout->count(); ++index) {
            if (QWidget* item = layout->itemAt(index)->widget())
                widgets << item;
            else if (QLayout* sub = layout->itemAt(index)->layout())
                widgets << all(sub);
        }
        return widgets;
    }
};

} // namespace

class UserRevisionPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // The translator comes first, so the texts compared later are the English strings. The server
    // is then started, seeded and set as the dispatcher's target before any page is built.
    void initTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_translator);

        m_server = std::make_unique<standin::StandinServer>();
        m_server->start();
        m_demoId = standin::seed::Demo(*m_server);
        MessageDispatcher::setServerName("127.0.0.1");
        MessageDispatcher::setServerPort(m_server->port());
        // The same 16 bytes go into the server's session and into the client cryptographer's key,
        // so the client's key matches the session the dispatcher uses.
        const std::string key("\x10\x21\x32\x43\x54\x65\x76\x87\x98\xa9\xba\xcb\xdc\xed\xfe\x0f", 16);
        const int session =
            m_server->store().createSession(m_demoId, key, "2025-03-04T05:06:07", "2025-03-04 05:06:07").sessionId;
        std::memcpy(ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->getEkey(), key.data(), 16);
        MessageDispatcher::setSessionId(session);
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(*m_server->store().findUser(m_demoId));
        // Reads the first column of the first row as an int; std::stoi throws if that text is not
        // a number.
        const auto id = [this](const std::string& sql) { return std::stoi(m_server->query(sql)[0][0]); };
        m_welcome = id("SELECT document_id FROM documents WHERE document_name = 'Welcome'");
        m_reports = id("SELECT folder_id FROM folders WHERE folder_name = 'Reports'");
    }

    // Destroys the server after all tests have run.
    void cleanupTestCase() { m_server.reset(); }

    void revisionsListInReplyOrderAndSkipUnreadableStarts()
    {
        // A non-UTC zone makes the local RFC texts differ from the raw starts. The expected texts
        // come from the same DbTimestamp conversion, so they hold in this zone.
        const testing_support::ScopedTimeZone tz("Europe/Paris");
        ScriptedExchanger exchanger;
        exchanger.script(37, -52,
                         {true, RevisionReply({"2026-03-02 08:15:00", "not a time", "<none>", "2026-01-05 09:00:00.25",
                                               "2026-02-10 14:30:00"})});
        TestKeyWizard wizard({TestKeyWizard::Revision, TestKeyWizard::DocumentPermissions}, DOCUMENT);
        wizard.show();
        auto* page = wizard.find<SelectRevisionWizardPage>();
        auto* list = page->findChild<RevisionHistoryListWidget*>();
        const auto radios = page->findChildren<QRadioButton*>();
        // The page opens on the current revision and sends nothing until Previous is chosen.
        QCOMPARE(wizard.field("currentRevision"), QVariant(true));
        QCOMPARE(wizard.field("previousRevision"), QVariant(false));
        QCOMPARE(wizard.field("revisionSysStart"), QVariant(QString()));
        QVERIFY(!list->isVisible());
        QVERIFY(exchanger.requests().empty());

        // Choosing Previous sends exactly one request, spanning 1400-01-01 to 9999-12-31, for the
        // whole history.
        radios.at(1)->setChecked(true);
        ASSERT_REQUESTS(exchanger, 1);
        kvis::data::SelectDocumentRequest sent;
        QVERIFY(sent.ParseFromString(exchanger.requests().at(0).payload));
        QCOMPARE(sent.document_id(), DOCUMENT);
        QCOMPARE(sent.sys_period().from(), std::string("1400-01-01 00:00:00"));
        QCOMPARE(sent.sys_period().to(), std::string("9999-12-31 00:00:00"));

        QVERIFY(list->isVisible());
        const QStringList expected = {
            QString::fromStdString(DbTimestamp("2026-03-02 08:15:00").toLocalRfcString()),
            QString::fromStdString(DbTimestamp("2026-01-05 09:00:00.25").toLocalRfcString()),
            QString::fromStdString(DbTimestamp("2026-02-10 14:30:00").toLocalRfcString())};
        QCOMPARE(Texts(list), expected);
        // The first row is selected by default. revisionSysStart holds the raw start, while
        // revisionDateTime holds the displayed text.
        QCOMPARE(wizard.field("revisionSysStart"), QVariant("2026-03-02 08:15:00"));
        QCOMPARE(wizard.field("revisionDateTime"), QVariant(expected.at(0)));
        QVERIFY(page->isComplete());

        list->item(1)->setSelected(true);
        QCOMPARE(wizard.field("revisionSysStart"), QVariant("2026-01-05 09:00:00.25"));
        QCOMPARE(page->revisionHistoryListWidgetItem(), list->item(1));

        // No revision selected: the page waits rather than fall back to the
        // current revision.
        list->clearSelection();
        QCOMPARE(wizard.field("revisionSysStart"), QVariant(QString()));
        QCOMPARE(page->revisionHistoryListWidgetItem(), nullptr);
        QVERIFY(radios.at(1)->isChecked());
        QVERIFY(!page->isComplete());
        QVERIFY(!wizard.button(QWizard::NextButton)->isEnabled());

        // The earlier revision never grants updating.
        list->item(2)->setSelected(true);
        // Next leads to the DocumentPermissions page, which sees the earlier revision and leaves
        // updating off.
        wizard.next();
        QCOMPARE(wizard.field("permissionUpdateDocument"), QVariant(false));
        QVERIFY(!wizard.currentPage()->findChildren<QWidget*>().isEmpty());
        // Going back keeps row 2's start.
        wizard.back();
        QCOMPARE(wizard.field("revisionSysStart"), QVariant("2026-02-10 14:30:00"));

        // Current and previous again: a new request, a new list.
        radios.at(0)->setChecked(true);
        QVERIFY(!list->isVisible());
        QCOMPARE(wizard.field("revisionSysStart"), QVariant(QString()));
        radios.at(1)->setChecked(true);
        ASSERT_REQUESTS(exchanger, 2);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 0);
    }

    // Every row leaves no usable revision. An empty history or one with only unreadable starts
    // still counts as a read listing.
    void noUsableRevisionReturnsToTheCurrentRevision_data()
    {
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("majorErcode");
        // Whether the page says the listing failed: an empty history is no failure.
        QTest::addColumn<bool>("failed");
        QTest::newRow("no reply") << false << QByteArray() << 0 << true;
        QTest::newRow("empty reply") << true << QByteArray::fromStdString(RevisionReply({})) << 0 << false;
        QTest::newRow("only unreadable starts")
            << true << QByteArray::fromStdString(RevisionReply({"", "yesterday"})) << 0 << false;
        QTest::newRow("reply that does not parse") << true << QByteArray("\xff\xff\xff") << 0 << true;
        // Error codes fail the listing even when the payload would parse.
        QTest::newRow("error codes") << true << QByteArray::fromStdString(RevisionReply({"2024-01-02 03:04:05"})) << 5
                                     << true;
        QTest::newRow("refused, empty payload") << true << QByteArray() << 44 << true;
    }

    void noUsableRevisionReturnsToTheCurrentRevision()
    {
        QFETCH(bool, arrives);
        QFETCH(QByteArray, payload);
        QFETCH(int, majorErcode);
        QFETCH(bool, failed);
        ScriptedExchanger exchanger;
        // The minor code is 1 exactly when the major code is nonzero, here and in the later
        // scripts.
        exchanger.script(37, -52, {arrives, payload.toStdString(), majorErcode, majorErcode != 0 ? 1 : 0});
        TestKeyWizard wizard({TestKeyWizard::Revision}, DOCUMENT);
        wizard.show();
        auto* page = wizard.find<SelectRevisionWizardPage>();
        const auto radios = page->findChildren<QRadioButton*>();
        // With nothing to list, the page falls back from Previous to Current. Focus is on that
        // radio, or on no widget when the window is not active.
        radios.at(1)->setChecked(true);
        QVERIFY(radios.at(0)->isChecked());
        QVERIFY(radios.at(0)->hasFocus() || !QApplication::focusWidget());
        QVERIFY(!page->findChild<RevisionHistoryListWidget*>()->isVisible());
        QCOMPARE(wizard.field("currentRevision"), QVariant(true));
        QVERIFY(page->isComplete());
        auto* bar = page->findChild<OutOfDateBar*>();
        QVERIFY(bar);
        // The bar shows only for a failed listing.
        QCOMPARE(!bar->isHidden(), failed);
        if (failed)
            QCOMPARE(bar->text(),
                     QStringLiteral("The listing could not be read from the server; what is shown may be incomplete."));
    }

    void aFailedRelistingKeepsTheRevisionsShown_data()
    {
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("majorErcode");
        QTest::newRow("no reply") << false << QByteArray() << 0;
        QTest::newRow("refused, empty payload") << true << QByteArray() << 44;
        QTest::newRow("bytes that do not parse") << true << QByteArray("\xff\xff\xff") << 0;
    }

    // Revisions listed once stay when a later listing fails: the page stays
    // on "Previous Revision" with them, under the bar, and Refresh lists again.
    void aFailedRelistingKeepsTheRevisionsShown()
    {
        // A first listing with two rows succeeds. The page then returns to Current, and only the
        // second listing is scripted to fail.
        QFETCH(bool, arrives);
        QFETCH(QByteArray, payload);
        QFETCH(int, majorErcode);
        const testing_support::ScopedTimeZone tz("UTC");
        ScriptedExchanger exchanger;
        exchanger.script(37, -52, {true, RevisionReply({"2026-03-02 08:15:00", "2026-02-10 14:30:00"})});
        TestKeyWizard wizard({TestKeyWizard::Revision}, DOCUMENT);
        wizard.show();
        auto* page = wizard.find<SelectRevisionWizardPage>();
        auto* list = page->findChild<RevisionHistoryListWidget*>();
        auto* bar = page->findChild<OutOfDateBar*>();
        const auto radios = page->findChildren<QRadioButton*>();
        radios.at(1)->setChecked(true);
        QCOMPARE(list->count(), 2);
        QVERIFY(bar->isHidden());
        radios.at(0)->setChecked(true);

        exchanger.script(37, -52, {arrives, payload.toStdString(), majorErcode, majorErcode != 0 ? 1 : 0});
        // The failure keeps the earlier two rows and their first selection instead of falling back
        // to Current.
        radios.at(1)->setChecked(true);
        ASSERT_REQUESTS(exchanger, 2);
        QVERIFY(radios.at(1)->isChecked());
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 2);
        QCOMPARE(wizard.field("revisionSysStart"), QVariant("2026-03-02 08:15:00"));
        QVERIFY(page->isComplete());
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->text(),
                 QStringLiteral("The listing could not be read from the server; what is shown may be incomplete."));

        // Refresh sends a third request. Its three rows replace the two, the bar hides, and
        // Previous stays checked.
        exchanger.script(37, -52, {true, RevisionReply({"2026-04-01 10:00:00", "2026-03-02 08:15:00",
                                                        "2026-02-10 14:30:00"})});
        bar->refreshButton()->click();
        ASSERT_REQUESTS(exchanger, 3);
        QVERIFY(bar->isHidden());
        QCOMPARE(list->count(), 3);
        QVERIFY(radios.at(1)->isChecked());
    }

    void holdersAreNotOfferedAndNextNeedsAUser()
    {
        // Both user pages run against the seeded server with no script, so the holders and groups
        // come from the seed.
        TestKeyWizard wizard({TestKeyWizard::DocumentUser, TestKeyWizard::FolderUser}, m_welcome, m_reports);
        wizard.show();
        auto* documentPage = wizard.find<SelectDocumentKeyUserWizardPage>();
        auto* folderPage = wizard.find<SelectFolderKeyUserWizardPage>();
        for (const auto& [page, picker] : QList<QPair<QWizardPage*, SelectUsersWidget*>>{
                 {documentPage, documentPage->selectUsersWidget}, {folderPage, folderPage->selectUsersWidget}}) {
            Picker p(picker);
            QVERIFY(!page->findChild<OutOfDateBar*>("holdersNotListedBar")->isVisible());
            QCOMPARE(Texts(p.groups), QStringList({"Editors", "Research"}));
            // Including all groups lists their members minus anyone who already holds a key.
            p.includeAll->click();
            // Ada holds a key already; brook and chen do not.
            QCOMPARE(Texts(p.unselected), QStringList({"Chen, Wei", "Hale, Brook"}));
            QVERIFY(!page->isComplete());
            // One chosen user completes the page; removing all users makes it incomplete again.
            p.unselected->item(0)->setSelected(true);
            p.add->click();
            QVERIFY(page->isComplete());
            p.removeAll->click();
            QVERIFY(!page->isComplete());
        }
    }

    void aFailedHoldersQueryIsSaidOnThePage_data()
    {
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<int>("sqlc");
        // The reply's bytes: "reply", "empty" or "unparsable".
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("noted");
        QTest::newRow("no reply") << false << 0 << 0 << "reply" << true;
        QTest::newRow("error codes") << true << -1 << 0 << "reply" << true;
        QTest::newRow("refused, empty payload") << true << 44 << 0 << "empty" << true;
        QTest::newRow("bytes that do not parse") << true << 0 << 0 << "unparsable" << true;
        QTest::newRow("refused in the diagnostic") << true << 0 << 1088 << "reply" << true;
        QTest::newRow("a key without a user") << true << 0 << 0 << "reply" << false;
    }

    // A holders' query that failed is "could not check", never "nobody
    // holds a key": the bar says so above the picker, and its Refresh asks
    // again and leaves the holders out once they are known.
    void aFailedHoldersQueryIsSaidOnThePage()
    {
        QFETCH(bool, arrives);
        QFETCH(int, majorErcode);
        QFETCH(int, sqlc);
        QFETCH(QString, payload);
        QFETCH(bool, noted);
        // The reply has one key with no user, and its sqlc is set from the row. In the last row it
        // parses cleanly, and a key with no user is no failure.
        kvis::data::SelectDocumentKeyReply reply;
        reply.mutable_sql_diag_rec()->set_sqlc(sqlc);
        reply.add_document_key();
        const std::string bytes = payload == "empty"        ? std::string()
                                  : payload == "unparsable" ? std::string("\xff\xff\xff")
                                                            : reply.SerializeAsString();
        ScriptedExchanger exchanger;
        // Only the holders' pair is scripted. passUnscripted sends every other exchange to the
        // server, so group and member listings stay real.
        exchanger.script(36, 1, {arrives, bytes, majorErcode, majorErcode ? 1 : 0});
        // The picker's own listings come from the stand-in.
        exchanger.passUnscripted();
        TestKeyWizard wizard({TestKeyWizard::DocumentUser}, m_welcome);
        wizard.show();
        auto* page = wizard.find<SelectDocumentKeyUserWizardPage>();
        kvis::data::SelectDocumentKeyRequest sent;
        // The holders' query is the first request sent. After its document id is cleared it
        // serializes to zero bytes, so it carries nothing else.
        QVERIFY(sent.ParseFromString(exchanger.requests().at(0).payload));
        QCOMPARE(sent.document_key_document_id(), m_welcome);
        sent.clear_document_key_document_id();
        QCOMPARE(sent.ByteSizeLong(), std::size_t(0));
        auto* bar = page->findChild<OutOfDateBar*>("holdersNotListedBar");
        QVERIFY(bar);
        QCOMPARE(bar->isVisible(), noted);
        if (!noted)
            return;
        QCOMPARE(bar->text(), QStringLiteral("The users who already hold a key to this document could not be listed, "
                                             "so they may be offered again."));
        // The picker works all the same, and now offers ada too.
        Picker p(page->selectUsersWidget);
        p.includeAll->click();
        // With the holders unknown, ada is among the three candidates.
        QCOMPARE(p.unselected->count(), 3);

        // Once the server answers, Refresh leaves ada out.
        kvis::data::SelectDocumentKeyReply holders;
        *holders.add_document_key()->mutable_document_key_user() =
            *m_server->store().findUserByName(HashUserName("ada"));
        exchanger.script(36, 1, {true, holders.SerializeAsString()});
        bar->refreshButton()->click();
        QVERIFY(!bar->isVisible());
        // Refresh empties the candidates. Including all again lists them without ada.
        QCOMPARE(p.unselected->count(), 0);
        p.includeAll->click();
        QCOMPARE(Texts(p.unselected), QStringList({"Chen, Wei", "Hale, Brook"}));
    }

    void aFailedRelistingOfTheGroupsKeepsTheirRows_data()
    {
        QTest::addColumn<bool>("arrives");
        QTest::addColumn<int>("majorErcode");
        QTest::addColumn<QString>("payload");
        QTest::newRow("no reply") << false << 0 << "";
        QTest::newRow("refused") << true << 44 << "";
        QTest::newRow("bytes that do not parse") << true << 0 << "\xff\xff\xff";
    }

    // Home groups listed, then my groups, then the home groups again with
    // their listing failing: the home groups last listed are shown under the
    // bar, not an empty pane.
    void aFailedRelistingOfTheGroupsKeepsTheirRows()
    {
        QFETCH(bool, arrives);
        QFETCH(int, majorErcode);
        QFETCH(QString, payload);
        ScriptedExchanger exchanger;
        exchanger.passUnscripted();
        // Only a folder id is given; the document id stays 0.
        TestKeyWizard wizard({TestKeyWizard::FolderUser}, 0, m_reports);
        wizard.show();
        auto* page = wizard.find<SelectFolderKeyUserWizardPage>();
        Picker p(page->selectUsersWidget);
        const QList<QRadioButton*> radios = page->findChildren<QRadioButton*>();
        QCOMPARE(radios.size(), 2);
        QCOMPARE(Texts(p.groups), QStringList({"Editors", "Research"}));
        // The second radio switches the groups pane to my groups, which succeeds through the
        // server.
        radios.at(1)->click();
        QVERIFY(radios.at(1)->isChecked());

        // The groups listing is scripted to fail only now, after the home groups were listed once.
        exchanger.script(41, 1, {arrives, payload.toLatin1().toStdString(), majorErcode, majorErcode ? 1 : 0});
        radios.at(0)->click();
        QVERIFY(radios.at(0)->isChecked());
        QCOMPARE(Texts(p.groups), QStringList({"Editors", "Research"}));
        // Exactly one bar on the page shows the listing-not-read text.
        const QList<OutOfDateBar*> bars = page->findChildren<OutOfDateBar*>();
        const auto shown = std::count_if(bars.begin(), bars.end(), [](const OutOfDateBar* b) {
            return b->isVisible() && b->text() == OutOfDateBar::listingNotReadText();
        });
        QCOMPARE(shown, 1);
        // The rows are the groups they were: including one draws its members.
        p.includeAll->click();
        QCOMPARE(Texts(p.unselected), QStringList({"Chen, Wei", "Hale, Brook"}));
    }

    void preselectedUsersCompleteThePage()
    {
        TestKeyWizard wizard({TestKeyWizard::DocumentUser}, m_welcome);
        auto* page = wizard.find<SelectDocumentKeyUserWizardPage>();
        // The user is added before show, so the page must count a preselection as complete.
        kvis::data::User chen = *m_server->store().findUserByName(HashUserName("chen"));
        page->selectUsersWidget->addUser(chen);
        wizard.show();
        QVERIFY(page->isComplete());
        // With only one page, Finish is the button that completeness enables.
        QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());
        QCOMPARE(UserTexts(page->selectedItems()).size(), 1);
    }

private:
    // Records a failure giving both counts when the number of requests seen differs from count.
    static void ASSERT_REQUESTS(const ScriptedExchanger& exchanger, std::size_t count)
    {
        if (exchanger.requests().size() != count)
            QFAIL(qPrintable(QStringLiteral("%1 requests, not %2").arg(exchanger.requests().size()).arg(count)));
    }

    QTranslator m_translator;
    // Created in initTestCase and reset in cleanupTestCase, so every test shares one seeded
    // server.
    std::unique_ptr<standin::StandinServer> m_server;
    int m_demoId = 0;
    // Ids of the seeded "Welcome" document and "Reports" folder, read by SQL in initTestCase.
    int m_welcome = 0;
    int m_reports = 0;
};

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(UserRevisionPagesTest)
#include "userrevisionpages_test.moc"
