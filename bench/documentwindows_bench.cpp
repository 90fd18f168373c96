// The document windows: a 1 MiB document opened in the editor window (the
// reply's record to the window shown) against bare QTextDocument::setHtml of
// the same body, with and without a small table in it, and saved, and the window with a body of a few bytes (what
// the window itself costs); a folder of 10 000 documents listed into the
// document browser through its own request (parse included) against the
// bare list fill of documentviews_bench.
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "documentbrowserview.h"
#include "documenteditorview.h"
#include "registry.h"
#include "selectdocumentreply3.pb.h"

namespace {

using bench::EnsureApplication;

const int OWNER = 7;

void LogOn()
{
    kvis::data::User user;
    user.set_user_id(OWNER);
    user.set_user_folder_id(3);
    ACE_Singleton<Registry, ACE_Null_Mutex>::instance()->setUser(user);
}

// About `size` bytes (1 MiB by default) of paragraphs of words; with `table`,
// a small table among the first paragraphs, as the editor writes one.
std::string Body(std::size_t size = 1048576, bool table = false)
{
    std::string body = "<html><body>";
    const std::string paragraph =
        "<p>The analytical engine weaves algebraic patterns just as the Jacquard loom weaves flowers and leaves. "
        "It can arrange and combine its numerical quantities exactly as if they were letters.</p>";
    body += paragraph;
    if (table)
        body += "<table border=\"1\" cellspacing=\"2\" cellpadding=\"0\">"
                "<tr><td><p>Engine</p></td><td><p>Loom</p></td><td><p>Mill</p></td></tr>"
                "<tr><td><p>numbers</p></td><td><p>threads</p></td><td><p>cards</p></td></tr></table>";
    while (body.size() + paragraph.size() < size - 20)
        body += paragraph;
    return body + "</body></html>";
}

kvis::data::Document Document(std::size_t size = 1048576, bool table = false)
{
    kvis::data::Document document;
    document.set_document_id(1);
    document.set_document_user_id(OWNER);
    document.set_document_name("Engine notes");
    document.set_document_body(Body(size, table));
    document.mutable_document_security_descriptor()->set_permissions(0xFFF);
    return document;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BareSetHtml(benchmark::State& state, bool table)
{
    EnsureApplication();
    const QString html = QString::fromStdString(Body(1048576, table));
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        benchmark::DoNotOptimize(document.characterCount());
    }
}

void BM_BareSetHtml1MiB(benchmark::State& state)
{
    BareSetHtml(state, false);
}

void BM_BareSetHtml1MiBTable(benchmark::State& state)
{
    BareSetHtml(state, true);
}

// The record to the window shown; closed untimed, destroyed timed (as the
// bare document is). The window must show the whole body: as many
// characters as a bare document made of the same HTML. "ratio" sets the
// opens against bare loads of the same body made, untimed, in the same
// iterations just before each open: the pair sees the same machine, which
// a shared machine's swings between two benchmarks do not.
void OpenEditor(benchmark::State& state, std::size_t size, bool table = false)
{
    EnsureApplication();
    LogOn();
    const kvis::data::Document document = Document(size, table);
    const QString html = QString::fromStdString(document.document_body());
    QTextDocument bare;
    bare.setHtml(html);
    const int expected = bare.characterCount();
    std::vector<double> opens;
    std::vector<double> bareLoads;
    QElapsedTimer clock;
    for (auto _ : state) {
        state.PauseTiming();
        clock.start();
        {
            QTextDocument paired;
            paired.setHtml(html);
            benchmark::DoNotOptimize(paired.characterCount());
        }
        bareLoads.push_back(static_cast<double>(clock.nsecsElapsed()));
        state.ResumeTiming();
        clock.start();
        qint64 open = 0;
        bool arrived = false;
        {
            DocumentEditorView editor(document);
            editor.show();
            QCoreApplication::processEvents();
            open = clock.nsecsElapsed();
            state.PauseTiming();
            arrived = editor.editor()->isVisible() && editor.editor()->document()->characterCount() == expected;
            editor.close();
            state.ResumeTiming();
            clock.start();
        }
        opens.push_back(static_cast<double>(open + clock.nsecsElapsed()));
        if (!arrived) {
            state.SkipWithError("the document did not arrive in the window");
            break;
        }
    }
    // The window with a few bytes has no body to set against.
    if (!opens.empty() && size >= 1048576)
        state.counters["ratio"] = Median(opens) / Median(bareLoads);
}

void BM_EditorOpen1MiB(benchmark::State& state)
{
    OpenEditor(state, 1048576);
}

void BM_EditorOpen1MiBTable(benchmark::State& state)
{
    OpenEditor(state, 1048576, true);
}

// The same window with a body of a few bytes: what the window itself costs.
void BM_EditorOpenEmpty(benchmark::State& state)
{
    OpenEditor(state, 100);
}

void BM_EditorSave1MiB(benchmark::State& state)
{
    EnsureApplication();
    LogOn();
    // The editor's own HTML export of this text is just under the 1 MiB a
    // save may carry.
    DocumentEditorView editor(Document(600000));
    std::size_t sent = 0;
    QObject::connect(&editor, &AbstractMainWindow::deliverRequest, &editor,
                     [&sent](int, int, const std::string& payload) { sent = payload.size(); });
    for (auto _ : state) {
        state.PauseTiming();
        editor.editor()->document()->setModified(true);
        state.ResumeTiming();
        editor.saveDocument(0);
    }
    if (sent < 500000)
        state.SkipWithError("nothing sent");
    state.counters["bytes_sent"] = static_cast<double>(sent);
}

void BM_BrowserListsFolder(benchmark::State& state)
{
    EnsureApplication();
    LogOn();
    const int count = static_cast<int>(state.range(0));
    kvis::data::SelectDocumentReply documents;
    for (int i = 0; i < count; ++i) {
        kvis::data::Document* document = documents.add_document();
        document->set_document_id(i + 1);
        document->set_document_user_id(OWNER);
        document->set_document_folder_id(3);
        document->set_document_name("Document " + std::to_string(i + 1));
        document->set_document_description("Description of document " + std::to_string(i + 1));
        document->set_document_creation_date("2026-06-15 10:00:00");
    }
    const std::string reply = documents.SerializeAsString();
    const std::string noFolders = kvis::data::SelectDocumentReply().SerializeAsString();
    DocumentBrowserView browser;
    QObject::connect(&browser, &AbstractMainWindow::deliverRequest, &browser,
                     [&](int major, int minor, const std::string& request) {
                         browser.receiveReply(major, minor, request, 0, 0, major == 37 ? reply : std::string());
                     });
    browser.show();
    kvis::data::Folder folder;
    folder.set_folder_id(3);
    for (auto _ : state) {
        browser.openFolder(folder);
        QCoreApplication::processEvents();
        if (browser.mainPane()->count() != count)
            state.SkipWithError("rows missing");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_BareSetHtml1MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen1MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSetHtml1MiBTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpen1MiBTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpenEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorSave1MiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserListsFolder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
