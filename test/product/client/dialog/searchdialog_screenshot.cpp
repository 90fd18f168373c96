// Takes a picture of the folder document search dialog as a user sees it on
// a real display: logged on to the stand-in server, three criteria rows, and
// the documents found; then, at the size it opens at, the same search refused
// by the server: the rows kept under the bar. The picture check checks both.
//
//   searchdialog_screenshot <file.png>            (under an X server, e.g. xvfb-run)
#include <cstdio>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QString>
#include <QTableWidget>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "picturecheck.h"
#include "abstractsearcheditor.h"
#include "faultswitches.h"
#include "folderdocumentsearchdialog.h"
#include "outofdatebar.h"
#include "registry.h"
#include "scopedclock.h"
#include "scopedtimezone.h"
#include "screenshotmain.h"
#include "screenshotprogram.h"
#include "searchtableview.h"

namespace {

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

void Fill(QDialog& dialog)
{
    Criterion(dialog, 0, 0, 2, QStringLiteral("%report"), QDate());
    Criterion(dialog, 1, 1, 0, QStringLiteral("review"), QDate());
    Criterion(dialog, 2, 2, 5, QString(), QDate(2026, 3, 1));
    dialog.findChild<QRadioButton*>(QStringLiteral("anyRadioButton"))->setChecked(true);
    dialog.findChild<QCheckBox*>(QStringLiteral("searchSubfoldersCheckBox"))->setChecked(true);
}

int TakeScreenshot(const QString& fileName)
{
    testing_support::ScopedTimeZone zone("Europe/Paris");
    testing_support::ScopedClock clock("2026-03-02 10:00:00");
    screenshot::Session session;
    if (!session.logOn())
        return 1;
    kvis::data::Folder home;
    home.set_folder_id(ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->getUser().user_folder_id());
    home.set_folder_name("Demo");
    FolderDocumentSearchDialog dialog(home, nullptr);
    dialog.resize(900, 600);
    dialog.show();
    Fill(dialog);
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
    if (testing_support::CheckWindowPicture(&dialog, fileName) != 0)
        return 1;

    // The same search refused, in the dialog as it opens (its minimum size).
    FolderDocumentSearchDialog refused(home, nullptr);
    refused.show();
    Fill(refused);
    refused.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->click();
    session.server().setFaults(standin::FaultSwitches::Arm(standin::ReplyFault::RefusedEmpty, 37));
    refused.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->click();
    session.server().clearFaults();
    QCoreApplication::processEvents();
    OutOfDateBar* bar = refused.findChild<OutOfDateBar*>();
    QTableWidget* kept = refused.findChild<QTableWidget*>(QStringLiteral("resultTableWidget"));
    if (bar == nullptr || bar->isHidden() || kept->rowCount() < 1) {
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
