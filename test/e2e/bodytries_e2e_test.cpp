// A message from another user whose body is not as the program's editors
// write it, end to end against the stand-in server on 127.0.0.1: one click
// in the message browser shows the message at once and its preview says the
// body is being read; the body follows once the helper process beside the
// client has read and laid it out. The reader opened on it shows the sender
// and subject at once and the body after its try. The window is never held:
// every click returns before the body is laid out. Pictures of both states are
// left beside the test program.
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include "abstracttextreader.h"
#include "bodytryroad.h"
#include "e2eclient.h"
#include "e2emessages.h"
#include "helperprocess.h"
#include "htmlbounds.h"
#include "messagebrowserview.h"
#include "messagereaderview.h"
#include "processbodytryroad.h"
#include "scopedclock.h"
#include "scopedoverride.h"
#include "standinserver.h"
#include "temporarysettings.h"
#include "textreader.h"
#include "unhurriedtries.h"

namespace {

bool WaitShown(AbstractTextReader* pane)
{
    if (!pane->receivedBodyBeingTried())
        return true;
    QSignalSpy shown(pane, &AbstractTextReader::receivedBodyShown);
    // The bound of a wait for the child, which its CPU limit ends first.
    return shown.wait(120000);
}

bool SavePicture(QWidget* window, const QString& name)
{
    return window->grab().save(QDir(QStringLiteral(QUILLON_PICTURE_OUT_DIR)).filePath(name));
}

} // namespace

class BodyTriesEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(e2e::PrepareProcess(m_catalogue));
        QApplication::setDoubleClickInterval(0);
    }

    void cleanupTestCase() { MessageChannel::resetTimeouts(); }

    void init()
    {
        m_settings = std::make_unique<testing_support::TemporarySettings>();
        m_clock = std::make_unique<testing_support::ScopedClock>("2026-12-09 12:00:00");
        m_client = std::make_unique<e2e::RunningClient>();
        QVERIFY(m_client->console);
    }

    void cleanup()
    {
        e2e::CloseMessageWindows();
        m_client.reset();
        m_clock.reset();
        m_settings.reset();
    }

    void aBodyNotAsTheEditorsWriteItIsShownAfterItsTry()
    {
        const ProcessBodyTryRoad road(QStringLiteral(QUILLON_BODYTRY), {}, testing_support::UnhurriedTries());
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        // One click: the preview says the body is being read, then shows it.
        MessageBrowserView* browser = nullptr;
        QTreeWidgetItem* row = nullptr;
        clickFollowUp(browser, row);
        if (QTest::currentTestFailed())
            return;
        auto* preview = browser->findChild<TextReader*>();
        QVERIFY(preview);
        QVERIFY(preview->receivedBodyBeingTried());
        // The message's header stays in sight meanwhile.
        QVERIFY(preview->toPlainText().startsWith(QStringLiteral("From: Lovelace, Ada Augusta\n")));
        QVERIFY(preview->toPlainText().contains(QStringLiteral("\nSubject: RE: Engine timings\n")));
        // Said over the pane, outside the body's document.
        QVERIFY(!preview->toPlainText().contains(AbstractTextReader::bodyBeingReadText()));
        QCOMPARE(e2e::Child<QLabel>(preview, "bodyBeingReadNotice")->text(), AbstractTextReader::bodyBeingReadText());
        QVERIFY(e2e::Child<QLabel>(preview, "bodyBeingReadNotice")->isVisible());
        QVERIFY(SavePicture(browser, QStringLiteral("bodytries_preview_being_read.png")));
        QVERIFY(WaitShown(preview));
        QVERIFY(preview->toPlainText().contains(QStringLiteral("Never mind, I found them\nThey were in the second drawer")));
        QVERIFY(!preview->toPlainText().contains(HtmlBounds::partialBodyLine()));
        QVERIFY(SavePicture(browser, QStringLiteral("bodytries_preview_shown.png")));

        // The second click opens the reader: sender and subject at once, the
        // body after its try.
        e2e::Click(browser->mainPane(), row, 1);
        const QList<MessageReaderView*> readers = e2e::Windows<MessageReaderView>();
        QCOMPARE(readers.size(), 1);
        MessageReaderView* reader = readers.front();
        reader->resize(800, 560);
        reader->show();
        QCOMPARE(e2e::Child<QLineEdit>(reader, "senderLineEdit")->text(), QStringLiteral("Lovelace, Ada Augusta"));
        QCOMPARE(e2e::Child<QLineEdit>(reader, "subjectLineEdit")->text(), QStringLiteral("RE: Engine timings"));
        auto* chain = e2e::Child<TextReader>(reader, "messageChainTextReader");
        QVERIFY(chain->receivedBodyBeingTried());
        QVERIFY(chain->toPlainText().contains(QStringLiteral("\nSubject: RE: Engine timings\n")));
        // Said over the pane, outside the body's document.
        QVERIFY(!chain->toPlainText().contains(AbstractTextReader::bodyBeingReadText()));
        QCOMPARE(e2e::Child<QLabel>(chain, "bodyBeingReadNotice")->text(), AbstractTextReader::bodyBeingReadText());
        QVERIFY(e2e::Child<QLabel>(chain, "bodyBeingReadNotice")->isVisible());
        QVERIFY(SavePicture(reader, QStringLiteral("bodytries_reader_being_read.png")));
        QVERIFY(WaitShown(chain));
        QVERIFY(e2e::Chain(reader).contains(QStringLiteral("They were in the second drawer")));
        QVERIFY(e2e::Chain(reader).contains(QStringLiteral("Could you check the engine timings?")));
        QVERIFY(SavePicture(reader, QStringLiteral("bodytries_reader_shown.png")));
        // Nothing of it can be selected, as before its try.
        QCOMPARE(chain->textInteractionFlags(), Qt::NoTextInteraction);
        QVERIFY(e2e::LogOff(m_client->console));
    }

    // Down in the message list leaves the message whose body is tried: the
    // preview is cleared and the try ends with it, its helper killed at
    // once rather than left to its limit.
    void leavingAMessageEndsTheTryOfItsBody()
    {
        // Every try runs until the test ends it.
        const ProcessBodyTryRoad road(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")},
                                      testing_support::UnhurriedTries());
        testing_support::ScopedOverride<BodyTryRoad> tries(road);
        MessageBrowserView* browser = nullptr;
        QTreeWidgetItem* row = nullptr;
        clickFollowUp(browser, row);
        if (QTest::currentTestFailed())
            return;
        auto* preview = browser->findChild<TextReader*>();
        QVERIFY(preview && preview->receivedBodyBeingTried());
        auto* process = preview->findChild<HelperProcess*>();
        QVERIFY(process != nullptr && process->processId() > 0);
        const qint64 pid = process->processId();
        QTest::keyClick(browser->mainPane(), Qt::Key_Down);
        QVERIFY(browser->mainPane()->currentItem() != row);
        // Killed and reaped.
        QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
        QVERIFY(e2e::LogOff(m_client->console));
    }

private:
    // Logs on and clicks Ada's follow-up in the message browser: its body,
    // written by another program (paragraphs left open), is tried.
    void clickFollowUp(MessageBrowserView*& browser, QTreeWidgetItem*& row)
    {
        m_client->server().query("UPDATE messages SET message_body = '<p>Never mind, <b>I found them</b>"
                                 "<p>They were in the second drawer' WHERE message_subject = 'RE: Engine timings'");
        QVERIFY(e2e::LogOn(m_client->console, m_client->server().port()));
        e2e::Child<QAction>(m_client->console, "messageBrowserAction")->trigger();
        const QList<MessageBrowserView*> browsers = e2e::Windows<MessageBrowserView>();
        QCOMPARE(browsers.size(), 1);
        browser = browsers.front();
        browser->resize(900, 600);
        browser->show();
        e2e::Click(browser->sidePane(), browser->sidePane()->rootItem());
        row = testing_support::RowBySubject(browser->mainPane(), QStringLiteral("RE: Engine timings"));
        QVERIFY(row);
        e2e::Click(browser->mainPane(), row, 1);
    }

    QTranslator m_catalogue;
    std::unique_ptr<testing_support::TemporarySettings> m_settings;
    std::unique_ptr<testing_support::ScopedClock> m_clock;
    std::unique_ptr<e2e::RunningClient> m_client;
};

QTEST_MAIN(BodyTriesEndToEndTest)
#include "bodytries_e2e_test.moc"
