// The key listing windows against the stand-in server on 127.0.0.1.
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "documentkeysview.h"
#include "folderkeysview.h"
#include "keyfixtures.h"
#include "keytables.h"
#include "messagechannel.h"
#include "metatypes.h"
#include "silentpeers.h"
#include "seed.h"
#include "selectdocumentkeyrequest3.pb.h"
#include "standinsession.h"
#include "temporarysettings.h"

namespace {

// Returns the first QTreeWidget found among the window's descendants; the tests use the result
// without a null check, so each view must hold one.
QTreeWidget* Pane(QWidget* window)
{
    return window->findChild<QTreeWidget*>();
}

// One deliverRequest emission as the test records it: the major and minor codes and the serialized
// request payload.
struct Sent
{
    int major;
    int minor;
    std::string payload;
};

} // namespace

class KeyListingsTest : public QObject
{
    Q_OBJECT

private slots:
    // The English catalogue must load, or every text compared below would fail; m_timeouts is
    // created once here and reset only in cleanupTestCase, so it outlives every test's server.
    void initTestCase()
    {
        QVERIFY(keyfixtures::InstallEnglishCatalogue());
        m_timeouts.emplace();
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_server = std::make_unique<standin::StandinServer>();
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();
        m_chenId = standinsession::UserId(*m_server, "Chen");
    }

    // The server goes before the settings, the reverse of the order in which init makes them.
    void cleanup()
    {
        m_server.reset();
        m_settings.reset();
    }

    // The seeded data gives Chen exactly one document key, granted by Demo User, and one folder
    // key, on Letters.
    void theHolderSeesTheKeysGivenToHim()
    {
        standinsession::LogOnAs(*m_server, m_chenId);
        DocumentKeysView documents;
        QCOMPARE(documents.windowTitle(), QStringLiteral("My Document Keyring [127.0.0.1]"));
        QTreeWidget* pane = Pane(&documents);
        QCOMPARE(pane->topLevelItemCount(), 1);
        QTreeWidgetItem* row = pane->topLevelItem(0);
        QCOMPARE(row->text(0), QStringLiteral("User, Demo"));
        QCOMPARE(row->text(1), QStringLiteral("Read me"));
        // In this view column 4 holds the active hours as a 12-hour range and column 5 their
        // region.
        QCOMPARE(row->text(4), QStringLiteral("08:00 AM - 05:30 PM"));
        QCOMPARE(row->text(5), QStringLiteral("Europe/Paris"));
        // Key rows can be chosen; nothing can be ticked.
        QCOMPARE(int(row->flags()), int(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        // A row two levels under the key is enabled but not selectable; neither flag set includes
        // Qt::ItemIsUserCheckable.
        QCOMPARE(int(row->child(1)->child(2)->flags()), int(Qt::ItemIsEnabled));

        FolderKeysView folders;
        QCOMPARE(folders.windowTitle(), QStringLiteral("My Folder Keyring [127.0.0.1]"));
        QCOMPARE(Pane(&folders)->topLevelItemCount(), 1);
        QCOMPARE(Pane(&folders)->topLevelItem(0)->text(1), QStringLiteral("Letters"));

        // Days are those on which a key is active.
        QCOMPARE(documents.findChild<QAction*>(QStringLiteral("viewDaysAction"))->toolTip(),
                 QStringLiteral("View Days<p><small>View the days of the week on which the document keys are "
                                "active.</small></p>"));
        QCOMPARE(folders.findChild<QAction*>(QStringLiteral("viewDaysAction"))->toolTip(),
                 QStringLiteral("View Days<p><small>View the days of the week on which the folder keys are "
                                "active.</small></p>"));
    }

    // Triggering viewDays checks the action and expands the key's second child group. The list is
    // then refreshed twice, and it must still hold one row: a refresh replaces the rows rather
    // than adding to them, and it leaves the views unchecked and the rows collapsed.
    void refreshListsOnceAndUnchecksTheViews()
    {
        standinsession::LogOnAs(*m_server, m_chenId);
        DocumentKeysView documents;
        auto* viewDays = documents.findChild<QAction*>(QStringLiteral("viewDaysAction"));
        viewDays->trigger();
        QVERIFY(viewDays->isChecked());
        QVERIFY(Pane(&documents)->topLevelItem(0)->child(1)->isExpanded());
        // One refresh goes through the action and one calls refresh directly, so both paths are
        // covered.
        documents.findChild<QAction*>(QStringLiteral("refreshAction"))->trigger();
        documents.refresh();
        QCOMPARE(Pane(&documents)->topLevelItemCount(), 1);
        QVERIFY(!viewDays->isChecked());
        QVERIFY(!Pane(&documents)->topLevelItem(0)->isExpanded());
    }

    // Hale has no key in the seed, so his list is empty.
    void emptyOrUnreachableServerGivesAnEmptyList()
    {
        standinsession::LogOnAs(*m_server, standinsession::UserId(*m_server, "Hale"));
        DocumentKeysView none;
        QCOMPARE(Pane(&none)->topLevelItemCount(), 0);

        standinsession::LogOnAs(*m_server, m_chenId);
        // The log-on stays Chen's, so the only change from the populated case is that the server
        // no longer answers; the window still opens with no rows and no status message.
        m_server->stop();
        DocumentKeysView unreachable;
        QCOMPARE(Pane(&unreachable)->topLevelItemCount(), 0);
        QVERIFY(unreachable.statusBar()->currentMessage().isEmpty());
    }

    // Both windows are of the same class: checking a view in the first and refreshing the second
    // leaves the first's action checked, so view state and rows belong to each window.
    void eachWindowKeepsItsOwnListAndTheCaptionFollowsTheServerName()
    {
        standinsession::LogOnAs(*m_server, m_chenId);
        FolderKeysView first;
        FolderKeysView second;
        first.findChild<QAction*>(QStringLiteral("viewPermissionsAction"))->trigger();
        second.refresh();
        QVERIFY(first.findChild<QAction*>(QStringLiteral("viewPermissionsAction"))->isChecked());
        QCOMPARE(Pane(&first)->topLevelItemCount(), 1);
        QCOMPARE(Pane(&second)->topLevelItemCount(), 1);

        // With an empty server name the caption loses its bracketed suffix.
        MessageDispatcher::setServerName("");
        DocumentKeysView unnamed;
        QCOMPARE(unnamed.windowTitle(), QStringLiteral("My Document Keyring"));
        QCOMPARE(unnamed.findChild<QAction*>(QStringLiteral("openDocumentAction"))->text(),
                 QStringLiteral("Open Document..."));
    }

    // Open from a row under the key opens that key: the opener's request for
    // the key's document goes on the window's bus signal.
    void openFromTheWednesdayRowOpensThatKey()
    {
        standinsession::LogOnAs(*m_server, m_chenId);
        // With no WHERE clause this sets both bounds of every document key to midnight before the
        // window loads.
        m_server->store().query("UPDATE document_keys SET active_from = '00:00:00', active_to = '00:00:00'");
        DocumentKeysView documents;
        std::vector<Sent> sent;
        // The window is the connection's context, so the lambda writing into sent is disconnected
        // when the window is destroyed.
        connect(&documents, &AbstractMainWindow::deliverRequest, &documents,
                [&sent](int major, int minor, const std::string& payload) { sent.push_back({major, minor, payload}); });
        // With no current item, opening sends no request.
        documents.openDocument(); // no current row: nothing
        QVERIFY(sent.empty());
        QTreeWidget* pane = Pane(&documents);
        // The current item is a row two levels below the key row, not the key row itself.
        pane->setCurrentItem(pane->topLevelItem(0)->child(1)->child(2));
        documents.findChild<QAction*>(QStringLiteral("openDocumentAction"))->trigger();
        QCOMPARE(sent.size(), std::size_t(1));
        // The payload must parse as a SelectDocumentKeyRequest that names Chen as the key's user.
        QCOMPARE(sent[0].major, 36);
        QCOMPARE(sent[0].minor, -35);
        kvis::data::SelectDocumentKeyRequest request;
        QVERIFY(request.ParseFromString(sent[0].payload));
        QCOMPARE(request.document_key_user_id(), m_chenId);
        // Opening leaves the list as it was.
        QCOMPARE(pane->topLevelItemCount(), 1);
    }

private:
    // Held in an optional so it can be built in initTestCase and destroyed in cleanupTestCase,
    // separately from the test object.
    std::optional<testing_support::SilentPeers> m_timeouts;
    // Both are replaced in each init and released in cleanup, so no test sees another's settings
    // or server.
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<standin::StandinServer> m_server;
    int m_demoId = 0;
    int m_chenId = 0;
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(KeyListingsTest)
#include "keylistings_test.moc"
