#ifndef QUILLON_GUI_DOCUMENTEDITOR_H
#define QUILLON_GUI_DOCUMENTEDITOR_H

#include "texteditor.h"

class AbstractTextEditorView;

// The editor widget of the document editor window; a class of its own so
// that its name tells the kind of editor.
class DocumentEditor : public TextEditor
{
    Q_OBJECT

public:
    explicit DocumentEditor(AbstractTextEditorView* view);
    ~DocumentEditor() override;
};

#endif
