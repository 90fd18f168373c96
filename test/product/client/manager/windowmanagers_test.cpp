// The managers that open a window on a request or on the start event, and
// the editor-options event.
#include <memory>
#include <string>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "applicationcomponent.h"
#include "consoleview.h"
#include "fakewindows.h"
#include "folderkey3.pb.h"
#include "managerbus.h"
#include "openfolderkeyrequest3.pb.h"
#include "temporarysettings.h"

using managertest::FakeWindow;
using managertest::JournalLines;
using managertest::ManagerBus;

namespace {

// Every kind a request can open. The console is left out because the start event opens it in every
// bus.
const QStringList KINDS_OPENED_BY_REQUESTS = {
    QStringLiteral("usergroupbrowser"), QStringLiteral("documentkeys"),
    QStringLiteral("folderkeys"),       QStringLiteral("messagebrowser"),
    QStringLiteral("documentbrowser"),  QStringLiteral("documenteditor"),
    QStringLiteral("documentkeyring"),  QStringLiteral("folderkeyring"),
    QStringLiteral("messageeditor"),    QStringLiteral("messagereader"),
};

// A length-delimited field whose bytes are missing: no record parses from it.
const std::string UNREADABLE("\x0a\x05", 2);

// The number of live fakes of a kind; closed and deleted fakes are not counted.
int CountOpened(const QString& kind)
{
    return static_cast<int>(FakeWindow::Existing(kind).size());
}

// A window is usable when it is shown, belongs to nobody, and hears the bus
// and is heard by it.
bool OnTheBus(ManagerBus& bus, FakeWindow* window)
{
    // Counts are taken before and after a single -3 event, so events a window already received
    // earlier in the test do not matter; exactly one more shows the bus delivered this one once.
    const int before = static_cast<int>(window->events().count(qMakePair(-3, 1)));
    bus.event(-3, 1);
    const int after = static_cast<int>(window->events().count(qMakePair(-3, 1)));
    return window->isVisible() && window->parentWidget() == nullptr && window->linked()
        && after == before + 1;
}

// Payload of a folder-keys request: one folder key per id, each holding only its folder's id. It
// is returned as bytes so that it can sit in a QTest data column.
QByteArray OpenFolderKeys(const QList<int>& folderIds)
{
    kvis::data::OpenFolderKeyRequest request;
    for (int folderId : folderIds)
        request.add_folder_key()->mutable_folder_key_folder()->set_folder_id(folderId);
    return QByteArray::fromStdString(request.SerializeAsString());
}

} // namespace

class WindowManagersTest : public QObject
{
    Q_OBJECT

private slots:
    // There is no init: most tests build the bus themselves, and programOpensTheConsoleView uses
    // the real window factories without a bus.
    void cleanup() { m_bus.reset(); }

    void startOpensOneConsoleOnTheBus()
    {
        m_bus = std::make_unique<ManagerBus>();
        const QList<FakeWindow*> consoles = FakeWindow::Existing(QStringLiteral("console"));
        QCOMPARE(consoles.size(), 1);
        QVERIFY(OnTheBus(*m_bus, consoles.front()));

        // Only the start event itself opens one.
        m_bus->event(-1, 2);
        m_bus->event(-2, 1);
        m_bus->event(1, 1);
        // Still one console after the other events, so only the start event opens it.
        QCOMPARE(CountOpened(QStringLiteral("console")), 1);
    }

    void programOpensTheConsoleView()
    {
        // Isolated settings but no fake factories, so the component makes the real ConsoleView.
        testing_support::TemporarySettings settings;
        std::unique_ptr<ApplicationComponent> component = std::make_unique<ApplicationComponent>();
        QList<ConsoleView*> consoles;
        // The console is found among the application's top-level widgets, since nothing here holds
        // a pointer to it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* console = qobject_cast<ConsoleView*>(widget))
                consoles.append(console);
        }
        QCOMPARE(consoles.size(), 1);
        QVERIFY(consoles.front()->isVisible());
        QCOMPARE(consoles.front()->parentWidget(), nullptr);
        // The component is reset first; the console is then deleted by hand, because it has no
        // parent that would delete it.
        component.reset();
        delete consoles.front();
    }

    void requestOpensItsWindow_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("opened");

        // The rows show which requests open a window and how many. The "twice" rows expect a
        // second window rather than a reuse. -26 opens an empty browser with minor 1 but not with
        // minor 5, and 27 and -30 open nothing.
        QTest::newRow("user-group browser") << -31 << 1 << 1 << "usergroupbrowser" << 1;
        QTest::newRow("user-group browser, any minor") << -31 << -9 << 1 << "usergroupbrowser" << 1;
        QTest::newRow("document keys, twice") << -27 << 1 << 2 << "documentkeys" << 2;
        QTest::newRow("folder keys, any minor") << -28 << 4 << 1 << "folderkeys" << 1;
        QTest::newRow("message browser") << -29 << 1 << 1 << "messagebrowser" << 1;
        QTest::newRow("empty document browser, twice") << -26 << 1 << 2 << "documentbrowser" << 2;
        QTest::newRow("document browser, other minor") << -26 << 5 << 1 << "documentbrowser" << 0;
        QTest::newRow("a server operation") << 27 << 1 << 1 << "documentkeys" << 0;
        QTest::newRow("another local request") << -30 << 1 << 1 << "messagebrowser" << 0;
    }

    void requestOpensItsWindow()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, times);
        QFETCH(QString, kind);
        QFETCH(int, opened);

        m_bus = std::make_unique<ManagerBus>();
        for (int i = 0; i < times; ++i)
            m_bus->request(major, minor);

        // Every other kind must stay at zero, so a request opens only its own kind of window.
        for (const QString& other : KINDS_OPENED_BY_REQUESTS)
            QCOMPARE(CountOpened(other), other == kind ? opened : 0);
        // Each opened window must also be shown, top-level and linked both ways.
        for (FakeWindow* window : FakeWindow::Existing(kind))
            QVERIFY(OnTheBus(*m_bus, window));
    }

    void folderKeysOpenOneBrowserEach_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QStringList>("expected");

        // An empty key list and an unparsable payload both open no browser and leave no journal
        // line.
        QTest::newRow("no keys") << OpenFolderKeys({}) << QStringList();
        QTest::newRow("unreadable") << QByteArray::fromStdString(UNREADABLE) << QStringList();
        // Each browser is shown and on the bus before it opens its key, and
        // the next one is made only after the previous key was opened.
        QTest::newRow("two keys")
            << OpenFolderKeys({10, 20})
            << QStringList{QStringLiteral("documentbrowser 1 create"),
                           QStringLiteral("documentbrowser 1 show"),
                           QStringLiteral("documentbrowser 1 shortcut 10"),
                           QStringLiteral("documentbrowser 1 opens 10"),
                           QStringLiteral("documentbrowser 2 create"),
                           QStringLiteral("documentbrowser 2 show"),
                           QStringLiteral("documentbrowser 2 shortcut 20"),
                           QStringLiteral("documentbrowser 2 opens 20")};
    }

    void folderKeysOpenOneBrowserEach()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QStringList, expected);

        m_bus = std::make_unique<ManagerBus>();
        // Minor -36 carries the folder keys, with one browser opened per key.
        m_bus->request(-26, -36, payload.toStdString());

        // The whole documentbrowser journal in order, so the order of create, show, shortcut and
        // open is checked for each browser and across the two browsers.
        QCOMPARE(JournalLines(QStringLiteral("documentbrowser")), expected);
        for (FakeWindow* browser : FakeWindow::Existing(QStringLiteral("documentbrowser")))
            QVERIFY(OnTheBus(*m_bus, browser));
    }

    void editorOptionsChangeReachesEveryWindow()
    {
        m_bus = std::make_unique<ManagerBus>();
        // A document-keys window and a message browser join the console, giving three windows that
        // must be reached.
        m_bus->request(-27, 1);
        m_bus->request(-29, 1);

        // A -57 request with a payload; each window must get exactly one -47 event, with an empty
        // payload.
        m_bus->request(-57, 3, "ignored");

        const QList<FakeWindow*> windows = FakeWindow::Existing(QStringLiteral("console"))
            + FakeWindow::Existing(QStringLiteral("documentkeys"))
            + FakeWindow::Existing(QStringLiteral("messagebrowser"));
        QCOMPARE(windows.size(), 3);
        for (FakeWindow* window : windows) {
            QCOMPARE(window->events().count(qMakePair(-47, 1)), 1);
            // The payloads are stored in step with the events, so the event's index finds its
            // payload.
            const int at = static_cast<int>(window->events().indexOf(qMakePair(-47, 1)));
            QCOMPARE(window->eventPayloads().at(at), std::string());
        }
    }

private:
    std::unique_ptr<ManagerBus> m_bus;
};

QTEST_MAIN(WindowManagersTest)
#include "windowmanagers_test.moc"
