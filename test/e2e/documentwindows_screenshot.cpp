// Takes a picture of the program's document browser and document editor as a
// user sees them on a real display: logged on to the stand-in server as the
// demo user, as the first steps of the README go: the browser with the home
// folder open, and the editor of the Welcome document with its web-link dock
// shown, every tool bar whole. The clock and the time zone are pinned. The
// picture check checks it.
//
//   documentwindows_screenshot <file.png>            (under an X server)
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTranslator>

#include "consoleview.h"
#include "documentbrowserview.h"
#include "documenteditorview.h"
#include "picturecheck.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "screenshotmain.h"
#include "seed.h"
#include "selectdocumentreply3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "servercomponent.h"
#include "standinserver.h"
#include "startup.h"
#include "temporarysettings.h"
#include "urldockwidget.h"
#include "urllistwidget.h"
#include "offbusexchange.h"
#include "readjudge.h"

namespace {

const QSize PICTURE_SIZE(1480, 720);
// The rest is the editor's, wide enough for its tool bars.
const int BROWSER_WIDTH = 520;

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

template <class Window>
void Join(Window& window, ServerComponent& server)
{
    QObject::connect(&window, &AbstractMainWindow::deliverRequest, &server, &ServerComponent::receiveRequest);
    QObject::connect(&server, &Component::deliverReply, &window, &AbstractMainWindow::receiveReply);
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
        Join(console, serverComponent);
        if (!console.logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("127.0.0.1"),
                                           server.port(), QStringLiteral("Europe/Paris"))
            || !console.isLoggedOn())
            return Fail("the log-on failed");

        DocumentBrowserView browser;
        Join(browser, serverComponent);
        browser.setGeometry(QRect(QPoint(0, 0), QSize(BROWSER_WIDTH, PICTURE_SIZE.height())));
        browser.show();
        if (!QTest::qWaitForWindowExposed(&browser))
            return Fail("the browser is not shown");
        SidePaneListWidget* side = browser.sidePane();
        MainPaneListWidget* main = browser.mainPane();
        side->setCurrentRow(0);
        side->open(side->item(0));
        const auto welcome = main->findItems(QStringLiteral("Welcome"), Qt::MatchExactly);
        if (welcome.isEmpty())
            return Fail("the home folder is not open");
        main->setCurrentItem(welcome.first());

        // The Welcome document, as the editor's manager gets it.
        kvis::data::SelectDocumentRequest select;
        select.set_document_id(welcome.first()->data(259).value<kvis::data::Document>().document_id());
        kvis::data::SelectDocumentReply reply;
        if (reads::ReadOffBus(37, -35, select, reply) != reads::Outcome::Read || reply.document_size() != 1)
            return Fail("the document does not come");
        DocumentEditorView editor(reply.document(0));
        Join(editor, serverComponent);
        editor.setGeometry(
            QRect(QPoint(BROWSER_WIDTH, 0), QSize(PICTURE_SIZE.width() - BROWSER_WIDTH, PICTURE_SIZE.height())));
        editor.show();
        if (!QTest::qWaitForWindowExposed(&editor))
            return Fail("the editor is not shown");
        editor.urlDock()->toggleViewAction()->trigger();
        auto* links = editor.urlDock()->findChild<UrlListWidget*>();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        if (links == nullptr || links->count() != 2 || !editor.urlDock()->isVisible())
            return Fail("the web links are not shown");
        if (main->count() != 4 || !editor.editor()->toPlainText().contains(QStringLiteral("1357")))
            return Fail("a window is empty");

        const QImage picture = testing_support::ScreenPicture(QRect(QPoint(0, 0), PICTURE_SIZE));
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
