/*
 * Only forwards the view to TextEditor and adds no behaviour.
 */
#include "documenteditor.h"

DocumentEditor::DocumentEditor(AbstractTextEditorView* view)
    : TextEditor(view)
{
}

DocumentEditor::~DocumentEditor() = default;
