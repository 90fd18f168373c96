#include "printbounded.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVariant>

#include "asideprint.h"
#include "layoutbounds.h"
#include "leftoverfiles.h"

namespace {

std::atomic<quint64> WindowCopies{0};

// The document's property that holds the source it was read from.
const char* const SourceProperty = "quillonPrintSource";

// The HTML a document was read from, for as long as the document holds what
// was read: any change of its content drops it.
class KeptSource : public QObject
{
public:
    explicit KeptSource(QTextDocument& document)
        : QObject(&document)
    {
        document.setProperty(SourceProperty, QVariant::fromValue<QObject*>(this));
        connect(&document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (removed != 0 || added != 0)
                m_html = QString();
        });
    }

    QString m_html;
    // Empty: the copy reads m_html as HTML.
    printbounded::SourceReader m_read;
};

KeptSource* SourceOf(const QTextDocument& document)
{
    return static_cast<KeptSource*>(document.property(SourceProperty).value<QObject*>());
}

// The toolkit lays a printed document out again at the printer's
// resolution, where its layout stops finishing once a document with tall
// lines (pictures) passes about eight million device pixels: a few hundred
// pages at the usual 1200 dpi. A document that tall is printed at the lower
// resolution under which it stays within half of that; in the PDF the
// printer makes, text stays vector and pictures keep their own pixels.
constexpr double MaxPrintedHeight = 4000000;
constexpr int LowestPrintResolution = 72;

void FitResolution(const QTextEdit& pane, QPrinter* printer)
{
    const int resolution = printer->resolution();
    const double screen = std::max(1, pane.logicalDpiY());
    const QSizeF shown = pane.document()->documentLayout()->documentSize();
    // Laid out again at the page's width, within margins of 2 cm: narrower
    // text takes more lines.
    const double margins = 2 * 2 / 2.54 * resolution;
    const double pageWidth =
        std::max(100.0, (printer->pageLayout().paintRectPixels(resolution).width() - margins) * screen / resolution);
    const double height = shown.height() * std::max(1.0, shown.width() / pageWidth);
    if (height * resolution / screen <= MaxPrintedHeight)
        return;
    printer->setResolution(std::max(LowestPrintResolution, static_cast<int>(MaxPrintedHeight * screen / height)));
}

// Holds the deletion of a pane and of its window while a print runs aside:
// a window that closes meanwhile (its session ended) goes once the print is
// done and its caller has counted what left, so that a print is audited
// whatever happens to its window.
class DeletionHold : public QObject
{
public:
    explicit DeletionHold(QWidget& pane)
    {
        pane.installEventFilter(this);
        if (pane.window() != &pane)
            pane.window()->installEventFilter(this);
    }

    ~DeletionHold() override
    {
        for (const QPointer<QObject>& asked : m_asked) {
            if (asked)
                asked->deleteLater();
        }
    }

    DeletionHold(const DeletionHold&) = delete;
    DeletionHold& operator=(const DeletionHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        m_asked << watched;
        return true;
    }

private:
    QList<QPointer<QObject>> m_asked;
};

} // namespace

namespace printbounded {

void KeepSource(QTextDocument& document, const QString& html)
{
    KeepSource(document, html, SourceReader());
}

void KeepSource(QTextDocument& document, const QString& source, const SourceReader& read)
{
    KeptSource* kept = SourceOf(document);
    if (kept == nullptr)
        kept = new KeptSource(document);
    kept->m_html = source;
    kept->m_read = read;
}

bool Print(QTextEdit& pane, QPrinter* printer, uint* printedSize)
{
    const QPointer<QTextEdit> alive(&pane);
    const QTextDocument* document = pane.document();
    FitResolution(pane, printer);
    const bool selection = printer->printRange() == QPrinter::Selection;
    const QTextCursor selected = pane.textCursor();
    if (selection && !selected.hasSelection())
        return true;
    // The copy's pictures come from the pane's document, through the aside
    // print that parents it.
    AsidePrint aside(*document);
    auto* copy = new QTextDocument(&aside);
    copy->setDefaultFont(document->defaultFont());
    copy->setDefaultTextOption(document->defaultTextOption());
    copy->setPageSize(document->pageSize());
    copy->setUseDesignMetrics(document->useDesignMetrics());
    copy->setIndentWidth(document->indentWidth());
    copy->setDocumentMargin(document->documentMargin());
    copy->setDefaultStyleSheet(document->defaultStyleSheet());
    // The copy is read aside from the HTML the pane's document was read
    // from; a selection is taken there too, between the same positions, which
    // the same HTML gives. Writing the document out or copying a selection
    // costs more than its length (the toolkit numbers each list item by
    // looking over the items before it): the window thread does so only for
    // a document that changed since it was read.
    const KeptSource* kept = SourceOf(*document);
    QString html = kept != nullptr ? kept->m_html : QString();
    SourceReader read = kept != nullptr && !html.isNull() ? kept->m_read : SourceReader();
    if (!read)
        read = [](const QString& source, QTextDocument& copy) { copy.setHtml(source); };
    uint selectedSize = 0;
    if (html.isNull()) {
        ++WindowCopies;
        if (selection) {
            // Into the copy while both are the window thread's: a fragment
            // put in aside leaves part of its own document behind.
            const QTextDocumentFragment fragment = selected.selection();
            QTextCursor(copy).insertFragment(fragment);
            selectedSize = static_cast<uint>(fragment.toPlainText().length());
        } else {
            html = document->toHtml();
        }
    }
    const int anchor = selected.anchor();
    const int position = selected.position();
    const auto prepare = [&](QTextDocument& printed) {
        if (selection && !html.isNull()) {
            // A child of the aside print as the copy is, so that it loads
            // nothing itself.
            QTextDocument whole(printed.parent());
            whole.setDefaultStyleSheet(printed.defaultStyleSheet());
            whole.setDefaultFont(printed.defaultFont());
            read(html, whole);
            QTextCursor cursor(&whole);
            cursor.setPosition(std::min(anchor, whole.characterCount() - 1));
            cursor.setPosition(std::min(position, whole.characterCount() - 1), QTextCursor::KeepAnchor);
            const QTextDocumentFragment fragment = cursor.selection();
            QTextCursor(&printed).insertFragment(fragment);
            selectedSize = static_cast<uint>(fragment.toPlainText().length());
        } else if (!selection) {
            read(html, printed);
        }
        html = QString();
        if (LayoutBounds::holdsLongBlocks(printed))
            LayoutBounds::splitLongBlocks(printed);
    };
    {
        // A deletion asked meanwhile is asked again as the hold ends; it
        // waits for the caller's own event loop, after the caller counted.
        const DeletionHold hold(pane);
        aside.run(*copy, *printer, prepare);
    }
    if (printedSize != nullptr && selection)
        *printedSize = selectedSize;
    return !alive.isNull();
}

bool Pdf(QTextEdit& pane, QByteArray* bytes)
{
    QTemporaryFile aside(QDir::temp().filePath(QStringLiteral("quillon-export-XXXXXX.pdf")));
    if (!aside.open())
        return false;
    // Gone however the process ends while the print runs.
    const LeftoverFiles::Entry held(aside.fileName());
    aside.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(aside.fileName());
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (!Print(pane, &printer) || printer.printerState() == QPrinter::Error)
        return false;
    QFile printed(aside.fileName());
    if (!printed.open(QIODevice::ReadOnly))
        return false;
    *bytes = printed.readAll();
    // The printer does not report a write that failed (a full disk): a PDF
    // cut short lacks the end-of-file marker of its last line.
    return bytes->trimmed().endsWith("%%EOF");
}

quint64 WindowThreadCopies()
{
    return WindowCopies.load();
}

} // namespace printbounded
