#ifndef QUILLON_TEST_GUI_TESTDOCUMENTEDITORVIEW_H
#define QUILLON_TEST_GUI_TESTDOCUMENTEDITORVIEW_H

#include "documenteditor.h"
#include "texteditorview.h"

class QWidget;

// An editor window of the tests made as the document editor window makes
// itself: the template over DocumentEditor, then the steps in their order,
// the editor as the central widget. It connects nothing of its own.
class TestDocumentEditorView : public TextEditorView<DocumentEditor>
{
public:
    explicit TestDocumentEditorView(QWidget* parent = nullptr)
        : TextEditorView<DocumentEditor>(parent)
    {
        initializeFileMenu();
        initializeEditMenu();
        initializeViewMenu();
        initializeTableMenu();
        initializeInsertMenu();
        initializeFormatMenu();
        initializeToolsMenu();
        initializeStandardToolBar();
        initializeFormattingToolBar();
        initializeIconToolBar();
        setCentralWidget(m_textEditor);
    }

    DocumentEditor* editor() const { return m_textEditor; }
};

#endif
