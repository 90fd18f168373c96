#ifndef QUILLON_GUI_ABSTRACTTEXTEDITORVIEW_H
#define QUILLON_GUI_ABSTRACTTEXTEDITORVIEW_H

#include <array>
#include <cstdint>

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include "abstractviewwindow.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

// The base of the rich-text editor windows: every editing action with its
// icon and text, the Insert, Format and Table menus, the formatting tool bar
// with its font, size and colour boxes, and the icon tool bar. The
// constructor only creates them; a derived window places them and gives them
// their tips by calling the initialisation steps from its own constructor, in
// the order File, Edit, View, Table, Insert, Format, Tools menus, then the
// standard, formatting and icon tool bars.
//
// By itself the window closes, shows the about box, keeps its formatting
// controls in step with the editor's cursor (without ever writing back to the
// text), turns the alignment actions into setAlignment and the icon tool bar
// into insertIcon, and switches its actions and tool bars as a whole. The
// editing actions are connected to the editor by TextEditorView; Save,
// the exports, printing and the clipboard actions by the derived windows,
// through their permission checks and audit requests.
class AbstractTextEditorView : public AbstractViewWindow
{
    Q_OBJECT

public:
    explicit AbstractTextEditorView(QWidget* parent = nullptr);
    ~AbstractTextEditorView() override;

    // The actions the editor pane reads for its context menu and its
    // clipboard roads.
    QAction* getUndoAction() const;
    QAction* getRedoAction() const;
    QAction* getCutAction() const;
    QAction* getCopyAction() const;
    QAction* getPasteAction() const;

    // Whether the window's editing actions are on (setActionsEnabled).
    bool getActionsEnabled() const;

    void initializeFileMenu();
    void initializeViewMenu();
    void initializeToolsMenu();
    void initializeStandardToolBar();

    virtual void initializeEditMenu();
    virtual void initializeInsertMenu();
    virtual void initializeFormatMenu();
    virtual void initializeTableMenu();
    virtual void initializeFormattingToolBar();
    virtual void initializeIconToolBar();
    virtual void setToolBarsEnabled(bool enabled);
    virtual void setActionsEnabled(bool enabled);
    virtual void setIconMemoryToolButtonsEnabled(bool enabled);

signals:
    void setAlignment(Qt::Alignment alignment);
    void insertIcon(const QString& iconPath);

protected slots:
    void formatAlignment(QAction* action);
    void currentCharFormatChanged(const QTextCharFormat& textCharFormat);
    void cursorPositionChanged(const QTextCursor& textCursor);
    void iconGroupChanged(int index);
    void iconSizeChanged(int index);
    void iconSelectionTriggered(QAction* action);
    void iconSelectionClicked(bool checked);
    void iconMemoryToolButtonTriggered(QAction* action);
    void toolbars(bool checked);

protected:
    static constexpr int ICON_MEMORY_SIZE = 10;

    QToolBar* m_formattingToolBar;
    QToolBar* m_iconToolBar;
    QFontComboBox* m_fontComboBox;
    QComboBox* m_fontSizeComboBox;
    QActionGroup* m_alignmentActionGroup;
    QActionGroup* m_indentActionGroup;
    QActionGroup* m_textListActionGroup;
    QComboBox* m_fontColorComboBox;
    QComboBox* m_iconGroupComboBox;
    QComboBox* m_iconSizeComboBox;

    QAction* m_undoAction;
    QAction* m_redoAction;
    QAction* m_cutAction;
    QAction* m_copyAction;
    QAction* m_pasteAction;
    QAction* m_selectAllAction;
    QAction* m_findAction;
    QAction* m_replaceAction;
    QAction* m_boldAction;
    QAction* m_italicAction;
    QAction* m_underlineAction;
    QAction* m_alignLeftAction;
    QAction* m_alignCenterAction;
    QAction* m_alignRightAction;
    QAction* m_alignJustifyAction;
    QAction* m_increaseIndentAction;
    QAction* m_decreaseIndentAction;

    QMenu* m_insertMenu;
    QMenu* m_formatMenu;
    QMenu* m_tableMenu;
    QAction* m_insertMenuAction;
    QAction* m_formatMenuAction;
    QAction* m_tableMenuAction;

    QAction* m_insertTextListCircleAction;
    QAction* m_insertTextListDiscAction;
    QAction* m_insertTextListSquareAction;
    QAction* m_insertTextListDecimalAction;
    QAction* m_insertTextListUpperAlphaAction;
    QAction* m_insertTextListLowerAlphaAction;
    QAction* m_insertTextListUpperRomanAction;
    QAction* m_insertTextListLowerRomanAction;
    QAction* m_insertHorizontalRulerAction;
    QAction* m_insertTableAction;
    QAction* m_insertPictureAction;
    QAction* m_noTextListAction;
    QAction* m_textListCircleAction;
    QAction* m_textListDiscAction;
    QAction* m_textListSquareAction;
    QAction* m_textListDecimalAction;
    QAction* m_textListUpperAlphaAction;
    QAction* m_textListLowerAlphaAction;
    QAction* m_textListUpperRomanAction;
    QAction* m_textListLowerRomanAction;
    QAction* m_insertRowsAction;
    QAction* m_insertColumnsAction;
    QAction* m_setColumnWidthAction;
    QAction* m_deleteRowsAction;
    QAction* m_deleteColumnsAction;
    QAction* m_saveAction;
    QAction* m_closeAction;
    QAction* m_exportToTextFileAction;
    QAction* m_exportToPdfFileAction;
    QAction* m_printAction;
    QAction* m_printPreviewAction;
    QAction* m_checkSpellingAction;
    QAction* m_aboutAction;

    QToolButton* m_iconSelectionToolButton;
    std::uint32_t m_iconMemoryIndex;
    std::array<QToolButton*, ICON_MEMORY_SIZE> m_iconMemoryToolButtons;

private:
    // The insert-list and format-list actions in creation order.
    std::array<QAction*, 8> insertListActions() const;
    std::array<QAction*, 8> formatListActions() const;
    void moveMenuBefore(QAction* menu, QAction* before);
    // Fills the icon selection menu the first time the icon tool bar shows.
    void buildIconMenu();

    bool m_actionsEnabled;
    bool m_iconMenuBuilt = false;
};

#endif
