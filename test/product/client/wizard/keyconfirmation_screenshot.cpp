// Takes a picture of the document-key confirmation page as a user sees it on
// a real display: a key without active status (a red warning) for two users,
// "now" and TZ pinned. The picture check checks it.
//
//   keyconfirmation_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <cstdio>
#include <set>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTextEdit>
#include <QTranslator>

#include "picturecheck.h"
#include "createdocumentkeyconfirmationwizardpage.h"
#include "createdocumentkeywizard.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "screenshotmain.h"
#include "scriptedexchanger.h"
#include "selectdocumentkeyuserwizardpage.h"
#include "selectuserswidget.h"

namespace {

std::set<QRgb> Colours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

// Some strongly red pixels: the warning is there.
bool HasRed(const QImage& image)
{
    for (const QRgb colour : Colours(image)) {
        if (qRed(colour) > 180 && qGreen(colour) < 90 && qBlue(colour) < 90)
            return true;
    }
    return false;
}

kvis::data::User User(int id, const char* last, const char* first)
{
    kvis::data::User user;
    user.set_user_id(id);
    user.set_user_last_name(last);
    user.set_user_first_name(first);
    return user;
}

int TakeScreenshot(const QString& fileName)
{
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    const testing_support::ScopedTimeZone tz("Europe/Paris");
    testing_support::ScopedClock clock("2027-01-15 12:00:00");
    // The holders' query gets no answer: nobody is left out.
    ScriptedExchanger exchanger;

    CreateDocumentKeyWizard wizard(42, QStringLiteral("Quarterly report"), nullptr);
    wizard.getSelectDocumentKeyUserWizardPage()->selectUsersWidget->addUser(User(11, "Hale", "Brook"));
    wizard.getSelectDocumentKeyUserWizardPage()->selectUsersWidget->addUser(User(12, "Chen", "Wei"));
    wizard.setField(QStringLiteral("active"), false);
    wizard.setStartId(11);
    wizard.resize(1000, 760);
    wizard.show();
    wizard.restart();
    QCoreApplication::processEvents();

    auto* text = wizard.getCreateDocumentKeyConfirmationWizardPage()->findChild<QTextEdit*>();
    const QString shown = text->toPlainText();
    if (!shown.contains(QStringLiteral("Chen, Wei")) || !shown.contains(QStringLiteral("Hale, Brook"))) {
        std::fprintf(stderr, "the users are not listed:\n%s\n", qPrintable(shown));
        return 1;
    }
    const QImage picture = wizard.grab().toImage();
    const QRect rect(text->mapTo(&wizard, QPoint(0, 0)), text->size());
    if (!picture.rect().contains(rect) || !HasRed(picture.copy(rect))) {
        std::fprintf(stderr, "the red warning is not in the picture\n");
        return 1;
    }
    return testing_support::CheckWindowPicture(&wizard, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
