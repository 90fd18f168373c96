// The editor pane on a 1 MiB document: one caret move (which brings the
// window's formatting controls in step), a plain-text and a PDF export, and
// opening the document, each against the bare toolkit doing the same.
#include <memory>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "filechooser.h"
#include "testdocumenteditorview.h"
#include "textdocument.h"

namespace {

// The document editor's window: the editor template over DocumentEditor,
// the caret synchronisation connected, every step run.
class BenchEditorView : public TestDocumentEditorView
{
public:
    // Passes the editor as the TextDocument's parent, so each view built in a benchmark starts
    // from its own empty document of that type.
    BenchEditorView() { editor()->setDocument(new TextDocument(editor())); }
};

// Answers the export's save dialog with fileName, which each benchmark sets before the export
// runs.
class FixedFileChooser : public FileChooser
{
public:
    // Every dialog argument is ignored; an empty fileName is returned as it stands.
    QString chooseSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                               const QString&) const override
    {
        return fileName;
    }
    QString fileName;
};

// Holds what all the benchmarks here share: the formatted HTML body and a temporary folder for the
// files they write.
class RichTextBenchWorld
{
public:
    // A function-local static, so the first benchmark to ask pays for building the HTML and every
    // later one reuses it; the folder lives until the program ends.
    static RichTextBenchWorld& Instance()
    {
        static RichTextBenchWorld world;
        return world;
    }

    const QString& html() const { return m_html; }
    // The same name always gives the same path inside the folder, so repeated iterations and runs
    // overwrite one file.
    QString file(const char* name) const { return m_folder.filePath(QLatin1String(name)); }

private:
    RichTextBenchWorld()
    {
        // Run before anything else, so every benchmark that takes the world has an application
        // before it builds widgets.
        bench::EnsureApplication();
        // About 1 MiB of text in formatted paragraphs.
        const QString paragraph = QStringLiteral(
            "<p>The <b>travel</b> budget is <i>under review</i>; the <u>equipment</u> line is "
            "<span style='color:#8b0000'>over by four percent</span> and the <span "
            "style='font-size:13pt'>training</span> line is on plan for the quarter.</p>");
        QString html;
        // Counts text, not markup: each paragraph adds 160, so the loop stops after 1024 * 1024 /
        // 160 rounded up, 6554 paragraphs.
        int text = 0;
        while (text < 1024 * 1024) {
            html += paragraph;
            text += 160;
        }
        m_html = html;
    }

    QString m_html;
    QTemporaryDir m_folder;
};

void BM_CaretMoveWithSynchronisation(benchmark::State& state)
{
    RichTextBenchWorld& world = RichTextBenchWorld::Instance();
    BenchEditorView window;
    window.editor()->setHtml(world.html());
    // Moves the caret by a step of 7919 modulo length - 1, which spreads the moves across the
    // whole document and keeps each position below characterCount.
    const int length = window.editor()->document()->characterCount();
    int position = 0;
    for (auto _ : state) {
        position = (position + 7919) % (length - 1);
        QTextCursor cursor(window.editor()->document());
        cursor.setPosition(position);
        window.editor()->setTextCursor(cursor);
    }
    // Checked once, after the timed loop: the caret must sit at the last position set.
    if (window.editor()->textCursor().position() != position)
        state.SkipWithError("the caret did not move");
}
BENCHMARK(BM_CaretMoveWithSynchronisation)->Unit(benchmark::kMicrosecond);

// The same caret moves on a plain QTextEdit, the baseline without the window's formatting
// synchronisation.
void BM_CaretMoveBareTextEdit(benchmark::State& state)
{
    RichTextBenchWorld& world = RichTextBenchWorld::Instance();
    QTextEdit edit;
    edit.setHtml(world.html());
    const int length = edit.document()->characterCount();
    int position = 0;
    for (auto _ : state) {
        position = (position + 7919) % (length - 1);
        QTextCursor cursor(edit.document());
        cursor.setPosition(position);
        edit.setTextCursor(cursor);
    }
    if (edit.textCursor().position() != position)
        state.SkipWithError("the caret did not move");
}
BENCHMARK(BM_CaretMoveBareTextEdit)->Unit(benchmark::kMicrosecond);

void BM_ExportToTextFile(benchmark::State& state)
{
    RichTextBenchWorld& world = RichTextBenchWorld::Instance();
    BenchEditorView window;
    window.editor()->setHtml(world.html());
    FixedFileChooser chooser;
    chooser.fileName = world.file("export.txt");
    // Makes the export's save dialog return the fixed path; the chooser is cleared after the loop
    // so no later benchmark gets it.
    FileChooser::setCurrent(&chooser);
    // Removing the old file first means the size check below sees only this run's output.
    QFile::remove(chooser.fileName);
    for (auto _ : state)
        window.editor()->exportToTextFile(QString());
    FileChooser::setCurrent(nullptr);
    // The document holds about a mebibyte of text, so a file under half a mebibyte means the
    // export did not write it.
    if (QFileInfo(chooser.fileName).size() < 512 * 1024)
        state.SkipWithError("the text file was not written");
}
BENCHMARK(BM_ExportToTextFile)->Unit(benchmark::kMillisecond);

void BM_BareTextWriter(benchmark::State& state)
{
    RichTextBenchWorld& world = RichTextBenchWorld::Instance();
    QTextDocument document;
    document.setHtml(world.html());
    for (auto _ : state) {
        // A fresh writer each iteration reopens bare.txt and overwrites it.
        QTextDocumentWriter writer(world.file("bare.txt"), "plaintext");
        if (!writer.write(&document)) {
            state.SkipWithError("the text file was not written");
            break;
        }
    }
}
BENCHMARK(BM_BareTextWriter)->Unit(benchmark::kMillisecond);

void BM_ExportToPdfFile(benchmark::State& state)
{
    RichTextBenchWorld& world = RichTextBenchWorld::Instance();
    BenchEditorView window;
    window.editor()->setHtml(world.html());
    FixedFileChooser chooser;
    chooser.fileName = world.file("export.pdf");
    FileChooser::setCurrent(&chooser);
    QFile::remove(chooser.fileName);
    for (auto _ : state)
        window.editor()->exportToPdfFile(QString());
    FileChooser::setCurrent(nullptr);
    // Only checks that the export wrote something; the PDF's content is not inspected.
    if (QFileInfo(chooser.fileName).size() == 0)
        state.SkipWithError("the PDF file was not written");
}
BENCHMARK(BM_ExportToPdfFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BarePdfPrint(benchmark::State& state)
{
    RichTextBenchWorld& world = RichTextBenchWorld::Instance();
    QTextDocument document;
    document.setHtml(world.html());
    for (auto _ : state) {
        // A new printer each iteration, so every pass writes the whole PDF again at high
        // resolution.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(world.file("bare.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        document.print(&printer);
    }
    if (QFileInfo(world.file("bare.pdf")).size() == 0)
        state.SkipWithError("the PDF file was not written");
}
BENCHMARK(BM_BarePdfPrint)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OpenInTextDocument(benchmark::State& state)
{
    RichTextBenchWorld& world = RichTextBenchWorld::Instance();
    for (auto _ : state) {
        TextDocument document;
        document.setHtml(world.html());
        // The same half-mebibyte floor as the text export, checked inside the timed loop, so the
        // check's cost is timed too.
        if (document.characterCount() < 512 * 1024) {
            state.SkipWithError("the text did not arrive");
            break;
        }
    }
}
BENCHMARK(BM_OpenInTextDocument)->Unit(benchmark::kMillisecond);

// The baseline for opening: the same load into a plain QTextDocument.
void BM_OpenInBareDocument(benchmark::State& state)
{
    RichTextBenchWorld& world = RichTextBenchWorld::Instance();
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(world.html());
        if (document.characterCount() < 512 * 1024) {
            state.SkipWithError("the text did not arrive");
            break;
        }
    }
}
BENCHMARK(BM_OpenInBareDocument)->Unit(benchmark::kMillisecond);

} // namespace
