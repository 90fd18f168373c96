// The rich-text panes: the sizes their exports, prints and copies signal,
// the file and print dialogs reached through the choosers (cancelled ones
// emit nothing), failed exports, the pane as the one gate for content leaving
// and entering, and the editing slots of the editor pane.
#include <algorithm>
#include <csignal>
#include <optional>

#include <sys/resource.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QResizeEvent>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

#include "bodytryroad.h"
#include "guibasecatalogue.h"
#include "judgedtries.h"
#include "htmlbounds.h"
#include "modaldriver.h"
#include "printbounded.h"
#include "savedhtmlsize.h"
#include "scopedoverride.h"
#include "scriptedchoosers.h"
#include "testeditorview.h"
#include "textselection.h"
#include "textdocument.h"
#include "textreader.h"

using testing_support::HeldTryRoad;
using testing_support::JudgingTryRoad;
using testing_support::ModalDriver;
using testing_support::ScriptedFileChooser;
using testing_support::ScriptedPrintChooser;

using testing_support::Select;
using testing_support::PlaceCaret;

namespace {

QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// While it lives, no file of the process can grow beyond `bytes`: a write
// past it fails, as on a full disk.
class FileSizeLimit
{
public:
    // The previous SIGXFSZ handler is kept and the signal is ignored before the limit is lowered.
    // Under the default action a write past the limit ends the process; with the signal ignored,
    // the write itself fails and the export sees an ordinary error.
    explicit FileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        // Only the soft limit changes. The hard limit read here is written back as it was, and the
        // whole previous pair stays in m_before for the destructor.
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old handler comes back, so no write past the lowered size can
    // raise SIGXFSZ under the restored handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    // Copies are deleted: a copy would restore the saved limit and handler a second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The handler std::signal returned when SIGXFSZ was ignored; the destructor puts it back.
    void (*m_signal)(int);
    rlimit m_before{};
};

// Selects the whole document by setting a document-wide cursor on the pane, with no key or mouse
// event and no action involved.
void SelectAll(QTextEdit* edit)
{
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    edit->setTextCursor(cursor);
}

// Finds an action among the window's descendants by object name. A missing name calls qFatal,
// which ends the whole run, so a renamed action shows at once instead of as a null pointer in a
// later check.
QAction* Action(QMainWindow* window, const char* name)
{
    QAction* action = window->findChild<QAction*>(QLatin1String(name));
    if (!action)
        qFatal("no action %s", name);
    return action;
}

// Every size signal of an editor pane, in one list: "copy 4", "paste 12".
class SizeRecorder
{
public:
    // The four signals every reader has are always connected. Cut and paste exist only on editors,
    // so qobject_cast decides, and a plain TextReader never records "cut" or "paste".
    explicit SizeRecorder(AbstractTextReader* pane)
    {
        record(pane, &AbstractTextReader::exportBytesToTextFile, "text");
        record(pane, &AbstractTextReader::exportBytesToPdfFile, "pdf");
        record(pane, &AbstractTextReader::printBytes, "print");
        record(pane, &AbstractTextReader::copyBytesToClipboard, "copy");
        if (auto* editor = qobject_cast<AbstractTextEditor*>(pane)) {
            record(editor, &AbstractTextEditor::cutBytesToClipboard, "cut");
            record(editor, &AbstractTextEditor::pasteBytesFromClipboard, "paste");
        }
    }

    // Entries come in the order the signals came, each "<kind> <size>": a copy of "hello" gives
    // "copy 5". Tests compare the whole list, so a signal emitted twice, or of a kind they do not
    // expect, fails them.
    QStringList seen;

private:
    template <class Pane, class Signal>
    void record(Pane* pane, Signal signal, const char* name)
    {
        // The connection's context is the pane, so it ends when the pane is destroyed. The lambda
        // keeps `this`, so the recorder must live as long as the pane can emit. The name is a
        // string literal, whose pointer stays valid.
        QObject::connect(pane, signal, pane, [this, name](uint size) {
            seen << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(size);
        });
    }
};

// Counts the times a pane's viewport changes width while its document holds
// laid-out lines of a body (more than a few lines' text: an empty pane or a
// notice costs nothing to lay out again): each lays them all out again.
class RelayoutCounter : public QObject
{
public:
    // Watches the viewport, whose resize events carry both the old and the new size. The pane is
    // held by reference and must outlive the counter.
    explicit RelayoutCounter(QTextEdit& pane)
        : m_pane(pane)
    {
        pane.viewport()->installEventFilter(this);
    }

    // One per qualifying width change, not one per block: the loop below stops at the first
    // laid-out block it finds.
    int relayouts = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A resize that keeps the width (only the height changed) rewraps nothing, and a document
        // under 1000 characters is cheap to lay out again; both are skipped. A width change with a
        // laid-out body of 1000 characters or more counts one.
        if (event->type() != QEvent::Resize
            || static_cast<QResizeEvent*>(event)->oldSize().width() == static_cast<QResizeEvent*>(event)->size().width()
            || m_pane.document()->characterCount() < 1000)
            return false;
        // A block counts as laid out only when it has a layout with at least one line. Blocks
        // never laid out cost nothing when the width changes.
        for (QTextBlock block = m_pane.document()->begin(); block.isValid(); block = block.next()) {
            if (block.layout() != nullptr && block.layout()->lineCount() > 0) {
                ++relayouts;
                break;
            }
        }
        // The event is never consumed, so the viewport still resizes and the pane rewraps as
        // usual.
        return false;
    }

private:
    QTextEdit& m_pane;
};

// A reader that lets the test ask what the toolkit asks.
class ProbeReader : public TextReader
{
public:
    using AbstractTextReader::canInsertFromMimeData;
    using AbstractTextReader::createMimeDataFromSelection;
};

// Cells that stand in no table, and a mebibyte of words after them: the
// toolkit makes one table of it all.
QString StrayCellsBeforeAMebibyte()
{
    // Words of 63 letters: every 64th character from index 63 becomes a space, up to but not
    // including the last character, so the text never ends in a space. That gives 16 249 spaces
    // and the "xxx xxx" that later checks look for.
    QString words(1040000, QLatin1Char('x'));
    for (int i = 63; i < words.size() - 1; i += 64)
        words[i] = QLatin1Char(' ');
    // The two cells come first with no table around them, then the long paragraph, then a short
    // one that ends the body.
    return QStringLiteral("<td>w0z</td><td>w1z</td><p>") + words + QStringLiteral("</p><p>after</p>");
}

// A "data:" address of a PNG picture of `size`.
QString PictureUrl(const QSize& size)
{
    // A solid picture is encoded as PNG into the byte array through a QBuffer, then as base64 for
    // the data address. Its size is what the PDF checks look for as /Width and /Height.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Drops the data on the pane as a drag from elsewhere does.
void Drop(QTextEdit* edit, QMimeData* data)
{
    // An enter event at the same point comes before the drop, as a real drag delivers them. Both
    // events live on the stack, and the data stays the caller's.
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &drop);
}

} // namespace

class TextPanesTest : public QObject
{
    Q_OBJECT

private slots:
    // The overrides bind the member choosers, so every dialog a pane opens in any test is answered
    // by m_files and m_printer until cleanupTestCase resets them. The catalogue makes the message
    // texts compared below the English ones.
    void initTestCase()
    {
        QVERIFY(guibase_testing::InstallEnglishCatalogue());
        m_fileOverride.emplace(m_files);
        m_printOverride.emplace(m_printer);
    }

    // Prints or exports the whole pane (its selection, selected first) by
    // `road`, as the user does; the PDF file it went to.
    QString PrintBy(TextReader& reader, const QString& road)
    {
        // Prints may go to a PDF file only through this action. The "pdf" road takes the file
        // chooser instead, and its scripted answer is the file the export writes. This slot has a
        // parameter and a return value, so QtTest does not run it as a test.
        reader.setFileOutputAction(&m_exports);
        const QString file = m_folder->filePath(QStringLiteral("printed.pdf"));
        if (road == QStringLiteral("pdf")) {
            m_files.answers << file;
            reader.exportToPdfFile(QString());
            return file;
        }
        m_printer.pdfFile = file;
        // For "print the selection", the whole body is selected first, so the printed selection is
        // the whole body and its pages compare with the other roads. The flag is cleared
        // afterwards so a later print in the same test prints everything.
        m_printer.printSelection = road == QStringLiteral("print the selection");
        if (m_printer.printSelection)
            reader.selectAll();
        if (road == QStringLiteral("preview"))
            reader.printPreview(QString());
        else
            reader.print(QString());
        m_printer.printSelection = false;
        return file;
    }

    void cleanupTestCase()
    {
        // Reset before the members they refer to are destroyed along with the test object.
        m_fileOverride.reset();
        m_printOverride.reset();
    }

    void init()
    {
        // A new folder for each test (replacing the pointer removes the old one), so emptiness and
        // existence checks see only this test's files. Scripted answers a test left unused are
        // dropped, so they cannot answer the next test's dialog.
        m_folder = std::make_unique<QTemporaryDir>();
        m_files.answers.clear();
        m_files.asked.clear();
        m_printer.pdfFile.clear();
        QApplication::clipboard()->clear();
    }

    void textDocumentHasTheStandardFont()
    {
        TextDocument document;
        QCOMPARE(document.defaultFont().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(document.defaultFont().pointSize(), 10);
        QVERIFY(!document.defaultFont().italic());
        document.setDefaultFont(QFont(QStringLiteral("Serif"), 20));
        // A fresh document still gets 10 points after another document's default was set to 20:
        // setting one document's font leaves the default of the next untouched.
        QCOMPARE(TextDocument().defaultFont().pointSize(), 10);
    }

    void documentSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("road");
        QTest::addColumn<uint>("size");
        // Sizes are in UTF-16 units. "ab\nc" is four; U+1F600 lies outside the BMP and takes a
        // surrogate pair, so two; the empty text is zero.
        const QString twoParagraphs = QStringLiteral("ab\nc");
        const QString outsideBmp = QString::fromUcs4(U"\U0001F600");
        for (const char* road : {"text", "pdf", "print", "preview"}) {
            QTest::addRow("two paragraphs, %s", road) << twoParagraphs << road << 4u;
            QTest::addRow("outside the BMP, %s", road) << outsideBmp << road << 2u;
            QTest::addRow("empty, %s", road) << QString() << road << 0u;
        }
    }

    void documentSizes()
    {
        QFETCH(QString, text);
        QFETCH(QString, road);
        QFETCH(uint, size);
        TextReader reader;
        reader.setPlainText(text);
        // Made after the text is set, so only the export or print itself is recorded.
        SizeRecorder recorder(&reader);
        const QString file = m_folder->filePath(QStringLiteral("out"));
        if (road == QStringLiteral("text")) {
            m_files.answers << file + QStringLiteral(".txt");
            reader.exportToTextFile(QStringLiteral("Budget"));
            QCOMPARE(QString::fromUtf8(Contents(file + QStringLiteral(".txt"))), text);
            // The chooser is asked with the title, the suggested name passed to the export, the
            // filter and the default suffix, in that order.
            QCOMPARE(m_files.asked.value(0),
                     QStringList({"Export to Text File", "Budget", "Text Files (*.txt)", "txt"}));
        } else if (road == QStringLiteral("pdf")) {
            m_files.answers << file + QStringLiteral(".pdf");
            reader.exportToPdfFile(QStringLiteral("Budget"));
            QVERIFY(Contents(file + QStringLiteral(".pdf")).startsWith("%PDF-"));
            QCOMPARE(m_files.asked.value(0),
                     QStringList({"Export to PDF File", "Budget", "PDF Files (*.pdf)", "pdf"}));
        } else {
            // Print and preview both write through the scripted printer to this PDF file, which
            // needs the export action.
            reader.setFileOutputAction(&m_exports);
            m_printer.pdfFile = file + QStringLiteral(".pdf");
            if (road == QStringLiteral("print"))
                reader.print(QStringLiteral("Budget"));
            else
                reader.printPreview(QStringLiteral("Budget"));
            QVERIFY(Contents(file + QStringLiteral(".pdf")).startsWith("%PDF-"));
        }
        // A preview that prints signals as a print, so both record "print".
        const QString kind = road == QStringLiteral("preview") ? QStringLiteral("print") : road;
        QCOMPARE(recorder.seen, QStringList(QStringLiteral("%1 %2").arg(kind).arg(size)));
    }

    // The dialog offers the selection; what is counted is what was printed.
    void printOffersTheSelectionAndCountsWhatWasPrinted()
    {
        // "ab\ncd" with positions 1 to 4 selected is "b\nc", 3 units, while the whole text is 5.
        // Either way the dialog is offered the selection, and the count follows what the scripted
        // printer chose.
        for (const bool selectionOnly : {false, true}) {
            TextReader reader;
            reader.setPlainText(QStringLiteral("ab\ncd"));
            Select(&reader, 1, 4);
            SizeRecorder recorder(&reader);
            reader.setFileOutputAction(&m_exports);
            m_printer.pdfFile = m_folder->filePath(QStringLiteral("print.pdf"));
            m_printer.printSelection = selectionOnly;
            reader.print(QString());
            m_printer.printSelection = false;
            QVERIFY(m_printer.selectionOffered);
            QCOMPARE(m_printer.title, QStringLiteral("Print Dialog"));
            QCOMPARE(recorder.seen, QStringList(selectionOnly ? "print 3" : "print 5"));
        }
    }

    // A body of tall pictures, within every bound on screen, is laid out
    // again at the printer's resolution; there the toolkit's layout never
    // finishes a document that tall, unless it is printed at a resolution
    // under which it fits. Every road prints it whole: no page holds more
    // than a full page's height (1 123 pixels of A4) of it.
    void tallBodiesPrintWhole_data()
    {
        QTest::addColumn<QString>("road");
        for (const char* road : {"pdf", "print", "preview", "print the selection"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }

    void tallBodiesPrintWhole()
    {
        QFETCH(QString, road);
        // 700 pictures of 1000 pixels stand 700 000 pixels tall. At 1 123 pixels a page, that is
        // at least 700 000 / 1 123 = 623 pages, the bound the page count is held to.
        const int pictures = 700;
        TextReader reader;
        reader.resize(1024, 768);
        reader.show();
        reader.setReceivedHtml(
            QStringLiteral("<p><img src=\"pictures:tall.png\" width=\"10\" height=\"1000\"></p>").repeated(pictures));
        // Each picture is one object replacement character, so the body reached the pane with none
        // dropped before it is printed.
        QCOMPARE(reader.document()->toRawText().count(QChar::ObjectReplacementCharacter), pictures);
        const QString file = PrintBy(reader, road);
        const QByteArray pdf = Contents(file);
        // The PDF ends with "%%EOF" only once the writer has finished.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // Page objects are counted as "/Type /Page" followed by a word boundary, so the "/Type
        // /Pages" tree node is not counted.
        const qsizetype pages = QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
        QVERIFY2(pages >= pictures * 1000 / 1123, qPrintable(QString::number(pages)));
    }

    // Printing lays the body out again and writes every page: a long body
    // takes seconds. Every road prints on a thread of its own while the
    // window thread goes on with its events; the pictures reach the print
    // from the pane's own document, and what was printed is counted.
    void printsLeaveTheWindowThreadFree_data()
    {
        // The same four roads as the tall bodies.
        tallBodiesPrintWhole_data();
    }

    void printsLeaveTheWindowThreadFree()
    {
        QFETCH(QString, road);
        TextReader reader;
        reader.resize(640, 480);
        reader.show();
        reader.setReceivedHtml(QStringLiteral("<p>before</p><p><img src=\"%1\"></p><p>after</p>")
                                   .arg(PictureUrl(QSize(7, 5))));
        SizeRecorder recorder(&reader);
        // The queued lambda runs only when the window thread handles events. It records whether it
        // ran while `printing` was still true and whether the wait cursor was up then. A print
        // that held the window thread until it was done would leave answeredWhilePrinting false at
        // the check.
        bool printing = true;
        bool answeredWhilePrinting = false;
        bool busyWhilePrinting = false;
        QMetaObject::invokeMethod(
            &reader,
            [&] {
                answeredWhilePrinting = printing;
                const QCursor* cursor = QGuiApplication::overrideCursor();
                busyWhilePrinting = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
            },
            Qt::QueuedConnection);
        const QString file = PrintBy(reader, road);
        printing = false;
        QVERIFY(answeredWhilePrinting);
        QVERIFY(busyWhilePrinting);
        // Once the print is over, no override cursor is left.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        const QByteArray pdf = Contents(file);
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // An image object with the data address's 7 by 5 pixels: the print carries the pane's
        // picture, not one read again from elsewhere.
        QVERIFY(pdf.contains("/Subtype /Image"));
        QVERIFY2(pdf.contains("/Width 7") && pdf.contains("/Height 5"), "the picture is not the pane's");
        // Read after the print; the signalled count must equal the pane's size at that point.
        const uint size = reader.documentSize();
        QCOMPARE(recorder.seen, QStringList(road == QStringLiteral("pdf") ? QStringLiteral("pdf %1").arg(size)
                                                                          : QStringLiteral("print %1").arg(size)));
    }

    // The print copy is read aside from what the pane read: for a received
    // body the window thread writes nothing out and copies no selection,
    // whatever the road (writing a list out costs the toolkit more than its
    // length); a body changed since it was read, as an editor's typing
    // changes it, is written out there. Every PDF is whole, and a selection
    // prints and counts what was selected.
    void printCopiesAreReadAside_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("changed");
        for (const char* road : {"pdf", "print", "preview", "print the selection"}) {
            QTest::addRow("%s, as received", road) << QString::fromLatin1(road) << false;
            QTest::addRow("%s, typed in since", road) << QString::fromLatin1(road) << true;
        }
    }

    void printCopiesAreReadAside()
    {
        QFETCH(QString, road);
        QFETCH(bool, changed);
        TextReader reader;
        reader.resize(640, 480);
        reader.show();
        // 400 items between "Start" and "End" make the 402 blocks the page bound below speaks of.
        QString body = QStringLiteral("<p>Start</p><ul>");
        for (int i = 0; i < 400; ++i)
            body += QStringLiteral("<li>Item %1 of the list</li>").arg(i);
        reader.setReceivedHtml(body + QStringLiteral("</ul><p>End</p>"));
        // The insertion goes through a cursor on the document, so the body differs from what was
        // received.
        if (changed) {
            QTextCursor cursor(reader.document());
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(QStringLiteral(" typed"));
        }
        // From within one item to within another.
        const int from = reader.document()->findBlockByNumber(50).position() + 3;
        const int to = reader.document()->findBlockByNumber(120).position() + 4;
        testing_support::Select(&reader, from, to);
        // Measured before the recorder exists and before the print, in UTF-16 units of the
        // selection's plain text.
        const uint selected = static_cast<uint>(reader.textCursor().selection().toPlainText().length());
        const uint whole = reader.documentSize();
        SizeRecorder recorder(&reader);
        // A snapshot of the window-thread copy counter; from here, only the print's own copies can
        // change it.
        const quint64 copies = printbounded::WindowThreadCopies();
        const bool selection = road == QStringLiteral("print the selection");
        QString file = m_folder->filePath(QStringLiteral("printed.pdf"));
        if (road == QStringLiteral("pdf")) {
            m_files.answers << file;
            reader.exportToPdfFile(QString());
        } else {
            reader.setFileOutputAction(&m_exports);
            m_printer.pdfFile = file;
            m_printer.printSelection = selection;
            if (road == QStringLiteral("preview"))
                reader.printPreview(QString());
            else
                reader.print(QString());
            m_printer.printSelection = false;
        }
        // A changed body must be written out on the window thread at least once; a received one
        // never.
        if (changed)
            QVERIFY(printbounded::WindowThreadCopies() > copies);
        else
            QCOMPARE(printbounded::WindowThreadCopies(), copies);
        const QByteArray pdf = Contents(file);
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        // Counted as in tallBodiesPrintWhole: the "/Pages" node is not matched.
        const qsizetype pages = QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
        // 402 lines take eight pages or more, the 71 selected two.
        QVERIFY2(selection ? pages >= 1 && pages <= 3 : pages >= 6, qPrintable(QString::number(pages)));
        // The PDF export signals "pdf" and every other road "print". A selection counts what was
        // selected; otherwise the whole document is counted.
        const QString kind = road == QStringLiteral("pdf") ? QStringLiteral("pdf") : QStringLiteral("print");
        QCOMPARE(recorder.seen, QStringList(QStringLiteral("%1 %2").arg(kind).arg(selection ? selected : whole)));
    }

    // The preview draws its pages as its widget is shown: that run prints
    // aside too, and the preview holds every page when it is done.
    void thePreviewShowsThePagesPrintedAside()
    {
        // Stands in for the preview's exec. It shows the dialog without a modal loop, reads the
        // preview's page count (-1 when no preview widget is found) and whether updates are on,
        // then closes the dialog and returns Rejected, so nothing is printed and no size is
        // signalled.
        class ShowingChooser : public PrintChooser
        {
        public:
            int execPrintPreview(QPrintPreviewDialog& dialog) const override
            {
                dialog.show();
                const auto* preview = dialog.findChild<QPrintPreviewWidget*>();
                pages = preview != nullptr ? preview->pageCount() : -1;
                drawing = dialog.updatesEnabled();
                dialog.close();
                return QDialog::Rejected;
            }
            // Mutable because the chooser's method is const.
            mutable int pages = 0;
            mutable bool drawing = false;
        } chooser;
        // Replaces the scripted printer for this test alone; the previous override comes back when
        // this one goes out of scope.
        testing_support::ScopedOverride<PrintChooser> showing(chooser);
        TextReader reader;
        reader.setFileOutputAction(&m_exports);
        reader.setReceivedHtml(QStringLiteral("<p>words</p>").repeated(300));
        SizeRecorder recorder(&reader);
        // Set from a queued call, so it is true only if events ran during printPreview.
        bool answered = false;
        QMetaObject::invokeMethod(&reader, [&answered] { answered = true; }, Qt::QueuedConnection);
        reader.printPreview(QString());
        QVERIFY(answered);
        // 300 short paragraphs fill more than one page, so a count above one means the pages were
        // drawn by the time the widget was read.
        QVERIFY2(chooser.pages > 1, qPrintable(QString::number(chooser.pages)));
        QVERIFY(chooser.drawing);
        QVERIFY(recorder.seen.isEmpty());
    }

    // The window may close while a print runs (its session ends): it goes
    // once the print is done and counted, so that what left is audited, and
    // an export is put in place.
    void aWindowThatClosesWhileItPrintsGoesOnceThePrintIsCounted_data()
    {
        tallBodiesPrintWhole_data();
    }

    void aWindowThatClosesWhileItPrintsGoesOnceThePrintIsCounted()
    {
        QFETCH(QString, road);
        // Deleted on close: close posts its deletion, which the DeferredDelete delivery below
        // carries out. The reader is its child and goes with it.
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* reader = new TextReader(window);
        reader->setReceivedHtml(QStringLiteral("<p>words</p>").repeated(200));
        window->show();
        // Guarded pointers become null when their objects are destroyed, which tells whether the
        // window and pane are still there.
        const QPointer<QWidget> windowAlive(window);
        const QPointer<TextReader> alive(reader);
        SizeRecorder recorder(reader);
        bool closed = false;
        // A zero timeout with the window as context fires on the first event processing inside the
        // print. Close's result says whether the window accepted closing.
        QTimer::singleShot(0, window, [window, &closed] { closed = window->close(); });
        const QString file = PrintBy(*reader, road);
        QVERIFY(closed);
        // Still alive after the print returned, so closing did not destroy the pane while it
        // printed.
        QVERIFY(alive);
        const uint size = reader->documentSize();
        QCOMPARE(recorder.seen, QStringList(road == QStringLiteral("pdf") ? QStringLiteral("pdf %1").arg(size)
                                                                          : QStringLiteral("print %1").arg(size)));
        QVERIFY(Contents(file).trimmed().endsWith("%%EOF"));
        // Delivers the deletion that close posted; the window and the pane must both be gone
        // afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(windowAlive.isNull());
        QVERIFY(alive.isNull());
    }

    void cancelledDialogsEmitNothing_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("text export") << "text";
        QTest::newRow("PDF export") << "pdf";
        QTest::newRow("print") << "print";
        QTest::newRow("preview closed without printing") << "preview";
    }

    void cancelledDialogsEmitNothing()
    {
        QFETCH(QString, road);
        TextReader reader;
        reader.setFileOutputAction(&m_exports);
        reader.setPlainText(QStringLiteral("content"));
        SizeRecorder recorder(&reader);
        // No answers are scripted, because init cleared the files' answers and the printer's file.
        // The exports get the folder as their suggested name, and the folder must stay empty.
        if (road == QStringLiteral("text"))
            reader.exportToTextFile(m_folder->path());
        else if (road == QStringLiteral("pdf"))
            reader.exportToPdfFile(m_folder->path());
        else if (road == QStringLiteral("print"))
            reader.print(QString());
        else
            reader.printPreview(QString());
        QVERIFY(recorder.seen.isEmpty());
        QVERIFY(QDir(m_folder->path()).isEmpty());
    }

    // A received body wraps at words unless it holds a run, longer than
    // any word, that the layout cannot break (wrapped at words, such a run
    // costs the square of its length): runs are judged by the layout's own
    // break opportunities, so words joined by no-break spaces make one run.
    void receivedBodiesWrapByTheLayoutsBreakOpportunities_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("mode");
        // Modes are stored as int so the table can hold them.
        const int words = QTextOption::WrapAtWordBoundaryOrAnywhere;
        const int anywhere = QTextOption::WrapAnywhere;
        // 3000 "word " runs break at each space. "x&nbsp;" repeated gives one run of 6000
        // characters with no break opportunity, and 5000 x's give one of 5000; both wrap anywhere.
        // 5000 copies of the ideograph may break between any two, so they wrap at words.
        QTest::newRow("words") << QString(QStringLiteral("<p>") + QStringLiteral("word ").repeated(3000)) << words;
        QTest::newRow("no-break spaces")
            << QString(QStringLiteral("<p>") + QStringLiteral("x&nbsp;").repeated(3000)) << anywhere;
        QTest::newRow("one long run") << QString(QStringLiteral("<p>") + QString(5000, QLatin1Char('x'))) << anywhere;
        QTest::newRow("ideographs break between them")
            << QString(QStringLiteral("<p>") + QString(5000, QChar(0x4e2d))) << words;
    }

    void receivedBodiesWrapByTheLayoutsBreakOpportunities()
    {
        QFETCH(QString, body);
        QFETCH(int, mode);
        TextReader reader;
        reader.setReceivedHtml(body);
        QCOMPARE(int(reader.wordWrapMode()), mode);
        // The mode of one body does not stay for the next.
        reader.setReceivedHtml(QStringLiteral("<p>short words</p>"));
        // A short body after a long run must bring back the words mode.
        QCOMPARE(reader.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // Bodies that need the full bounds, as a pane reads them: once, in its
    // own document, and laid out only once the bounds have judged what the
    // toolkit read. Nothing the bounds remove is laid out on the way: no
    // block longer than the bounds keep, no cell of a table they undo.
    void receivedBodiesAreJudgedBeforeAnythingIsLaidOut_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("editing");
        // 200 000 "word " make a paragraph of a million characters.
        const QString paragraph = QStringLiteral("<p>") + QStringLiteral("word ").repeated(200000) + QStringLiteral("</p>");
        const QString strayCells = StrayCellsBeforeAMebibyte();
        QTest::newRow("a mebibyte paragraph, read") << paragraph << false;
        QTest::newRow("cells outside any table, read") << strayCells << false;
        QTest::newRow("cells outside any table, edited") << strayCells << true;
    }

    void receivedBodiesAreJudgedBeforeAnythingIsLaidOut()
    {
        QFETCH(QString, body);
        QFETCH(bool, editing);
        TextReader reader;
        // The pane's own TextDocument, parented to the pane, replaces its default document before
        // anything is read.
        reader.setDocument(new TextDocument(&reader));
        reader.resize(600, 400);
        reader.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reader));
        int longest = 0;
        bool tableLaidOut = false;
        // Called whenever the layout reports a size change or an update during reading, so it sees
        // every block laid out on the way, not only the final state. longest keeps the largest
        // laid-out block length; tableLaidOut records whether any laid-out block sat in a table.
        const auto look = [&] {
            for (QTextBlock block = reader.document()->begin(); block.isValid(); block = block.next()) {
                if (block.layout() == nullptr || block.layout()->lineCount() == 0)
                    continue;
                longest = std::max(longest, block.length());
                tableLaidOut = tableLaidOut || QTextCursor(block).currentTable() != nullptr;
            }
        };
        QAbstractTextDocumentLayout* layout = reader.document()->documentLayout();
        connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, &reader, look);
        connect(layout, &QAbstractTextDocumentLayout::update, &reader, look);
        if (editing)
            reader.setEditableHtml(body);
        else
            reader.setReceivedHtml(body);
        // One last look at what stays in the document.
        look();
        // A block's length counts its separator, hence one over the bound. Edited bodies are not
        // held to this check.
        if (!editing)
            QVERIFY2(longest <= HtmlBounds::MAX_BLOCK_CHARACTERS + 1, qPrintable(QString::number(longest)));
        QVERIFY(!tableLaidOut);
        // The words survived: "xxx xxx" from the stray cells, or "word word" from the paragraph.
        QVERIFY(reader.toPlainText().contains(QStringLiteral("xxx xxx")) || reader.toPlainText().contains(QStringLiteral("word word")));
    }

    // A table is laid out whole at each width the pane gives it: one large
    // enough to bring the vertical scroll bar is laid out at the width the
    // pane keeps, once, and not again when the bar comes; so is a body
    // longer than any screen, whose first layout the bar would make again.
    // A small body and the next find the bar as needed again.
    void aLargeBodyIsLaidOutAtOneWidth_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("table");
        // A try that refuses the body: it is shown as plain text.
        QTest::addColumn<bool>("refused");
        // The table holds 20 000 "many words " in one cell, 220 000 characters.
        QTest::newRow("large table") << QString(QStringLiteral("<table><tr><td>") + QStringLiteral("many words ").repeated(20000)
                                                + QStringLiteral("</td></tr></table>"))
                                     << true << false;
        // 400 paragraphs of 80 "many words " each, 880 characters per paragraph. The third row
        // puts an "x" carrying 40 combining marks before them.
        const QString paragraphs =
            QString(QStringLiteral("<p>") + QStringLiteral("many words ").repeated(80) + QStringLiteral("</p>")).repeated(400);
        QTest::newRow("paragraphs longer than any screen") << paragraphs << false << false;
        // Past the marks one letter may carry cheaply: tried, then refused.
        QTest::newRow("the same as plain text after a refused try")
            << QString(QStringLiteral("<p>x") + QString(40, QChar(0x0301)) + QStringLiteral("</p>") + paragraphs) << false
            << true;
    }

    void aLargeBodyIsLaidOutAtOneWidth()
    {
        QFETCH(QString, body);
        QFETCH(bool, table);
        QFETCH(bool, refused);
        // Declared before the optional override that refers to it, so the override is destroyed
        // first.
        const JudgingTryRoad refusing(false);
        std::optional<testing_support::ScopedOverride<BodyTryRoad>> installed;
        if (refused)
            installed.emplace(refusing);
        TextReader reader;
        reader.setDocument(new TextDocument(&reader));
        reader.resize(600, 400);
        reader.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reader));
        QSet<qreal> widths;
        QAbstractTextDocumentLayout* layout = reader.document()->documentLayout();
        // Records the page width whenever the size changes while a block is laid out; for the
        // table, only when the laid-out block is inside it. A set of one means only one width was
        // ever used.
        connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, &reader, [&] {
            for (QTextBlock block = reader.document()->begin(); block.isValid(); block = block.next()) {
                if (block.layout() != nullptr && block.layout()->lineCount() > 0
                    && (!table || QTextCursor(block).currentTable() != nullptr)) {
                    widths.insert(reader.document()->pageSize().width());
                    return;
                }
            }
        });
        // Made after the document is set but before the body arrives, so only width changes caused
        // by the body count.
        const RelayoutCounter counter(reader);
        reader.setReceivedHtml(body);
        // Events are processed, the pane painted, and events processed again, so deferred layout
        // and the scroll bar's appearance both happen before the checks.
        QCoreApplication::processEvents();
        reader.repaint();
        QCoreApplication::processEvents();
        QVERIFY(reader.verticalScrollBar()->isVisible());
        QVERIFY2(widths.size() == 1, qPrintable(QString::number(widths.values().first()) + QLatin1Char(' ') + QString::number(widths.values().last())));
        // The one width is the viewport's width with the bar shown.
        QCOMPARE(*widths.cbegin(), qreal(reader.viewport()->width()));
        QCOMPARE(counter.relayouts, 0);
        // Plain text after a refused try contains the pane's line saying so; a body read whole
        // never does.
        QCOMPARE(reader.toPlainText().contains(AbstractTextReader::bodyShownAsPlainTextLine()), refused);
        // Then a small table: the pane goes back to showing the bar only as needed, and it needs
        // none.
        reader.setReceivedHtml(QStringLiteral("<table><tr><td>few words</td></tr></table>"));
        QCoreApplication::processEvents();
        QCOMPARE(reader.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(!reader.verticalScrollBar()->isVisible());
    }

    // A body of characters that no installed font draws (private use here),
    // as large as the editors write: the pane lays each of them out in its
    // text's font alone, which asks no fallback font for it, read or edited,
    // in short paragraphs or one long one; its saved HTML is unchanged.
    void charactersNoFontDrawsAskNoFallbackFont_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("editing");
        QString word;
        // A word of 15 private-use characters, U+E000 to U+E00E, then a space. 350 paragraphs of
        // 60 words hold 350 × 60 × 15 = 315 000 of them, and one paragraph of 22 000 words holds
        // 330 000; both pass the 300 000 the test demands.
        for (char16_t c = 0xe000; c < 0xe000 + 15; ++c)
            word += QChar(c);
        word += QLatin1Char(' ');
        const QString paragraphs = (QStringLiteral("<p>") + word.repeated(60) + QStringLiteral("</p>")).repeated(350);
        const QString paragraph = QStringLiteral("<p>") + word.repeated(22000) + QStringLiteral("</p>");
        for (const bool editing : {false, true}) {
            const char* road = editing ? "edited" : "read";
            QTest::addRow("paragraphs, %s", road) << paragraphs << editing;
            QTest::addRow("one paragraph, %s", road) << paragraph << editing;
        }
    }

    void charactersNoFontDrawsAskNoFallbackFont()
    {
        QFETCH(QString, body);
        QFETCH(bool, editing);
        TextReader reader;
        reader.setDocument(new TextDocument(&reader));
        reader.resize(600, 400);
        // The read road's result is not checked, hence the comma giving true; the edit road must
        // report the body editable.
        QVERIFY(editing ? reader.setEditableHtml(body) : (reader.setReceivedHtml(body), true));
        int undrawn = 0;
        for (QTextBlock block = reader.document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // The mark is NoFontMerging in the fragment's font style strategy: that font alone
                // draws the text.
                const bool alone = fragment.charFormat().font().styleStrategy() & QFont::NoFontMerging;
                for (const QChar c : fragment.text()) {
                    // Only the private-use range, U+E000 up to U+F8FF, is counted; spaces and any
                    // other text are skipped. The failure names the fragment holding the first
                    // unmarked one.
                    if (c.unicode() < 0xe000 || c.unicode() >= 0xf900)
                        continue;
                    ++undrawn;
                    if (!alone)
                        QFAIL(qPrintable(QStringLiteral("at %1").arg(fragment.position())));
                }
            }
        }
        QVERIFY(undrawn > 300000);
        if (editing) {
            // A document that read the same HTML outside the pane. The saved HTML must match it,
            // so the mark leaves no trace in what is saved.
            TextDocument bare;
            bare.setHtml(body);
            QVERIFY(reader.document()->toHtml() == bare.toHtml());
        }
        // Marking adds no undo step.
        QVERIFY(!reader.document()->isUndoAvailable());
    }

    // What the user types next to such characters is drawn as any text is,
    // with every fallback font: the mark stays on what it was put on.
    void typingNextToUndrawnCharactersTakesNoMark()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setEditableHtml(QStringLiteral("<p>a\uE000\uE001</p>"));
        // Joins the text of every marked fragment of the first block.
        const auto markedText = [editor] {
            QString marked;
            for (auto it = editor->document()->begin().begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().font().styleStrategy() & QFont::NoFontMerging)
                    marked += it.fragment().text();
            }
            return marked;
        };
        // Marked before anything is typed, or the check below would prove nothing.
        QCOMPARE(markedText(), QStringLiteral("\uE000\uE001"));
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        // Each character is sent as a key event carrying its text with no key code.
        for (const QChar typed : QStringLiteral("b\u4e00"))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(typed), Qt::NoModifier);
        const QTextBlock block = editor->document()->begin();
        QCOMPARE(block.text(), QStringLiteral("a\uE000\uE001b\u4e00"));
        QCOMPARE(markedText(), QStringLiteral("\uE000\uE001"));
        // Typing is an edit, and one undo takes both typed characters away.
        QVERIFY(editor->document()->isUndoAvailable());
        editor->undo();
        QCOMPARE(editor->document()->begin().text(), QStringLiteral("a\uE000\uE001"));
    }

    // The pane's own reading gives what the bounds give as HTML, read
    // anew; the bounds' changes are no edit of the user's: nothing to undo,
    // nothing modified.
    void aPaneShowsWhatTheBoundsGive_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<bool>("whole");
        // The rows are: an ordinary body; a style of 90 000 pixels the bounds rewrite; and eight
        // paragraphs of 220 007 characters, over 1.7 million in all, the only body not shown
        // whole.
        const QString ordinary = QStringLiteral("<p>Plain <b>words</b></p><p>and more</p>");
        const QString styled = QStringLiteral("<style>.a{font-size:90000px}</style><p class=\"a\">big</p><p>small</p>");
        const QString paragraph = QStringLiteral("<p>") + QStringLiteral("word ").repeated(200000) + QStringLiteral("</p>");
        const QString strayCells = StrayCellsBeforeAMebibyte();
        const QString large = QStringLiteral("<p>") + QStringLiteral("many words ").repeated(20000) + QStringLiteral("</p>");
        const QString tooLarge = large.repeated(8);
        for (const bool editing : {false, true}) {
            const char* road = editing ? "edited" : "read";
            QTest::addRow("ordinary, %s", road) << ordinary << editing << true;
            QTest::addRow("rewritten style, %s", road) << styled << editing << true;
            // Past what the editors write, so the partial-body line ends it whichever road reads
            // it.
            QTest::addRow("larger than the editors write, %s", road) << tooLarge << editing << false;
            QTest::addRow("characters no font draws, %s", road)
                << QStringLiteral("<p>\ue000 words \ue001</p><p>more \U000F0000</p>") << editing << true;
        }
        QTest::newRow("a mebibyte paragraph split, read") << paragraph << false << true;
        // Edited, its paragraph is too long to edit: the editor window opens
        // it for reading.
        QTest::newRow("cells outside any table, read") << strayCells << false << true;
    }

    void aPaneShowsWhatTheBoundsGive()
    {
        QFETCH(QString, body);
        QFETCH(bool, editing);
        QFETCH(bool, whole);
        TextReader reader;
        reader.setDocument(new TextDocument(&reader));
        bool shownWhole = true;
        if (editing)
            shownWhole = reader.setEditableHtml(body);
        else
            reader.setReceivedHtml(body);
        bool expectedWhole = true;
        TextDocument expected;
        // The expected document reads what the bounds return for the road taken. applyForEditing
        // also reports through expectedWhole whether the body was kept whole.
        expected.setHtml(editing ? HtmlBounds::applyForEditing(body, expectedWhole) : HtmlBounds::apply(body));
        // The same words in the same blocks (HTML read anew may move a space
        // at the end of the cut paragraph).
        QCOMPARE(reader.document()->toPlainText().simplified(), expected.toPlainText().simplified());
        // Block counts must match too, so the bounds' splits survive the pane's reading.
        QCOMPARE(reader.document()->blockCount(), expected.blockCount());
        if (editing) {
            QCOMPARE(shownWhole, whole);
            QCOMPARE(expectedWhole, whole);
        }
        // The partial-body line ends the text exactly when something was left out.
        QCOMPARE(reader.toPlainText().endsWith(HtmlBounds::partialBodyLine()), !whole);
        // The bounds' changes leave nothing to undo and the document unmodified.
        QVERIFY(!reader.document()->isUndoAvailable());
        QVERIFY(!reader.document()->isModified());
        // The pane lays out what it shows.
        reader.resize(600, 400);
        reader.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reader));
        QVERIFY(reader.document()->documentLayout()->documentSize().height() > 0);
    }

    void exportsWriteWhatTheirPermissionCovers_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // A name typed without a suffix gets the filter's suffix. A name with another suffix is
        // written as typed, and its content stays plain text.
        QTest::newRow("text without suffix") << "text" << "notes" << "notes.txt";
        QTest::newRow("text as .html stays plain") << "text" << "notes.html" << "notes.html";
        QTest::newRow("text as .odt stays plain") << "text" << "notes.odt" << "notes.odt";
        QTest::newRow("PDF without suffix") << "pdf" << "notes" << "notes.pdf";
    }

    void exportsWriteWhatTheirPermissionCovers()
    {
        QFETCH(QString, road);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        TextReader reader;
        reader.setHtml(QStringLiteral("<p><b>bold</b> text</p>"));
        SizeRecorder recorder(&reader);
        m_files.answers << m_folder->filePath(typed);
        if (road == QStringLiteral("text"))
            reader.exportToTextFile(QString());
        else
            reader.exportToPdfFile(QString());
        const QByteArray contents = Contents(m_folder->filePath(written));
        // Text exports carry plain text only; the body's bold markup is not written.
        if (road == QStringLiteral("text"))
            QCOMPARE(contents, QByteArray("bold text"));
        else
            QVERIFY(contents.startsWith("%PDF-"));
        // Exactly one signal per export, of either kind.
        QCOMPARE(recorder.seen.size(), 1);
    }

    void aFailedExportWarnsAndIsNotReported_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("text") << "text";
        QTest::newRow("pdf") << "pdf";
    }

    // A paste never makes a text that cannot be saved: what would pass the
    // limit is not taken at all, and the user is told.
    void aPasteTakesOnlyWhatCanBeSaved_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<bool>("taken");
        // The limit in bytes of saved HTML, as an int for the table's columns.
        const int limit = static_cast<int>(HtmlBounds::MAX_BYTES);
        QTest::newRow("text that fits") << false << 5 << 100 << true;
        QTest::newRow("HTML that fits") << true << 5 << 100 << true;
        QTest::newRow("text past the limit") << false << 0 << 8 * limit << false;
        QTest::newRow("HTML past the limit") << true << 0 << 8 * limit << false;
        // The filler alone is 50 short of the limit, and 100 more characters pass it.
        QTest::newRow("text past what is left") << false << limit - 50 << 100 << false;
        // Each of these lines is written as a paragraph of its own, about a
        // hundred bytes each: its text alone would fit.
        QTest::newRow("short lines whose paragraphs pass the limit") << false << 0 << 40000 << false;
    }

    void aPasteTakesOnlyWhatCanBeSaved()
    {
        QFETCH(bool, html);
        QFETCH(int, before);
        QFETCH(int, pasted);
        QFETCH(bool, taken);
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        SizeRecorder recorder(editor);
        // Short lines, which the editor lays out at once.
        const QString filler = (QString(63, QLatin1Char('a')) + QLatin1Char('\n')).repeated(before / 64 + 1).left(before);
        editor->setPlainText(filler);
        editor->moveCursor(QTextCursor::End);
        // The paste action gates pasting; it is enabled so only the size decides.
        Action(&window, "pasteAction")->setEnabled(true);
        // The clipboard takes ownership of the mime data.
        auto* mime = new QMimeData;
        // The "short lines" row pastes "p\n" pasted/2 times: 20 000 one-letter lines, 40 000
        // units.
        const bool lines = QByteArray(QTest::currentDataTag()).startsWith("short lines");
        const QString words = lines ? QStringLiteral("p\n").repeated(pasted / 2) : QString(pasted, QLatin1Char('p'));
        mime->setText(words);
        if (html)
            mime->setHtml(QStringLiteral("<p><b>") + words + QStringLiteral("</b></p>"));
        QApplication::clipboard()->setMimeData(mime);
        ModalDriver driver;
        QString told;
        // Only a refused paste is expected to show a message box; the answer keeps its text and
        // accepts it.
        if (!taken) {
            driver.answer<QMessageBox>([&told](QMessageBox* box) {
                told = box->text();
                box->accept();
            });
        }
        editor->pasteFromClipboard();
        // No answer is left pending, so the box came whenever one was expected.
        QCOMPARE(driver.pending(), 0);
        const QString text = editor->toPlainText();
        QCOMPARE(text, taken ? filler + words : filler);
        // A taken paste signals its length in UTF-16 units; a refused one signals nothing.
        QCOMPARE(recorder.seen, taken ? QStringList{QStringLiteral("paste %1").arg(words.size())} : QStringList());
        // What was taken still fits once saved as HTML.
        if (taken)
            QVERIFY(editor->document()->toHtml().toUtf8().size() <= HtmlBounds::MAX_BYTES);
        else
            QCOMPARE(told, QStringLiteral("Nothing was pasted: the content would make the text larger than it can be "
                                          "saved."));
    }

    // HTML tried aside comes where it was pasted once its try says it may,
    // and not at all when the pane was given another text meanwhile.
    void aPasteTriedAsideComesWhenItsTryEnds_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("the try ends") << false;
        QTest::newRow("the text was replaced meanwhile") << true;
    }

    void aPasteTriedAsideComesWhenItsTryEnds()
    {
        QFETCH(bool, replaced);
        // Each try is started but held until the test gives its verdict through held.done.
        const HeldTryRoad held;
        const testing_support::ScopedOverride<BodyTryRoad> installed(held);
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        SizeRecorder recorder(editor);
        Action(&window, "pasteAction")->setEnabled(true);
        editor->setPlainText(QStringLiteral("ab"));
        // The caret sits between "a" and "b", where the paste must land.
        PlaceCaret(editor, 1);
        auto* data = new QMimeData;
        // Not balanced, as the program's own editor never writes it: the
        // pre-scan does not vouch for it.
        data->setHtml(QStringLiteral("<p>some <b>bold</b> words<div><i>"));
        data->setText(QStringLiteral("some bold words"));
        QApplication::clipboard()->setMimeData(data);
        editor->pasteFromClipboard();
        // One try started; nothing is inserted yet and nothing counted.
        QCOMPARE(held.started, 1);
        QCOMPARE(editor->toPlainText(), QStringLiteral("ab"));
        QVERIFY(recorder.seen.isEmpty());
        // The caret moves away, yet the paste must still land at position 1.
        editor->moveCursor(QTextCursor::End);
        // Replacing the text drops the held try.
        if (replaced)
            editor->setEditableHtml(QStringLiteral("<p>other</p>"));
        QVERIFY(held.done);
        // A try whose pane dropped it gives no verdict.
        if (!replaced)
            held.done(true);
        // Inserted at position 1: "a", the words, a paragraph break where the open div began, then
        // "b". Once replaced, only "other" remains. "some bold words" is 15 units.
        QCOMPARE(editor->toPlainText(), replaced ? QStringLiteral("other") : QStringLiteral("asome bold words\nb"));
        QCOMPARE(recorder.seen, replaced ? QStringList() : QStringList{QStringLiteral("paste 15")});
    }

    // While a body is tried the pane holds only its word that the text is
    // being read: nothing leaves it (no file is written, nothing is
    // reported), and the user is told why.
    void nothingLeavesWhileABodyIsTried_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("text") << "text";
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("print") << "print";
        QTest::newRow("preview") << "preview";
    }

    void nothingLeavesWhileABodyIsTried()
    {
        QFETCH(QString, road);
        // Held, so the body stays being tried while every road is attempted.
        const HeldTryRoad held;
        const testing_support::ScopedOverride<BodyTryRoad> installed(held);
        TextReader reader;
        // The same unbalanced body as the paste test.
        reader.setReceivedHtml(QStringLiteral("<p>some <b>bold</b> words<div><i>"));
        QVERIFY(reader.receivedBodyBeingTried());
        SizeRecorder recorder(&reader);
        ModalDriver driver;
        QString said;
        // A single box must say why nothing left.
        driver.answer<QMessageBox>([&said](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        QString file = m_folder->filePath(QStringLiteral("out.txt"));
        if (road == QStringLiteral("text")) {
            m_files.answers << file;
            reader.exportToTextFile(QString());
        } else {
            // Print roads go through PrintBy, whose target is printed.pdf, and that file must not
            // exist either.
            file = PrintBy(reader, road);
        }
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(said, QStringLiteral("The text is still being read: nothing was exported or printed. Try again once "
                                      "it is shown."));
        QVERIFY(!QFile::exists(file));
        QVERIFY(recorder.seen.isEmpty());
    }

    // A received body the bounds changed after the toolkit read it (a list
    // split into parts, a body cut at its bound) or shown as plain text
    // after its try failed is copied for print aside as well, the same
    // document as the pane's: a selection printed from the copy is the
    // pane's selection.
    void printCopiesOfBoundedBodiesAreReadAside_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("safe");
        QTest::addColumn<bool>("selection");
        // 2000 items in one ordered list, which the bounds split into parts. Eight large
        // paragraphs pass the bound and are cut. The unbalanced body with 300 lines is refused by
        // the judging road (safe false) and shown as plain text.
        QString list = QStringLiteral("<ol>");
        for (int i = 0; i < 2000; ++i)
            list += QStringLiteral("<li>Item %1 of the list</li>").arg(i);
        list += QStringLiteral("</ol>");
        const QString large =
            QStringLiteral("<p>") + QStringLiteral("many words ").repeated(20000) + QStringLiteral("</p>");
        for (const bool selection : {false, true}) {
            const char* road = selection ? "the selection" : "whole";
            QTest::addRow("a list split into parts, %s", road) << list << true << selection;
            QTest::addRow("a body cut at its bound, %s", road) << large.repeated(8) << true << selection;
            QTest::addRow("plain text after a failed try, %s", road)
                << QStringLiteral("<p>left <b>open<div>") + QStringLiteral("<p>line\n").repeated(300) << false
                << selection;
        }
    }

    void printCopiesOfBoundedBodiesAreReadAside()
    {
        QFETCH(QString, body);
        QFETCH(bool, safe);
        QFETCH(bool, selection);
        // `safe` decides the verdict the road gives. The check below requires the verdict to have
        // come before setReceivedHtml returns.
        const JudgingTryRoad judging(safe);
        const testing_support::ScopedOverride<BodyTryRoad> installed(judging);
        TextReader reader;
        reader.resize(640, 480);
        reader.show();
        reader.setReceivedHtml(body);
        QVERIFY(!reader.receivedBodyBeingTried());
        // From the 50th line to the last, whether lines are blocks or go on
        // in one after line separators (plain text): a position is a
        // character of the plain text either way.
        const QString plain = reader.document()->toPlainText();
        QVERIFY(plain.count(QLatin1Char('\n')) > 100);
        // After the loop, fiftieth is the index of the 50th newline; each search starts one past
        // the previous hit, the first at 0.
        qsizetype fiftieth = -1;
        for (int line = 0; line < 50; ++line)
            fiftieth = plain.indexOf(QLatin1Char('\n'), fiftieth + 1);
        // From two characters into the 51st line to three into the last. More than 100 newlines
        // make sure both exist.
        testing_support::Select(&reader, static_cast<int>(fiftieth + 1 + 2),
                                static_cast<int>(plain.lastIndexOf(QLatin1Char('\n')) + 1 + 3));
        const uint size = selection
                              ? static_cast<uint>(reader.textCursor().selection().toPlainText().length())
                              : reader.documentSize();
        SizeRecorder recorder(&reader);
        const quint64 copies = printbounded::WindowThreadCopies();
        reader.setFileOutputAction(&m_exports);
        m_printer.pdfFile = m_folder->filePath(QStringLiteral("printed.pdf"));
        m_printer.printSelection = selection;
        reader.print(QString());
        m_printer.printSelection = false;
        // No copy on the window thread for any of these bodies, whole or selected.
        QCOMPARE(printbounded::WindowThreadCopies(), copies);
        QVERIFY(Contents(m_printer.pdfFile).trimmed().endsWith("%%EOF"));
        QCOMPARE(recorder.seen, QStringList(QStringLiteral("print %1").arg(size)));
    }

    // An editor tells whether what it shows can be saved again without
    // exporting it where the bounds of the export suffice: a short body, and
    // a mebibyte of paragraphs whose characters and paragraphs alone pass
    // what a save may write. The verdict is the export's.
    void anEditorJudgesTheSaveWithoutAnExport_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("editable");
        const QString paragraph = QStringLiteral(
            "<p>The analytical engine weaves algebraic patterns just as the Jacquard loom weaves flowers and "
            "leaves. It can arrange and combine its numerical quantities exactly as if they were letters.</p>");
        QTest::newRow("a short body") << paragraph.repeated(20) << true;
        // Enough paragraphs to fill about 1 048 000 characters of body.
        QTest::newRow("a mebibyte of paragraphs")
            << QStringLiteral("<html><body>") + paragraph.repeated(1048000 / paragraph.size())
                   + QStringLiteral("</body></html>")
            << false;
    }

    void anEditorJudgesTheSaveWithoutAnExport()
    {
        QFETCH(QString, body);
        QFETCH(bool, editable);
        TextReader pane;
        // The count of SavedHtmlSize exports; judging must leave it unchanged.
        const long long exports = SavedHtmlSize::exportsMade();
        QCOMPARE(pane.setEditableHtml(body), editable);
        QCOMPARE(SavedHtmlSize::exportsMade(), exports);
        QCOMPARE(pane.notEditableReason(),
                 editable ? QString()
                          : QStringLiteral("This text would be larger than a text can be saved once it is saved "
                                           "again here: it cannot be changed or saved here."));
        // The pane's HTML fits the limit exactly when the body was judged editable.
        QCOMPARE(pane.document()->toHtml().toUtf8().size() <= HtmlBounds::MAX_BYTES, editable);
    }

    // A body whose try failed is shown as its plain text, the lines and
    // tabs of its preformatted text kept, and ends with a line that says
    // why: that it is too large to be shown whole only when text was left
    // out.
    void aBodyWhoseTryFailedSaysWhatIsShown_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("line");
        const QString plain = QStringLiteral("This text is shown without its formatting, which could not be read in time.");
        const QString inPart =
            QStringLiteral("This text is too large to be shown whole: only its beginning is shown here.");
        // The <pre> keeps its tab, its four-space indent and its newline in the plain text.
        QTest::newRow("shown whole") << QStringLiteral("<p>left <b>open<pre>\tcode\n    indented</pre>")
                                     << QStringLiteral("left open\n\tcode\n    indented") << plain;
        // 120 000 " many words" add 1 320 000 characters, too many to show, so the line says only
        // the beginning is shown.
        QTest::newRow("too large to be shown whole")
            << QStringLiteral("<p>left <b>open") + QStringLiteral(" many words").repeated(120000)
            << QStringLiteral("left open many words") << inPart;
    }

    void aBodyWhoseTryFailedSaysWhatIsShown()
    {
        QFETCH(QString, body);
        QFETCH(QString, first);
        QFETCH(QString, line);
        // Refuses every body, so each goes the plain-text way.
        const JudgingTryRoad judging(false);
        const testing_support::ScopedOverride<BodyTryRoad> installed(judging);
        TextReader reader;
        reader.setReceivedHtml(body);
        // One try per body.
        QCOMPARE(judging.started, 1);
        QVERIFY(reader.toPlainText().startsWith(first));
        QCOMPARE(reader.document()->lastBlock().text(), line);
    }

    void aFailedExportWarnsAndIsNotReported()
    {
        QFETCH(QString, road);
        TextReader reader;
        reader.setPlainText(QStringLiteral("content"));
        SizeRecorder recorder(&reader);
        // A folder that does not exist, so the write fails.
        const QString unwritable = m_folder->filePath(QStringLiteral("no/such/folder/out"));
        m_files.answers << unwritable;
        ModalDriver driver;
        QString warning;
        driver.answer<QMessageBox>([&warning](QMessageBox* box) {
            warning = box->text();
            box->accept();
        });
        if (road == QStringLiteral("text"))
            reader.exportToTextFile(QString());
        else
            reader.exportToPdfFile(QString());
        // The warning box came and was answered.
        QCOMPARE(driver.pending(), 0);
        const QString suffix = road == QStringLiteral("text") ? QStringLiteral(".txt") : QStringLiteral(".pdf");
        // The warning names the file with the suffix the export added, such as ".../out.txt".
        QCOMPARE(warning, QStringLiteral("The content could not be written to %1%2.").arg(unwritable, suffix));
        QVERIFY(recorder.seen.isEmpty());
    }

    // A disk that fills up while the export is written.
    void aFailedExportKeepsTheFileThatWasThere_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("text") << "text";
        QTest::newRow("pdf") << "pdf";
    }

    void aFailedExportKeepsTheFileThatWasThere()
    {
        QFETCH(QString, road);
        TextReader reader;
        // 8000 bytes of text pass the 4096-byte limit set below.
        reader.setPlainText(QString(8000, QLatin1Char('x')));
        SizeRecorder recorder(&reader);
        const QString target = m_folder->filePath(QStringLiteral("kept.") + (road == "text" ? "txt" : "pdf"));
        QFile old(target);
        // The user's file, which the failed export must leave as it was.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the user's old file") > 0);
        old.close();
        m_files.answers << target;
        ModalDriver driver;
        driver.answer<QMessageBox>([](QMessageBox* box) { box->accept(); });
        {
            // Kept in its own scope, so the limit is lifted before the file is read back and
            // before the test writes its results.
            FileSizeLimit full(4096);
            if (road == QStringLiteral("text"))
                reader.exportToTextFile(QString());
            else
                reader.exportToPdfFile(QString());
        }
        // The failure's message box came and was answered.
        QCOMPARE(driver.pending(), 0);
        QCOMPARE(Contents(target), QByteArray("the user's old file"));
        QVERIFY(recorder.seen.isEmpty());
    }

    // The file dialog itself: a name typed without suffix is asked about
    // under the name that will be written.
    void theSaveDialogAsksAboutTheNameWithItsSuffix()
    {
        const QString existing = m_folder->filePath(QStringLiteral("notes.pdf"));
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        TextReader reader;
        reader.setPlainText(QStringLiteral("content"));
        // The real chooser, installed over the scripted one for this test alone; it is held in an
        // optional so it can be reset before the checks.
        const FileChooser fileDialogs;
        std::optional<testing_support::ScopedOverride<FileChooser>> realDialogs(std::in_place, fileDialogs);
        ModalDriver driver;
        QString suffix;
        QString question;
        driver.answer<QFileDialog>([&](QFileDialog* dialog) {
            // Records the suffix the dialog will add.
            suffix = dialog->defaultSuffix();
            dialog->setDirectory(m_folder->path());
            // The dialog's own line edit and button box, found by the object names the toolkit's
            // widget-based dialog gives them.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(QStringLiteral("notes"));
            // The question runs inside the dialog's accept: answer it No.
            QMetaObject::invokeMethod(
                dialog,
                [&question] {
                    // Queued, so it runs only inside the event loop of the overwrite question that
                    // the Save click opens, and answers No.
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        question = box->text();
                        box->button(QMessageBox::No)->click();
                    }
                },
                Qt::QueuedConnection);
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            buttons->button(QDialogButtonBox::Save)->click();
            // After No the dialog is still open; rejecting it ends the export without a file.
            if (dialog->isVisible())
                dialog->reject();
        });
        reader.exportToPdfFile(QString());
        realDialogs.reset();
        // Any modal the driver had no answer for is listed here and fails the test.
        QVERIFY2(driver.unexpected().isEmpty(), qPrintable(driver.unexpected().join('\n')));
        QCOMPARE(suffix, QStringLiteral("pdf"));
        QVERIFY2(question.contains(QStringLiteral("notes.pdf")), qPrintable(question));
        // Answering No left the old file untouched.
        QCOMPARE(Contents(existing), QByteArray("old"));
    }

    void readerCopiesOnlyThroughItsGate_data()
    {
        QTest::addColumn<bool>("copyEnabled");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("clipboard");
        // "ab\nc" selected whole copies its 4 units. With no selection, or with Copy disabled,
        // nothing is copied or counted, and the cleared clipboard stays empty.
        QTest::newRow("allowed, whole document") << true << true << "copy 4" << "ab\nc";
        QTest::newRow("allowed, no selection") << true << false << "" << "";
        QTest::newRow("Copy disabled") << false << true << "" << "";
    }

    void readerCopiesOnlyThroughItsGate()
    {
        QFETCH(bool, copyEnabled);
        QFETCH(bool, select);
        QFETCH(QString, expected);
        QFETCH(QString, clipboard);
        // Every road gets a fresh pane and a cleared clipboard.
        for (const QString& road : {QStringLiteral("slot"), QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl+Insert")}) {
            QApplication::clipboard()->clear();
            TextReader reader;
            QAction copy(QStringLiteral("Copy"));
            QAction paste(QStringLiteral("Paste"));
            copy.setEnabled(copyEnabled);
            // The pane copies only when its Copy action allows it.
            reader.setClipboardActions(&copy, &paste);
            reader.setPlainText(QStringLiteral("ab\nc"));
            if (select)
                SelectAll(&reader);
            SizeRecorder recorder(&reader);
            if (road == QStringLiteral("slot"))
                reader.copyToClipboard();
            else if (road == QStringLiteral("Ctrl+C"))
                QTest::keyClick(&reader, Qt::Key_C, Qt::ControlModifier);
            else
                QTest::keyClick(&reader, Qt::Key_Insert, Qt::ControlModifier);
            QCOMPARE(recorder.seen.join(','), expected);
            QCOMPARE(QApplication::clipboard()->text(), clipboard);
        }
    }

    void readerNeverTakesContentIn()
    {
        ProbeReader reader;
        QAction copy(QStringLiteral("Copy"));
        QAction paste(QStringLiteral("Paste"));
        reader.setClipboardActions(&copy, &paste);
        reader.setPlainText(QStringLiteral("abc"));
        SelectAll(&reader);
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        // Cut and paste keys change neither the text nor the clipboard. The reader accepts no mime
        // data, its menu comes only through the custom policy, and focus comes only by click.
        QTest::keyClick(&reader, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(&reader, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(reader.toPlainText(), QStringLiteral("abc"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("pasted"));
        QVERIFY(!reader.canInsertFromMimeData(QApplication::clipboard()->mimeData()));
        QCOMPARE(reader.contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(reader.focusPolicy(), Qt::ClickFocus);
    }

    void editorClipboardRoads_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("copyEnabled");
        QTest::addColumn<bool>("pasteEnabled");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("text");      // the pane's text afterwards
        QTest::addColumn<QString>("clipboard"); // the clipboard's text afterwards
        // The pane holds "hello world" with "hello" selected; the clipboard
        // holds "pasted text!" (12 units).
        QTest::newRow("Copy action") << "copyAction" << true << true << false << "copy 5" << "hello world" << "hello";
        // "hello" is the 5 units copied, cut or counted; a refused road leaves the clipboard's
        // "pasted text!".
        QTest::newRow("Ctrl+C") << "Ctrl+C" << true << true << false << "copy 5" << "hello world" << "hello";
        QTest::newRow("Ctrl+C, Copy disabled") << "Ctrl+C" << false << true << false << "" << "hello world"
                                               << "pasted text!";
        // Cut removes "hello" and leaves the leading space.
        QTest::newRow("Cut action") << "cutAction" << true << true << false << "cut 5" << " world" << "hello";
        QTest::newRow("Ctrl+X") << "Ctrl+X" << true << true << false << "cut 5" << " world" << "hello";
        QTest::newRow("Shift+Delete") << "Shift+Delete" << true << true << false << "cut 5" << " world" << "hello";
        QTest::newRow("Ctrl+X, Copy disabled (Cut enabled)") << "Ctrl+X" << false << true << false << ""
                                                             << "hello world" << "pasted text!";
        QTest::newRow("cut slot, read-only") << "cut" << true << true << true << "" << "hello world"
                                             << "pasted text!";
        // Paste replaces the selected "hello" with the 12 units.
        QTest::newRow("Paste action") << "pasteAction" << true << true << false << "paste 12"
                                      << "pasted text! world" << "pasted text!";
        QTest::newRow("Ctrl+V") << "Ctrl+V" << true << true << false << "paste 12" << "pasted text! world"
                                << "pasted text!";
        QTest::newRow("Shift+Insert") << "Shift+Insert" << true << true << false << "paste 12"
                                      << "pasted text! world" << "pasted text!";
        QTest::newRow("Ctrl+V, Paste disabled") << "Ctrl+V" << true << false << false << "" << "hello world"
                                                << "pasted text!";
        QTest::newRow("paste slot, read-only") << "paste" << true << true << true << "" << "hello world"
                                               << "pasted text!";
    }

    void editorClipboardRoads()
    {
        QFETCH(QString, road);
        QFETCH(bool, copyEnabled);
        QFETCH(bool, pasteEnabled);
        QFETCH(bool, readOnly);
        QFETCH(QString, expected);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        // A fresh window per row, so the actions' enabled states do not carry over.
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("hello world"));
        editor->setReadOnly(readOnly);
        Select(editor, 0, 5);
        Action(&window, "copyAction")->setEnabled(copyEnabled);
        Action(&window, "pasteAction")->setEnabled(pasteEnabled);
        QApplication::clipboard()->setText(QStringLiteral("pasted text!"));
        SizeRecorder recorder(editor);
        // Names ending in "Action" trigger the window's actions; "cut" and "paste" call the slots;
        // the rest are typed as key sequences.
        if (road.endsWith(QStringLiteral("Action")))
            Action(&window, road.toLatin1().constData())->trigger();
        else if (road == QStringLiteral("cut"))
            editor->cutToClipboard();
        else if (road == QStringLiteral("paste"))
            editor->pasteFromClipboard();
        else
            QTest::keySequence(editor, QKeySequence(road));
        QCOMPARE(recorder.seen.join(','), expected);
        QCOMPARE(editor->toPlainText(), text);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    void aPictureOnlyClipboardPastesNothing()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("text"));
        // A 4 by 4 picture is all the clipboard holds, with no text to take.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QApplication::clipboard()->setImage(picture);
        SizeRecorder recorder(editor);
        editor->pasteFromClipboard();
        QVERIFY(recorder.seen.isEmpty());
        QCOMPARE(editor->toPlainText(), QStringLiteral("text"));
    }

    void dropsTakeThePasteRoad_data()
    {
        QTest::addColumn<bool>("pasteEnabled");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("allowed") << true << false << true;
        QTest::newRow("Paste disabled") << false << false << false;
        QTest::newRow("read-only") << true << true << false;
    }

    void dropsTakeThePasteRoad()
    {
        QFETCH(bool, pasteEnabled);
        QFETCH(bool, readOnly);
        QFETCH(bool, accepted);
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("abc"));
        editor->setReadOnly(readOnly);
        Action(&window, "pasteAction")->setEnabled(pasteEnabled);
        SizeRecorder recorder(editor);
        // Stack data with seven units of text.
        QMimeData dropped;
        dropped.setText(QStringLiteral("dropped"));
        Drop(editor, &dropped);
        // An accepted drop counts as a paste of its 7 units.
        QCOMPARE(recorder.seen, accepted ? QStringList("paste 7") : QStringList());
        QCOMPARE(editor->toPlainText().contains(QStringLiteral("dropped")), accepted);
    }

    void theSelectionIsOfferedOnlyOnTheCopyRoad()
    {
        ProbeReader reader;
        QAction copy(QStringLiteral("Copy"));
        // No paste action is given.
        reader.setClipboardActions(&copy, nullptr);
        reader.setPlainText(QStringLiteral("secret"));
        SelectAll(&reader);
        // The toolkit asks here to fill the X11 mouse selection.
        QVERIFY(reader.createMimeDataFromSelection() == nullptr);
        // The mouse selection got no mime data, but the copy road still puts the text on the
        // clipboard.
        reader.copyToClipboard();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("secret"));
    }

    // Shift with the mouse extends the selection, also from inside it: no
    // drag starts there.
    void shiftPressOnTheSelectionExtendsIt()
    {
        TextReader reader;
        QAction copy(QStringLiteral("Copy"));
        reader.setClipboardActions(&copy, nullptr);
        reader.setReadOnly(true);
        reader.setTextInteractionFlags(Qt::TextSelectableByMouse);
        reader.setPlainText(QStringLiteral("keep SECRET here"));
        reader.resize(600, 200);
        reader.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reader));
        // "SECRET" spans positions 5 to 11.
        Select(&reader, 5, 11);
        // The centre of the caret rectangle at a position, in viewport coordinates.
        const auto at = [&reader](int position) {
            QTextCursor cursor(reader.document());
            cursor.setPosition(position);
            return reader.cursorRect(cursor).center();
        };
        // Pressed with Shift at position 8, inside the selection.
        QTest::mousePress(reader.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(8));
        // Built by hand so the move carries the held left button and Shift; it ends at 16, the end
        // of the text.
        QMouseEvent move(QEvent::MouseMove, QPointF(at(16)), reader.viewport()->mapToGlobal(QPointF(at(16))),
                         Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(reader.viewport(), &move);
        QTest::mouseRelease(reader.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(16));
        // From the anchor at 5 to 16 gives "SECRET here": the selection was extended, not dragged.
        QCOMPARE(reader.textCursor().selectedText(), QStringLiteral("SECRET here"));
    }

    void contextMenuShowsTheWindowsActions()
    {
        TestEditorView window;
        window.show();
        AbstractTextEditor* editor = window.editor();
        QStringList shown;
        // Runs inside the menu's own event loop. It reads the menu's actions by object name, with
        // separators as "-", and closes the menu so sendEvent returns.
        QTimer::singleShot(0, [&shown]() {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                shown << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(editor->viewport(), &event);
        QCOMPARE(shown, QStringList({"undoAction", "redoAction", "-", "cutAction", "copyAction", "pasteAction"}));
    }

    void characterFormatsApplyToTheWordAndKeepTheCaret()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("one two three"));
        // In "one two three", position 5 is inside "two": "t" is at 4, "w" at 5.
        PlaceCaret(editor, 5);
        editor->formatBold(true);
        QCOMPARE(editor->textCursor().position(), 5);
        QVERIFY(!editor->textCursor().hasSelection());
        // A cursor's char format is that of the character before it. So positions 5, 6 and 7 read
        // "t", "w" and "o", and 3 reads the "e" of "one".
        for (int position : {5, 6, 7}) {
            QTextCursor probe(editor->document());
            probe.setPosition(position);
            QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
        }
        QTextCursor outside(editor->document());
        outside.setPosition(3);
        QCOMPARE(outside.charFormat().fontWeight(), int(QFont::Normal));
        // "X" is typed at the caret, position 5, and position 6 then reads its format: bold.
        QTest::keyClicks(editor, QStringLiteral("X"));
        QTextCursor typed(editor->document());
        typed.setPosition(6);
        QCOMPARE(typed.charFormat().fontWeight(), int(QFont::Bold));
    }

    void unreadableSizesAndColoursChangeNothing()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("word"));
        PlaceCaret(editor, 2);
        editor->document()->clearUndoRedoStacks();
        // Empty, letters, zero and negative sizes, and an unknown colour each add no undo step.
        for (const QString& size : {QString(), QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-3")})
            editor->formatFontSize(size);
        editor->formatFontColor(QStringLiteral("no such colour"));
        QCOMPARE(editor->document()->availableUndoSteps(), 0);
        editor->formatFontSize(QStringLiteral("12"));
        QTextCursor probe(editor->document());
        // Position 1 reads "w": the 12 points went to the caret's word.
        probe.setPosition(1);
        QCOMPARE(probe.charFormat().fontPointSize(), 12.0);
    }

    void indentAndLists()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("para"));
        editor->document()->clearUndoRedoStacks();
        // At indent 0 there is nothing to decrease, so no undo step is added.
        editor->formatDecreaseIndent();
        QCOMPARE(editor->document()->availableUndoSteps(), 0);
        editor->formatIncreaseIndent();
        editor->formatIncreaseIndent();
        QCOMPARE(editor->textCursor().blockFormat().indent(), 2);
        editor->formatTextListDecimal(false);
        QVERIFY(editor->textCursor().currentList() == nullptr);
        editor->formatTextListDecimal(true);
        QTextList* list = editor->textCursor().currentList();
        QVERIFY(list != nullptr);
        // The list's indent is one more than the block's 2, and the block keeps its own.
        QCOMPARE(list->format().indent(), 3);
        QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
        QCOMPARE(editor->textCursor().blockFormat().indent(), 2);
        // Another style keeps the list's indent.
        editor->formatTextListUpperRoman(true);
        QCOMPARE(editor->textCursor().currentList()->format().indent(), 3);
        QCOMPARE(editor->textCursor().currentList()->format().style(), QTextListFormat::ListUpperRoman);
    }

    void removingOneItemLeavesTheOthersInTheList()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setHtml(QStringLiteral("<ul><li>one</li><li>two</li><li>three</li></ul>"));
        // Position 5 is in "two": "one" takes positions 0 to 2, its separator 3, and "two" starts
        // at 4.
        PlaceCaret(editor, 5);
        editor->unformatTextList();
        QTextBlock block = editor->document()->begin();
        // The first item keeps its list; the second is out of the list at indent 0; the third's
        // list still counts two items, "one" and "three".
        QVERIFY(block.textList() != nullptr);
        block = block.next();
        QVERIFY(block.textList() == nullptr);
        QCOMPARE(block.blockFormat().indent(), 0);
        QCOMPARE(block.next().textList()->count(), 2);
    }

    void tableRowsAndColumns_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("columnsAfter");
        // The rows expect a caret in the first row or column to delete nothing, a lone row to
        // stay, a second row or column to go, and each insert to add one.
        QTest::newRow("delete the first row") << 2 << 2 << 0 << 0 << "deleteRows" << 2 << 2;
        QTest::newRow("delete the second row") << 2 << 2 << 1 << 0 << "deleteRows" << 1 << 2;
        QTest::newRow("one row stays") << 1 << 2 << 0 << 1 << "deleteRows" << 1 << 2;
        QTest::newRow("delete the first column") << 2 << 2 << 1 << 0 << "deleteColumns" << 2 << 2;
        QTest::newRow("delete the second column") << 2 << 2 << 0 << 1 << "deleteColumns" << 2 << 1;
        QTest::newRow("insert a row after the last") << 2 << 2 << 1 << 1 << "insertRows" << 3 << 2;
        QTest::newRow("insert a column") << 2 << 2 << 0 << 0 << "insertColumns" << 2 << 3;
    }

    void tableRowsAndColumns()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, slot);
        QFETCH(int, rowsAfter);
        QFETCH(int, columnsAfter);
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        QTextCursor cursor(editor->document());
        QTextTable* table = cursor.insertTable(rows, columns);
        // "last" marks the bottom-right cell, to find where an inserted row went.
        table->cellAt(rows - 1, columns - 1).firstCursorPosition().insertText(QStringLiteral("last"));
        editor->setTextCursor(table->cellAt(row, column).firstCursorPosition());
        // invokeMethod by name fails for a slot that does not exist.
        QVERIFY(QMetaObject::invokeMethod(editor, slot.toLatin1().constData()));
        QCOMPARE(table->rows(), rowsAfter);
        QCOMPARE(table->columns(), columnsAfter);
        // After the insert, the old last cell still holds "last", so the new row went after it.
        if (slot == QStringLiteral("insertRows"))
            QCOMPARE(table->cellAt(rows - 1, columns - 1).firstCursorPosition().block().text(), QStringLiteral("last"));
    }

    void ruleTwiceUndoOnce()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setPlainText(QStringLiteral("x"));
        editor->document()->clearUndoRedoStacks();
        editor->insertHorizontalRuler();
        // The HTML after one rule. One undo of the second rule must return to it, so each rule is
        // one undo step.
        const QString once = editor->toHtml();
        editor->insertHorizontalRuler();
        editor->undo();
        QCOMPARE(editor->toHtml(), once);
    }

    void textAfterAnIconKeepsItsFont()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        // The end of "due" sits in 14-point text.
        editor->setHtml(QStringLiteral("<p>Total <span style='font-size:14pt'>due</span></p>"));
        QTextCursor cursor(editor->document());
        cursor.movePosition(QTextCursor::End);
        editor->setTextCursor(cursor);
        // An icon from the resources, then a rule, then typing at the end: the typed "x" must
        // still be 14 points.
        editor->insertIcon(QStringLiteral(":/icons/32x32/copy.png"));
        editor->insertHorizontalRuler();
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTextCursor typed(editor->document());
        typed.movePosition(QTextCursor::End);
        QCOMPARE(typed.charFormat().fontPointSize(), 14.0);
        QVERIFY(editor->toHtml().contains(QStringLiteral("copy.png")));
    }

    void readOnlyPaneIgnoresEveryEditingSlot()
    {
        TestEditorView window;
        AbstractTextEditor* editor = window.editor();
        editor->setHtml(QStringLiteral("<p>word</p><ul><li>item</li></ul>"));
        QTextCursor end(editor->document());
        end.movePosition(QTextCursor::End);
        end.insertTable(2, 2);
        editor->setReadOnly(true);
        const QString before = editor->toHtml();
        const char* const editingSlots[] = {"insertHorizontalRuler", "insertTextListDisc", "formatIncreaseIndent",
                                     "formatDecreaseIndent", "unformatTextList", "insertRows", "insertColumns",
                                     "deleteRows", "deleteColumns"};
        // Position 2 is in "word", 6 in "item", and two before the end is inside the table. At
        // each, every editing slot is called by name and must exist.
        for (int position : {2, 6, editor->document()->characterCount() - 2}) {
            PlaceCaret(editor, position);
            for (const char* slot : editingSlots)
                QVERIFY(QMetaObject::invokeMethod(editor, slot));
            editor->formatBold(true);
            editor->formatFontSize(QStringLiteral("20"));
            editor->formatTextListDecimal(true);
            editor->insertIcon(QStringLiteral(":/icon.svg"));
        }
        // Read-only, the HTML is what it was.
        QCOMPARE(editor->toHtml(), before);
    }

private:
    // Scripted choosers bound by the overrides for the whole run. Tests put answers in m_files,
    // and set and read m_printer's PDF file, its selection flag and what it was offered.
    ScriptedFileChooser m_files;
    ScriptedPrintChooser m_printer;
    // The window's export action that lets prints go to a PDF file.
    QAction m_exports;
    // Optional so they can be made in initTestCase after the choosers exist and undone in
    // cleanupTestCase.
    std::optional<testing_support::ScopedOverride<FileChooser>> m_fileOverride;
    std::optional<testing_support::ScopedOverride<PrintChooser>> m_printOverride;
    // Replaced in each init, which removes the previous folder.
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Makes the application and runs every argument-less private slot as a test, each data function
// first and init before each test.
QTEST_MAIN(TextPanesTest)
#include "textpanes_test.moc"
