// Takes a picture of the restore wizard's document page as a user sees it on
// a real display: logged on to the stand-in server, the demo's deleted
// documents listed and the revisions of one of them, then its confirmation
// page; then, at the size it opens at, the document page whose listing the
// server refused: the rows kept under the bar. Each checked by the picture
// check.
//
//   restorewizard_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <cstdio>

#include <QCoreApplication>
#include <QListWidget>
#include <QPixmap>
#include <QString>
#include <QTableWidget>
#include <QTest>

#include "picturecheck.h"
#include "documentrecords.h"
#include "faultswitches.h"
#include "outofdatebar.h"
#include "restoredocumentwizard.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "screenshotmain.h"
#include "screenshotprogram.h"

namespace {

int TakeScreenshot(const QString& fileName)
{
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-03-02 10:00:00");
    // A second deleted document beside the demo's own, half an hour earlier.
    screenshot::Session session([&clock](standin::StandinServer& server, int demoId) {
        clock.set("2026-03-02 09:30:00");
        const auto welcome = server.store().query("SELECT document_id FROM documents WHERE document_name = 'Welcome'");
        standin::DocumentRecords(server.store()).remove(demoId, std::stoi(welcome.at(0).at(0)));
        clock.set("2026-03-02 10:00:00");
    });
    if (!session.logOn())
        return 1;
    RestoreDocumentWizard wizard(nullptr);
    wizard.show();
    wizard.next();
    QTableWidget* documents = wizard.findChild<QTableWidget*>(QStringLiteral("documentsTableWidget"));
    const QList<QTableWidgetItem*> draft = documents->findItems(QStringLiteral("Old draft"), Qt::MatchExactly);
    if (draft.isEmpty()) {
        std::fprintf(stderr, "no deleted document listed\n");
        return 1;
    }
    QTest::mouseClick(documents->viewport(), Qt::LeftButton, {}, documents->visualItemRect(draft.first()).center());
    QListWidget* revisions = wizard.findChild<QListWidget*>(QStringLiteral("revisionsListWidget"));
    QCoreApplication::processEvents();
    // The picture must show what the widgets hold: both lists filled, on the page.
    if (documents->rowCount() < 2 || revisions->count() < 2
        || !wizard.rect().contains(revisions->mapTo(&wizard, revisions->rect().bottomRight()))) {
        std::fprintf(stderr, "%d documents, %d revisions\n", documents->rowCount(), revisions->count());
        return 1;
    }
    if (testing_support::CheckWindowPicture(&wizard, fileName) != 0)
        return 1;
    // Restored where it was: Next goes straight to the confirmation, which
    // names the document and its revision.
    wizard.next();
    QString confirmation = fileName;
    confirmation.replace(QStringLiteral(".png"), QStringLiteral("-confirmation.png"));
    if (testing_support::CheckWindowPicture(&wizard, confirmation) != 0)
        return 1;

    RestoreDocumentWizard refused(nullptr);
    refused.show();
    refused.next();
    session.server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::RefusedEmpty, 37));
    refused.back();
    refused.next();
    session.server().clearFaults();
    QCoreApplication::processEvents();
    OutOfDateBar* bar = refused.currentPage()->findChild<OutOfDateBar*>();
    QTableWidget* kept = refused.findChild<QTableWidget*>(QStringLiteral("documentsTableWidget"));
    if (bar == nullptr || bar->isHidden() || kept->rowCount() < 2) {
        std::fprintf(stderr, "no bar above the rows kept\n");
        return 1;
    }
    QString barPicture = fileName;
    barPicture.replace(QStringLiteral(".png"), QStringLiteral("-refused.png"));
    return testing_support::CheckWindowPicture(&refused, barPicture);
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
