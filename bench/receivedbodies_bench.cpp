// The worst received bodies of each shape, shown as the message and document
// windows show them: through the reading pane's loading of received HTML
// (TextReader::setReceivedHtml on the program's TextDocument), the pane at a
// window's size (1024×768), the whole body laid out and the pane painted at
// its top and at its end; the long paragraph is also exported to PDF through
// the pane's own export. Each is set against the yardstick of a bare
// QTextDocument::setHtml of 1 MiB of ordinary paragraphs measured in the same
// run (BM_ReceivedBodyBareSetHtml1MiB; each benchmark measures it too, once
// per run): the counter "ratio" is the mean wall time of one showing over it,
// "thread_cpu_ms" the window thread's own CPU time, "cpu_ratio" that over the
// yardstick's (steadier on a loaded machine) and "heap_mib" what the shown
// body holds on the heap.
//
// Every shape takes its size as the first argument; "reported_size:1" is the
// size a body of that shape was reported at, "reported_size:0" a small one that
// runs in seconds whatever the bounds (--benchmark_filter='ReceivedBody.*reported_size:0').
// A benchmark whose pane does not show the start of the body, or whose export
// fails, stops with an error.
//
// BM_ReceivedBodyTriedClickToShown times what the user waits for after the
// click on a message whose body another mail program wrote, which the
// pre-scan does not vouch for: from setReceivedHtml until the body, tried in
// the helper process that was started ahead and waits warm, is shown laid
// out and painted. "layout_ms" is the same body's own layout in the same
// pane (tried in place), "extra_ms" what the try adds to it.
#include <malloc.h>
#include <sys/types.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "bodytryroad.h"
#include "helperprocess.h"
#include "htmlprescan.h"
#include "processbodytryroad.h"
#include "receivedpane.h"
#include "filechooser.h"
#include "textdocument.h"
#include "textreader.h"

namespace {

using bench::OrdinaryParagraphs;
using bench::ThreadCpuMs;
using bench::HeapMiB;
using bench::Yardstick;
using Pane = bench::ReceivedPane;

QString Start()
{
    return QStringLiteral("<p>") + bench::ReceivedStart() + QStringLiteral("</p>");
}

// Words joined by no-break spaces: one unbreakable word to the layout.
QString NoBreakParagraph(qsizetype size)
{
    return Start() + QStringLiteral("<p>") + QStringLiteral("x\u00a0").repeated(size / 2) + QStringLiteral("</p>");
}

// A style sheet of class rules and paragraphs that use them, half and half.
QString ManyRuleStyleSheet(qsizetype size)
{
    const qsizetype rules = size / 2 / 48;
    QString sheet = QStringLiteral("<style>");
    QString paragraphs;
    for (qsizetype i = 0; i < rules; ++i) {
        const QString name = QStringLiteral("c") + QString::number(i);
        sheet += QLatin1Char('.') + name + QStringLiteral("{font-size:12px;margin-left:4px;color:#334455}");
        paragraphs += QStringLiteral("<p class=\"") + name + QStringLiteral("\">budget</p>");
    }
    return sheet + QStringLiteral("</style>") + Start() + paragraphs;
}

QString StyledParagraphs(const QString& style, qsizetype count)
{
    return Start() + (QStringLiteral("<p style=\"") + style + QStringLiteral("\">x</p>")).repeated(count);
}

// A hundred nests of blocks with a large left margin, `depth` deep.
QString MarginLeftNests(qsizetype depth)
{
    const QString nest = QStringLiteral("<div style=\"margin-left:10000px\">").repeated(depth) + QStringLiteral("budget")
        + QStringLiteral("</div>").repeated(depth);
    return Start() + nest.repeated(100);
}

QString OneParagraph(qsizetype size)
{
    const QString words = QStringLiteral("the travel budget is under review ");
    return Start() + QStringLiteral("<p>") + words.repeated(size / words.size() + 1) + QStringLiteral("</p>");
}

QString Spans(qsizetype count)
{
    return Start() + QStringLiteral("<p>") + QStringLiteral("<span style=\"font-size:9pt\">budget</span> ").repeated(count)
        + QStringLiteral("</p>");
}

// The most format runs a paragraph holds in its bytes: a letter in bold
// and a letter plain, again and again.
QString ShortRuns(qsizetype count)
{
    return Start() + QStringLiteral("<p>") + QStringLiteral("<b>x</b>y").repeated(count) + QStringLiteral("</p>");
}

// A GIF that declares 4096×4096 in a few bytes.
QString LargePictures(qsizetype count)
{
    QByteArray gif("GIF89a\x00\x10\x00\x10\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00\x00\x10\x00\x10\x00\x02\x02\x4c\x01\x00;",
                   35);
    const QString picture = QStringLiteral("<img src=\"data:image/gif;base64,") + QString::fromLatin1(gif.toBase64())
        + QStringLiteral("\" width=\"4096\" height=\"4096\">");
    return Start() + picture.repeated(count);
}

// Small pictures in one paragraph: the toolkit's import of each looks over
// the block before it.
QString CrowdedPictures(qsizetype count)
{
    return Start() + QStringLiteral("<p>")
        + QStringLiteral("<img src=\"pictures:a.png\" width=\"16\" height=\"16\">").repeated(count)
        + QStringLiteral("</p>");
}

// A few pictures at the end of a long paragraph.
QString PicturesAfterText(qsizetype count)
{
    return OneParagraph(512 * 1024).chopped(4)
        + QStringLiteral("<img src=\"pictures:a.png\" width=\"16\" height=\"16\">").repeated(count)
        + QStringLiteral("</p>");
}

// Pictures that float, a paragraph each: laid out against one another.
QString FloatingPictures(qsizetype count)
{
    return Start()
        + QStringLiteral("<p><img src=\"pictures:a.png\" width=\"16\" height=\"16\" style=\"float:left\">x</p>")
              .repeated(count);
}

// Words of private-use characters, which no installed font draws: the
// toolkit asks every fallback font for each of them.
QString UndrawnCharacters(qsizetype size)
{
    QString word;
    for (char16_t c = 0xe000; c < 0xe000 + 15; ++c)
        word += QChar(c);
    word += QLatin1Char(' ');
    // Three bytes of UTF-8 each, a byte for the blank.
    return Start() + QStringLiteral("<p>") + word.repeated(size / 46) + QStringLiteral("</p>");
}

QString ShortWords(qsizetype count)
{
    return Start() + QStringLiteral("<p>") + QStringLiteral("ab ").repeated(count) + QStringLiteral("</p>");
}

void Record(benchmark::State& state, double wallMs, double threadMs, double heapMiB, std::int64_t runs)
{
    const double n = static_cast<double>(std::max<std::int64_t>(runs, 1));
    state.counters["yardstick_ms"] = Yardstick().wallMs;
    state.counters["ratio"] = wallMs / n / Yardstick().wallMs;
    state.counters["thread_cpu_ms"] = threadMs / n;
    state.counters["cpu_ratio"] = threadMs / n / Yardstick().threadMs;
    state.counters["heap_mib"] = heapMiB;
}

// Shows `body` in a new pane each iteration; the pane's making and its
// destruction are not timed.
void ShowReceived(benchmark::State& state, const QString& body, qsizetype pictures = 0)
{
    bench::EnsureApplication();
    Yardstick();
    double wallMs = 0;
    double threadMs = 0;
    double heapMiB = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pane = std::make_unique<Pane>();
        const double heapBefore = HeapMiB();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double threadStart = ThreadCpuMs();
        pane->show(body);
        threadMs += ThreadCpuMs() - threadStart;
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        state.PauseTiming();
        heapMiB = std::max(heapMiB, HeapMiB() - heapBefore);
        const bool shown = pane->showsStart()
            && pane->document->toRawText().count(QChar::ObjectReplacementCharacter) >= pictures;
        pane.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the pane does not show the body");
            return;
        }
    }
    Record(state, wallMs, threadMs, heapMiB, runs);
}

void BM_ReceivedBodyBareSetHtml1MiB(benchmark::State& state)
{
    bench::EnsureApplication();
    const QString html = OrdinaryParagraphs(1024 * 1024);
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["yardstick_ms"] = Yardstick().wallMs;
}
BENCHMARK(BM_ReceivedBodyBareSetHtml1MiB)->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyNoBreakParagraph(benchmark::State& state)
{
    ShowReceived(state, NoBreakParagraph(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyNoBreakParagraph)
    ->ArgNames({"bytes", "reported_size"})->Args({16 * 1024, 0})->Args({900 * 1024, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyManyRuleStyleSheet(benchmark::State& state)
{
    ShowReceived(state, ManyRuleStyleSheet(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyManyRuleStyleSheet)
    ->ArgNames({"bytes", "reported_size"})->Args({16 * 1024, 0})->Args({128 * 1024, 1})->Args({1024 * 1024, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyFontSizeAtClamp(benchmark::State& state)
{
    ShowReceived(state, StyledParagraphs(QStringLiteral("font-size:10000px"), state.range(0)));
}
BENCHMARK(BM_ReceivedBodyFontSizeAtClamp)
    ->ArgNames({"paragraphs", "reported_size"})->Args({20, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyMarginLeftNests(benchmark::State& state)
{
    ShowReceived(state, MarginLeftNests(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyMarginLeftNests)
    ->ArgNames({"depth", "reported_size"})->Args({8, 0})->Args({128, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyTall(benchmark::State& state)
{
    ShowReceived(state, StyledParagraphs(QStringLiteral("margin-top:10000px"), state.range(0)));
}
BENCHMARK(BM_ReceivedBodyTall)
    ->ArgNames({"paragraphs", "reported_size"})->Args({20, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyOneParagraph(benchmark::State& state)
{
    ShowReceived(state, OneParagraph(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyOneParagraph)
    ->ArgNames({"bytes", "reported_size"})->Args({64 * 1024, 0})->Args({1024 * 1024, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodySpans(benchmark::State& state)
{
    ShowReceived(state, Spans(state.range(0)));
}
BENCHMARK(BM_ReceivedBodySpans)
    ->ArgNames({"spans", "reported_size"})->Args({2000, 0})->Args({40000, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyShortRuns(benchmark::State& state)
{
    ShowReceived(state, ShortRuns(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyShortRuns)
    ->ArgNames({"pairs", "reported_size"})->Args({2000, 0})->Args({116000, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyOversized(benchmark::State& state)
{
    ShowReceived(state, Start() + OrdinaryParagraphs(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyOversized)
    ->ArgNames({"bytes", "reported_size"})->Args({1100 * 1024, 0})->Args({20 * 1024 * 1024, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReceivedBodyLargePictures(benchmark::State& state)
{
    ShowReceived(state, LargePictures(state.range(0)), state.range(0));
}
BENCHMARK(BM_ReceivedBodyLargePictures)
    ->ArgNames({"pictures", "reported_size"})->Args({1, 0})->Args({40, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyCrowdedPictures(benchmark::State& state)
{
    ShowReceived(state, CrowdedPictures(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyCrowdedPictures)
    ->ArgNames({"pictures", "reported_size"})->Args({500, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyPicturesAfterText(benchmark::State& state)
{
    ShowReceived(state, PicturesAfterText(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyPicturesAfterText)
    ->ArgNames({"pictures", "reported_size"})->Args({4, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyFloatingPictures(benchmark::State& state)
{
    ShowReceived(state, FloatingPictures(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyFloatingPictures)
    ->ArgNames({"pictures", "reported_size"})->Args({500, 0})->Args({15000, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyUndrawnCharacters(benchmark::State& state)
{
    ShowReceived(state, UndrawnCharacters(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyUndrawnCharacters)
    ->ArgNames({"bytes", "reported_size"})->Args({16 * 1024, 0})->Args({1024 * 1024, 1})->Unit(benchmark::kMillisecond);

// The body shown untimed, then exported to PDF through the pane's export.
void ExportReceived(benchmark::State& state, const QString& body)
{
    bench::EnsureApplication();
    Yardstick();
    bench::ExportChooser chooser;
    FileChooser::setCurrent(&chooser);
    double wallMs = 0;
    double threadMs = 0;
    double heapMiB = 0;
    double heldMs = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto pane = std::make_unique<Pane>();
        pane->show(body);
        bool exported = false;
        QObject::connect(&pane->reader, &AbstractTextReader::exportBytesToPdfFile, [&exported](uint) { exported = true; });
        QFile::remove(chooser.file());
        const double heapBefore = HeapMiB();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double threadStart = ThreadCpuMs();
        // The longest stretch in which the window thread turned no event:
        // the export runs aside, and the window thread only waits for it.
        auto turned = start;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&turned, &heldMs] {
            const auto now = std::chrono::steady_clock::now();
            heldMs = std::max(heldMs, std::chrono::duration<double, std::milli>(now - turned).count());
            turned = now;
        });
        ticker.start();
        pane->reader.exportToPdfFile(QString());
        ticker.stop();
        const auto end = std::chrono::steady_clock::now();
        heldMs = std::max(heldMs, std::chrono::duration<double, std::milli>(end - turned).count());
        threadMs += ThreadCpuMs() - threadStart;
        wallMs += std::chrono::duration<double, std::milli>(end - start).count();
        ++runs;
        state.PauseTiming();
        heapMiB = std::max(heapMiB, HeapMiB() - heapBefore);
        exported = exported && QFileInfo(chooser.file()).size() > 0;
        pane.reset();
        state.ResumeTiming();
        if (!exported) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    FileChooser::setCurrent(nullptr);
    if (runs > 0) {
        Record(state, wallMs, threadMs, heapMiB, runs);
        state.counters["held_ms"] = heldMs;
        state.counters["held_ratio"] = heldMs / Yardstick().wallMs;
    }
}
void BM_ReceivedBodyExportedToPdf(benchmark::State& state)
{
    ExportReceived(state, ShortWords(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyExportedToPdf)
    ->ArgNames({"words", "reported_size"})->Args({5000, 0})->Args({50000, 1})->Args({300000, 1})->Unit(benchmark::kMillisecond);

void BM_ReceivedBodyLargePicturesExportedToPdf(benchmark::State& state)
{
    ExportReceived(state, LargePictures(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyLargePicturesExportedToPdf)
    ->ArgNames({"pictures", "reported_size"})->Args({1, 0})->Args({40, 1})->Unit(benchmark::kMillisecond);

// The editors' own bulleted list of `count` items, as they write it (7 000
// items are about 1 MiB): writing such a list out costs the toolkit more
// than its length, which the export must not do on the window thread.
QString EditorsList(qsizetype count)
{
    QString body = Start()
        + QStringLiteral("<ul style=\"margin-top: 0px; margin-bottom: 0px; margin-left: 0px; margin-right: 0px; "
                         "-qt-list-indent: 1;\">");
    for (qsizetype i = 0; i < count; ++i)
        body += QStringLiteral("<li style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                               "-qt-block-indent:0; text-indent:0px;\">Item %1 of the list</li>")
                    .arg(i);
    return body + QStringLiteral("</ul>");
}

void BM_ReceivedBodyListExportedToPdf(benchmark::State& state)
{
    ExportReceived(state, EditorsList(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyListExportedToPdf)
    ->ArgNames({"items", "reported_size"})->Args({500, 0})->Args({7000, 1})->Unit(benchmark::kMillisecond);

// Pictures a page tall, a paragraph each: at the printer's resolution the
// body is taller than the toolkit's layout finishes.
void BM_ReceivedBodyTallPicturesExportedToPdf(benchmark::State& state)
{
    ExportReceived(state, Start()
                              + QStringLiteral("<p><img src=\"pictures:a.png\" width=\"16\" height=\"1000\"></p>")
                                    .repeated(state.range(0)));
}
BENCHMARK(BM_ReceivedBodyTallPicturesExportedToPdf)
    ->ArgNames({"pictures", "reported_size"})->Args({50, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

#ifdef QUILLON_BODYTRY
// A body of about `size` bytes as another mail program writes it: a head with
// its style sheet, class names, a family list on every run and its own
// empty elements.
QString OtherProgramsMail(qsizetype size)
{
    QString body = QStringLiteral(
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"><head>"
        "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
        "<style><!-- p.MsoNormal, li.MsoNormal {margin:0cm; font-size:11.0pt; font-family:\"Calibri\",sans-serif;}"
        " a:link {color:#0563C1; text-decoration:underline;} span.EmailStyle17 {font-family:\"Calibri\",sans-serif;"
        " color:windowtext;} div.WordSection1 {page:WordSection1;} --></style></head>"
        "<body lang=EN-GB link=\"#0563C1\" vlink=\"#954F72\"><div class=WordSection1>");
    body += QStringLiteral("<p class=MsoNormal>") + bench::ReceivedStart() + QStringLiteral("<o:p></o:p></p>");
    const QString paragraph = QStringLiteral(
        "<p class=MsoNormal><span style='font-family:\"Calibri\",\"Arial\",sans-serif;color:#1F497D'>"
        "The travel budget is under <b>review</b> this quarter, see <a href=\"https://example.org/budget\">"
        "the sheet</a>.<o:p></o:p></span></p>");
    while (body.size() < size)
        body += paragraph;
    return body + QStringLiteral("</div></body></html>");
}

// Waits, untimed, until the process started ahead says it is ready: it has
// loaded the toolkit and laid out its own small body, and waits for its
// request.
bool WaitWarm(pid_t pid)
{
    HelperProcess* spare = nullptr;
    for (HelperProcess* process : QCoreApplication::instance()->findChildren<HelperProcess*>()) {
        if (process->processId() == pid)
            spare = process;
    }
    if (spare == nullptr)
        return false;
    const QPointer<HelperProcess> watched(spare);
    for (int i = 0; i < 6000; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (watched == nullptr || !watched->running())
            return false;
        if (watched->output().startsWith("ready 1\n"))
            return true;
        QThread::msleep(5);
    }
    return false;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReceivedBodyTriedClickToShown(benchmark::State& state)
{
    bench::EnsureApplication();
    const QString body = OtherProgramsMail(state.range(0));
    if (HtmlPrescan::isOrdinary(body)) {
        state.SkipWithError("the pre-scan vouches for the body: it would not be tried");
        return;
    }
    const BodyTryRoad& inPlace = BodyTryRoad::current();
    const ProcessBodyTryRoad helper(QStringLiteral(QUILLON_BODYTRY), {}, ProcessBodyTryRoad::Limits());
    double clickMs = 0;
    double layoutMs = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        // The body's own layout in the window.
        BodyTryRoad::setCurrent(&inPlace);
        auto own = std::make_unique<Pane>();
        auto start = std::chrono::steady_clock::now();
        own->show(body);
        const double layout = MsSince(start);
        own.reset();

        BodyTryRoad::setCurrent(&helper);
        helper.prepare();
        if (!WaitWarm(helper.spareProcessId())) {
            state.SkipWithError("the helper started ahead did not come to wait");
            break;
        }
        auto pane = std::make_unique<Pane>();
        bool shown = false;
        QEventLoop loop;
        QObject::connect(&pane->reader, &AbstractTextReader::receivedBodyShown, &loop, [&shown, &loop] {
            shown = true;
            loop.quit();
        });
        // Only stops a try that would hang the run.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        start = std::chrono::steady_clock::now();
        pane->reader.setReceivedHtml(body);
        if (pane->reader.receivedBodyBeingTried())
            loop.exec();
        benchmark::DoNotOptimize(pane->document->documentLayout()->documentSize());
        QImage canvas(pane->reader.size(), QImage::Format_ARGB32_Premultiplied);
        pane->reader.render(&canvas);
        pane->reader.verticalScrollBar()->setValue(pane->reader.verticalScrollBar()->maximum());
        pane->reader.render(&canvas);
        const double click = MsSince(start);
        state.SetIterationTime(click / 1000.0);
        const bool asWritten = shown && pane->showsStart()
            && !pane->document->toPlainText().contains(AbstractTextReader::bodyShownAsPlainTextLine());
        pane.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!asWritten) {
            state.SkipWithError("the tried body was not shown as written");
            break;
        }
        clickMs += click;
        layoutMs += layout;
        ++runs;
    }
    BodyTryRoad::setCurrent(&inPlace);
    if (runs > 0) {
        state.counters["click_ms"] = clickMs / static_cast<double>(runs);
        state.counters["layout_ms"] = layoutMs / static_cast<double>(runs);
        state.counters["extra_ms"] = (clickMs - layoutMs) / static_cast<double>(runs);
    }
}
BENCHMARK(BM_ReceivedBodyTriedClickToShown)
    ->ArgNames({"bytes"})->Arg(10 * 1024)->Arg(1024 * 1024)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
#endif

} // namespace
