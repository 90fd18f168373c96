// Takes a picture of the console as a user sees it on a real display: logged
// on to the stand-in server, View Log on, one audit line of a success and one
// of a failure. With --verify it checks a picture instead of taking one.
//
//   console_screenshot <file.png>            (under an X server, e.g. xvfb-run)
//   console_screenshot --verify <file.png>
#include <QAction>
#include <QCoreApplication>
#include <QPixmap>
#include <QString>

#include "screenshotmain.h"
#include "screenshotprogram.h"

namespace {

int TakeScreenshot(const QString& fileName)
{
    screenshot::Session session;
    ConsoleView& console = session.console();
    // Wide enough for a whole audit line: the pane does not wrap.
    console.resize(1200, 600);
    console.show();
    if (!session.logOn())
        return 1;
    console.findChild<QAction*>(QStringLiteral("viewLogAction"))->trigger();
    console.receiveEvent(-32, -2,
                         "CEF:0|Orrelby Inc|Quillon Client|1.0.0|-2|Authenticate User|3|"
                         "outcome=success act=AuthenticateUser suser=demo");
    console.receiveEvent(-32, -37,
                         "CEF:0|Orrelby Inc|Quillon Client|1.0.0|-37|Select Document|5|"
                         "outcome=failure act=SelectDocument fname=<b>Budget</b>");
    QCoreApplication::processEvents();
    return console.grab().save(fileName, "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot,
                                           [](const QString& fileName) { return screenshot::Verify(fileName, 800, 600, true); });
}
