// Takes a picture of the restore wizard's document page as a user sees it on
// a real display: logged on to the stand-in server, the demo's deleted
// documents listed and the revisions of one of them. With --verify it checks
// a picture instead of taking one.
//
//   restorewizard_screenshot <file.png>            (under an X server, e.g. xvfb-run)
//   restorewizard_screenshot --verify <file.png>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include "consoleview.h"
#include "documentrecords.h"
#include "recordtables.h"
#include "restoredocumentwizard.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "seed.h"
#include "servercomponent.h"
#include "standinserver.h"
#include "temporarysettings.h"

namespace {

class ScreenshotConsole : public ConsoleView
{
protected:
    void quitApplication() override {}
};

int Verify(const QString& fileName)
{
    QImage image;
    if (!image.load(fileName)) {
        std::fprintf(stderr, "no picture in %s\n", qPrintable(fileName));
        return 1;
    }
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    std::printf("%s: %dx%d, %zu colours\n", qPrintable(fileName), image.width(), image.height(), colours.size());
    return image.width() >= 1280 && image.height() >= 720 && colours.size() >= 16 ? 0 : 1;
}

int TakeScreenshot(const QString& fileName)
{
    testing_support::TemporarySettings settings;
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-03-02 10:00:00");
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
    const int demoId = standin::seed::Demo(server);
    // A second deleted document beside the demo's own.
    clock.set("2026-03-02 09:30:00");
    const auto welcome = server.store().query("SELECT document_id FROM documents WHERE document_name = 'Welcome'");
    standin::DocumentRecords(server.store()).remove(demoId, std::stoi(welcome.at(0).at(0)));
    clock.set("2026-03-02 10:00:00");
    server.start();
    int status = 1;
    {
        ScreenshotConsole console;
        ServerComponent serverComponent;
        QObject::connect(&console, &AbstractMainWindow::deliverRequest, &serverComponent,
                         &ServerComponent::receiveRequest);
        QObject::connect(&serverComponent, &Component::deliverReply, &console, &AbstractMainWindow::receiveReply);
        if (!console.logOnWithNamePassword(QStringLiteral("demo"), QStringLiteral("demo"),
                                           QStringLiteral("127.0.0.1"), server.port(),
                                           QStringLiteral("Europe/Paris"))
            || !console.isLoggedOn()) {
            std::fprintf(stderr, "the log-on failed\n");
            return 1;
        }
        RestoreDocumentWizard wizard(nullptr);
        wizard.show();
        wizard.next();
        QTableWidget* documents = wizard.findChild<QTableWidget*>(QStringLiteral("documentsTableWidget"));
        const QList<QTableWidgetItem*> draft = documents->findItems(QStringLiteral("Old draft"), Qt::MatchExactly);
        if (draft.isEmpty()) {
            std::fprintf(stderr, "no deleted document listed\n");
            return 1;
        }
        QTest::mouseClick(documents->viewport(), Qt::LeftButton, {},
                          documents->visualItemRect(draft.first()).center());
        QListWidget* revisions = wizard.findChild<QListWidget*>(QStringLiteral("revisionsListWidget"));
        QCoreApplication::processEvents();
        // The picture must show what the widgets hold: both lists filled, on the page.
        if (documents->rowCount() < 2 || revisions->count() < 2
            || !wizard.rect().contains(revisions->mapTo(&wizard, revisions->rect().bottomRight()))) {
            std::fprintf(stderr, "%d documents, %d revisions\n", documents->rowCount(), revisions->count());
            return 1;
        }
        status = wizard.grab().save(fileName, "PNG") ? 0 : 1;
    }
    server.stop();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--verify")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication application(argc, argv);
        return Verify(QString::fromLocal8Bit(argv[2]));
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.png> | --verify <file.png>\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    return TakeScreenshot(QString::fromLocal8Bit(argv[1]));
}
