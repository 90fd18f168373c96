// Takes a picture of the console as a user sees it on a real display: logged
// on to the stand-in server, View Log on, and two audit lines as the program
// writes them for a listing of the home folder's subfolders, one answered and
// one refused (the server's port, the session and the process pinned, which
// change from run to run); checked by the picture check.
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
    // The pane does not wrap: the end of a long line is off to the right.
    console.resize(1200, 600);
    console.show();
    if (!session.logOn())
        return 1;
    console.findChild<QAction*>(QStringLiteral("viewLogAction"))->trigger();
    console.receiveEvent(-32, -43,
                         "CEF:0|Orrelby Inc|QuillonClient|1.0.0|43|select folder|1|cnt=1 cs1=2, 3 "
                         "cs1Label=folderIdList dpt=33401 dst=127.0.0.1 externalId=1706903715 outcome=success "
                         "shost=workstation spid=4242 suser=demo");
    console.receiveEvent(-32, -43,
                         "CEF:0|Orrelby Inc|QuillonClient|1.0.0|43|select folder|1|cnt=1 dpt=33401 "
                         "dst=127.0.0.1 externalId=1706903715 msg=service bad id error outcome=failure "
                         "reason=44 shost=workstation spid=4242 suser=demo");
    QCoreApplication::processEvents();
    return testing_support::CheckWindowPicture(&console, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
