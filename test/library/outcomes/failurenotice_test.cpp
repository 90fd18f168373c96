#include <string>

#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "buscodes.h"
#include "failfast.h"
#include "failurenotice.h"
#include "messagedispatcher.h"
#include "guibasecatalogue.h"
#include "openwatch.h"
#include "showntooltip.h"

class FailureNoticeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(guibase_testing::InstallEnglishCatalogue()); }

    void staysUntilTheUsersNextActionInItsWindow()
    {
        QMainWindow window;
        auto* button = new QPushButton(QStringLiteral("Go"), &window);
        window.setCentralWidget(button);
        FailureNotice notice(window.statusBar());
        QMainWindow other;
        other.setCentralWidget(new QPushButton(QStringLiteral("Elsewhere"), &other));
        window.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        notice.show(QStringLiteral("The document was not saved."));
        // A status tip (what a mouse moving over a tool button sends) and a
        // temporary message leave the notice alone.
        window.statusBar()->showMessage(QString());
        window.statusBar()->showMessage(QStringLiteral("Opens a document"), 10);
        window.statusBar()->clearMessage();
        QVERIFY(notice.isShown());
        QCOMPARE(notice.text(), QStringLiteral("The document was not saved."));

        // An action in another window is not an action in this one.
        QTest::mouseClick(other.centralWidget(), Qt::LeftButton);
        QTest::keyClick(other.centralWidget(), Qt::Key_A);
        QVERIFY(notice.isShown());

        QTest::keyClick(button, Qt::Key_A);
        QVERIFY(!notice.isShown());

        notice.show(QStringLiteral("Again"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!notice.isShown());
    }

    void aPressInTheWindowsMenuCountsAsAnAction()
    {
        QMainWindow window;
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("File"));
        menu->addAction(QStringLiteral("Save"));
        FailureNotice notice(window.statusBar());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        notice.show(QStringLiteral("failed"));
        menu->popup(window.mapToGlobal(QPoint(10, 10)));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
        QVERIFY(!notice.isShown());
    }

    void showsPlainTextAndTheCataloguesTexts()
    {
        QMainWindow window;
        FailureNotice notice(window.statusBar());
        QTemporaryDir fixture;
        QVERIFY(fixture.isValid());
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(fixture.filePath(QStringLiteral("bait.png"))));
        const QString text = QStringLiteral("<a href=\"http://x\">link</a> <img src=\"%1\"> <b>name</b>")
                                 .arg(fixture.filePath(QStringLiteral("bait.png")));
        notice.show(text);
        auto* label = window.statusBar()->findChild<QLabel*>(QStringLiteral("failureNotice"));
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // Its tool tip, which shows the whole text, too: as written, loading nothing.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        testing_support::OpenWatch watch;
        QVERIFY(watch.watch(fixture.path(), QStringLiteral("fixture")));
        QCOMPARE(testing_support::ShownToolTip(label, label->rect().center()), text);
        QCOMPARE(watch.opened(), QStringList());
        QCOMPARE(FailureNotice::changeUnknownText(),
                 QStringLiteral("The server's answer could not be read; the change may have been made."));
        QVERIFY(!FailureNotice::listingFailedText().startsWith(QStringLiteral("Listing")));
        QVERIFY(!FailureNotice::listingMayBeStaleText().startsWith(QStringLiteral("Listing")));
        QVERIFY(!FailureNotice::listingNotReadAgainText().startsWith(QStringLiteral("Listing")));
        QVERIFY(!FailureNotice::createNotSentText().startsWith(QStringLiteral("Create")));
    }

    // "Could not be read again" only of a read that was sent: after a
    // time-out the rest of the operation sends nothing, and the words say
    // the listing was not read again.
    void aListingIsSaidNotReadAgainOnlyWhenItsReadWasNotSent()
    {
        const QString stale = FailureNotice::listingMayBeStaleText();
        const QString notSent = FailureNotice::listingNotReadAgainText();
        QVERIFY(stale != notSent);
        QCOMPARE(FailureNotice::listingBehindText(), stale);
        // The read itself timed out: it was sent.
        FailFast::begin();
        QCOMPARE(FailureNotice::listingBehindText(), stale);
        // A read the operation then did not send.
        QVERIFY(!MessageDispatcher(common::op::SELECT_FOLDER, common::tag::DEFAULT, std::string()).dispatch());
        QCOMPARE(FailureNotice::listingBehindText(), notSent);
        // The user's next action ends the operation.
        FailFast::end();
        QCOMPARE(FailureNotice::listingBehindText(), stale);
    }
};

QTEST_MAIN(FailureNoticeTest)
#include "failurenotice_test.moc"
