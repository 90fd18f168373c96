/*
 * Builds a test editor window around a plain AbstractTextEditor and records each initialisation
 * step's name in m_steps as the step finishes, so tests can read the order back through steps().
 * The constructor first connects the editing actions and formatting boxes to the editor, then runs
 * the menu and tool bar steps, and last routes export, print, preview and clipboard actions
 * through the editor. Each size signal the editor emits for those operations becomes a serialized
 * audit request, carrying a copy of the window's document, sent out through deliverRequest.
 */
#include "testeditorview.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>

#include "logeventcopydocumenttoclipboardrequest3.pb.h"
#include "logeventexportdocumenttopdffilerequest3.pb.h"
#include "logeventexportdocumenttotextfilerequest3.pb.h"
#include "logeventpastedocumentfromclipboardrequest3.pb.h"
#include "logeventprintdocumentrequest3.pb.h"
#include "textdocument.h"

// m_document is a value member, so the caller's Document is copied here; later changes to the
// caller's object reach neither the title nor the audit requests.
TestEditorView::TestEditorView(const kvis::data::Document& document, QWidget* parent)
    : AbstractTextEditorView(parent),
      m_editor(new AbstractTextEditor(this)),
      m_document(document)
{
    // The TextDocument is parented to the editor, so it is destroyed with the editor.
    m_editor->setObjectName(QStringLiteral("editor"));
    m_editor->setDocument(new TextDocument(m_editor));
    // Connected before the steps, as the editor template connects them, so
    // that the boxes' presets reach the editor.
    connectEditor();
    // Steps that this class does not override are logged right after their base call, so steps()
    // reads File, Edit, View, Table, Insert, Format, Tools, StandardToolBar, FormattingToolBar,
    // IconToolBar. Virtual calls made in this constructor reach this class's overrides, because
    // the object is already a TestEditorView here.
    initializeFileMenu();
    m_steps << QStringLiteral("File");
    initializeEditMenu();
    initializeViewMenu();
    m_steps << QStringLiteral("View");
    initializeTableMenu();
    initializeInsertMenu();
    initializeFormatMenu();
    initializeToolsMenu();
    m_steps << QStringLiteral("Tools");
    initializeStandardToolBar();
    m_steps << QStringLiteral("StandardToolBar");
    initializeFormattingToolBar();
    initializeIconToolBar();
    connectDocumentRoads();
    setCentralWidget(m_editor);
    // fromStdString reads the document name as UTF-8; an empty name gives an empty title.
    setWindowTitle(QString::fromStdString(m_document.document_name()));
}

TestEditorView::~TestEditorView() = default;

AbstractTextEditor* TestEditorView::editor() const
{
    return m_editor;
}

// Returned by value, so a list already read does not change when later steps log their names.
QStringList TestEditorView::steps() const
{
    return m_steps;
}

// Each override runs the base step first and only then appends its name, so a name appears only
// once that step has completed.
void TestEditorView::initializeEditMenu()
{
    AbstractTextEditorView::initializeEditMenu();
    m_steps << QStringLiteral("Edit");
}

void TestEditorView::initializeInsertMenu()
{
    AbstractTextEditorView::initializeInsertMenu();
    m_steps << QStringLiteral("Insert");
}

void TestEditorView::initializeFormatMenu()
{
    AbstractTextEditorView::initializeFormatMenu();
    m_steps << QStringLiteral("Format");
}

void TestEditorView::initializeTableMenu()
{
    AbstractTextEditorView::initializeTableMenu();
    m_steps << QStringLiteral("Table");
}

void TestEditorView::initializeFormattingToolBar()
{
    AbstractTextEditorView::initializeFormattingToolBar();
    m_steps << QStringLiteral("FormattingToolBar");
}

// This is the last step the constructor runs, so its name ends the list.
void TestEditorView::initializeIconToolBar()
{
    AbstractTextEditorView::initializeIconToolBar();
    m_steps << QStringLiteral("IconToolBar");
}

// Each action's triggered signal and each box's currentTextChanged goes straight to an editor
// slot. The editor is the receiver, so these connections end when the editor is destroyed. The
// last connection forwards the editor's cursor moves through the window's own
// cursorPositionChanged signal.
void TestEditorView::connectEditor()
{
    AbstractTextEditor* e = m_editor;
    connect(this, &AbstractTextEditorView::setAlignment, e, &QTextEdit::setAlignment);
    connect(this, &AbstractTextEditorView::insertIcon, e, &AbstractTextEditor::insertIcon);
    connect(m_undoAction, &QAction::triggered, e, &QTextEdit::undo);
    connect(m_redoAction, &QAction::triggered, e, &QTextEdit::redo);
    connect(m_selectAllAction, &QAction::triggered, e, &QTextEdit::selectAll);
    connect(m_findAction, &QAction::triggered, e, &AbstractTextReader::findText);
    connect(m_insertHorizontalRulerAction, &QAction::triggered, e,
            &AbstractTextEditor::insertHorizontalRuler);
    connect(m_insertTextListCircleAction, &QAction::triggered, e, &AbstractTextEditor::insertTextListCircle);
    connect(m_insertTextListDiscAction, &QAction::triggered, e, &AbstractTextEditor::insertTextListDisc);
    connect(m_insertTextListSquareAction, &QAction::triggered, e, &AbstractTextEditor::insertTextListSquare);
    connect(m_insertTextListDecimalAction, &QAction::triggered, e, &AbstractTextEditor::insertTextListDecimal);
    connect(m_insertTextListUpperAlphaAction, &QAction::triggered, e,
            &AbstractTextEditor::insertTextListUpperAlpha);
    connect(m_insertTextListLowerAlphaAction, &QAction::triggered, e,
            &AbstractTextEditor::insertTextListLowerAlpha);
    connect(m_insertTextListUpperRomanAction, &QAction::triggered, e,
            &AbstractTextEditor::insertTextListUpperRoman);
    connect(m_insertTextListLowerRomanAction, &QAction::triggered, e,
            &AbstractTextEditor::insertTextListLowerRoman);
    connect(m_boldAction, &QAction::triggered, e, &AbstractTextEditor::formatBold);
    connect(m_italicAction, &QAction::triggered, e, &AbstractTextEditor::formatItalic);
    connect(m_underlineAction, &QAction::triggered, e, &AbstractTextEditor::formatUnderline);
    connect(m_fontComboBox, &QComboBox::currentTextChanged, e, &AbstractTextEditor::formatFont);
    connect(m_fontSizeComboBox, &QComboBox::currentTextChanged, e, &AbstractTextEditor::formatFontSize);
    connect(m_fontColorComboBox, &QComboBox::currentTextChanged, e, &AbstractTextEditor::formatFontColor);
    connect(m_increaseIndentAction, &QAction::triggered, e, &AbstractTextEditor::formatIncreaseIndent);
    connect(m_decreaseIndentAction, &QAction::triggered, e, &AbstractTextEditor::formatDecreaseIndent);
    connect(m_noTextListAction, &QAction::triggered, e, &AbstractTextEditor::unformatTextList);
    connect(m_textListCircleAction, &QAction::triggered, e, &AbstractTextEditor::formatTextListCircle);
    connect(m_textListDiscAction, &QAction::triggered, e, &AbstractTextEditor::formatTextListDisc);
    connect(m_textListSquareAction, &QAction::triggered, e, &AbstractTextEditor::formatTextListSquare);
    connect(m_textListDecimalAction, &QAction::triggered, e, &AbstractTextEditor::formatTextListDecimal);
    connect(m_textListUpperAlphaAction, &QAction::triggered, e,
            &AbstractTextEditor::formatTextListUpperAlpha);
    connect(m_textListLowerAlphaAction, &QAction::triggered, e,
            &AbstractTextEditor::formatTextListLowerAlpha);
    connect(m_textListUpperRomanAction, &QAction::triggered, e,
            &AbstractTextEditor::formatTextListUpperRoman);
    connect(m_textListLowerRomanAction, &QAction::triggered, e,
            &AbstractTextEditor::formatTextListLowerRoman);
    connect(m_insertRowsAction, &QAction::triggered, e, &AbstractTextEditor::insertRows);
    connect(m_insertColumnsAction, &QAction::triggered, e, &AbstractTextEditor::insertColumns);
    connect(m_deleteRowsAction, &QAction::triggered, e, &AbstractTextEditor::deleteRows);
    connect(m_deleteColumnsAction, &QAction::triggered, e, &AbstractTextEditor::deleteColumns);
    connect(e, &AbstractTextEditor::cursorPositionChanged, this,
            &TestEditorView::cursorPositionChanged);
}

// The lambdas capture the editor pointer and the name by value, so every export, print or preview
// call gets the name as it was when the window was built.
void TestEditorView::connectDocumentRoads()
{
    AbstractTextEditor* e = m_editor;
    const QString name = QString::fromStdString(m_document.document_name());
    connect(m_exportToTextFileAction, &QAction::triggered, e, [e, name]() { e->exportToTextFile(name); });
    connect(m_exportToPdfFileAction, &QAction::triggered, e, [e, name]() { e->exportToPdfFile(name); });
    // As the document editor does: a print goes to a file only as an export would.
    e->setFileOutputAction(m_exportToPdfFileAction);
    connect(m_printAction, &QAction::triggered, e, [e, name]() { e->print(name); });
    connect(m_printPreviewAction, &QAction::triggered, e, [e, name]() { e->printPreview(name); });
    connect(m_cutAction, &QAction::triggered, e, &AbstractTextEditor::cutToClipboard);
    connect(m_copyAction, &QAction::triggered, e, &AbstractTextReader::copyToClipboard);
    connect(m_pasteAction, &QAction::triggered, e, &AbstractTextEditor::pasteFromClipboard);

    // Each size signal is paired with a request type and a major opcode. The window is the context
    // object, so these connections end when the window goes.
    connect(e, &AbstractTextReader::exportBytesToTextFile, this, [this](uint size) {
        audit<kvis::data::LogEventExportDocumentToTextFileRequest>(-15, size);
    });
    connect(e, &AbstractTextReader::exportBytesToPdfFile, this, [this](uint size) {
        audit<kvis::data::LogEventExportDocumentToPdfFileRequest>(-14, size);
    });
    connect(e, &AbstractTextReader::printBytes, this,
            [this](uint size) { audit<kvis::data::LogEventPrintDocumentRequest>(-20, size); });
    // A cut is audited as a copy.
    connect(e, &AbstractTextReader::copyBytesToClipboard, this, [this](uint size) {
        audit<kvis::data::LogEventCopyDocumentToClipboardRequest>(-12, size);
    });
    connect(e, &AbstractTextEditor::cutBytesToClipboard, this, [this](uint size) {
        audit<kvis::data::LogEventCopyDocumentToClipboardRequest>(-12, size);
    });
    connect(e, &AbstractTextEditor::pasteBytesFromClipboard, this, [this](uint size) {
        audit<kvis::data::LogEventPasteDocumentFromClipboardRequest>(-18, size);
    });
}

// Fills a new Request of the given protobuf type with a copy of the window's document and the
// size, serializes it, and emits deliverRequest with the major opcode, a minor opcode of 1 and the
// bytes; if serialization fails, nothing is emitted.
template <class Request>
void TestEditorView::audit(int majorOpcode, uint size)
{
    Request request;
    *request.mutable_document() = m_document;
    // The unsigned size is cast to the field's int; sizes up to INT_MAX keep their value.
    request.set_size(static_cast<int>(size));
    std::string bytes;
    if (request.SerializeToString(&bytes))
        emit deliverRequest(majorOpcode, 1, bytes);
}
