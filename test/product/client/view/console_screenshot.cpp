// Takes a picture of the console as a user sees it on a real display: logged
// on to the stand-in server, View Log on, one audit line of a success and one
// of a failure. With --verify it checks a picture instead of taking one.
//
//   console_screenshot <file.png>            (under an X server, e.g. xvfb-run)
//   console_screenshot --verify <file.png>
#include <cstdio>
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTranslator>

#include "consoleview.h"
#include "seed.h"
#include "servercomponent.h"
#include "standinserver.h"
#include "picturecheck.h"
#include "screenshotmain.h"
#include "temporarysettings.h"

namespace {

class ScreenshotConsole : public ConsoleView
{
protected:
    void quitApplication() override {}
};

// Written, not blank, and with the red of a failure in it.
int Verify(const QString& fileName)
{
    return testing_support::CheckPicture(fileName, "red", [](const QColor& colour) {
        return colour.red() > 180 && colour.green() < 90 && colour.blue() < 90;
    });
}

int TakeScreenshot(const QString& fileName)
{
    testing_support::TemporarySettings settings;
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_FILE");
    ::unsetenv("QUILLON_SERVER_PUBLIC_KEY_FILE");
    ::unsetenv("QUILLON_CLIENT_PRIVATE_KEY_PASSPHRASE");

    standin::StandinServer server;
    standin::seed::Demo(server);
    server.start();

    int status = 1;
    {
        ScreenshotConsole console;
        ServerComponent serverComponent;
        QObject::connect(&console, &AbstractMainWindow::deliverRequest, &serverComponent,
                         &ServerComponent::receiveRequest);
        QObject::connect(&serverComponent, &Component::deliverReply, &console,
                         &AbstractMainWindow::receiveReply);
        // Wide enough for a whole audit line: the pane does not wrap.
        console.resize(1200, 600);
        console.show();
        if (!console.logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"),
                                           QStringLiteral("127.0.0.1"), server.port(),
                                           QStringLiteral("America/New_York"))
            || !console.isLoggedOn()) {
            std::fprintf(stderr, "the log-on failed\n");
            return 1;
        }
        console.findChild<QAction*>(QStringLiteral("viewLogAction"))->trigger();
        console.receiveEvent(-32, -2,
                             "CEF:0|Orrelby Inc|Quillon Client|1.0.0|-2|Authenticate User|3|"
                             "outcome=success act=AuthenticateUser suser=demo");
        console.receiveEvent(-32, -37,
                             "CEF:0|Orrelby Inc|Quillon Client|1.0.0|-37|Select Document|5|"
                             "outcome=failure act=SelectDocument fname=<b>Budget</b>");
        QCoreApplication::processEvents();
        const QPixmap picture = console.grab();
        status = picture.save(fileName, "PNG") ? 0 : 1;
    }
    server.stop();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot, Verify);
}
