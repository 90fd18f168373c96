// Takes a picture of a document browser on the browser template as a user
// sees it on a real display: logged on to the stand-in server as the demo
// user, the side pane with both fixed entries and a shortcut of every kind,
// the main pane with every kind of item (Ada's keys among them: a greyed one
// with its tool tip shown, a bold one). The clock and the time zone are
// pinned. The picture check checks it.
//
//   documentbrowser_screenshot <file.png>            (under an X server)
#include <cstdio>
#include <cstdlib>
#include <set>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <QTranslator>

#include "picturecheck.h"
#include "consoleview.h"
#include "datarole.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "seed.h"
#include "servercomponent.h"
#include "standinserver.h"
#include "startup.h"
#include "screenshotmain.h"
#include "temporarysettings.h"
#include "testdocumentbrowser.h"

namespace {

const QSize WINDOW_SIZE(1240, 720);

class ScreenshotConsole : public ConsoleView
{
protected:
    void quitApplication() override {}
};

int Fail(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    return 1;
}

QListWidgetItem* Item(QListWidget* list, const char* text)
{
    const auto found = list->findItems(QString::fromUtf8(text), Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// Every item of the list is shown whole inside its viewport.
bool ShownWhole(QListWidget* list)
{
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        if (rect.isEmpty() || !list->viewport()->rect().contains(rect))
            return false;
    }
    return true;
}

int TakeScreenshot(const QString& fileName)
{
    testing_support::TemporarySettings settings;
    testing_support::ScopedClock clock("2026-06-15 10:00:00");
    testing_support::ScopedTimeZone zone("Europe/Paris");
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":build/client_en.qm")))
        return Fail("no catalogue");
    QCoreApplication::installTranslator(&catalogue);
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
    ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");
    startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));

    standin::StandinServer server;
    standin::seed::Demo(server);
    server.start();

    int status = 1;
    {
        ServerComponent serverComponent;
        ScreenshotConsole console;
        QObject::connect(&console, &AbstractMainWindow::deliverRequest, &serverComponent,
                         &ServerComponent::receiveRequest);
        QObject::connect(&serverComponent, &Component::deliverReply, &console, &AbstractMainWindow::receiveReply);
        if (!console.logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("127.0.0.1"),
                                           server.port(), QStringLiteral("Europe/Paris"))
            || !console.isLoggedOn())
            return Fail("the log-on failed");

        TestDocumentBrowser browser;
        QObject::connect(&browser, &AbstractMainWindow::deliverRequest, &serverComponent,
                         &ServerComponent::receiveRequest);
        QObject::connect(&serverComponent, &Component::deliverReply, &browser, &AbstractMainWindow::receiveReply);
        browser.setGeometry(QRect(QPoint(0, 0), WINDOW_SIZE));
        browser.show();
        if (!QTest::qWaitForWindowExposed(&browser))
            return Fail("the browser is not shown");

        // Walk as a user does, leaving a shortcut of every kind.
        MainPaneListWidget* main = browser.mainPane();
        SidePaneListWidget* side = browser.sidePane();
        browser.openHomeFolder();
        main->openItem(Item(main, "Reports"));
        browser.openHomeGroups();
        main->openItem(Item(main, "Research"));
        main->openItem(Item(main, "Lovelace, Ada"));
        QListWidgetItem* papers = Item(main, "Papers");
        if (papers == nullptr)
            return Fail("no key to Papers");
        main->openItem(papers);
        // Then every kind of item at once.
        browser.listFolder(side->item(0)->data(FolderDataRole).value<kvis::data::Folder>().folder_id());
        browser.listGroupKeys();
        browser.listUsers(Item(main, "Research")->data(GroupKeyDataRole).value<kvis::data::GroupKey>());
        QListWidgetItem* denied = Item(main, "Index card");
        QListWidgetItem* bold = Item(main, "Engine notes");
        if (denied == nullptr || bold == nullptr || !bold->font().bold() || denied->flags() != Qt::NoItemFlags)
            return Fail("the keys are not shown as they should be");
        main->setCurrentItem(Item(main, "Welcome"));
        QCoreApplication::processEvents();

        if (side->count() != 6 || !ShownWhole(side) || !ShownWhole(main))
            return Fail("an entry is missing or clipped");
        if (side->x() >= main->x())
            return Fail("the panes are not side by side");

        const QRect deniedRect = main->visualItemRect(denied);
        // Where the pointer rests on the greyed key's name.
        const QPoint pointer(deniedRect.left() + 80, deniedRect.center().y());
        QToolTip::showText(main->viewport()->mapToGlobal(pointer), denied->toolTip(), main->viewport(),
                           deniedRect, 60000);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        if (!QToolTip::isVisible() || QToolTip::text() != QStringLiteral("View Permission Denied"))
            return Fail("no tool tip");

        const QImage picture = testing_support::ScreenPicture(QRect(QPoint(0, 0), WINDOW_SIZE));
        status = testing_support::CheckScreenPicture(testing_support::ShownWindows(), picture, QPoint(0, 0), fileName);
    }
    server.stop();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
