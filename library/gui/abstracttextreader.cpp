#include "abstracttextreader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include <QAbstractPrintDialog>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QDrag>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIODevice>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFrame>
#include <QTextTable>
#include <QTextDocumentFragment>

#include "dialogopener.h"
#include "dragout.h"
#include "filechooser.h"
#include "finddialog.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "layoutbounds.h"
#include "mouseselectionguard.h"
#include "plainmessagebox.h"
#include "printbounded.h"
#include "printchooser.h"
#include "receivedbodyloader.h"
#include "receivedplaintext.h"
#include "richtextresources.h"
#include "savedhtmlsize.h"
#include "sharedicon.h"
#include "textclusters.h"
#include "utf8length.h"

namespace {

// A name typed without a suffix gets the one of the dialog's filter.
QString WithSuffix(const QString& fileName, const QString& suffix)
{
    if (QFileInfo(fileName).suffix().isEmpty())
        return fileName + QLatin1Char('.') + suffix;
    return fileName;
}

// Writes `bytes` aside and puts them in place of `fileName` once they are all
// written. The explicit flush: commit() does not notice a write that fails
// when the buffer is flushed (a full disk), and would replace the file with
// what was left.
bool ReplaceWith(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

// Restores the road on every way out of a scope.
class RoadGuard
{
public:
    template <class T>
    RoadGuard(T& road, T value) : m_reset([&road, previous = road]() { road = previous; })
    {
        road = value;
    }
    ~RoadGuard() { m_reset(); }
    RoadGuard(const RoadGuard&) = delete;
    RoadGuard& operator=(const RoadGuard&) = delete;

private:
    std::function<void()> m_reset;
};

} // namespace

AbstractTextReader::AbstractTextReader(QWidget* parent)
    : QTextEdit(parent),
      TextEditBodyPane(static_cast<QTextEdit&>(*this)),
      m_road(Road::None),
      m_mayDrag(false),
      m_ownDrag(nullptr),
      m_droppedInside(false),
      m_readOnlyBeforeTry(false),
      m_loader(std::make_unique<ReceivedBodyLoader>(static_cast<ReceivedBodyPane&>(*this), this))
{
    setFocusPolicy(Qt::ClickFocus);
}

AbstractTextReader::~AbstractTextReader()
{
    // A try still running ends with its process, before the pane goes.
    m_loader.reset();
}

bool AbstractTextReader::getCopyAvailable() const
{
    // The selection itself, not the toolkit's last word on it: a release
    // held aside (below) or an undo may clear it without telling.
    return textCursor().hasSelection();
}

void AbstractTextReader::setClipboardActions(QAction* copyAction, QAction* pasteAction)
{
    m_copyAction = copyAction;
    m_pasteAction = pasteAction;
}

void AbstractTextReader::setFileOutputAction(QAction* exportToPdfFileAction)
{
    m_printFiles.setAction(exportToPdfFileAction);
}

uint AbstractTextReader::documentSize() const
{
    return static_cast<uint>(document()->toPlainText().length());
}

uint AbstractTextReader::selectionSize() const
{
    return static_cast<uint>(textCursor().selectedText().length());
}

void AbstractTextReader::findText()
{
    FindDialog dialog(*this, this);
    dialog.exec();
}

void AbstractTextReader::exportToTextFile(const QString& pathName)
{
    const QString title = tr("ExportToTextFile");
    if (refusedWhileTried(title))
        return;
    QString fileName = FileChooser::current().chooseSaveFileName(
        this, title, pathName, QStringLiteral("Text Files (*.txt)"), QStringLiteral("txt"));
    if (fileName.isEmpty())
        return;
    fileName = WithSuffix(fileName, QStringLiteral("txt"));
    // Plain text in UTF-8 whatever the suffix: a typed ".html" or ".odt"
    // would otherwise carry markup and pictures out under the text
    // permission. The file is replaced only once it is written whole.
    const QString text = document()->toPlainText();
    if (!ReplaceWith(fileName, text.toUtf8())) {
        warnFailure(title, tr("ExportFailed").arg(fileName));
        return;
    }
    emit exportBytesToTextFile(static_cast<uint>(text.length()));
}

void AbstractTextReader::exportToPdfFile(const QString& pathName)
{
    const QString title = tr("ExportToPdfFile");
    if (refusedWhileTried(title))
        return;
    QString fileName = FileChooser::current().chooseSaveFileName(
        this, title, pathName, QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("pdf"));
    if (fileName.isEmpty())
        return;
    fileName = WithSuffix(fileName, QStringLiteral("pdf"));
    const uint size = documentSize();
    const QPointer<AbstractTextReader> self(this);
    QByteArray bytes;
    const bool exported = printbounded::Pdf(*this, &bytes) && ReplaceWith(fileName, bytes);
    // The pane may be gone all the same (the program ended).
    if (!self)
        return;
    if (!exported) {
        warnFailure(title, tr("ExportFailed").arg(fileName));
        return;
    }
    emit exportBytesToPdfFile(size);
}

void AbstractTextReader::print(const QString&)
{
    if (refusedWhileTried(tr("PrintDialog")))
        return;
    if (!m_printFiles.anyOutput()) {
        warnFailure(tr("PrintDialog"), tr("NoPrinterNorFile"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    {
        // Gone before the print runs: as the pane's child it would go with
        // the pane if the window closed meanwhile.
        QPrintDialog dialog(&printer, this);
        if (textCursor().hasSelection())
            dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
        m_printFiles.restrict(dialog);
        dialog.setWindowTitle(tr("PrintDialog"));
        if (PrintChooser::current().execPrintDialog(dialog) != QDialog::Accepted)
            return;
    }
    if (m_printFiles.refuses(printer)) {
        warnFailure(tr("PrintDialog"), tr("NoPrintToFile"));
        return;
    }
    // What was printed: the selection alone when the user chose it, whose
    // size the print tells.
    uint size = documentSize();
    // The pane may be gone all the same (the program ended).
    if (!printbounded::Print(*this, &printer, &size))
        return;
    if (printer.printerState() == QPrinter::Error) {
        warnFailure(tr("PrintDialog"), tr("PrintFailed"));
        return;
    }
    emit printBytes(size);
}

void AbstractTextReader::printPreview(const QString&)
{
    if (refusedWhileTried(tr("PrintDialog")))
        return;
    if (!m_printFiles.anyOutput()) {
        warnFailure(tr("PrintDialog"), tr("NoPrinterNorFile"));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer);
    m_printFiles.restrict(dialog);
    ShareActionIcons(&dialog);
    // Without a parent, but the pane's window ends it with itself.
    dialogopener::SetOpener(&dialog, this);
    bool refused = false;
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, &dialog, &refused](QPrinter* target) {
        if (m_printFiles.refuses(*target)) {
            refused = true;
            return;
        }
        // The preview keeps the pages of its last run until this one is done,
        // while the printer already drops them: it draws nothing meanwhile.
        dialog.setUpdatesEnabled(false);
        printbounded::Print(*this, target);
        dialog.setUpdatesEnabled(true);
    });
    QPointer<AbstractTextReader> self(this);
    // A pane that went while the preview ran has nothing left to count.
    if (PrintChooser::current().execPrintPreview(dialog) != QDialog::Accepted || !self)
        return;
    if (refused) {
        warnFailure(tr("PrintDialog"), tr("NoPrintToFile"));
        return;
    }
    if (printer.printerState() == QPrinter::Error) {
        warnFailure(tr("PrintDialog"), tr("PrintFailed"));
        return;
    }
    emit printBytes(documentSize());
}

void AbstractTextReader::copyToClipboard()
{
    if (!getCopyAvailable() || !copyAllowed())
        return;
    const uint size = selectionSize();
    selectionToClipboard(false);
    emit copyBytesToClipboard(size);
}

bool AbstractTextReader::copyAllowed() const
{
    return m_copyAction && m_copyAction->isEnabled();
}

bool AbstractTextReader::pasteAllowed() const
{
    return m_pasteAction && m_pasteAction->isEnabled();
}

void AbstractTextReader::selectionToClipboard(bool remove)
{
    RoadGuard guard(m_road, Road::Copy);
    if (remove)
        QTextEdit::cut();
    else
        QTextEdit::copy();
}

void AbstractTextReader::focusInEvent(QFocusEvent* event)
{
    emit focusIn(event);
    QTextEdit::focusInEvent(event);
}

void AbstractTextReader::keyPressEvent(QKeyEvent* event)
{
    // The clipboard keys take the pane's own roads or none; the toolkit's
    // handling would move content unseen.
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        copyToClipboard();
        return;
    }
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    if (MouseSelectionGuard::selectByKeyboard(*this, event,
                                              [this](QKeyEvent* key) { QTextEdit::keyPressEvent(key); }))
        return;
    QTextEdit::keyPressEvent(event);
}

void AbstractTextReader::contextMenuEvent(QContextMenuEvent* event)
{
    // The toolkit's menu would copy and paste around the roads.
    event->accept();
}

void AbstractTextReader::mousePressEvent(QMouseEvent* event)
{
    // A press inside the selection would start a drag out; while copying
    // is closed it only places the caret.
    m_mayDrag = false;
    if (event->button() == Qt::LeftButton && textCursor().hasSelection()) {
        if (!copyAllowed()) {
            QTextCursor cursor = textCursor();
            cursor.clearSelection();
            setTextCursor(cursor);
        } else if (event->modifiers() != Qt::ShiftModifier
                   && (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextEditable))
                   && onSelection(event->position().toPoint())) {
            // Where the toolkit would start its own drag; Shift extends the
            // selection instead.
            m_mayDrag = true;
            m_dragStartPosition = event->position().toPoint();
        }
    }
    QTextEdit::mousePressEvent(event);
}

void AbstractTextReader::mouseMoveEvent(QMouseEvent* event)
{
    // The pane runs the drag itself, so that it alone decides what the
    // drag's ending means: a move only into a window of this program.
    if (m_mayDrag && (event->buttons() & Qt::LeftButton)) {
        if ((event->position().toPoint() - m_dragStartPosition).manhattanLength()
            <= QApplication::startDragDistance())
            return;
        m_mayDrag = false;
        if (textCursor().hasSelection() && copyAllowed()) {
            dragOut();
            return;
        }
    }
    QTextEdit::mouseMoveEvent(event);
}

// The pane offers nothing as the X11 mouse selection, a road no audit line
// would tell of; the guard keeps the toolkit from taking it, empty, there.
void AbstractTextReader::mouseReleaseEvent(QMouseEvent* event)
{
    MouseSelectionGuard::releaseAside(*this, [this, event] { QTextEdit::mouseReleaseEvent(event); });
}

void AbstractTextReader::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!MouseSelectionGuard::selectWord(*this, event))
        QTextEdit::mouseDoubleClickEvent(event);
}

bool AbstractTextReader::onSelection(const QPoint& position) const
{
    const QTextCursor cursor = textCursor();
    const int x = isRightToLeft() ? horizontalScrollBar()->maximum() - horizontalScrollBar()->value()
                                  : horizontalScrollBar()->value();
    const QPointF at = QPointF(position) + QPointF(x, verticalScrollBar()->value());
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const int hit = layout->hitTest(at, Qt::FuzzyHit);
    return layout->hitTest(at, Qt::ExactHit) != -1 && hit >= cursor.selectionStart()
           && hit <= cursor.selectionEnd();
}

void AbstractTextReader::dragOut()
{
    const uint size = selectionSize();
    QMimeData* data = nullptr;
    {
        RoadGuard guard(m_road, Road::Copy);
        data = createMimeDataFromSelection();
    }
    if (data == nullptr)
        return;
    const bool editable = !isReadOnly() && (textInteractionFlags() & Qt::TextEditable);
    const QPointer<AbstractTextReader> self(this);
    // The viewport is the source the toolkit's drop handling knows as its
    // own, so that a move inside the pane moves the text there.
    QDrag* drag = new QDrag(viewport());
    drag->setMimeData(data);
    m_ownDrag = data;
    m_droppedInside = false;
    // What another program reads is a copy, whatever it asked for: it is
    // reported once that program has read it, whatever it answers then.
    const dragout::Ending ending =
        dragout::Run(drag, editable ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction,
                     editable ? Qt::MoveAction : Qt::CopyAction, this, [this, size] { draggedOut(size, false); });
    if (!self)
        return;
    // Dropped back into this pane, the drop has moved the text already.
    const bool inside = m_droppedInside;
    m_ownDrag = nullptr;
    m_droppedInside = false;
    // Moved inside the pane, the text has left nothing: no report.
    if (inside || !ending.inProgram || ending.action == Qt::IgnoreAction)
        return;
    bool removed = false;
    if (ending.action == Qt::MoveAction && editable) {
        QTextCursor cursor = textCursor();
        cursor.removeSelectedText();
        removed = true;
    }
    // Read by another program on the way, the drag is reported once, as
    // that read.
    if (!ending.readOutside)
        draggedOut(size, removed);
}

bool AbstractTextReader::takeOwnDrop(const QMimeData* source)
{
    if (source == nullptr || source != m_ownDrag)
        return false;
    m_droppedInside = true;
    return true;
}

QMimeData* AbstractTextReader::createMimeDataFromSelection() const
{
    // The toolkit also asks here to fill the X11 mouse selection and to
    // start its own drags: those roads get nothing.
    if (m_road == Road::Copy)
        return QTextEdit::createMimeDataFromSelection();
    return nullptr;
}

bool AbstractTextReader::canInsertFromMimeData(const QMimeData*) const
{
    // Content enters only an editor, by its own paste road.
    return false;
}

void AbstractTextReader::insertFromMimeData(const QMimeData*)
{
}

void AbstractTextReader::pastedIn(uint)
{
}

void AbstractTextReader::insertPasted(const QMimeData* source, uint reported)
{
    if (source == nullptr)
        return;
    // A paste given while another is tried takes its place.
    m_loader->dropPasteTry();
    const QString text = source->hasText() ? source->text() : QString();
    const bool html = source->hasHtml() && acceptRichText();
    // Nothing to paste: no text, and HTML of none.
    if (text.isEmpty() && (!source->hasHtml() || source->html().trimmed().isEmpty()))
        return;
    QTextCursor cursor = textCursor();
    // What a save writes holds the text at least: a paste too large for
    // that is refused before anything of it is read.
    if (!roomForAtLeast(cursor, utf8length::Of(text))) {
        tellPasteTooLarge();
        return;
    }
    if (!html && !text.isEmpty()) {
        insertWithinSaveLimit(cursor, QTextDocumentFragment::fromPlainText(TextClusters::bounded(text)), text, reported);
        return;
    }
    // HTML that a pane of plain text would take comes as its text, and the
    // user is told (another program may offer HTML alone).
    if (!html) {
        if (source->hasHtml())
            insertPastedText(source->html(), text, cursor, reported);
        return;
    }
    // Another program's HTML is read as a received body that is edited:
    // at once when the pre-scan vouches for it, else after its try.
    const QString offered = source->html();
    if (HtmlPrescan::isOrdinary(offered)) {
        insertPastedHtml(offered, text, cursor, reported);
        return;
    }
    m_loader->tryPasted(offered, [this, offered, text, cursor, reported](bool safe) {
        pasteTryEnded(safe, offered, text, cursor, reported);
    });
}

void AbstractTextReader::pasteTryEnded(bool safe, const QString& html, const QString& text,
                                       const QTextCursor& cursor, uint reported)
{
    // The pane shows another document now, or can no longer be changed:
    // the paste is no longer wanted.
    if (cursor.isNull() || cursor.document() != document() || isReadOnly())
        return;
    if (safe) {
        insertPastedHtml(html, text, cursor, reported);
        return;
    }
    // Its formatting is not read here.
    insertPastedText(html, text, cursor, reported);
}

void AbstractTextReader::insertPastedText(const QString& html, const QString& text, QTextCursor cursor,
                                          uint reported)
{
    // The text another program gave with the HTML, else the HTML's own,
    // read at a cost that grows with its bytes alone.
    bool whole = true;
    const QString plain = text.isEmpty() ? ReceivedPlainText::of(html, whole) : text;
    if (!whole || !roomForAtLeast(cursor, utf8length::Of(plain))) {
        tellPasteTooLarge();
        return;
    }
    if (plain.isEmpty()
        || !insertWithinSaveLimit(cursor, QTextDocumentFragment::fromPlainText(TextClusters::bounded(plain)), plain, reported))
        return;
    tellPastedAsText();
}

void AbstractTextReader::insertPastedHtml(const QString& html, const QString& text, QTextCursor cursor,
                                          uint reported)
{
    // Its paragraphs stay whole, as they become the user's text.
    bool whole = true;
    const QString bounded = HtmlBounds::applyForEditing(html, whole);
    if (whole) {
        insertWithinSaveLimit(cursor, QTextDocumentFragment::fromHtml(bounded, document()), text, reported);
        return;
    }
    // HTML the bounds could not keep whole (cut, nested too deep, or lists
    // split) comes as its text, never cut and never with a closing line in
    // the user's text; the user is told.
    insertPastedText(html, text, cursor, reported);
}

bool AbstractTextReader::roomForAtLeast(const QTextCursor& cursor, long long bytes) const
{
    // The selection is replaced: what it holds is counted out, with the
    // tags of every block it touches.
    const long long touched = document()->findBlock(cursor.selectionEnd()).blockNumber()
                              - document()->findBlock(cursor.selectionStart()).blockNumber() + 1;
    return SavedHtmlSize::least(*document()) - utf8length::Of(cursor.selectedText())
               - touched * SavedHtmlSize::BLOCK_LEAST + bytes
           <= HtmlBounds::MAX_BYTES;
}

bool AbstractTextReader::insertWithinSaveLimit(QTextCursor& cursor, const QTextDocumentFragment& fragment,
                                               const QString& text, uint reported)
{
    // What the fragment adds to a save is bounded by what it writes in a
    // document of its own with the pane's defaults, inserted as it would be
    // here (plain text takes the formats at the cursor); the formats lose
    // what ties them to this document's lists and tables.
    QTextDocument alone;
    alone.setDefaultFont(document()->defaultFont());
    {
        QTextBlockFormat blockFormat = cursor.blockFormat();
        blockFormat.clearProperty(QTextFormat::ObjectIndex);
        QTextCharFormat blockCharFormat = cursor.blockCharFormat();
        blockCharFormat.clearProperty(QTextFormat::ObjectIndex);
        QTextCharFormat charFormat = cursor.charFormat();
        charFormat.clearProperty(QTextFormat::ObjectIndex);
        QTextCursor aloneCursor(&alone);
        aloneCursor.setBlockFormat(blockFormat);
        aloneCursor.setBlockCharFormat(blockCharFormat);
        aloneCursor.setCharFormat(charFormat);
        aloneCursor.insertFragment(fragment);
    }
    // A paragraph of more format runs than an editor lays out at each
    // keystroke would make the typing lag by seconds: its text comes, and
    // the user is told.
    if (ReceivedBodyLoader::holdsTooManyRunsToEdit(alone)) {
        const QString plain = alone.toPlainText();
        if (!insertWithinSaveLimit(cursor, QTextDocumentFragment::fromPlainText(plain), plain, reported))
            return false;
        tellPastedAsText();
        return true;
    }
    constexpr long long Limit = HtmlBounds::MAX_BYTES;
    // At the least, the text keeps what the selection does not hold (its
    // characters and the tags of every block it touches, counted out
    // whole), and the fragment adds its own but the tags of its first and
    // last blocks, which join blocks already there.
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    const long long touched = last.blockNumber() - first.blockNumber() + 1;
    const long long least = SavedHtmlSize::least(*document()) - utf8length::Of(cursor.selectedText())
                            - touched * SavedHtmlSize::BLOCK_LEAST + SavedHtmlSize::least(alone)
                            - 2 * SavedHtmlSize::BLOCK_LEAST;
    if (least > Limit) {
        tellPasteTooLarge();
        return false;
    }
    const bool surely = SavedHtmlSize::most(*document()) + SavedHtmlSize::most(alone) <= Limit;
    // Else the text is judged by its export once the fragment is in, and
    // put back as it was when it passes the limit.
    const bool modified = document()->isModified();
    const int start = cursor.selectionStart();
    const QTextDocumentFragment replaced = cursor.selection();
    const QString replacedText = cursor.selectedText();
    fitWrapModeTo(text.isEmpty() ? alone.toPlainText() : text, false);
    cursor.insertFragment(fragment);
    if (!surely && SavedHtmlSize::exact(*document()) > Limit) {
        QTextCursor back(document());
        back.setPosition(start);
        back.setPosition(cursor.position(), QTextCursor::KeepAnchor);
        back.removeSelectedText();
        if (!replacedText.isEmpty())
            back.insertFragment(replaced);
        back.setPosition(start, QTextCursor::KeepAnchor);
        setTextCursor(back);
        document()->setModified(modified);
        tellPasteTooLarge();
        return false;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    // HTML offered without its text tells the text that came of it.
    pastedIn(reported != 0 ? reported : static_cast<uint>(alone.toPlainText().length()));
    return true;
}

void AbstractTextReader::tellPastedAsText()
{
    QMessageBox box(QMessageBox::Information, tr("PasteDialog"), QString(), QMessageBox::Ok, this);
    plainmessagebox::SetTexts(box, tr("PastedAsText"));
    box.exec();
}

void AbstractTextReader::tellPasteTooLarge()
{
    QMessageBox box(QMessageBox::Information, tr("PasteDialog"), QString(), QMessageBox::Ok, this);
    plainmessagebox::SetTexts(box, tr("PasteTooLarge"));
    box.exec();
}

QVariant AbstractTextReader::loadResource(int, const QUrl& name)
{
    return RichTextResources::resolve(document(), name);
}

void AbstractTextReader::setReceivedHtml(const QString& html)
{
    m_loader->show(html, false);
}

void AbstractTextReader::tryReceivedHtml(const QString& html)
{
    m_loader->show(html, false, true);
}

bool AbstractTextReader::setEditableHtml(const QString& html)
{
    m_loader->show(html, true);
    return !m_loader->beingTried() && m_loader->notEditable() == ReceivedBodyLoader::NotEditable::No;
}

void AbstractTextReader::setShownWhileTried(const QString& lines)
{
    m_shownWhileTried = lines;
}

bool AbstractTextReader::receivedBodyBeingTried() const
{
    return m_loader->beingTried();
}

QString AbstractTextReader::bodyBeingReadText()
{
    return tr("BodyBeingRead");
}

QString AbstractTextReader::bodyShownAsPlainTextLine()
{
    return tr("BodyShownAsPlainText");
}

QString AbstractTextReader::notEditableReason() const
{
    switch (m_loader->notEditable()) {
    case ReceivedBodyLoader::NotEditable::No:
        break;
    case ReceivedBodyLoader::NotEditable::BeingRead:
        return bodyBeingReadText();
    case ReceivedBodyLoader::NotEditable::PartialBody:
        return HtmlBounds::nestedTooDeep(*document()) ? HtmlBounds::nestedTooDeepNotEditableText()
                                                      : HtmlBounds::partialBodyNotEditableText();
    case ReceivedBodyLoader::NotEditable::Restructured:
        return HtmlBounds::restructuredNotEditableText();
    case ReceivedBodyLoader::NotEditable::ClustersBroken:
        return HtmlBounds::clustersBrokenNotEditableText();
    case ReceivedBodyLoader::NotEditable::BlocksTooLong:
        return tr("BodyNotEditableTooLongBlocks");
    case ReceivedBodyLoader::NotEditable::TooLargeToSave:
        return tr("BodyNotEditableTooLargeToSave");
    case ReceivedBodyLoader::NotEditable::ShownAsPlainText:
        return tr("BodyShownAsPlainTextNotEditable");
    }
    return QString();
}

QString AbstractTextReader::textWhileTried() const
{
    return m_shownWhileTried;
}

QString AbstractTextReader::tryNotice() const
{
    return bodyBeingReadText();
}

QString AbstractTextReader::plainTextClosingLine() const
{
    return bodyShownAsPlainTextLine();
}

void AbstractTextReader::keepBodyForPrints(const QString& source, const CopyReader& read)
{
    printbounded::KeepSource(*document(), source, read);
}

void AbstractTextReader::holdWhileTried()
{
    m_readOnlyBeforeTry = isReadOnly();
    m_interactionBeforeTry = textInteractionFlags();
    setReadOnly(true);
    setTextInteractionFlags(m_interactionBeforeTry & ~Qt::TextEditable);
}

void AbstractTextReader::releaseAfterTry()
{
    setReadOnly(m_readOnlyBeforeTry);
    setTextInteractionFlags(m_interactionBeforeTry);
}

void AbstractTextReader::triedBodyShown(bool readOnly)
{
    if (readOnly)
        setReadOnly(true);
    emit receivedBodyShown();
}

void AbstractTextReader::fitWrapModeTo(const QString& text, bool whole)
{
    m_loader->fitWrapModeTo(text, whole);
}

void AbstractTextReader::draggedOut(uint size, bool)
{
    emit copyBytesToClipboard(size);
}

bool AbstractTextReader::refusedWhileTried(const QString& title)
{
    // What the pane holds meanwhile is its own word, not the body.
    if (!m_loader->beingTried())
        return false;
    warnFailure(title, tr("BodyBeingReadNothingOut"));
    return true;
}

void AbstractTextReader::warnFailure(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, QString(), QMessageBox::Ok, this);
    // The text holds a file name the user typed.
    plainmessagebox::SetTexts(box, text);
    box.exec();
}
