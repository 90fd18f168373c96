// Takes a picture of the message browser as the demo user sees it on a real
// display, against the stand-in server: the folders, read and unread rows,
// one row's permissions unfolded and the preview showing a two-message chain.
// The picture check checks it.
//
//   messagebrowser_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <cstdio>
#include <set>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTranslator>
#include <QTreeWidget>

#include "picturecheck.h"
#include "screenshotmain.h"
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
#include "offbusexchange.h"
#include "readjudge.h"
#include "standinsession.h"
#include "temporarysettings.h"
#include "textreader.h"

namespace {

// Passes the browser's listing requests to the stand-in and hands the
// replies back, as the bus does.
template <class Request, class Reply>
void Answer(MessageBrowserView& view, int majorOpcode, int minorOpcode, const std::string& payload)
{
    Request request;
    Reply reply;
    if (request.ParseFromString(payload)
        && reads::ReadOffBus(majorOpcode, minorOpcode, request, reply) == reads::Outcome::Read)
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
    // The whole screen's width: placed at its left edge so that none of it is off screen.
    view.setGeometry(0, 0, 1280, 720);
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
    return testing_support::CheckWindowPicture(&view, fileName);
}

} // namespace

int main(int argc, char** argv)
{
    return testing_support::ScreenshotMain(argc, argv, TakeScreenshot);
}
