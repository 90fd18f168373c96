/*
 * Defines the message editor, which only passes its view to the text editor base.
 */
#include "messageeditor.h"

MessageEditor::MessageEditor(AbstractTextEditorView* view)
    : TextEditor(view)
{
}

MessageEditor::~MessageEditor() = default;
