#ifndef QUILLON_GUI_MESSAGEEDITOR_H
#define QUILLON_GUI_MESSAGEEDITOR_H

#include "texteditor.h"

class AbstractTextEditorView;

// The editor widget of the message editor window; a class of its own so
// that its name tells the kind of editor.
class MessageEditor : public TextEditor
{
    Q_OBJECT

public:
    explicit MessageEditor(AbstractTextEditorView* view);
    ~MessageEditor() override;
};

#endif
