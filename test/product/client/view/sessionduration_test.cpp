// The session countdown, its "now" pinned: what the label shows, when the
// window is closed, and that the close never runs inside the tick nor inside
// a dialog of the window. Also built with the address sanitizer
// (sessionduration_asan_test), which would catch a window deleted under a
// dialog still running on its stack.
#include <chrono>
#include <memory>

#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTest>

#include "modaldriver.h"
#include "scopedclock.h"
#include "sessionduration.h"

using testing_support::ModalDriver;
using testing_support::ScopedClock;

namespace {

const QString GREY = QStringLiteral("QLabel { color : gray}");
const QString RED = QStringLiteral("QLabel { color : red}");

// A window that counts down as the browser and the editor do.
class CountdownWindow : public QMainWindow
{
public:
    CountdownWindow()
    {
        setAttribute(Qt::WA_DeleteOnClose);
        statusBar();
        countdown = new SessionDuration(this);
        countdown->setSessionOverHandler([this] {
            ++sessionOver;
            centralWidget()->hide();
        });
        setCentralWidget(new QLabel(QStringLiteral("content"), this));
    }
    ~CountdownWindow() override { delete countdown; }

    QLabel* label() const { return findChild<QLabel*>(QStringLiteral("sessionDurationLabel")); }

    // Asks for a text as a window does, and goes on using itself afterwards.
    void askAndGoOn()
    {
        bool ok = false;
        answer = QInputDialog::getText(this, QStringLiteral("Passcode"), QStringLiteral("Passcode:"),
                                       QLineEdit::Normal, QString(), &ok);
        accepted = ok;
        wentOnAfterTheDialog = true;
        countdown->updateStatus();
    }

    SessionDuration* countdown;
    int sessionOver = 0;
    bool refuseClose = false;
    int closeEvents = 0;
    QString answer;
    bool accepted = true;
    bool wentOnAfterTheDialog = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeEvents;
        if (refuseClose)
            event->ignore();
        else
            QMainWindow::closeEvent(event);
    }
};

void Advance(ScopedClock& clock, int seconds)
{
    clock.advance(std::chrono::seconds(seconds));
}

} // namespace

class SessionDurationTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_clock = std::make_unique<ScopedClock>("2026-06-15 10:00:00.250000");
        m_window = new CountdownWindow;
        m_window->show();
    }

    void cleanup()
    {
        delete m_window.data();
        m_clock.reset();
    }

    void theLabelShowsTheWholeDurationGranted_data()
    {
        QTest::addColumn<unsigned int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::newRow("an hour and a half") << 5400u << "Session Duration [01:30]" << GREY;
        QTest::newRow("just under an hour") << 3599u << "Session Duration [00:59]" << RED;
        QTest::newRow("under a minute") << 59u << "Session Duration [00:00]" << RED;
        QTest::newRow("a hundred hours") << 360000u << "Session Duration [100:00]" << GREY;
    }

    void theLabelShowsTheWholeDurationGranted()
    {
        QFETCH(unsigned int, seconds);
        QFETCH(QString, text);
        QFETCH(QString, style);
        QVERIFY(m_window->statusBar()->isAncestorOf(m_window->label()));
        QCOMPARE(m_window->label()->text(), QString());
        m_window->countdown->initializeStatus(seconds);
        QCOMPARE(m_window->label()->text(), text);
        QCOMPARE(m_window->label()->styleSheet(), style);
    }

    void underAMinuteLeftTheNextTickEndsTheSession()
    {
        m_window->countdown->initializeStatus(59);
        m_window->countdown->timeoutEventHandler(1, std::string());
        // Not inside the tick: the close is queued.
        QVERIFY(m_window);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->sessionOver, 1);
        QVERIFY(m_window->centralWidget()->isHidden());
        // Ticks do nothing while the close is pending.
        m_window->countdown->timeoutEventHandler(1, std::string());
        QCOMPARE(m_window->sessionOver, 1);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
    }

    void aTickWithSixtyOneSecondsLeftKeepsTheWindowOpen()
    {
        m_window->countdown->initializeStatus(5400);
        Advance(*m_clock, 60);
        m_window->countdown->timeoutEventHandler(1, std::string());
        // From the first tick on the label shows the time left.
        QCOMPARE(m_window->label()->text(), QStringLiteral("Session Duration [01:29]"));

        Advance(*m_clock, 5400 - 60 - 61);
        m_window->countdown->timeoutEventHandler(1, std::string());
        QCOMPARE(m_window->label()->text(), QStringLiteral("Session Duration [00:01]"));
        QCOMPARE(m_window->label()->styleSheet(), RED);
        QCoreApplication::sendPostedEvents();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->sessionOver, 0);

        Advance(*m_clock, 60);
        m_window->countdown->timeoutEventHandler(1, std::string());
        QCoreApplication::sendPostedEvents();
        QVERIFY(!m_window || !m_window->isVisible());
    }

    void afterResetTicksDoNothing()
    {
        m_window->countdown->initializeStatus(59);
        m_window->countdown->reset();
        QCOMPARE(m_window->label()->text(), QString());
        QCOMPARE(m_window->label()->styleSheet(), RED);
        Advance(*m_clock, 3600);
        m_window->countdown->timeoutEventHandler(1, std::string());
        QCoreApplication::sendPostedEvents();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->label()->text(), QString());
        m_window->countdown->initializeStatus(0);
        m_window->countdown->timeoutEventHandler(1, std::string());
        QCOMPARE(m_window->sessionOver, 0);
    }

    void aWindowThatRefusesToCloseIsTriedAgainAtTheNextTick()
    {
        m_window->refuseClose = true;
        m_window->countdown->initializeStatus(30);
        m_window->countdown->timeoutEventHandler(1, std::string());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_window->closeEvents, 1);
        QVERIFY(m_window->isVisible());
        m_window->countdown->timeoutEventHandler(1, std::string());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_window->closeEvents, 2);
        QCOMPARE(m_window->sessionOver, 2);
    }

    // The tick arrives while the window waits in its own input dialog: the
    // dialog is ended, the window's code after it runs on a living window,
    // and only then is the window closed.
    void aTickDuringADialogOfTheWindowEndsTheDialogFirst()
    {
        m_window->countdown->initializeStatus(120);
        ModalDriver driver;
        QPointer<CountdownWindow> window = m_window;
        bool stillOpenInsideTheDialog = false;
        driver.answer([this, window, &stillOpenInsideTheDialog](QWidget*) {
            Advance(*m_clock, 90);
            window->countdown->timeoutEventHandler(1, std::string());
            stillOpenInsideTheDialog = window && window->isVisible();
        });
        m_window->askAndGoOn();

        QVERIFY(stillOpenInsideTheDialog);
        QCOMPARE(driver.pending(), 0);
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QVERIFY(m_window);
        QVERIFY(m_window->wentOnAfterTheDialog);
        QVERIFY(!m_window->accepted);
        QCOMPARE(m_window->sessionOver, 1);

        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
    }

    // An expired session cannot be cancelled by an open dialog: when the
    // dialog is still on screen as the queued close comes, it is ended again.
    void aDialogStillShownWhenTheCloseComesIsEndedAgain()
    {
        m_window->countdown->initializeStatus(30);
        QInputDialog* dialog = new QInputDialog(m_window);
        dialog->setModal(true);
        dialog->show();
        m_window->countdown->timeoutEventHandler(1, std::string());
        QVERIFY(!dialog->isVisible());
        dialog->show();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!dialog->isVisible());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window);
    }

private:
    std::unique_ptr<ScopedClock> m_clock;
    QPointer<CountdownWindow> m_window;
};

QTEST_MAIN(SessionDurationTest)
#include "sessionduration_test.moc"
