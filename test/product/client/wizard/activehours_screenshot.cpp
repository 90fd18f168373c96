// Takes a picture of the active hours page as a user sees it on a real
// display: restricted hours, the shipped zone table filtered by continent,
// "now" and TZ pinned. The picture check checks it.
//
//   activehours_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <cstdio>
#include <set>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QTableView>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "picturecheck.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "screenshotmain.h"
#include "selectactivehourswizardpage.h"
#include "startup.h"
#include "testkeywizard.h"
#include "timezonedatabase.h"

namespace {

// The widget lies inside the picture and shows more than one colour.
bool Shown(const QImage& picture, QWidget* top, QWidget* widget, const char* what)
{
    // The rectangle is mapped into the wizard's coordinates because the picture is a grab of the
    // whole wizard, not of the widget itself.
    const QRect rect(widget->mapTo(top, QPoint(0, 0)), widget->size());
    // A hidden widget, or one that is clipped at the edge of the window, fails here before any
    // pixel is read.
    if (!widget->isVisible() || !picture.rect().contains(rect)) {
        std::fprintf(stderr, "%s is not in the picture\n", what);
        return false;
    }
    const QImage part = picture.copy(rect);
    // Every distinct pixel value of the widget's area goes into the set, so its size is the number
    // of different colours shown.
    std::set<QRgb> colours;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x)
            colours.insert(part.pixel(x, y));
    }
    // Fewer than three colours counts as blank, so a plain fill, or a fill with a single frame
    // colour, does not pass.
    if (colours.size() < 3) {
        std::fprintf(stderr, "%s is blank\n", what);
        return false;
    }
    return true;
}

int TakeScreenshot(const QString& fileName)
{
    // Without the English catalogue the texts in the picture would differ from the reference, so
    // the run stops with exit code 1 instead.
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The time zone and the clock stay pinned until the function returns, so both the page's
    // construction and the grab run under them.
    const testing_support::ScopedTimeZone tz("Europe/Paris");
    testing_support::ScopedClock clock("2027-01-15 12:00:00");
    startup::LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
    ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>::instance()->setDefaultTimeZone("Europe/Paris");

    TestKeyWizard wizard({TestKeyWizard::ActiveHours});
    wizard.resize(1000, 760);
    wizard.show();
    auto* page = wizard.find<SelectActiveHoursWizardPage>();
    const auto radios = page->findChildren<QRadioButton*>();
    // Index 1 is the restricted-hours choice; the page shows the table and the filter only after
    // it is checked.
    radios.at(1)->setChecked(true);
    page->findChild<QGroupBox*>()->setChecked(true);
    auto* continents = page->findChildren<QComboBox*>().at(1);
    continents->setCurrentText(QStringLiteral("Europe"));
    // setCurrentText does not emit activated, so the signal is raised by hand to make the page
    // apply the continent filter.
    emit continents->activated(continents->currentIndex());
    // Pending events run once so the filter and layout changes reach the widgets before the grab.
    QCoreApplication::processEvents();

    const QImage picture = wizard.grab().toImage();
    // The three widgets are checked in order, and the first one missing or blank ends the run with
    // 1 without writing a picture.
    if (!Shown(picture, &wizard, page->findChild<QTableView*>(), "the zone table")
        || !Shown(picture, &wizard, page->findChildren<QComboBox*>().at(0), "the region box")
        || !Shown(picture, &wizard, radios.at(2), "the continent filter"))
        return 1;
    // The result of the picture check becomes the exit code that main returns.
    return testing_support::CheckWindowPicture(&wizard, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
