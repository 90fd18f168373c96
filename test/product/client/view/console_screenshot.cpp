// Takes a picture of the console as a user sees it on a real display: logged
// on to the stand-in server, View Log on, one audit line of a success and one
// of a failure. With --verify it checks a picture instead of taking one.
//
//   console_screenshot <file.png>            (under an X server, e.g. xvfb-run)
//   console_screenshot --verify <file.png>
#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QPixmap>
#include <QString>

#include "picturecheck.h"
#include "screenshotmain.h"
#include "screenshotprogram.h"

namespace {

// Written, not blank, and with the red of a failure in it.
int Verify(const QString& fileName)
{
    return testing_support::CheckPicture(fileName, "red", [](const QColor& colour) {
        return colour.red() > 180 && colour.green() < 90 && colour.blue() < 90;
    });
}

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
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot, Verify);
}
