// Takes a picture of the folder document search dialog as a user sees it on
// a real display: logged on to the stand-in server, three criteria rows, and
// the documents found. With --verify it checks a picture instead of taking one.
//
//   searchdialog_screenshot <file.png>            (under an X server, e.g. xvfb-run)
//   searchdialog_screenshot --verify <file.png>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <QApplication>
#include <QColor>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QString>
#include <QTableWidget>
#include <QTranslator>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "abstractsearcheditor.h"
#include "consoleview.h"
#include "folderdocumentsearchdialog.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "searchtableview.h"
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
    return image.width() >= 640 && image.height() >= 480 && colours.size() >= 16 ? 0 : 1;
}

void Criterion(QDialog& dialog, int row, int subject, int predicate, const QString& text, const QDate& date)
{
    SearchTableView* view = dialog.findChild<SearchTableView*>(QStringLiteral("searchTableView"));
    if (row >= view->model()->rowCount())
        view->getStandardItemModel()->insertRow(row);
    auto* editor = qobject_cast<AbstractSearchEditor*>(view->indexWidget(view->model()->index(row, 0)));
    editor->setSubject(subject);
    editor->setPredicate(predicate);
    if (date.isValid()) {
        editor->setDate(date);
    } else {
        QLineEdit* line = editor->findChild<QLineEdit*>(QStringLiteral("textLineEdit"));
        line->setText(text);
        emit line->editingFinished();
    }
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
    standin::seed::Demo(server);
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
        kvis::data::Folder home;
        home.set_folder_id(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_folder_id());
        home.set_folder_name("Demo");
        FolderDocumentSearchDialog dialog(home, nullptr);
        dialog.resize(900, 600);
        dialog.show();
        Criterion(dialog, 0, 0, 2, QStringLiteral("%report"), QDate());
        Criterion(dialog, 1, 1, 0, QStringLiteral("review"), QDate());
        Criterion(dialog, 2, 2, 5, QString(), QDate(2026, 3, 1));
        dialog.findChild<QRadioButton*>(QStringLiteral("anyRadioButton"))->setChecked(true);
        dialog.findChild<QCheckBox*>(QStringLiteral("searchSubfoldersCheckBox"))->setChecked(true);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->click();
        QTableWidget* results = dialog.findChild<QTableWidget*>(QStringLiteral("resultTableWidget"));
        QCoreApplication::processEvents();
        // The picture must show what the widgets hold: results inside the dialog.
        if (results->rowCount() < 2 || !dialog.rect().contains(results->geometry())) {
            std::fprintf(stderr, "no results to show (%d rows)\n", results->rowCount());
            return 1;
        }
        results->selectRow(0);
        QCoreApplication::processEvents();
        status = dialog.grab().save(fileName, "PNG") ? 0 : 1;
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
