/*
 * Builds the menus, tool bars and actions of a text editor window and keeps them in step with the
 * text under the cursor. The constructor creates each action inside its menu, tool bar or action
 * group and leaves the formatting and icon tool bars hidden; the initialize steps then add tips,
 * separators, ordering and placement. Cursor and format changes come in through
 * cursorPositionChanged and currentCharFormatChanged, which set the boxes and check actions
 * without sending anything back. User choices go out as the setAlignment and insertIcon signals.
 * The icon tool bar has a selection button whose menu is built once, when first needed, and a ring
 * of memory buttons that remember recently inserted icons.
 */
#include "abstracttexteditorview.h"

#include <QAction>
#include <QActionGroup>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextList>
#include <QTextListFormat>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QVariant>

#include "contenticons.h"
#include "linguist.h"
#include "sharedicon.h"
#include "textdocument.h"

namespace {

// Prefixes the 32x32 resource folder, so "undo.png" becomes ":icons/32x32/undo.png", and passes
// that path to SharedIcon.
QIcon Icon(const char* name)
{
    return SharedIcon(QStringLiteral(":icons/32x32/") + QLatin1String(name));
}

// Returns the action it was given, so one member initializer can create, name and store an action;
// findChild can later look the action up by this name.
QAction* Named(QAction* action, const char* name)
{
    action->setObjectName(QLatin1String(name));
    return action;
}

// The colour box's entries: the text is what the box shows and what the
// editor parses as the colour.
const char* const COLOUR_NAMES[] = {"Black", "Dark Red", "Red", "Orange", "Yellow", "Light Green",
                                    "Green", "Light Blue", "Blue", "Dark Blue", "Purple"};

// The characters of a family name the font box has room for.
const int FONT_NAME_LENGTH = 14;

} // namespace

// Members are initialized in their declaration order, not the order of this list; the actions rely
// on the tool bars, menus and action groups above them already existing. The edit, file, tools and
// help menus are not made in this list and must exist before it runs. Each QActionGroup::addAction
// overload used here creates the action with the group as its parent.
AbstractTextEditorView::AbstractTextEditorView(QWidget* parent)
    : AbstractViewWindow(parent),
      m_formattingToolBar(new QToolBar(this)),
      m_iconToolBar(new QToolBar(this)),
      m_fontComboBox(new QFontComboBox(m_formattingToolBar)),
      m_fontSizeComboBox(new QComboBox(m_formattingToolBar)),
      m_alignmentActionGroup(new QActionGroup(this)),
      m_indentActionGroup(new QActionGroup(this)),
      m_textListActionGroup(new QActionGroup(this)),
      m_fontColorComboBox(new QComboBox(m_formattingToolBar)),
      m_iconGroupComboBox(new QComboBox(m_iconToolBar)),
      m_iconSizeComboBox(new QComboBox(m_iconToolBar)),
      m_undoAction(Named(m_editMenu->addAction(Icon("undo.png"), Linguist::tr("Undo")), "undoAction")),
      m_redoAction(Named(m_editMenu->addAction(Icon("redo.png"), Linguist::tr("Redo")), "redoAction")),
      m_cutAction(Named(m_editMenu->addAction(Icon("cut.png"), Linguist::tr("Cut")), "cutAction")),
      m_copyAction(Named(m_editMenu->addAction(Icon("copy.png"), Linguist::tr("Copy")), "copyAction")),
      m_pasteAction(Named(m_editMenu->addAction(Icon("clipboard_paste.png"), Linguist::tr("Paste")),
                          "pasteAction")),
      m_selectAllAction(Named(m_editMenu->addAction(Linguist::tr("SelectAll")), "selectAllAction")),
      m_findAction(Named(m_editMenu->addAction(Icon("magnifying_glass.png"), Linguist::tr("Find")),
                         "findAction")),
      m_replaceAction(Named(m_editMenu->addAction(tr("Replace")), "replaceAction")),
      m_boldAction(Named(m_formattingToolBar->addAction(Icon("font_style_bold.png"), tr("Bold")),
                         "boldAction")),
      m_italicAction(Named(m_formattingToolBar->addAction(Icon("font_style_italics.png"), tr("Italic")),
                           "italicAction")),
      m_underlineAction(Named(
          m_formattingToolBar->addAction(Icon("font_style_underline.png"), tr("Underline")),
          "underlineAction")),
      m_alignLeftAction(Named(
          m_alignmentActionGroup->addAction(Icon("text_align_left.png"), tr("AlignLeft")),
          "alignLeftAction")),
      m_alignCenterAction(Named(
          m_alignmentActionGroup->addAction(Icon("text_align_center.png"), tr("AlignCenter")),
          "alignCenterAction")),
      m_alignRightAction(Named(
          m_alignmentActionGroup->addAction(Icon("text_align_right.png"), tr("AlignRight")),
          "alignRightAction")),
      m_alignJustifyAction(Named(
          m_alignmentActionGroup->addAction(Icon("text_align_justified.png"), tr("AlignJustify")),
          "alignJustifyAction")),
      m_increaseIndentAction(Named(
          m_indentActionGroup->addAction(Icon("indent_increase.png"), tr("IncreaseIndent")),
          "increaseIndentAction")),
      m_decreaseIndentAction(Named(
          m_indentActionGroup->addAction(Icon("indent_decrease.png"), tr("DecreaseIndent")),
          "decreaseIndentAction")),
      m_insertMenu(new QMenu(tr("Insert"), this)),
      m_formatMenu(new QMenu(tr("Format"), this)),
      m_tableMenu(new QMenu(tr("Table"), this)),
      m_insertMenuAction(menuBar()->addMenu(m_insertMenu)),
      m_formatMenuAction(menuBar()->addMenu(m_formatMenu)),
      m_tableMenuAction(menuBar()->addMenu(m_tableMenu)),
      m_insertTextListCircleAction(Named(
          m_insertMenu->addAction(Icon("list_style_bullets.png"), tr("TextListCircle")),
          "insertTextListCircleAction")),
      m_insertTextListDiscAction(Named(
          m_insertMenu->addAction(Icon("dark_grey/list_style_bullets.png"), tr("TextListDisc")),
          "insertTextListDiscAction")),
      m_insertTextListSquareAction(Named(
          m_insertMenu->addAction(Icon("blue_dark_grey/list_style_bullets.png"), tr("TextListSquare")),
          "insertTextListSquareAction")),
      m_insertTextListDecimalAction(Named(
          m_insertMenu->addAction(Icon("list_style_numbered.png"), tr("TextListDecimal")),
          "insertTextListDecimalAction")),
      m_insertTextListUpperAlphaAction(Named(
          m_insertMenu->addAction(Icon("green_dark_grey/list_style_numbered.png"),
                                  tr("TextListUpperAlpha")),
          "insertTextListUpperAlphaAction")),
      m_insertTextListLowerAlphaAction(Named(
          m_insertMenu->addAction(Icon("orange_dark_grey/list_style_numbered.png"),
                                  tr("TextListLowerAlpha")),
          "insertTextListLowerAlphaAction")),
      m_insertTextListUpperRomanAction(Named(
          m_insertMenu->addAction(Icon("green_dark_grey/list_style_roman.png"),
                                  tr("TextListUpperRoman")),
          "insertTextListUpperRomanAction")),
      m_insertTextListLowerRomanAction(Named(
          m_insertMenu->addAction(Icon("orange_dark_grey/list_style_roman.png"),
                                  tr("TextListLowerRoman")),
          "insertTextListLowerRomanAction")),
      m_insertHorizontalRulerAction(Named(
          m_insertMenu->addAction(Icon("code_line.png"), tr("InsertHorizontalRuler")),
          "insertHorizontalRulerAction")),
      m_insertTableAction(Named(m_insertMenu->addAction(Icon("table.png"), tr("InsertTable")),
                                "insertTableAction")),
      m_insertPictureAction(Named(
          m_insertMenu->addAction(Icon("photo_landscape.png"), tr("InsertPicture")),
          "insertPictureAction")),
      m_noTextListAction(Named(m_textListActionGroup->addAction(Icon("text.png"), tr("NoTextList")),
                               "noTextListAction")),
      m_textListCircleAction(Named(
          m_textListActionGroup->addAction(Icon("list_style_bullets.png"), tr("TextListCircle")),
          "textListCircleAction")),
      m_textListDiscAction(Named(
          m_textListActionGroup->addAction(Icon("dark_grey/list_style_bullets.png"), tr("TextListDisc")),
          "textListDiscAction")),
      m_textListSquareAction(Named(
          m_textListActionGroup->addAction(Icon("blue_dark_grey/list_style_bullets.png"),
                                           tr("TextListSquare")),
          "textListSquareAction")),
      m_textListDecimalAction(Named(
          m_textListActionGroup->addAction(Icon("list_style_numbered.png"), tr("TextListDecimal")),
          "textListDecimalAction")),
      m_textListUpperAlphaAction(Named(
          m_textListActionGroup->addAction(Icon("green_dark_grey/list_style_numbered.png"),
                                           tr("TextListUpperAlpha")),
          "textListUpperAlphaAction")),
      m_textListLowerAlphaAction(Named(
          m_textListActionGroup->addAction(Icon("orange_dark_grey/list_style_numbered.png"),
                                           tr("TextListLowerAlpha")),
          "textListLowerAlphaAction")),
      m_textListUpperRomanAction(Named(
          m_textListActionGroup->addAction(Icon("green_dark_grey/list_style_roman.png"),
                                           tr("TextListUpperRoman")),
          "textListUpperRomanAction")),
      m_textListLowerRomanAction(Named(
          m_textListActionGroup->addAction(Icon("orange_dark_grey/list_style_roman.png"),
                                           tr("TextListLowerRoman")),
          "textListLowerRomanAction")),
      m_insertRowsAction(Named(
          m_tableMenu->addAction(Icon("table_selection_row.png"), tr("InsertRows")), "insertRowsAction")),
      m_insertColumnsAction(Named(
          m_tableMenu->addAction(Icon("table_selection_column.png"), tr("InsertColumns")),
          "insertColumnsAction")),
      m_setColumnWidthAction(Named(m_tableMenu->addAction(tr("SetColumnWidth")), "setColumnWidthAction")),
      m_deleteRowsAction(Named(m_tableMenu->addAction(tr("DeleteRows")), "deleteRowsAction")),
      m_deleteColumnsAction(Named(m_tableMenu->addAction(tr("DeleteColumns")), "deleteColumnsAction")),
      m_saveAction(Named(m_fileMenu->addAction(Icon("floppy_disk.png"), tr("Save")), "saveAction")),
      m_closeAction(Named(m_fileMenu->addAction(Linguist::tr("Close")), "closeAction")),
      m_exportToTextFileAction(Named(m_fileMenu->addAction(tr("ExportToTextFile")),
                                     "exportToTextFileAction")),
      m_exportToPdfFileAction(Named(m_fileMenu->addAction(tr("ExportToPdfFile")),
                                    "exportToPdfFileAction")),
      m_printAction(Named(m_fileMenu->addAction(Icon("printer.png"), tr("Print")), "printAction")),
      m_printPreviewAction(Named(m_fileMenu->addAction(tr("PrintPreview")), "printPreviewAction")),
      m_checkSpellingAction(Named(
          m_toolsMenu->addAction(Icon("spellcheck.png"), tr("CheckSpelling")), "checkSpellingAction")),
      m_aboutAction(Named(m_helpMenu->addAction(Linguist::tr("AboutKVIS")), "aboutAction")),
      m_iconSelectionToolButton(new QToolButton(m_iconToolBar)),
      m_iconMemoryIndex(0),
      m_iconMemoryToolButtons{},
      m_actionsEnabled(true)
{
    // QMainWindow::saveState and restoreState identify tool bars by object name and cannot record
    // one that has none.
    m_formattingToolBar->setObjectName(QStringLiteral("FormattingToolBar"));
    m_iconToolBar->setObjectName(QStringLiteral("IconToolBar"));
    // Until a step places them, the tool bars are only child widgets.
    m_formattingToolBar->hide();
    m_iconToolBar->hide();
    m_iconGroupComboBox->setObjectName(QStringLiteral("IconGroup"));
    m_iconSizeComboBox->setObjectName(QStringLiteral("IconSize"));
    m_iconSelectionToolButton->setObjectName(QStringLiteral("IconSelection"));
    // Pre-incremented, so the buttons are named IconMemory1, IconMemory2 and so on, starting from
    // 1.
    int number = 0;
    // The brace initializer left every slot null; this loop fills each one, so later loops can use
    // any button without checking it.
    for (QToolButton*& button : m_iconMemoryToolButtons) {
        button = new QToolButton(m_iconToolBar);
        button->setObjectName(QStringLiteral("IconMemory%1").arg(++number));
    }
    // Close and About are not in setActionsEnabled's list, so they keep working while a window's
    // editing actions are off.
    connect(m_closeAction, &QAction::triggered, this, &QWidget::close);
    connect(m_aboutAction, &QAction::triggered, this, &AbstractTextEditorView::helpAbout);
}

// The window owns its three menus, and the icon button its icon menu.
AbstractTextEditorView::~AbstractTextEditorView() = default;

QAction* AbstractTextEditorView::getUndoAction() const
{
    return m_undoAction;
}

QAction* AbstractTextEditorView::getRedoAction() const
{
    return m_redoAction;
}

QAction* AbstractTextEditorView::getCutAction() const
{
    return m_cutAction;
}

QAction* AbstractTextEditorView::getCopyAction() const
{
    return m_copyAction;
}

QAction* AbstractTextEditorView::getPasteAction() const
{
    return m_pasteAction;
}

// The value last passed to setActionsEnabled; it is true from construction onward.
bool AbstractTextEditorView::getActionsEnabled() const
{
    return m_actionsEnabled;
}

// Same order as formatListActions, so index i in both arrays refers to the same list style (0 is
// circle, 3 is decimal, 7 is lower Roman).
std::array<QAction*, 8> AbstractTextEditorView::insertListActions() const
{
    return {m_insertTextListCircleAction,     m_insertTextListDiscAction,
            m_insertTextListSquareAction,     m_insertTextListDecimalAction,
            m_insertTextListUpperAlphaAction, m_insertTextListLowerAlphaAction,
            m_insertTextListUpperRomanAction, m_insertTextListLowerRomanAction};
}

std::array<QAction*, 8> AbstractTextEditorView::formatListActions() const
{
    return {m_textListCircleAction,     m_textListDiscAction,       m_textListSquareAction,
            m_textListDecimalAction,    m_textListUpperAlphaAction, m_textListLowerAlphaAction,
            m_textListUpperRomanAction, m_textListLowerRomanAction};
}

// Removing the action first and then inserting it makes the menu appear just before the before
// action. If before is not in the menu bar, Qt appends the menu at the end instead.
void AbstractTextEditorView::moveMenuBefore(QAction* menu, QAction* before)
{
    menuBar()->removeAction(menu);
    menuBar()->insertAction(before, menu);
}

// Separators go before the named actions. Relative to the constructor's order (save, close, the
// two exports, print, preview), this gives the groups save | close | exports | print and preview.
void AbstractTextEditorView::initializeFileMenu()
{
    m_saveAction->setIconVisibleInMenu(true);
    m_printAction->setIconVisibleInMenu(true);
    m_saveAction->setStatusTip(tr("SaveStatusTip"));
    m_exportToTextFileAction->setStatusTip(tr("ExportToTextFileStatusTip"));
    m_exportToPdfFileAction->setStatusTip(tr("ExportToPdfFileStatusTip"));
    m_printAction->setStatusTip(tr("PrintStatusTip"));
    m_printPreviewAction->setStatusTip(tr("PrintPreviewStatusTip"));
    m_closeAction->setStatusTip(tr("CloseStatusTip"));
    m_fileMenu->insertSeparator(m_exportToTextFileAction);
    m_fileMenu->insertSeparator(m_printAction);
    m_fileMenu->insertSeparator(m_closeAction);
}

// The icons are shown only for these six actions; Select All and Replace were created without an
// icon.
void AbstractTextEditorView::initializeEditMenu()
{
    for (QAction* action : {m_undoAction, m_redoAction, m_cutAction, m_copyAction, m_pasteAction,
                            m_findAction})
        action->setIconVisibleInMenu(true);
    m_undoAction->setStatusTip(tr("UndoStatusTip"));
    m_redoAction->setStatusTip(tr("RedoStatusTip"));
    m_cutAction->setStatusTip(tr("CutStatusTip"));
    m_copyAction->setStatusTip(tr("CopyStatusTip"));
    m_pasteAction->setStatusTip(tr("PasteStatusTip"));
    m_selectAllAction->setStatusTip(tr("SelectAllStatusTip"));
    m_findAction->setStatusTip(tr("FindStatusTip"));
    m_replaceAction->setStatusTip(tr("ReplaceStatusTip"));
    // With the constructor's order this gives undo, redo | cut, copy, paste | select all | find,
    // replace.
    m_editMenu->insertSeparator(m_cutAction);
    m_editMenu->insertSeparator(m_selectAllAction);
    m_editMenu->insertSeparator(m_findAction);
}

// Adds nothing to the view menu.
void AbstractTextEditorView::initializeViewMenu() {}

// Puts Table before Tools; Insert and Format are each then moved before Table, so whichever of
// those two is initialized later sits nearer to Table.
void AbstractTextEditorView::initializeTableMenu()
{
    moveMenuBefore(m_tableMenuAction, m_toolsMenuAction);
    // Splits the inserting actions from the deleting ones.
    m_tableMenu->insertSeparator(m_deleteRowsAction);
}

void AbstractTextEditorView::initializeInsertMenu()
{
    moveMenuBefore(m_insertMenuAction, m_tableMenuAction);
    // Separates the eight list styles from the ruler, table and picture.
    m_insertMenu->insertSeparator(m_insertHorizontalRulerAction);
}

// Bold, italic, underline and alignment are the same QAction objects used on the formatting tool
// bar, so checking one updates both places.
void AbstractTextEditorView::initializeFormatMenu()
{
    moveMenuBefore(m_formatMenuAction, m_tableMenuAction);
    // Exclusive, so choosing one list style, or none, unchecks the rest, and cursorPositionChanged
    // only needs to check the one that applies.
    m_textListActionGroup->setExclusive(true);
    m_noTextListAction->setCheckable(true);
    for (QAction* action : formatListActions())
        action->setCheckable(true);
    m_formatMenu->addAction(m_boldAction);
    m_formatMenu->addAction(m_italicAction);
    m_formatMenu->addAction(m_underlineAction);
    m_formatMenu->addSeparator();
    m_formatMenu->addActions(m_alignmentActionGroup->actions());
    m_formatMenu->addSeparator();
    m_formatMenu->addAction(m_noTextListAction);
    m_formatMenu->addSeparator();
    for (QAction* action : formatListActions())
        m_formatMenu->addAction(action);
}

void AbstractTextEditorView::initializeToolsMenu()
{
    m_checkSpellingAction->setIconVisibleInMenu(true);
    m_checkSpellingAction->setStatusTip(tr("CheckSpellingStatusTip"));
}

void AbstractTextEditorView::initializeStandardToolBar()
{
    // The base tool bar is set up first and these actions are appended after whatever it holds.
    AbstractViewWindow::initializeStandardToolBar();
    m_saveAction->setToolTip(tr("SaveToolTip"));
    m_printAction->setToolTip(tr("PrintToolTip"));
    m_undoAction->setToolTip(tr("UndoToolTip"));
    m_redoAction->setToolTip(tr("RedoToolTip"));
    m_cutAction->setToolTip(tr("CutToolTip"));
    m_copyAction->setToolTip(tr("CopyToolTip"));
    m_pasteAction->setToolTip(tr("PasteToolTip"));
    m_standardToolBar->setWindowTitle(tr("Standard"));
    m_standardToolBar->addAction(m_saveAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_printAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_undoAction);
    m_standardToolBar->addAction(m_redoAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_cutAction);
    m_standardToolBar->addAction(m_copyAction);
    m_standardToolBar->addAction(m_pasteAction);
}

// Fills the formatting tool bar, gives its actions tips, seeds the boxes with the default font,
// and places it on its own top row. Bold, italic and underline were added to the tool bar in the
// constructor, so they come before the boxes added here.
void AbstractTextEditorView::initializeFormattingToolBar()
{
    QFont presetFont;
    {
        // A throwaway document provides TextDocument's default font, so the boxes start where a
        // new document does; it is destroyed at the end of the block.
        const TextDocument document;
        presetFont = document.defaultFont();
    }

    const struct
    {
        QAction* action;
        QString toolTip;
        QString statusTip;
    } tips[] = {
        {m_boldAction, tr("FormatBoldToolTip"), tr("FormatBoldStatusTip")},
        {m_italicAction, tr("FormatItalicToolTip"), tr("FormatItalicStatusTip")},
        {m_underlineAction, tr("FormatUnderlineToolTip"), tr("FormatUnderlineStatusTip")},
        {m_alignLeftAction, tr("FormatAlignLeftToolTip"), tr("FormatAlignLeftStatusTip")},
        {m_alignCenterAction, tr("FormatAlignCenterToolTip"), tr("FormatAlignCenterStatusTip")},
        {m_alignRightAction, tr("FormatAlignRightToolTip"), tr("FormatAlignRightStatusTip")},
        {m_alignJustifyAction, tr("FormatAlignJustifyToolTip"), tr("FormatAlignJustifyStatusTip")},
    };
    // All seven actions become checkable. The alignment ones sit in an exclusive group, so only
    // one of them can be checked at a time.
    for (const auto& tip : tips) {
        tip.action->setCheckable(true);
        tip.action->setToolTip(tip.toolTip);
        tip.action->setStatusTip(tip.statusTip);
    }

    // Lists both fixed-pitch and proportional families, limited to fonts that support Latin
    // script.
    m_fontComboBox->setFontFilters(QFontComboBox::MonospacedFonts | QFontComboBox::ProportionalFonts);
    m_fontComboBox->setWritingSystem(QFontDatabase::Latin);
    m_fontComboBox->setToolTip(tr("FontNameToolTip"));
    m_fontComboBox->setObjectName(QStringLiteral("FontName"));
    // Not editable, so only families from the list can be chosen.
    m_fontComboBox->setEditable(false);
    // Its width follows its own font, not the longest family name installed,
    // so the tool bar looks the same whatever fonts a machine has; the list
    // that drops down is as wide as its names need.
    m_fontComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fontComboBox->setMinimumContentsLength(FONT_NAME_LENGTH);
    m_fontComboBox->setCurrentFont(presetFont);

    m_fontColorComboBox->setToolTip(tr("FontColorToolTip"));
    m_fontColorComboBox->setObjectName(QStringLiteral("FontColor"));
    m_fontColorComboBox->setEditable(false);

    for (int size : QFontDatabase::standardSizes())
        m_fontSizeComboBox->addItem(QString::number(size));
    m_fontSizeComboBox->setToolTip(tr("FontSizeToolTip"));
    m_fontSizeComboBox->setObjectName(QStringLiteral("FontSize"));
    m_fontSizeComboBox->setEditable(false);
    // findText returns -1 when the default size is not among the standard sizes, for example 13pt,
    // or -1 for a pixel-sized font; index -1 leaves the box showing nothing.
    m_fontSizeComboBox->setCurrentIndex(m_fontSizeComboBox->findText(
        QString::number(presetFont.pointSize()), Qt::MatchExactly | Qt::MatchCaseSensitive));

    // Shared by every editor window: each one's own would stay in the
    // pixmap cache once drawn, after the window closed.
    const QSize swatchSize = m_fontColorComboBox->iconSize();
    // One swatch icon per colour name, sized to the box's icon size; the visible text is the name
    // itself.
    for (const char* name : COLOUR_NAMES) {
        const QString text = QLatin1String(name);
        m_fontColorComboBox->addItem(SharedSwatch(QColor::fromString(text), swatchSize), text);
    }
    // Starts on the first entry, Black, which is also the colour cursorPositionChanged assumes
    // when a format sets none.
    m_fontColorComboBox->setCurrentIndex(0);

    m_formattingToolBar->setWindowTitle(tr("FormattingToolbar"));
    m_formattingToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    m_formattingToolBar->addWidget(m_fontComboBox);
    m_formattingToolBar->addWidget(m_fontSizeComboBox);
    m_formattingToolBar->addSeparator();
    m_formattingToolBar->addActions(m_alignmentActionGroup->actions());
    m_formattingToolBar->addSeparator();
    // The indent actions are plain buttons; with a non-exclusive group, triggering one never
    // affects the other.
    m_indentActionGroup->setExclusive(false);
    m_formattingToolBar->addActions(m_indentActionGroup->actions());
    m_formattingToolBar->addSeparator();
    m_formattingToolBar->addWidget(m_fontColorComboBox);

    // Alignment choices from the menu and from the tool bar both come through this one group
    // signal.
    connect(m_alignmentActionGroup, &QActionGroup::triggered, this,
            &AbstractTextEditorView::formatAlignment);

    // A row of its own: beside the standard tool bar it is wider than every
    // window opens, and the toolkit would hide its last actions behind the
    // overflow button.
    addToolBar(Qt::TopToolBarArea, m_formattingToolBar);
    // The break goes before this tool bar, so it starts a new row below the standard tool bar.
    insertToolBarBreak(m_formattingToolBar);
    m_formattingToolBar->show();
}

void AbstractTextEditorView::initializeIconToolBar()
{
    m_iconGroupComboBox->setToolTip(tr("IconGroup"));
    m_iconSizeComboBox->setToolTip(tr("IconSize"));
    m_iconSelectionToolButton->setToolTip(tr("IconSelection"));
    m_iconSelectionToolButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_iconToolBar->addWidget(m_iconGroupComboBox);
    m_iconToolBar->addSeparator();
    m_iconToolBar->addWidget(m_iconSizeComboBox);
    m_iconToolBar->addSeparator();
    m_iconToolBar->addWidget(m_iconSelectionToolButton);
    m_iconToolBar->addSeparator();
    for (QToolButton* button : m_iconMemoryToolButtons)
        m_iconToolBar->addWidget(button);
    m_iconToolBar->addSeparator();
    m_iconToolBar->setWindowTitle(tr("IconToolbar"));
    m_iconToolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    // A break before the icon tool bar gives it its own row after the formatting row.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, m_iconToolBar);
    m_iconToolBar->show();

    // The combo boxes are filled before any handler is connected; the size box starts with the
    // sizes for the Action group.
    content::icons::InitIconGroupComboBox(m_iconGroupComboBox);
    content::icons::InitIconSizeComboBox(m_iconSizeComboBox, content::icons::Action);
    // The icon menu reads a folder of drawings; the tool bar starts hidden
    // in most windows, so the menu is made when it is first shown.
    connect(m_iconToolBar, &QToolBar::visibilityChanged, this, [this](bool visible) {
        if (visible)
            buildIconMenu();
    });
    // visibilityChanged only fires on a change, so a tool bar that is already visible at this
    // point would otherwise never get its menu.
    if (m_iconToolBar->isVisible())
        buildIconMenu();

    // activated is sent only for user choices, not when code sets the index, so refilling these
    // boxes does not call the handlers again.
    connect(m_iconGroupComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &AbstractTextEditorView::iconGroupChanged);
    connect(m_iconSizeComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &AbstractTextEditorView::iconSizeChanged);
    // Choosing from the drop-down menu only changes which icon the button holds; clicking the
    // button inserts it.
    connect(m_iconSelectionToolButton, &QToolButton::triggered, this,
            &AbstractTextEditorView::iconSelectionTriggered);
    connect(m_iconSelectionToolButton, &QToolButton::clicked, this,
            &AbstractTextEditorView::iconSelectionClicked);
    for (QToolButton* button : m_iconMemoryToolButtons)
        connect(button, &QToolButton::triggered, this,
                &AbstractTextEditorView::iconMemoryToolButtonTriggered);
}

// Builds the default menu, the action group at 24px, at most once per window; the flag also stops
// it from replacing a menu that iconGroupChanged or iconSizeChanged already built.
void AbstractTextEditorView::buildIconMenu()
{
    if (m_iconMenuBuilt)
        return;
    // Set before building, so a visibility change during the build cannot start a second build.
    m_iconMenuBuilt = true;
    const content::icons::CInitIconSelectionToolButton buildMenu(m_iconSelectionToolButton);
    buildMenu(QStringLiteral("action"), QStringLiteral("24px"));
}

// Turns the three tool bars off and hides them, or turns them on and shows them, together.
void AbstractTextEditorView::setToolBarsEnabled(bool enabled)
{
    for (QToolBar* toolBar : {m_standardToolBar, m_formattingToolBar, m_iconToolBar}) {
        toolBar->setEnabled(enabled);
        toolBar->setVisible(enabled);
    }
}

// Turns all editing controls on or off in one pass and records the state for
// cursorPositionChanged. The list covers file output, editing, inserting, formatting, table and
// spelling actions.
void AbstractTextEditorView::setActionsEnabled(bool enabled)
{
    m_actionsEnabled = enabled;
    QList<QAction*> actions = {m_saveAction,         m_exportToTextFileAction,
                               m_exportToPdfFileAction, m_printAction,
                               m_printPreviewAction, m_undoAction,
                               m_redoAction,         m_cutAction,
                               m_copyAction,         m_pasteAction,
                               m_selectAllAction,    m_findAction,
                               m_replaceAction,      m_insertHorizontalRulerAction,
                               m_insertPictureAction, m_insertTableAction};
    for (QAction* action : insertListActions())
        actions.append(action);
    actions << m_boldAction << m_italicAction << m_underlineAction;
    // All four alignment actions come from their group, so a new alignment action added to that
    // group is included automatically.
    actions << m_alignmentActionGroup->actions();
    actions << m_noTextListAction;
    for (QAction* action : formatListActions())
        actions.append(action);
    actions << m_insertRowsAction << m_insertColumnsAction << m_setColumnWidthAction
            << m_deleteRowsAction << m_deleteColumnsAction << m_checkSpellingAction;
    for (QAction* action : actions)
        action->setEnabled(enabled);
    // The combo boxes and the selection button are widgets rather than actions, so they are
    // enabled separately.
    for (QWidget* widget : {static_cast<QWidget*>(m_fontComboBox), static_cast<QWidget*>(m_fontColorComboBox),
                            static_cast<QWidget*>(m_fontSizeComboBox),
                            static_cast<QWidget*>(m_iconGroupComboBox),
                            static_cast<QWidget*>(m_iconSizeComboBox),
                            static_cast<QWidget*>(m_iconSelectionToolButton)})
        widget->setEnabled(enabled);
    setIconMemoryToolButtonsEnabled(enabled);
}

void AbstractTextEditorView::setIconMemoryToolButtonsEnabled(bool enabled)
{
    for (QToolButton* button : m_iconMemoryToolButtons)
        button->setEnabled(enabled);
}

// Changes only visibility, unlike setToolBarsEnabled, so tool bars shown again here keep their
// enabled state.
void AbstractTextEditorView::toolbars(bool checked)
{
    for (QToolBar* toolBar : {m_standardToolBar, m_formattingToolBar, m_iconToolBar})
        toolBar->setVisible(checked);
}

// Maps the triggered action to a Qt alignment flag; an action outside the four alignment actions
// emits nothing.
void AbstractTextEditorView::formatAlignment(QAction* action)
{
    if (action == m_alignLeftAction)
        emit setAlignment(Qt::AlignLeft);
    else if (action == m_alignCenterAction)
        emit setAlignment(Qt::AlignHCenter);
    else if (action == m_alignRightAction)
        emit setAlignment(Qt::AlignRight);
    else if (action == m_alignJustifyAction)
        emit setAlignment(Qt::AlignJustify);
}

namespace {

// Bold from semi-bold (600) up, italic for any slanted style.
void CheckCharacterActions(const QFont& font, QAction* bold, QAction* italic, QAction* underline)
{
    bold->setChecked(font.weight() > QFont::Medium);
    italic->setChecked(font.style() != QFont::StyleNormal);
    underline->setChecked(font.underline());
}

} // namespace

// Updates only the bold, italic and underline checks; the font, size and colour boxes are set in
// cursorPositionChanged.
void AbstractTextEditorView::currentCharFormatChanged(const QTextCharFormat& textCharFormat)
{
    CheckCharacterActions(textCharFormat.font(), m_boldAction, m_italicAction, m_underlineAction);
}

// Copies the format at the cursor into the boxes and checked actions, and enables the table
// actions only inside a table.
void AbstractTextEditorView::cursorPositionChanged(const QTextCursor& textCursor)
{
    const QTextCharFormat charFormat = textCursor.charFormat();
    const QTextBlockFormat blockFormat = textCursor.blockFormat();
    const QTextTable* table = textCursor.currentTable();
    const QTextList* list = textCursor.currentList();
    QFont font = charFormat.font();
    // What the format leaves open is the document's default font.
    if (const QTextDocument* document = textCursor.document())
        font = font.resolve(document->defaultFont());

    // An unset alignment property reads as 0 and is treated as left. For example, a block with no
    // alignment checks Align Left.
    int alignment = blockFormat.intProperty(QTextFormat::BlockAlignment);
    if (alignment == 0)
        alignment = Qt::AlignLeft;
    // Text without its own foreground brush is shown as black, the first colour entry.
    const QColor colour = charFormat.hasProperty(QTextFormat::ForegroundBrush)
        ? charFormat.foreground().color()
        : QColor(Qt::black);

    {
        // Showing the cursor's format must not write it back into the text.
        const QSignalBlocker fontBlocker(m_fontComboBox);
        const QSignalBlocker sizeBlocker(m_fontSizeComboBox);
        const QSignalBlocker colourBlocker(m_fontColorComboBox);
        // Looking the family up in the box costs more than the rest.
        if (m_fontComboBox->currentFont().family() != font.family())
            m_fontComboBox->setCurrentFont(font);
        // A size that is not in the list, such as 13pt, gives index -1 and clears the box instead
        // of leaving the previous size showing.
        m_fontSizeComboBox->setCurrentIndex(m_fontSizeComboBox->findText(
            QString::number(font.pointSize()), Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Compares the colours by their rgba values. If the text colour matches no entry, the box
        // keeps its previous choice.
        for (int index = 0; index < m_fontColorComboBox->count(); ++index) {
            if (QColor::fromString(m_fontColorComboBox->itemText(index)).rgba() == colour.rgba()) {
                m_fontColorComboBox->setCurrentIndex(index);
                break;
            }
        }
    }

    CheckCharacterActions(font, m_boldAction, m_italicAction, m_underlineAction);

    // Tests the bits in this order and checks the first match. For example, AlignRight |
    // AlignAbsolute has no left or centre bit, so Align Right is checked.
    if (alignment & Qt::AlignLeft)
        m_alignLeftAction->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        m_alignCenterAction->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_alignRightAction->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        m_alignJustifyAction->setChecked(true);

    // A window whose actions are off keeps its table actions off.
    if (m_actionsEnabled) {
        for (QAction* action : {m_insertRowsAction, m_insertColumnsAction, m_setColumnWidthAction,
                                m_deleteRowsAction, m_deleteColumnsAction})
            action->setEnabled(table != nullptr);
    }

    // Outside a list, No Text List is checked. The exclusive group unchecks whatever style was
    // checked before.
    if (list == nullptr) {
        m_noTextListAction->setChecked(true);
        return;
    }
    switch (list->format().style()) {
    // An undefined style counts as no list. Styles without an action fall to default and leave the
    // current check unchanged.
    case QTextListFormat::ListStyleUndefined: m_noTextListAction->setChecked(true); break;
    case QTextListFormat::ListDisc: m_textListDiscAction->setChecked(true); break;
    case QTextListFormat::ListCircle: m_textListCircleAction->setChecked(true); break;
    case QTextListFormat::ListSquare: m_textListSquareAction->setChecked(true); break;
    case QTextListFormat::ListDecimal: m_textListDecimalAction->setChecked(true); break;
    case QTextListFormat::ListLowerAlpha: m_textListLowerAlphaAction->setChecked(true); break;
    case QTextListFormat::ListUpperAlpha: m_textListUpperAlphaAction->setChecked(true); break;
    case QTextListFormat::ListLowerRoman: m_textListLowerRomanAction->setChecked(true); break;
    case QTextListFormat::ListUpperRoman: m_textListUpperRomanAction->setChecked(true); break;
    default: break;
    }
}

// Rebuilds the size box and the selection menu for the chosen group; the menu always starts at
// 24px after a group change.
void AbstractTextEditorView::iconGroupChanged(int index)
{
    const int group = m_iconGroupComboBox->itemData(index).toInt();
    // Item data outside the Action to Toggle range is ignored, and both the size box and the menu
    // stay as they were.
    if (group < content::icons::Action || group > content::icons::Toggle)
        return;
    content::icons::InitIconSizeComboBox(m_iconSizeComboBox, static_cast<content::icons::Group>(group));
    // Marks the menu as built, so showing the tool bar later does not replace this group with the
    // default action menu.
    m_iconMenuBuilt = true;
    content::icons::InitIconSelectionToolButton(m_iconSelectionToolButton,
                                                static_cast<content::icons::Group>(group),
                                                content::icons::Size24px);
}

// Rebuilds the selection menu at the chosen size for whatever group the group box currently shows.
void AbstractTextEditorView::iconSizeChanged(int index)
{
    const int size = m_iconSizeComboBox->itemData(index).toInt();
    const int group = m_iconGroupComboBox->currentData().toInt();
    // Sizes outside the 18px to 48px range are ignored.
    if (size < content::icons::Size18px || size > content::icons::Size48px)
        return;
    m_iconMenuBuilt = true;
    content::icons::InitIconSelectionToolButton(m_iconSelectionToolButton,
                                                static_cast<content::icons::Group>(group),
                                                static_cast<content::icons::Size>(size));
}

// The chosen action becomes the button's face, and its data path is what the next click inserts.
void AbstractTextEditorView::iconSelectionTriggered(QAction* action)
{
    m_iconSelectionToolButton->setDefaultAction(action);
}

// Inserts the held icon, then remembers it in the next memory button unless one already holds the
// same path.
void AbstractTextEditorView::iconSelectionClicked(bool)
{
    const QAction* selected = m_iconSelectionToolButton->defaultAction();
    // A folder without icons leaves the button without one: nothing to insert.
    if (selected == nullptr)
        return;
    // The action's data holds the icon's file path; it is used both for the signal and for the
    // duplicate check.
    const QString path = selected->data().toString();
    emit insertIcon(path);
    // An icon already held by a memory button is not stored again and the ring index does not
    // advance.
    for (const QToolButton* button : m_iconMemoryToolButtons) {
        const QAction* held = button->defaultAction();
        if (held != nullptr && held->data().toString() == path)
            return;
    }
    // The memory buttons form a ring. The index counts stored icons, so once every button is used,
    // the oldest slot is overwritten: with three buttons, the fourth new icon goes into the first
    // one.
    QToolButton* slot = m_iconMemoryToolButtons[m_iconMemoryIndex % ICON_MEMORY_SIZE];
    // The previous remembered action is deleted here, so replaced actions do not pile up under the
    // window. Deleting null, for a slot used for the first time, does nothing.
    delete slot->defaultAction();
    // A copy keeps the icon and text even if the selection menu is rebuilt and its actions are
    // replaced.
    auto* remembered = new QAction(selected->icon(), selected->text(), this);
    remembered->setData(path);
    slot->setDefaultAction(remembered);
    // The file's base name: "ic folder open 24px".
    slot->setToolTip(QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0).replace(QLatin1Char('_'),
                                                                                          QLatin1Char(' ')));
    // Advanced only after a new icon has been stored, so skipped duplicates do not use up a slot.
    ++m_iconMemoryIndex;
}

// A memory button re-inserts the path stored in its action without touching the ring.
void AbstractTextEditorView::iconMemoryToolButtonTriggered(QAction* action)
{
    // Skips a null action and data that cannot become a string, so a button with no stored path
    // emits nothing.
    if (action != nullptr && action->data().canConvert<QString>())
        emit insertIcon(action->data().toString());
}
