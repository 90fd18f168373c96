#ifndef QUILLON_GUI_TEXTEDITORVIEW_H
#define QUILLON_GUI_TEXTEDITORVIEW_H

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QTextEdit>

#include "abstracttexteditorview.h"

class QWidget;

// Joins an editor window to the editable rich-text widget it frames. The
// constructor creates the editor (a TextEditor class with a constructor
// Editor(AbstractTextEditorView*), child of the window) and connects the
// window's editing actions, boxes and signals to it, and the editor's cursor
// back to the window's synchronisation, before the derived window's
// constructor runs its steps, so that the boxes' presets reach the editor.
//
// Left to the derived window: placing the editor, and the actions that pass
// through its permission checks and audit requests (Cut, Copy, Paste, Save,
// the exports, Print, Print Preview).
template <class Editor>
class TextEditorView : public AbstractTextEditorView
{
public:
    explicit TextEditorView(QWidget* parent = nullptr);
    ~TextEditorView() override = default;

protected:
    Editor* m_textEditor;
};

template <class Editor>
TextEditorView<Editor>::TextEditorView(QWidget* parent)
    : AbstractTextEditorView(parent),
      m_textEditor(new Editor(this))
{
    Editor* e = m_textEditor;
    QObject::connect(this, &AbstractTextEditorView::setAlignment, e, &QTextEdit::setAlignment);
    QObject::connect(this, &AbstractTextEditorView::insertIcon, e, &Editor::insertIcon);
    QObject::connect(m_undoAction, &QAction::triggered, e, &QTextEdit::undo);
    QObject::connect(m_redoAction, &QAction::triggered, e, &QTextEdit::redo);
    QObject::connect(m_selectAllAction, &QAction::triggered, e, &QTextEdit::selectAll);
    QObject::connect(m_findAction, &QAction::triggered, e, &Editor::findText);
    QObject::connect(m_replaceAction, &QAction::triggered, e, &Editor::replaceText);
    QObject::connect(m_insertHorizontalRulerAction, &QAction::triggered, e, &Editor::insertHorizontalRuler);
    QObject::connect(m_insertPictureAction, &QAction::triggered, e, &Editor::insertPicture);
    QObject::connect(m_insertTableAction, &QAction::triggered, e, &Editor::insertTable);
    QObject::connect(m_insertTextListCircleAction, &QAction::triggered, e, &Editor::insertTextListCircle);
    QObject::connect(m_insertTextListDiscAction, &QAction::triggered, e, &Editor::insertTextListDisc);
    QObject::connect(m_insertTextListSquareAction, &QAction::triggered, e, &Editor::insertTextListSquare);
    QObject::connect(m_insertTextListDecimalAction, &QAction::triggered, e, &Editor::insertTextListDecimal);
    QObject::connect(m_insertTextListUpperAlphaAction, &QAction::triggered, e,
                     &Editor::insertTextListUpperAlpha);
    QObject::connect(m_insertTextListLowerAlphaAction, &QAction::triggered, e,
                     &Editor::insertTextListLowerAlpha);
    QObject::connect(m_insertTextListUpperRomanAction, &QAction::triggered, e,
                     &Editor::insertTextListUpperRoman);
    QObject::connect(m_insertTextListLowerRomanAction, &QAction::triggered, e,
                     &Editor::insertTextListLowerRoman);
    QObject::connect(m_boldAction, &QAction::triggered, e, &Editor::formatBold);
    QObject::connect(m_italicAction, &QAction::triggered, e, &Editor::formatItalic);
    QObject::connect(m_underlineAction, &QAction::triggered, e, &Editor::formatUnderline);
    // The synchronisation sets the boxes with their signals blocked, so these
    // three carry only the user's choices and the presets.
    QObject::connect(m_fontComboBox, &QComboBox::currentTextChanged, e, &Editor::formatFont);
    QObject::connect(m_fontSizeComboBox, &QComboBox::currentTextChanged, e, &Editor::formatFontSize);
    QObject::connect(m_fontColorComboBox, &QComboBox::currentTextChanged, e, &Editor::formatFontColor);
    QObject::connect(m_increaseIndentAction, &QAction::triggered, e, &Editor::formatIncreaseIndent);
    QObject::connect(m_decreaseIndentAction, &QAction::triggered, e, &Editor::formatDecreaseIndent);
    QObject::connect(m_noTextListAction, &QAction::triggered, e, &Editor::unformatTextList);
    QObject::connect(m_textListCircleAction, &QAction::triggered, e, &Editor::formatTextListCircle);
    QObject::connect(m_textListDiscAction, &QAction::triggered, e, &Editor::formatTextListDisc);
    QObject::connect(m_textListSquareAction, &QAction::triggered, e, &Editor::formatTextListSquare);
    QObject::connect(m_textListDecimalAction, &QAction::triggered, e, &Editor::formatTextListDecimal);
    QObject::connect(m_textListUpperAlphaAction, &QAction::triggered, e, &Editor::formatTextListUpperAlpha);
    QObject::connect(m_textListLowerAlphaAction, &QAction::triggered, e, &Editor::formatTextListLowerAlpha);
    QObject::connect(m_textListUpperRomanAction, &QAction::triggered, e, &Editor::formatTextListUpperRoman);
    QObject::connect(m_textListLowerRomanAction, &QAction::triggered, e, &Editor::formatTextListLowerRoman);
    QObject::connect(m_insertRowsAction, &QAction::triggered, e, &Editor::insertRows);
    QObject::connect(m_insertColumnsAction, &QAction::triggered, e, &Editor::insertColumns);
    QObject::connect(m_deleteRowsAction, &QAction::triggered, e, &Editor::deleteRows);
    QObject::connect(m_deleteColumnsAction, &QAction::triggered, e, &Editor::deleteColumns);
    QObject::connect(m_setColumnWidthAction, &QAction::triggered, e, &Editor::setColumnWidth);
    QObject::connect(e, &Editor::cursorPositionChanged, this, &TextEditorView::cursorPositionChanged);
    QObject::connect(m_checkSpellingAction, &QAction::triggered, e, &Editor::checkSpelling);
}

#endif
