#ifndef QUILLON_GUI_ABSTRACTTEXTEDITOR_H
#define QUILLON_GUI_ABSTRACTTEXTEDITOR_H

#include <QString>
#include <QTextCursor>
#include <QTextListFormat>

#include "abstracttextreader.h"

class AbstractTextEditorView;
class QContextMenuEvent;
class QKeyEvent;
class QMimeData;
class QTextCharFormat;

// The editable rich-text pane of the editor windows, a child of its window,
// whose Undo, Redo, Cut, Copy and Paste actions it reads: the Copy action
// opens its copy road (copy, cut, drag out), the Paste action its paste road
// (paste, drop, middle click). Cutting and pasting signal the size moved, as
// copying does. While the pane is read-only, neither a cut nor a paste nor
// any formatting, list, table or insert slot changes the text.
class AbstractTextEditor : public AbstractTextReader
{
    Q_OBJECT

public:
    explicit AbstractTextEditor(AbstractTextEditorView* view);
    ~AbstractTextEditor() override;

signals:
    void cursorPositionChanged(const QTextCursor& textCursor);
    void cutBytesToClipboard(uint bytesOut);
    void pasteBytesFromClipboard(uint bytesIn);

public slots:
    virtual void cutToClipboard();
    virtual void pasteFromClipboard();
    void handleCursorPositionChanged();
    void insertHorizontalRuler();
    void insertTextListDisc();
    void insertTextListCircle();
    void insertTextListSquare();
    void insertTextListDecimal();
    void insertTextListUpperAlpha();
    void insertTextListLowerAlpha();
    void insertTextListUpperRoman();
    void insertTextListLowerRoman();
    void insertTextList(QTextListFormat::Style style);
    void formatBold(bool isChecked);
    void formatItalic(bool isChecked);
    void formatUnderline(bool isChecked);
    void formatFont(const QString& qstring);
    void formatFontSize(const QString& qstring);
    void formatFontColor(const QString& qstring);
    void formatIncreaseIndent();
    void formatDecreaseIndent();
    void formatTextListDisc(bool isChecked);
    void formatTextListCircle(bool isChecked);
    void formatTextListSquare(bool isChecked);
    void formatTextListDecimal(bool isChecked);
    void formatTextListUpperAlpha(bool isChecked);
    void formatTextListLowerAlpha(bool isChecked);
    void formatTextListUpperRoman(bool isChecked);
    void formatTextListLowerRoman(bool isChecked);
    void formatTextList(QTextListFormat::Style style);
    void unformatTextList();
    void insertRows();
    void insertColumns();
    void deleteRows();
    void deleteColumns();
    void insertIcon(const QString& qstring);

protected:
    bool copyAllowed() const override;
    bool pasteAllowed() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void draggedOut(uint size, bool removed) override;
    void pastedIn(uint size) override;

    AbstractTextEditorView* m_view;

private:
    // Merges the format into the selection, or the word under the caret,
    // and into the format of what is typed next; the caret stays.
    void mergeFormatOnWordOrSelection(const QTextCharFormat& format);
    void changeIndent(int step);
    // Inserts the fragment at the cursor, which ends behind it as the
    // pane's cursor.
    void insertFragment(QTextCursor& cursor, const QString& html);
};

#endif
