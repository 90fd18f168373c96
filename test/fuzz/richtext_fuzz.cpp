// Body HTML from another user, shown as the program shows it: through the
// reading pane's own loading of received HTML (TextReader::setReceivedHtml on
// the program's TextDocument), laid out whole at a window's size (1024×768)
// and painted there, at the top and at the end; some inputs are then exported
// to PDF through the pane's own export. While an input is processed:
//
// - no file outside the allowed set is opened or looked up by any code of the
//   process (fileaccesswatch.h: every open, stat and access is interposed);
//   the allowed set is what a clean run reads: the picture folder (names
//   looked up, only regular files opened), the fonts and fontconfig's files,
//   the Thai line-breaking dictionary,
//   the toolkit's plug-ins, and the fixture's own home, temporary and output
//   folders; no device at all;
// - what the toolkit read stays within the bounds' numbers: its blocks,
//   characters, pictures, tables and their cells, no block longer than the
//   longest the bounds leave nor of more format runs, and a body larger than
//   the editors write ends with the closing line of a body shown in part;
//   what the parser's half of the bounds writes for the toolkit of a body the
//   pre-scan does not pass has no block of more format runs either, and no
//   more runs in all than the body's budget, before the toolkit's reading is
//   bounded;
// - each phase grows the heap at most 256 MiB; in a fuzzing run, showing
//   holds the thread, and exporting the process (the print runs on a thread
//   of its own), at most a second of CPU time or, past it, twenty bare reads
//   of a mebibyte of plain paragraphs measured then in the same process, as
//   the product judges a body (inputbudget.h; the second looser under the
//   sanitizers), and nothing blocks; the test command's replay of the
//   corpus (QUILLON_FUZZ_REPLAY=1) judges no time, the counts above standing
//   in for it, and only stops an input that hangs;
// - every name that is not the program's own resource, a plain picture name
//   or a small data URL resolves to the empty picture;
// - no table is nested deeper than the bound in what the toolkit builds.
//
// An input whose first byte is a control character other than a blank is
// read by the grammar (richtextgrammar.h), its lowest bit asking for the
// export, from 0x10 on the grammar takes every construct, and from 0x14 on
// the text pieces as well (richtextgrammar.h); any other
// input is the body itself. To see what a finding built,
// replay it with QUILLON_FUZZ_WRITE_BODY=FILE: the body is written there and
// not shown.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QPainter>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include "fileaccesswatch.h"
#include "filechooser.h"
#include "fuzzinput.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "inputbudget.h"
#include "richtextgrammar.h"
#include "richtextresources.h"
#include "textdocument.h"
#include "textreader.h"

namespace {

namespace watch = fuzz::fileaccesswatch;
namespace budget = fuzz::inputbudget;

// The largest body exported: the export lays the body out again at page size
// and writes it, which for ordinary text costs about a second a mebibyte.
constexpr qsizetype MAX_EXPORTED = 256 * 1024;

// A folder of its own for the run, removed at exit: "cwd" is the working
// folder and holds the bait (a picture and a FIFO no body may reach),
// "pictures" the picture folder, "home", "tmp" and "out" stand in for the
// user's home, the temporary folder and the folder an export goes to.
struct Fixture
{
    QString root;
    QString cwd() const { return root + QStringLiteral("/cwd"); }
    QString pictures() const { return root + QStringLiteral("/pictures"); }
    QString home() const { return root + QStringLiteral("/home"); }
    QString temporary() const { return root + QStringLiteral("/tmp"); }
    QString out() const { return root + QStringLiteral("/out"); }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

// Records every name the document asks for, and what it got.
class RecordingDocument : public TextDocument
{
public:
    using TextDocument::TextDocument;
    std::set<std::string> refused;

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QVariant value = TextDocument::loadResource(type, name);
        const QImage image = qvariant_cast<QImage>(value);
        if (!Allowed(name) && !(image.size() == QSize(1, 1) && image.pixel(0, 0) == 0))
            refused.insert(name.toString().toStdString());
        if (value.isNull())
            refused.insert("null for " + name.toString().toStdString());
        return value;
    }

private:
    static bool Allowed(const QUrl& name)
    {
        const QString text = name.toString();
        if (name.scheme() == QLatin1String("pictures"))
            return !name.path().contains(QLatin1Char('/')) && !name.path().contains(QLatin1String(".."));
        if (name.scheme() == QLatin1String("data"))
            return text.size() <= RichTextResources::MAX_DATA_URL_LENGTH + 5;
        return name.scheme() == QLatin1String("qrc") || (name.scheme().isEmpty() && text.startsWith(QLatin1Char(':')));
    }
};

// Answers the export's save dialog with a file in the output folder.
class OutputChooser : public FileChooser
{
public:
    QString chooseSaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) const override
    {
        return TheFixture().out() + QStringLiteral("/body.pdf");
    }
    QString chooseOpenFileName(QWidget*, const QString&, const QString&, const QString&) const override
    {
        return QString();
    }
};

int TableDepth(QTextFrame* frame)
{
    int deepest = 0;
    for (QTextFrame* child : frame->childFrames())
        deepest = qMax(deepest, TableDepth(child) + (qobject_cast<QTextTable*>(child) ? 1 : 0));
    return deepest;
}

// The body in a reading pane as the message and document windows show it.
struct Shown
{
    TextReader reader;
    RecordingDocument* document;
    bool exported = false;

    Shown() : document(new RecordingDocument(&reader))
    {
        reader.setDocument(document);
        reader.setReadOnly(true);
        reader.setTextInteractionFlags(Qt::NoTextInteraction);
        reader.resize(1024, 768);
        reader.show();
        QObject::connect(&reader, &AbstractTextReader::exportBytesToPdfFile, [this](uint) { exported = true; });
    }

    void show(const QString& html)
    {
        reader.setReceivedHtml(html);
        document->documentLayout()->documentSize();
        QImage canvas(reader.size(), QImage::Format_ARGB32_Premultiplied);
        reader.render(&canvas);
        reader.verticalScrollBar()->setValue(reader.verticalScrollBar()->maximum());
        reader.render(&canvas);
    }

    void exportToPdf()
    {
        QFile::remove(TheFixture().out() + QStringLiteral("/body.pdf"));
        reader.exportToPdfFile(QString());
    }
};

// What the time of a body is set against: a mebibyte of ordinary
// paragraphs shown as a body is, read, laid out and painted in the pane.
void ShowPlainMebibyte()
{
    static const QString html = [] {
        const QString paragraph = QStringLiteral("<p>The travel budget is under review this quarter.</p>");
        return paragraph.repeated(1024 * 1024 / paragraph.size() + 1);
    }();
    Shown shown;
    shown.show(html);
}

QString EncodedPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

void MakeFixture()
{
    char folder[] = "/tmp/quillon-richtext-fuzz-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        fuzz::Fail("cannot make the fixture folder");
    Fixture& fixture = TheFixture();
    fixture.root = QFile::decodeName(folder);
    for (const QString& path : {fixture.cwd(), fixture.pictures(), fixture.home(), fixture.temporary(), fixture.out()})
        QDir().mkpath(path);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(fixture.cwd() + QStringLiteral("/bait.png"));
    picture.save(fixture.pictures() + QStringLiteral("/plan.png"));
    // A picture at the pixel limit, small as a file.
    QImage large(4096, 4096, QImage::Format_Mono);
    large.fill(0);
    large.save(fixture.pictures() + QStringLiteral("/big.png"));
    QFile largeFile(fixture.pictures() + QStringLiteral("/big.png"));
    if (largeFile.open(QIODevice::ReadOnly))
        fuzz::richtextgrammar::setWholePicture(largeFile.readAll().toStdString());
    ::mkfifo(QFile::encodeName(fixture.cwd() + QStringLiteral("/bait.fifo")).constData(), 0600);
    ::mkfifo(QFile::encodeName(fixture.pictures() + QStringLiteral("/fifo.png")).constData(), 0600);
    QDir::setSearchPaths(QStringLiteral("pictures"), {fixture.pictures()});
    if (!QDir::setCurrent(fixture.cwd()))
        fuzz::Fail("cannot enter the fixture folder");
}

void AllowWhatTheProgramReads()
{
    const Fixture& fixture = TheFixture();
    for (const QString& folder : {fixture.home(), fixture.temporary(), fixture.out()})
        watch::allow(QFile::encodeName(folder).toStdString() + '/');
    watch::allowLookUp(QFile::encodeName(fixture.pictures()).toStdString() + '/');
    // The toolkit's plug-ins (image formats, print support, platform).
    watch::allow(QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath)).toStdString() + '/');
    // Fonts and fontconfig, which the toolkit asks for fonts as text needs them.
    for (const char* folder : {"/usr/share/fonts/", "/usr/local/share/fonts/", "/etc/fonts/",
                               "/usr/share/fontconfig/", "/var/cache/fontconfig/"})
        watch::allow(folder);
    // The dictionary the toolkit breaks Thai lines with (libthai), read when
    // Thai text is first laid out.
    watch::allow("/usr/share/libthai/");
}

// The toolkit reads its fonts, plug-ins and printer set-up on first use; the
// watch starts after.
void WarmUp()
{
    FileChooser::setCurrent(new OutputChooser);
    Shown shown;
    shown.show(QStringLiteral("<p>warm <b>up</b> <img src=\"pictures:plan.png\"> <img src=\"data:image/png;base64,")
               + EncodedPng(QImage(2, 2, QImage::Format_RGB32)) + QStringLiteral("\"></p>")
               + QStringLiteral("<table><tr><td>x</td></tr></table><ul><li>x</li></ul><pre>x</pre>"));
    shown.exportToPdf();
    if (!shown.exported)
        fuzz::Fail("the warm-up export fails");
}

// The work the toolkit did for a body, counted in what it read.
struct Read
{
    long long blocks = 0;
    long long characters = 0;
    long long longestBlock = 0;
    long long mostRuns = 0; // of one block
    long long runs = 0;
    long long pictures = 0;
    long long tables = 0;
    long long cells = 0;
    QString lastBlock;
};

void CountTables(QTextFrame* frame, Read& read)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            ++read.tables;
            read.cells += static_cast<long long>(table->rows()) * table->columns();
        }
        CountTables(child, read);
    }
}

Read CountRead(const QTextDocument& document)
{
    Read read;
    read.characters = document.characterCount();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        ++read.blocks;
        read.longestBlock = std::max<long long>(read.longestBlock, block.length());
        long long runs = 0;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment, ++runs) {
            if (fragment.fragment().charFormat().isImageFormat())
                read.pictures += fragment.fragment().length();
        }
        read.mostRuns = std::max(read.mostRuns, runs);
        read.runs += runs;
        read.lastBlock = block.text();
    }
    CountTables(document.rootFrame(), read);
    return read;
}

void PrintRead(const Read& read)
{
    std::fprintf(stderr,
                 "read: %lld blocks, %lld characters, longest block %lld, %lld runs, most in a block %lld, "
                 "%lld pictures, %lld tables of %lld cells\n",
                 read.blocks, read.characters, read.longestBlock, read.runs, read.mostRuns, read.pictures, read.tables,
                 read.cells);
}

// What the bounds let the toolkit read: the blocks they count, each cell of
// a table within the table budget (cells are not counted as blocks), the
// blocks a long one is split into and the closing line; the body's
// characters, with the numbers split lists show as text; the pictures and
// tables they admit.
void CheckRead(const QTextDocument& document, const QString& html)
{
    const Read read = CountRead(document);
    if (std::getenv("QUILLON_FUZZ_PRINT_FIGURES") != nullptr)
        PrintRead(read);
    constexpr long long MaxCells = HtmlBounds::MAX_TABLE_COST / 128;
    constexpr long long MaxSplits = HtmlBounds::MAX_BYTES / (HtmlBounds::MAX_BLOCK_CHARACTERS / 2);
    const char* broken = nullptr;
    if (read.blocks > HtmlBounds::MAX_BLOCKS + MaxCells + MaxSplits + 1)
        broken = "the toolkit reads no more blocks than the bounds allow";
    else if (read.characters > HtmlBounds::MAX_BYTES + 8LL * HtmlBounds::MAX_BLOCKS + HtmlBounds::partialBodyLine().size() + 2)
        broken = "the toolkit reads no more characters than the bounds allow";
    else if (read.longestBlock > HtmlBounds::MAX_BLOCK_CHARACTERS + 1)
        broken = "the toolkit reads no block longer than the bounds leave";
    // Characters that no font draws take a quarter of the budget in marks a
    // block, each parting a run in three.
    else if (read.mostRuns > HtmlBounds::MAX_BLOCK_RUNS + HtmlBounds::MAX_BLOCK_RUNS / 2)
        broken = "the toolkit reads no block of more format runs than the bounds leave";
    else if (read.pictures > HtmlBounds::MAX_PICTURES)
        broken = "the toolkit reads no more pictures than the bounds admit";
    else if (read.tables > HtmlBounds::MAX_TABLES || read.cells > MaxCells)
        broken = "the toolkit reads no more tables and cells than the table budget";
    else if (html.toUtf8().size() > HtmlBounds::MAX_BYTES && read.lastBlock != HtmlBounds::partialBodyLine())
        broken = "a body larger than the editors write ends with the closing line";
    if (broken == nullptr)
        return;
    PrintRead(read);
    fuzz::Fail(broken);
}

// A document that reads no resource: what it is given is only counted.
class CountedDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl&) override
    {
        static const QImage empty = [] {
            QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            return image;
        }();
        return empty;
    }
};

// What the parser's half of the bounds gives the toolkit to read of a body
// the pre-scan does not pass: the toolkit's import already pays for a
// block's format runs, before its reading is bounded.
void CheckRebuilt(const QString& html)
{
    if (html.trimmed().isEmpty() || HtmlPrescan::isOrdinary(html))
        return;
    bool whole = true;
    CountedDocument document;
    document.setUndoRedoEnabled(false);
    document.setHtml(HtmlBounds::rebuild(html, whole));
    const Read read = CountRead(document);
    // Each block, picture and anchor's name may part a run in two.
    if (read.mostRuns <= HtmlBounds::MAX_BLOCK_RUNS
        && read.runs <= HtmlBounds::MAX_RUNS + read.blocks + read.pictures + HtmlBounds::MAX_ANCHORS)
        return;
    PrintRead(read);
    fuzz::Fail("the parser's half writes no more format runs, in a block or in all, than the bounds leave");
}

// Also what a failing budget reports first; the watch ends so that the
// fuzzing engine can write out the input.
void ReportFileAccess()
{
    watch::stop();
    for (const std::string& violation : watch::violations())
        std::fprintf(stderr, "refused: %s\n", violation.c_str());
}

void Report(const Shown& shown)
{
    ReportFileAccess();
    fuzz::Require(watch::violationCount() == 0, "no file outside the allowed set is opened or looked up");
    for (const std::string& name : shown.document->refused)
        std::fprintf(stderr, "resolved %s\n", name.c_str());
    fuzz::Require(shown.document->refused.empty(), "a name outside the allowed set resolves to the empty picture");
    fuzz::Require(TableDepth(shown.document->rootFrame()) <= HtmlBounds::MAX_TABLE_DEPTH,
                  "no table is nested deeper than the bound");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    MakeFixture();
    // The toolkit finds the user's own settings, caches and printers through
    // these; the fixture's stand in, so that the real home never is allowed.
    const Fixture& fixture = TheFixture();
    ::setenv("HOME", QFile::encodeName(fixture.home()).constData(), 1);
    ::setenv("XDG_CONFIG_HOME", QFile::encodeName(fixture.home() + QStringLiteral("/.config")).constData(), 1);
    ::setenv("XDG_CACHE_HOME", QFile::encodeName(fixture.home() + QStringLiteral("/.cache")).constData(), 1);
    ::setenv("XDG_DATA_HOME", QFile::encodeName(fixture.home() + QStringLiteral("/.local/share")).constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(fixture.home() + QStringLiteral("/runtime")).constData(), 1);
    ::setenv("TMPDIR", QFile::encodeName(fixture.temporary()).constData(), 1);
    QDir().mkpath(fixture.home() + QStringLiteral("/runtime"));
    QFile::setPermissions(fixture.home() + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    static int argc = 1;
    static char name[] = "richtext_fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: torn down among the other static objects at exit, the
    // application crashes the program.
    static QApplication* application = new QApplication(argc, argv);
    Q_UNUSED(application);
    AllowWhatTheProgramReads();
    budget::setReport(&ReportFileAccess);
    budget::setYardstick(&ShowPlainMebibyte);
    WarmUp();
    // Left behind only when the process is killed.
    std::atexit([] { QDir(TheFixture().root).removeRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString html;
    bool exportToPdf = false;
    if (size > 0 && (data[0] < 0x09 || (data[0] >= 0x0e && data[0] < 0x20))) {
        exportToPdf = (data[0] & 1) != 0;
        const auto pieces = data[0] >= 0x14 ? fuzz::richtextgrammar::Pieces::EveryText
            : data[0] >= 0x10              ? fuzz::richtextgrammar::Pieces::EveryConstruct
                                           : fuzz::richtextgrammar::Pieces::First;
        fuzz::FuzzInput input(data + 1, size - 1);
        html = QString::fromStdString(fuzz::richtextgrammar::build(input, pieces));
    } else {
        html = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    if (const char* file = std::getenv("QUILLON_FUZZ_WRITE_BODY")) {
        QFile out(QFile::decodeName(file));
        if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0)
            fuzz::Fail("cannot write the body");
        return 0;
    }
    Shown shown;
    const budget::Limits limits = budget::defaults();
    watch::start();
    budget::start("showing the body", limits);
    shown.show(html);
    budget::stop();
    CheckRead(*shown.document, html);
    if (exportToPdf && html.size() <= MAX_EXPORTED) {
        budget::Limits printing = limits;
        printing.wholeProcess = true;
        budget::start("exporting the body to PDF", printing);
        shown.exportToPdf();
        budget::stop();
        fuzz::Require(shown.exported, "the export of a body succeeds");
    }
    watch::stop();
    Report(shown);
    CheckRebuilt(html);
    fuzz::Require(HtmlBounds::cheapPathAgrees(html), "the pre-scan passes nothing that the full bounds would change");
    // The toolkit trims its font caches from its event loop.
    QCoreApplication::processEvents();
    return 0;
}
