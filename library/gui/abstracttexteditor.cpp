/*
 * An editable rich-text pane built on the text reader. Cut and paste from keys, the context menu,
 * drops and middle clicks pass the same checks: a writable pane, the view's matching action
 * enabled and, for pastes, usable clipboard data. Sizes moved are reported through the cut and
 * paste signals. Formatting slots merge character or block formats on a copy of the caret cursor,
 * edit lists and tables at the caret, or insert HTML fragments that keep the typing format.
 */
#include "abstracttexteditor.h"

#include <cmath>

#include <QAction>
#include <QBrush>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextList>
#include <QTextTable>

#include "abstracttexteditorview.h"

namespace {

// The table at the cursor and the cell under it, both valid, or false.
bool CellAtCursor(const QTextCursor& cursor, QTextTable*& table, QTextTableCell& cell)
{
    // A cursor outside any table has no current table.
    table = cursor.currentTable();
    if (table == nullptr)
        return false;
    // The table is set even when the cell proves invalid, but the caller then stops.
    cell = table->cellAt(cursor);
    return cell.isValid();
}

// Whether the data holds what a paste takes: text, or HTML.
bool Pastable(const QMimeData* data)
{
    // Plain text must be non-empty, whereas HTML counts even if its text part is empty; a picture
    // alone fails both tests.
    return data != nullptr && ((data->hasText() && !data->text().isEmpty()) || data->hasHtml());
}

} // namespace

// The view becomes the reader's parent and is kept in m_view, whose actions gate copying and
// pasting.
AbstractTextEditor::AbstractTextEditor(AbstractTextEditorView* view)
    : AbstractTextReader(view),
      m_view(view)
{
    // Re-emits every caret move together with the pane's current cursor.
    connect(this, &QTextEdit::cursorPositionChanged, this,
            &AbstractTextEditor::handleCursorPositionChanged);
    // Characters that no font draws are marked to be drawn in their text's
    // font alone (FontCoverage); what is typed next to them must not take the
    // mark on, or a character that only a fallback font draws would show as
    // a box. Only the typing format changes: the text stays as it is.
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
        // With a selection, setCurrentCharFormat would change the selected text itself, so the
        // mark is dropped only for a bare caret.
        if (!format.hasProperty(QTextFormat::FontStyleStrategy) || textCursor().hasSelection())
            return;
        QTextCharFormat typing = format;
        typing.clearProperty(QTextFormat::FontStyleStrategy);
        // If this raises the signal again, the new format lacks the property and the handler
        // returns at once.
        setCurrentCharFormat(typing);
    });
}

AbstractTextEditor::~AbstractTextEditor() = default;

bool AbstractTextEditor::copyAllowed() const
{
    // Without a view, or with its Copy action disabled, copying, cutting and dragging out are
    // refused.
    return m_view != nullptr && m_view->getCopyAction()->isEnabled();
}

bool AbstractTextEditor::pasteAllowed() const
{
    return m_view != nullptr && m_view->getPasteAction()->isEnabled();
}

void AbstractTextEditor::cutToClipboard()
{
    // A cut needs the reader's getCopyAvailable(), an allowed copy and a writable pane.
    if (!getCopyAvailable() || !copyAllowed() || isReadOnly())
        return;
    // The size is read before the selection goes to selectionToClipboard and is reported once that
    // call returns.
    const uint size = selectionSize();
    selectionToClipboard(true);
    emit cutBytesToClipboard(size);
}

void AbstractTextEditor::pasteFromClipboard()
{
    if (!pasteAllowed() || isReadOnly())
        return;
    // Only text counts, or HTML, which another program may offer alone: a
    // clipboard without either (a picture alone) pastes nothing.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!Pastable(data))
        return;
    // The size is the plain text's QString length, so an HTML-only clipboard reports 0.
    insertPasted(data, static_cast<uint>(data->text().length()));
}

void AbstractTextEditor::handleCursorPositionChanged()
{
    emit cursorPositionChanged(textCursor());
}

void AbstractTextEditor::keyPressEvent(QKeyEvent* event)
{
    // Cut and Paste keys are routed through the gated slots; the event is accepted even when the
    // gates refuse, so the key goes no further.
    if (event->matches(QKeySequence::Cut)) {
        event->accept();
        cutToClipboard();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteFromClipboard();
        return;
    }
    // Every other key goes to the reader's own handling.
    AbstractTextReader::keyPressEvent(event);
}

void AbstractTextEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu holds the view's own actions, so their enabled states and handlers apply; exec
    // blocks until the menu closes.
    QMenu menu(this);
    menu.addAction(m_view->getUndoAction());
    menu.addAction(m_view->getRedoAction());
    menu.addSeparator();
    menu.addAction(m_view->getCutAction());
    menu.addAction(m_view->getCopyAction());
    menu.addAction(m_view->getPasteAction());
    menu.exec(event->globalPos());
    event->accept();
}

bool AbstractTextEditor::canInsertFromMimeData(const QMimeData* source) const
{
    // Qt asks this before a drop or a middle-click paste; it uses the same three conditions as
    // insertFromMimeData.
    return Pastable(source) && !isReadOnly() && pasteAllowed();
}

void AbstractTextEditor::insertFromMimeData(const QMimeData* source)
{
    // A drop or a middle click: the same gate, bounds and report as a paste.
    if (!Pastable(source) || isReadOnly() || !pasteAllowed())
        return;
    // As with a paste, the reported size is the plain text's length.
    const QString text = source->text();
    // The pane's own drag moving its own text inside it is reported once,
    // as the drag.
    if (takeOwnDrop(source)) {
        // The base class does the move, and no paste is reported for it.
        QTextEdit::insertFromMimeData(source);
        return;
    }
    insertPasted(source, static_cast<uint>(text.length()));
}

void AbstractTextEditor::pastedIn(uint size)
{
    // Called back with the size once pasted text is in, and reported as a paste.
    emit pasteBytesFromClipboard(size);
}

void AbstractTextEditor::draggedOut(uint size, bool removed)
{
    // A drag out that took the text away is reported as a cut; one that left it is handled by the
    // reader as a copy.
    if (removed)
        emit cutBytesToClipboard(size);
    else
        AbstractTextReader::draggedOut(size, removed);
}

void AbstractTextEditor::mergeFormatOnWordOrSelection(const QTextCharFormat& format)
{
    if (isReadOnly())
        return;
    // The formatting works on a copy of the cursor, so a word selected here never becomes the
    // pane's selection.
    QTextCursor cursor = textCursor();
    // For example, a caret inside "hello" with nothing selected makes the whole word take the
    // format.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

void AbstractTextEditor::formatBold(bool isChecked)
{
    QTextCharFormat format;
    // Unchecking sets Normal weight explicitly rather than clearing the weight.
    format.setFontWeight(isChecked ? QFont::Bold : QFont::Normal);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatItalic(bool isChecked)
{
    QTextCharFormat format;
    format.setFontItalic(isChecked);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatUnderline(bool isChecked)
{
    QTextCharFormat format;
    format.setFontUnderline(isChecked);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFont(const QString& qstring)
{
    QTextCharFormat format;
    // The family list holds the one given name.
    format.setFontFamilies(QStringList(qstring));
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFontSize(const QString& qstring)
{
    bool isNumber = false;
    // "12.5" gives 12.5 points; "", "abc", "0" and "-3" are refused; "inf" reads as a number but
    // fails the finite test.
    const double size = qstring.toDouble(&isNumber);
    // An empty or unreadable size would set 0 points.
    if (!isNumber || !std::isfinite(size) || size <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(size);
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::formatFontColor(const QString& qstring)
{
    // A string QColor cannot read, such as an empty one, gives an invalid colour and nothing
    // changes.
    const QColor colour = QColor::fromString(qstring);
    if (!colour.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(QBrush(colour));
    mergeFormatOnWordOrSelection(format);
}

void AbstractTextEditor::changeIndent(int step)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    // The new level comes from the caret's block: at 2 a step of -1 gives 1, while at 0 it would
    // give -1 and nothing changes.
    const int indent = format.indent() + step;
    if (indent < 0)
        return;
    // The edit block makes the change a single undo step.
    cursor.beginEditBlock();
    format.setIndent(indent);
    // With a selection spanning several paragraphs, each gets the level computed from the caret's
    // block.
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
}

void AbstractTextEditor::formatIncreaseIndent()
{
    changeIndent(1);
}

void AbstractTextEditor::formatDecreaseIndent()
{
    changeIndent(-1);
}

void AbstractTextEditor::insertTextList(QTextListFormat::Style style)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    QTextListFormat format;
    format.setStyle(style);
    // The list sits one level deeper than the caret's paragraph, so a paragraph at 0 gives a list
    // at 1.
    format.setIndent(cursor.blockFormat().indent() + 1);
    cursor.beginEditBlock();
    // insertList adds a new paragraph as the list's first item, and the pane's caret is moved into
    // it.
    cursor.insertList(format);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void AbstractTextEditor::insertTextListDisc()
{
    insertTextList(QTextListFormat::ListDisc);
}

void AbstractTextEditor::insertTextListCircle()
{
    insertTextList(QTextListFormat::ListCircle);
}

void AbstractTextEditor::insertTextListSquare()
{
    insertTextList(QTextListFormat::ListSquare);
}

void AbstractTextEditor::insertTextListDecimal()
{
    insertTextList(QTextListFormat::ListDecimal);
}

void AbstractTextEditor::insertTextListUpperAlpha()
{
    insertTextList(QTextListFormat::ListUpperAlpha);
}

void AbstractTextEditor::insertTextListLowerAlpha()
{
    insertTextList(QTextListFormat::ListLowerAlpha);
}

void AbstractTextEditor::insertTextListUpperRoman()
{
    insertTextList(QTextListFormat::ListUpperRoman);
}

void AbstractTextEditor::insertTextListLowerRoman()
{
    insertTextList(QTextListFormat::ListLowerRoman);
}

void AbstractTextEditor::formatTextList(QTextListFormat::Style style)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    QTextListFormat format;
    // An existing list keeps its format, indent included, and changes only its style; otherwise a
    // new list starts one level deeper than the paragraph.
    if (const QTextList* list = cursor.currentList())
        format = list->format();
    else
        format.setIndent(cursor.blockFormat().indent() + 1);
    format.setStyle(style);
    // createList turns the caret's paragraph into the first item of the list.
    cursor.createList(format);
    cursor.endEditBlock();
}

void AbstractTextEditor::formatTextListDisc(bool isChecked)
{
    // A slot fed false does nothing, so unchecking an action leaves the list as it is.
    if (isChecked)
        formatTextList(QTextListFormat::ListDisc);
}

void AbstractTextEditor::formatTextListCircle(bool isChecked)
{
    if (isChecked)
        formatTextList(QTextListFormat::ListCircle);
}

void AbstractTextEditor::formatTextListSquare(bool isChecked)
{
    if (isChecked)
        formatTextList(QTextListFormat::ListSquare);
}

void AbstractTextEditor::formatTextListDecimal(bool isChecked)
{
    if (isChecked)
        formatTextList(QTextListFormat::ListDecimal);
}

void AbstractTextEditor::formatTextListUpperAlpha(bool isChecked)
{
    if (isChecked)
        formatTextList(QTextListFormat::ListUpperAlpha);
}

void AbstractTextEditor::formatTextListLowerAlpha(bool isChecked)
{
    if (isChecked)
        formatTextList(QTextListFormat::ListLowerAlpha);
}

void AbstractTextEditor::formatTextListUpperRoman(bool isChecked)
{
    if (isChecked)
        formatTextList(QTextListFormat::ListUpperRoman);
}

void AbstractTextEditor::formatTextListLowerRoman(bool isChecked)
{
    if (isChecked)
        formatTextList(QTextListFormat::ListLowerRoman);
}

void AbstractTextEditor::unformatTextList()
{
    if (isReadOnly())
        return;
    const QTextCursor cursor = textCursor();
    QTextList* list = cursor.currentList();
    if (list == nullptr)
        return;
    // Only the cursor's own paragraph leaves its list.
    QTextCursor blockCursor(cursor.block());
    blockCursor.beginEditBlock();
    // The paragraph stays in the document and only leaves the list.
    list->remove(cursor.block());
    QTextBlockFormat format;
    // Indent 0 puts the freed paragraph back at the left margin.
    format.setIndent(0);
    blockCursor.mergeBlockFormat(format);
    blockCursor.endEditBlock();
}

void AbstractTextEditor::insertRows()
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (isReadOnly() || !CellAtCursor(textCursor(), table, cell))
        return;
    // The new row goes below the caret's row: a caret in row 0 gives a new row 1.
    table->insertRows(cell.row() + 1, 1);
}

void AbstractTextEditor::insertColumns()
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (isReadOnly() || !CellAtCursor(textCursor(), table, cell))
        return;
    table->insertColumns(cell.column() + 1, 1);
}

void AbstractTextEditor::deleteRows()
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (isReadOnly() || !CellAtCursor(textCursor(), table, cell))
        return;
    // The only row and row 0 are never removed: in a three-row table a caret in row 0 does
    // nothing, in row 2 it removes row 2.
    if (table->rows() > 1 && cell.row() > 0)
        table->removeRows(cell.row(), 1);
}

void AbstractTextEditor::deleteColumns()
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (isReadOnly() || !CellAtCursor(textCursor(), table, cell))
        return;
    // Likewise, the only column and column 0 are never removed.
    if (table->columns() > 1 && cell.column() > 0)
        table->removeColumns(cell.column(), 1);
}

void AbstractTextEditor::insertHorizontalRuler()
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    // The break after the ruler leaves a line below it for the caret.
    insertFragment(cursor, QStringLiteral("<hr><br>"));
    cursor.endEditBlock();
}

void AbstractTextEditor::insertIcon(const QString& qstring)
{
    if (isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    // The given string becomes the image source of an img element.
    insertFragment(cursor, QStringLiteral("<img src=%1>").arg(qstring));
}

void AbstractTextEditor::insertFragment(QTextCursor& cursor, const QString& html)
{
    // An HTML fragment brings the toolkit's default font along; the text
    // typed after it keeps the format it had before.
    const QTextCharFormat typing = cursor.charFormat();
    cursor.insertHtml(html);
    // The pane's cursor is set first, so the typing format lands where the caret now is.
    setTextCursor(cursor);
    setCurrentCharFormat(typing);
}
