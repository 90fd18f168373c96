// The document views end to end: browsers on the browser template, opened
// from the console, fill their panes from the stand-in server's replies
// through the real bus after a real log-on, with the client's clock pinned;
// and a document dragged from one browser onto a folder of another carries
// exactly the record the stand-in sent. Runs on a real (virtual) X display,
// which the drags need.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFont>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "applicationcomponent.h"
#include "consoleview.h"
#include "consolewindowfactory.h"
#include "copyrules.h"
#include "cryptographer.h"
#include "dbid.h"
#include "documentbrowserwindowfactory.h"
#include "e2econsole.h"
#include "datarole.h"
#include "itemtype.h"
#include "logondialog.h"
#include "messagechannel.h"
#include "messagedispatcher.h"
#include "modaldriver.h"
#include "realdrag.h"
#include "recordtables.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedoverride.h"
#include "silentpeers.h"
#include "scopedtimezone.h"
#include "seed.h"
#include "spellchecker.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"
#include "testdocumentbrowser.h"

using testing_support::ModalDriver;

namespace {

// The browsers the document-browser manager asks for.
class E2eBrowserFactory : public DocumentBrowserWindowFactory
{
public:
    // Hands the document-browser manager a fresh TestDocumentBrowser and records it in created, so
    // openBrowser can find the window an action just opened and cleanup can delete every one;
    // created is mutable only because create() is const.
    AbstractViewWindow* create() const override
    {
        TestDocumentBrowser* browser = new TestDocumentBrowser;
        created.append(browser);
        return browser;
    }

    // QPointer entries turn null when a browser is destroyed by other means, so cleanup's delete
    // of such an entry does nothing.
    mutable QList<QPointer<TestDocumentBrowser>> created;
};

// Item texts in row order, so a comparison checks the order the pane shows as well as its content.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Aborts the whole run with qFatal unless exactly one item has this exact text, so every lookup by
// name is unambiguous; a missing or duplicated entry stops here rather than clicking the wrong
// row.
QListWidgetItem* Item(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.size() != 1)
        qFatal("no single item %s", qPrintable(text));
    return found.first();
}

// Mouse events for a list go to its viewport, at the centre of the item's visual rectangle in
// viewport coordinates.
void Click(QListWidget* list, const QString& text)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(Item(list, text)).center());
}

// A plain click at the same point comes before the double click, as a user's first press would.
void DoubleClick(QListWidget* list, const QString& text)
{
    const QPoint at = list->visualItemRect(Item(list, text)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Catches what a drop carries before the pane handles it.
class DropProbe : public QObject
{
public:
    // Keeps the Document payload of any drop reaching the watched viewport (empty if the drop
    // lacks that format) and returns false so the pane still handles the drop itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Drop)
            bytes = static_cast<QDropEvent*>(event)->mimeData()->data(QStringLiteral("kvis/proto/Document"));
        return false;
    }

    QByteArray bytes;
};

} // namespace

class DocumentViewsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failed check here ends the test case before any test runs.
        QVERIFY(m_catalogue.load(QStringLiteral(":build/client_en.qm")));
        QCoreApplication::installTranslator(&m_catalogue);
        // The names the audit lines carry, as the program sets them.
        QCoreApplication::setApplicationName(QStringLiteral("QuillonClient"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        QCoreApplication::setOrganizationName(QStringLiteral("Orrelby Inc"));
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
        ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
        ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
        // The SilentPeers object spans every test in the run; cleanupTestCase resets it.
        m_timeouts.emplace();
        // Loaded once, before init creates any ScopedTimeZone that relies on the table.
        startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
    }

    void cleanupTestCase() { m_timeouts.reset(); }

    void init()
    {
        // Monday 15 June 2026, noon in Paris: the night-shift key's hours
        // (03:00 to 04:00 in Reykjavik) are over.
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-06-15 10:00:00");
        // With the pinned clock and this zone, the local time the key checks see is fixed, so
        // which keys are active now is the same on every run.
        m_zone = std::make_unique<testing_support::ScopedTimeZone>("Europe/Paris");
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        // The singletons outlive each test function, so the user, keys, spell checker and session
        // id are cleared to begin each test logged off.
        ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->clear();
        ACE_Singleton<Cryptographer, ACE_Null_Mutex>::instance()->clear();
        ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance()->reset();
        MessageDispatcher::setSessionId(DbId::m_NullId);

        m_server = std::make_unique<standin::StandinServer>();
        // The demo records are seeded before the server starts; the returned id is the demo
        // user's, used later to read back its records.
        m_demoId = standin::seed::Demo(*m_server);
        m_server->start();

        // The overrides go in before ApplicationComponent is built, so the console and every
        // browser it asks for come from the test factories.
        m_consoleFactoryInUse.emplace(m_consoleFactory);
        m_browserFactoryInUse.emplace(m_browserFactory);
        m_component = std::make_unique<ApplicationComponent>();
        m_console = m_consoleFactory.created;
        QVERIFY(m_console);
        logOn();
    }

    // Browsers and console go first, then posted deferred deletes run so anything queued with
    // deleteLater dies while the component and server still exist; the rest is torn down in the
    // reverse of init's order.
    void cleanup()
    {
        for (const QPointer<TestDocumentBrowser>& browser : m_browserFactory.created)
            delete browser.data();
        m_browserFactory.created.clear();
        delete m_console.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_component.reset();
        m_browserFactoryInUse.reset();
        m_consoleFactoryInUse.reset();
        m_server.reset();
        m_settings.reset();
        m_zone.reset();
        m_clock.reset();
    }

    void aBrowserListsFoldersDocumentsAndTheKeysAdaGave()
    {
        // The positions put the two 800-wide windows side by side without overlap.
        TestDocumentBrowser* browser = openBrowser(QPoint(0, 400));
        TestDocumentBrowser* other = openBrowser(QPoint(900, 400));
        MainPaneListWidget* main = browser->mainPane();
        SidePaneListWidget* side = browser->sidePane();
        QCOMPARE(Texts(side), (QStringList{"Home Folder", "Home Groups"}));

        Click(side, QStringLiteral("Home Folder"));
        QCOMPARE(Texts(main), (QStringList{"Letters", "Reports", "Welcome", "Read me"}));
        QCOMPARE(Item(main, "Welcome")->toolTip(), QStringLiteral("Start here"));
        // The replies to this browser's requests are its own.
        QCOMPARE(other->mainPane()->count(), 0);

        DoubleClick(main, QStringLiteral("Reports"));
        QCOMPARE(Texts(main), (QStringList{"Quarterly report", "Annual report"}));
        QCOMPARE(Texts(side), (QStringList{"Home Folder", "Home Groups", "Reports"}));

        Click(side, QStringLiteral("Home Groups"));
        QCOMPARE(Texts(main), (QStringList{"Research", "Editors"}));
        DoubleClick(main, QStringLiteral("Research"));
        QCOMPARE(Texts(main), (QStringList{"Lovelace, Ada", "Hale, Brook"}));
        DoubleClick(main, QStringLiteral("Lovelace, Ada"));
        QCOMPARE(Texts(side), (QStringList{"Home Folder", "Home Groups", "Reports", "Research", "Lovelace, Ada"}));

        // Ada's keys: the expired one and the one whose date is no date are
        // not listed; the others show whether they can be used now.
        QCOMPARE(Texts(main),
                 (QStringList{"Papers", "Drafts", "Engine notes", "Night shift log", "Index card", "Sketch", "Cipher notes",
                              "Withdrawn draft", "Seasonal notes", "Rota"}));
        // An unusable key gets no flags, so it is neither selectable nor enabled, and its tooltip
        // gives the reason; only Engine notes is bold.
        const Qt::ItemFlags usable = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        const struct
        {
            const char* name;
            int type;
            Qt::ItemFlags flags;
            QString toolTip;
            bool bold;
        } looks[] = {
            {"Papers", FolderKeyItem, usable, "", false},
            {"Drafts", FolderKeyItem, Qt::NoItemFlags, "Key Inactive", false},
            {"Engine notes", DocumentKeyItem, usable, "", true},
            {"Night shift log", DocumentKeyItem, Qt::NoItemFlags, "Key Inactive", false},
            {"Index card", DocumentKeyItem, Qt::NoItemFlags, "View Permission Denied", false},
            {"Sketch", DocumentKeyItem, usable, "", false},
            {"Withdrawn draft", DocumentKeyItem, Qt::NoItemFlags, "Key Inactive", false},
            {"Seasonal notes", DocumentKeyItem, Qt::NoItemFlags, "Key Inactive", false},
            {"Rota", DocumentKeyItem, Qt::NoItemFlags, "Key Inactive", false},
        };
        for (const auto& look : looks) {
            const QListWidgetItem* item = Item(main, QString::fromLatin1(look.name));
            QCOMPARE(item->type(), look.type);
            QCOMPARE(item->flags(), look.flags);
            QCOMPARE(item->toolTip(), look.toolTip);
            QCOMPARE(item->font().bold(), look.bold);
        }
        // The key's role carries the whole DocumentKey record, owner and description included, not
        // just the listed text.
        const auto engine = Item(main, "Engine notes")->data(DocumentKeyDataRole).value<kvis::data::DocumentKey>();
        QCOMPARE(engine.document_key_owner().user_first_name(), std::string("Ada"));
        QCOMPARE(engine.document_key_description(), std::string("Read this first"));
        QCOMPARE(other->mainPane()->count(), 0);
    }

    void aDocumentDraggedOntoAnotherBrowsersFolderCarriesTheStandInsRecord()
    {
        TestDocumentBrowser* from = openBrowser(QPoint(0, 400));
        TestDocumentBrowser* to = openBrowser(QPoint(900, 400));
        Click(from->sidePane(), QStringLiteral("Home Folder"));
        Click(to->sidePane(), QStringLiteral("Home Folder"));
        DropProbe probe;
        // The probe watches the target's viewport, where the drop event arrives.
        to->mainPane()->viewport()->installEventFilter(&probe);

        MainPaneListWidget* source = from->mainPane();
        MainPaneListWidget* target = to->mainPane();
        // Drags Welcome's centre in the first browser onto the Letters item of the second.
        testing_support::RealDrag(source->viewport(),
                                  source->visualItemRect(Item(source, "Welcome")).center(), target->viewport(),
                                  target->visualItemRect(Item(target, "Letters")).center());

        const int home = ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_folder_id();
        std::string sent;
        std::string outward;
        int letters = 0;
        standin::RecordTables tables(m_server->store());
        for (const auto& document : tables.documents(m_demoId, home))
            if (document.document_name() == "Welcome") {
                sent = document.SerializeAsString();
                outward = copyrules::Outward(document).SerializeAsString();
            }
        for (const auto& folder : tables.folders(m_demoId, home))
            if (folder.folder_name() == "Letters")
                letters = folder.folder_id();
        // Empty only if no Welcome was found in the home folder, which fails here rather than
        // comparing against nothing.
        QVERIFY(!sent.empty());
        // What any program on the display may read is the outward record;
        // the browser that took the drop moves the whole one, in-process.
        QCOMPARE(probe.bytes, QByteArray(outward.data(), int(outward.size())));
        // Exactly one move on the receiving browser, into Letters, carrying the full record; the
        // dragging browser records none.
        QCOMPARE(to->moves.size(), std::size_t(1));
        QCOMPARE(to->moves.front().folderId, letters);
        QCOMPARE(to->moves.front().document.SerializeAsString(), sent);
        QVERIFY(from->moves.empty());
    }

private:
    // Optional so it can be built in initTestCase and destroyed in cleanupTestCase rather than
    // with the test object.
    std::optional<testing_support::SilentPeers> m_timeouts;
    void logOn()
    {
        ModalDriver driver;
        const int port = m_server->port();
        driver.answer<LogonDialog>([port](LogonDialog* dialog) {
            Type(dialog->findChild<QLineEdit*>(QStringLiteral("userNameLineEdit")), QStringLiteral("demo"));
            Type(dialog->findChild<QLineEdit*>(QStringLiteral("userPasswordLineEdit")), QStringLiteral("demo"));
            Type(dialog->findChild<QLineEdit*>(QStringLiteral("serverNameLineEdit")), QStringLiteral("127.0.0.1"));
            TypePort(dialog->findChild<QSpinBox*>(QStringLiteral("serverPortSpinBox")), port);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("okPushButton")), Qt::LeftButton);
        });
        m_console->findChild<QAction*>(QStringLiteral("logOnAction"))->trigger();
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QVERIFY(m_console->isLoggedOn());
    }

    // Opened from the console's action, as a user does.
    TestDocumentBrowser* openBrowser(const QPoint& at)
    {
        // Counts the factory's browsers before and after the action, so exactly one new browser
        // must result or the run aborts.
        const int before = m_browserFactory.created.size();
        m_console->findChild<QAction*>(QStringLiteral("documentBrowserAction"))->trigger();
        if (m_browserFactory.created.size() != before + 1)
            qFatal("no browser opened");
        TestDocumentBrowser* browser = m_browserFactory.created.last();
        browser->setGeometry(QRect(at, QSize(800, 600)));
        // The window must be shown and exposed, since the real drags need mapped windows on the
        // display.
        if (!browser->isVisible() || !QTest::qWaitForWindowExposed(browser))
            qFatal("the browser is not shown");
        return browser;
    }

    // Installed by address in initTestCase, so it must live as long as the test object.
    QTranslator m_catalogue;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<testing_support::ScopedTimeZone> m_zone;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<standin::StandinServer> m_server;
    int m_demoId = 0;
    E2eConsoleFactory m_consoleFactory;
    // Emplaced in init and reset in cleanup, so each override lasts one test.
    std::optional<testing_support::ScopedOverride<ConsoleWindowFactory>> m_consoleFactoryInUse;
    E2eBrowserFactory m_browserFactory;
    std::optional<testing_support::ScopedOverride<DocumentBrowserWindowFactory>> m_browserFactoryInUse;
    std::unique_ptr<ApplicationComponent> m_component;
    // Turns null if the console is destroyed elsewhere, which cleanup's delete tolerates.
    QPointer<E2eConsole> m_console;
};

// Creates the application object and runs initTestCase, each test slot between init and cleanup,
// then cleanupTestCase.
QTEST_MAIN(DocumentViewsEndToEndTest)
#include "documentviews_e2e_test.moc"
