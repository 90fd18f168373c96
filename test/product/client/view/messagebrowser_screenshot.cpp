// Takes a picture of the message browser as the demo user sees it on a real
// display, against the stand-in server: the folders, read and unread rows,
// one row's permissions unfolded and the preview showing a two-message chain.
// With --verify it checks a picture instead of taking one.
//
//   messagebrowser_screenshot <file.png>            (under an X server, e.g. xvfb-run)
//   messagebrowser_screenshot --verify <file.png>
#include <cstdio>
#include <set>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTranslator>
#include <QTreeWidget>

#include "messagebrowserview.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "seed.h"
#include "selectmessagefolderreply3.pb.h"
#include "selectmessagefolderrequest3.pb.h"
#include "selectmessagereply3.pb.h"
#include "selectmessagerequest3.pb.h"
#include "selectmessageuserreply3.pb.h"
#include "selectmessageuserrequest3.pb.h"
#include "serverexchange.h"
#include "standinsession.h"
#include "temporarysettings.h"
#include "textreader.h"

namespace {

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
    return image.width() >= 800 && image.height() >= 600 && colours.size() >= 16 ? 0 : 1;
}

// Passes the browser's listing requests to the stand-in and hands the
// replies back, as the bus does.
template <class Request, class Reply>
void Answer(MessageBrowserView& view, int majorOpcode, int minorOpcode, const std::string& payload)
{
    Request request;
    Reply reply;
    if (request.ParseFromString(payload) && serverexchange::Exchange(majorOpcode, minorOpcode, request, reply))
        view.receiveReply(majorOpcode, minorOpcode, payload, 0, 0, reply.SerializeAsString());
}

int TakeScreenshot(const QString& fileName)
{
    testing_support::TemporarySettings settings;
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-12-09 12:00:00");
    QTranslator catalogue;
    if (!catalogue.load(QStringLiteral(":build/client_en.qm"))) {
        std::fprintf(stderr, "no catalogue\n");
        return 1;
    }
    QCoreApplication::installTranslator(&catalogue);
    standin::StandinServer server;
    const int demoId = standin::seed::Demo(server);
    server.start();
    standinsession::LogOnAs(server, demoId);

    MessageBrowserView view(nullptr);
    QObject::connect(&view, &AbstractMainWindow::deliverRequest, &view,
                     [&view](int majorOpcode, int minorOpcode, const std::string& payload) {
                         if (majorOpcode == 45)
                             Answer<kvis::data::SelectMessageFolderRequest, kvis::data::SelectMessageFolderReply>(
                                 view, majorOpcode, minorOpcode, payload);
                         else if (majorOpcode == 46)
                             Answer<kvis::data::SelectMessageRequest, kvis::data::SelectMessageReply>(
                                 view, majorOpcode, minorOpcode, payload);
                         else if (majorOpcode == 47)
                             Answer<kvis::data::SelectMessageUserRequest, kvis::data::SelectMessageUserReply>(
                                 view, majorOpcode, minorOpcode, payload);
                     });
    view.resize(1280, 720);
    view.show();
    MessageBrowserSidePaneTreeWidget* tree = view.sidePane();
    tree->setCurrentItem(tree->rootItem());
    tree->itemClicked(tree->rootItem());
    QTreeWidget* list = view.mainPane();
    if (list->topLevelItemCount() != 4 || tree->rootItem()->childCount() != 2) {
        std::fprintf(stderr, "the demo messages or folders are not listed\n");
        return 1;
    }
    const bool answerFirst = list->topLevelItem(0)->text(2).startsWith(QStringLiteral("RE:"));
    QTreeWidgetItem* answer = list->topLevelItem(answerFirst ? 0 : 1);
    QTreeWidgetItem* question = list->topLevelItem(answerFirst ? 1 : 0);
    question->setExpanded(true);
    question->child(0)->setExpanded(true);
    list->setCurrentItem(answer);
    view.messageItemClicked(answer, 0);
    QCoreApplication::processEvents();
    const TextReader* preview = view.findChild<TextReader*>();
    if (preview == nullptr || !preview->toPlainText().contains(QStringLiteral("Never mind"))
        || !preview->toPlainText().contains(QStringLiteral("Could you check"))) {
        std::fprintf(stderr, "the preview does not show the chain\n");
        return 1;
    }
    const QPixmap picture = view.grab();
    return picture.save(fileName, "PNG") ? 0 : 1;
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
        std::fprintf(stderr, "usage: messagebrowser_screenshot [--verify] <file.png>\n");
        return 2;
    }
    QApplication application(argc, argv);
    return TakeScreenshot(QString::fromLocal8Bit(argv[1]));
}
