// A double click on a received message in the message browser, as the user
// gives it, against the stand-in server on loopback: the first click shows
// the body in the browser's preview (or starts its try in the helper), the
// second opens the reader window, which the bench makes as the message
// window manager does on the browser's open request, and the body is shown
// there, laid out and painted at its top and at its end. Bodies the
// pre-scan does not vouch for are tried in the helper process, as main()
// installs it. "thread_ms" is the window thread's own CPU time from the
// first click until the reader shows the body, "ratio" that over the
// yardstick's, a bare QTextDocument::setHtml of 1 MiB of ordinary paragraphs
// measured in the same run (BM_ReceivedBodyBareSetHtml1MiB); the time of
// each iteration is the wall time of the same span. The goal: the window
// thread at most 1 s and at most 20 times the yardstick. A run whose reader
// does not show the body, or whose preview laid the tried body out, stops
// with an error.
//
// BM_ReceivedBodiesSessionResident: a session of such double clicks on the
// three bodies in turn, each reader closed before the next, and what the
// client's resident memory holds after it (see below).
//
//   QUILLON_BENCH=ON scripts/build.sh quillon-bench &&
//   QT_QPA_PLATFORM=offscreen build/bench/quillon-bench --benchmark_filter='DoubleClick|BareSetHtml1MiB|SessionResident'
#include <chrono>
#include <memory>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QScrollBar>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include "abstractviewwindow.h"
#include "benchapplication.h"
#include "benchworld.h"
#include "bodytryroad.h"
#include "freedmemory.h"
#include "buscodes.h"
#include "messagebrowsermainpanetreewidget.h"
#include "messagebrowserview.h"
#include "messagereaderwindowfactory.h"
#include "messagetables.h"
#include "openmessagerequest3.pb.h"
#include "processbodytryroad.h"
#include "receivedpane.h"
#include "residentmemory.h"
#include "standinserver.h"
#include "textreader.h"

namespace {

using bench::ThreadCpuMs;
using bench::Yardstick;

// A letter and 30 combining marks, then a space, in one paragraph of 1 MiB.
std::string LettersUnderMarks(std::size_t size)
{
    std::string cluster = "b";
    for (int i = 0; i < 30; ++i)
        cluster += "\xCC\x81";
    cluster += " ";
    std::string body = "<p>" + bench::ReceivedStart().toStdString() + "</p><p>";
    while (body.size() < size)
        body += cluster;
    return body + "</p>";
}

std::string Paragraphs(std::size_t size)
{
    return "<p>" + bench::ReceivedStart().toStdString() + "</p>"
        + bench::OrdinaryParagraphs(static_cast<qsizetype>(size)).toStdString();
}

// One user who received the benchmark's three messages from another.
class DoubleClickWorld
{
public:
    enum Body
    {
        Marks,
        Ordinary,
        Small
    };

    static DoubleClickWorld& Instance()
    {
        static DoubleClickWorld world;
        world.m_session.enter();
        return world;
    }

    // The reader's received copy, as the browser's list holds it.
    kvis::data::Message copy(Body body) const
    {
        kvis::data::Message message;
        message.set_message_id(m_messageIds[body]);
        message.set_message_user_id(m_senderId);
        message.set_message_subject("Figures");
        message.set_message_body(m_bodies[body]);
        message.set_message_creation_date("2025-03-01 01:02:03");
        message.set_message_modification_date("2025-03-04 05:06:07");
        message.mutable_message_security_descriptor()->set_permissions(0x7ff);
        message.set_message_user_is_recipient(true);
        message.set_message_user_message_id(m_messageIds[body]);
        message.set_message_user_user_id(m_readerId);
        message.set_message_user_message_folder_id(0);
        message.set_message_user_properties(0);
        return message;
    }

private:
    DoubleClickWorld()
    {
        bench::EnsureApplication();
        m_server.start();
        standin::UserAccount sender;
        sender.name = "sender";
        sender.password = "sender";
        sender.firstName = "Ada";
        sender.lastName = "Sender";
        m_senderId = m_server.addUser(sender);
        standin::UserAccount reader;
        reader.name = "reader";
        reader.password = "reader";
        reader.firstName = "Bea";
        reader.lastName = "Reader";
        m_readerId = m_server.addUser(reader);
        m_bodies[Marks] = LettersUnderMarks(1024 * 1024);
        m_bodies[Ordinary] = Paragraphs(1024 * 1024);
        m_bodies[Small] = Paragraphs(10 * 1024);
        standin::MessageTables messages(m_server.store());
        for (int body : {Marks, Ordinary, Small}) {
            m_messageIds[body] = messages.insertMessage(m_senderId, -2147483647 - 1, "Figures", m_bodies[body]);
            messages.insertMessageUser(m_messageIds[body], m_readerId, 0);
        }
        m_session = benchworld::InstallSession(m_server, m_readerId);
    }

    standin::StandinServer m_server;
    benchworld::Session m_session;
    int m_senderId = 0;
    int m_readerId = 0;
    std::string m_bodies[3];
    int m_messageIds[3] = {};
};

// The reader's pane shows the body: its start, not the placeholder, not
// as plain text after a failed try.
bool ShowsBody(const TextReader* pane)
{
    const QString text = pane->toPlainText();
    return text.contains(bench::ReceivedStart()) && !pane->receivedBodyBeingTried()
        && !text.contains(AbstractTextReader::bodyShownAsPlainTextLine());
}

void Paint(TextReader* pane)
{
    QImage canvas(pane->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    pane->viewport()->render(&canvas);
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
    pane->viewport()->render(&canvas);
}

// A press and a release of the left button, as the list receives them.
void Click(QWidget* viewport, QPoint at)
{
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(viewport, &release);
}

// One double click on `message` in a new browser, its reader closed and
// both windows deleted after; the window thread's CPU time and the wall
// time until the reader showed the body. An error when the reader did not
// show it, or the preview laid the tried body out.
const char* DoubleClick(const kvis::data::Message& message, double& threadMs, double& wallSeconds)
{
    auto browser = std::make_unique<MessageBrowserView>(nullptr);
    std::unique_ptr<AbstractViewWindow> reader;
    // What the message window manager does on the open request.
    QObject::connect(browser.get(), &AbstractMainWindow::deliverRequest, browser.get(),
                     [&reader](common::Opcode major, common::Opcode, const std::string& payload) {
                         kvis::data::OpenMessageRequest open;
                         if (major != common::local::OPEN_MESSAGE_AS_RECIPIENT || reader || !open.ParseFromString(payload))
                             return;
                         reader.reset(MessageReaderWindowFactory::current().create(open.message()));
                         if (reader)
                             reader->show();
                     });
    emit browser->addMessageItem(message);
    browser->resize(1024, 768);
    browser->show();
    QCoreApplication::processEvents();
    QTreeWidget* list = browser->mainPane();
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
    // The helper of the next try waits warm, as once the client has run.
    BodyTryRoad::current().prepare();

    const auto start = std::chrono::steady_clock::now();
    const double threadStart = ThreadCpuMs();
    // Two clicks within the double-click interval; the view judges the
    // second by the clock at the click.
    Click(list->viewport(), at);
    Click(list->viewport(), at);
    auto* pane = reader ? reader->findChild<TextReader*>(QStringLiteral("messageChainTextReader")) : nullptr;
    if (pane != nullptr && pane->receivedBodyBeingTried()) {
        QEventLoop loop;
        QObject::connect(pane, &AbstractTextReader::receivedBodyShown, &loop, &QEventLoop::quit);
        // Only stops a try that would hang the run.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const bool shown = pane != nullptr && ShowsBody(pane);
    if (shown)
        Paint(pane);
    threadMs = ThreadCpuMs() - threadStart;
    wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto* preview = browser->findChild<TextReader*>();
    const bool previewHeld = preview != nullptr && preview != pane && !preview->receivedBodyBeingTried();
    reader.reset();
    browser.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!shown)
        return "the reader does not show the body";
    return previewHeld ? nullptr : "the preview still tries the body";
}

// The bodies are tried in the helper process, as main() installs it.
class HelperRoad
{
public:
    HelperRoad()
        : m_inPlace(BodyTryRoad::current())
    {
#ifdef QUILLON_BODYTRY
        BodyTryRoad::setCurrent(&m_helper);
#endif
    }
    ~HelperRoad() { BodyTryRoad::setCurrent(&m_inPlace); }

private:
    const BodyTryRoad& m_inPlace;
#ifdef QUILLON_BODYTRY
    const ProcessBodyTryRoad m_helper{QStringLiteral(QUILLON_BODYTRY), {}, ProcessBodyTryRoad::Limits()};
#endif
};

void BM_ReceivedBodyDoubleClick(benchmark::State& state)
{
    const DoubleClickWorld& world = DoubleClickWorld::Instance();
    const kvis::data::Message message = world.copy(static_cast<DoubleClickWorld::Body>(state.range(0)));
    const HelperRoad road;
    const double yardstick = Yardstick().threadMs;
    double threadMs = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        double thread = 0;
        double wall = 0;
        if (const char* error = DoubleClick(message, thread, wall)) {
            state.SkipWithError(error);
            break;
        }
        state.SetIterationTime(wall);
        threadMs += thread;
        ++runs;
    }
    if (runs > 0) {
        state.counters["thread_ms"] = threadMs / static_cast<double>(runs);
        state.counters["ratio"] = threadMs / static_cast<double>(runs) / yardstick;
        state.counters["yardstick_thread_ms"] = yardstick;
    }
}
BENCHMARK(BM_ReceivedBodyDoubleClick)
    ->ArgNames({"body"})
    ->Arg(DoubleClickWorld::Marks)
    ->Arg(DoubleClickWorld::Ordinary)
    ->Arg(DoubleClickWorld::Small)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A session of large bodies: `clicks` double clicks in turn on the message
// of 1 MiB of marks, the mebibyte of paragraphs and the small one, each
// reader closed before the next double click. "held_mib" is the resident
// memory the client holds once every window of the session has closed, over
// what it held before the first ("kept_mib", the top of the heap it keeps
// for its next windows, freedmemory::KEPT_FREE_BYTES, is the yardstick);
// "peak_mib" the resident peak over the session, above where it started.
void BM_ReceivedBodiesSessionResident(benchmark::State& state)
{
    const DoubleClickWorld& world = DoubleClickWorld::Instance();
    const kvis::data::Message messages[] = {world.copy(DoubleClickWorld::Marks), world.copy(DoubleClickWorld::Ordinary),
                                            world.copy(DoubleClickWorld::Small)};
    const HelperRoad road;
    Yardstick();
    for (auto _ : state) {
        // What earlier benchmarks left given back first.
        QCoreApplication::processEvents();
        const double before = bench::ResidentKib();
        bench::ResetPeakResident();
        for (int click = 0; click < state.range(0); ++click) {
            double thread = 0;
            double wall = 0;
            if (const char* error = DoubleClick(messages[click % 3], thread, wall)) {
                state.SkipWithError(error);
                return;
            }
            // The memory given back from the event loop, as after a window
            // closes in the client.
            QCoreApplication::processEvents();
        }
        state.counters["held_mib"] = (bench::ResidentKib() - before) / 1024;
        state.counters["peak_mib"] = (bench::PeakResidentKib() - before) / 1024;
        state.counters["kept_mib"] = static_cast<double>(freedmemory::KEPT_FREE_BYTES) / (1024 * 1024);
    }
}
BENCHMARK(BM_ReceivedBodiesSessionResident)
    ->ArgNames({"clicks"})
    ->Arg(30)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
