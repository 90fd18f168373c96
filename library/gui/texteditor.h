#ifndef QUILLON_GUI_TEXTEDITOR_H
#define QUILLON_GUI_TEXTEDITOR_H

#include "abstracttexteditor.h"

class AbstractTextEditorView;

// The editable rich-text pane of the document and message editor windows:
// besides its base's editing it inserts tables and pictures, fixes column
// widths, and opens find-and-replace and the spell check on itself. Like
// every editing slot, these change nothing while the pane is read-only.
//
// Pictures are stored as references named "pictures:" and the file name,
// resolved through the process's "pictures" search path; the directory of
// the last picture inserted is shared by every editor of the process.
class TextEditor : public AbstractTextEditor
{
    Q_OBJECT

public:
    explicit TextEditor(AbstractTextEditorView* view);
    ~TextEditor() override;

public slots:
    virtual void insertPicture();
    virtual void insertTable();
    virtual void setColumnWidth();
    virtual void replaceText();
    virtual void checkSpelling();

private slots:
    void hidePane();
    void showPane();
    void resetPane();
};

#endif
