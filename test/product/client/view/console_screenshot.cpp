// Takes a picture of the console as a user sees it on a real display: logged
// on to the stand-in server, View Log on, one audit line of a success and one
// of a failure, checked by the picture check.
//
//   console_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QPixmap>
#include <QString>

#include <cstring>

#include "cef.h"
#include "picturecheck.h"
#include "scopedclock.h"
#include "scopedsetting.h"
#include "scopedtimezone.h"
#include "screenshotmain.h"
#include "screenshotprogram.h"

namespace {

// The host the audit lines name, the same on every machine.
int PictureHostName(char* buffer, std::size_t size)
{
    std::strncpy(buffer, "workstation", size);
    return 0;
}

int TakeScreenshot(const QString& fileName)
{
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-12-09 12:00:00");
    const testing_support::ScopedSetting<cef::HostNameReader> host(&cef::SetHostNameReader, &PictureHostName);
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
    return testing_support::CheckWindowPicture(&console, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
