#ifndef QUILLON_TEST_GUI_TESTEDITORVIEW_H
#define QUILLON_TEST_GUI_TESTEDITORVIEW_H

#include <string>

#include <QString>
#include <QStringList>

#include "abstracttexteditor.h"
#include "abstracttexteditorview.h"
#include "document3.pb.h"

class QWidget;

// A small editor window of the tests, standing in for the document editor:
// it frames an AbstractTextEditor, runs the initialisation steps in the
// order the editor windows run them, connects the editing actions to the
// editor, and, as the document editor does, routes Save's neighbours
// (exports, print, preview, cut, copy, paste) through the editor and turns
// the editor's size signals into the document's local audit requests.
class TestEditorView : public AbstractTextEditorView
{
    Q_OBJECT

public:
    explicit TestEditorView(const kvis::data::Document& document = kvis::data::Document(),
                            QWidget* parent = nullptr);
    ~TestEditorView() override;

    AbstractTextEditor* editor() const;
    // The initialisation steps in the order they ran.
    QStringList steps() const;

    void initializeEditMenu() override;
    void initializeInsertMenu() override;
    void initializeFormatMenu() override;
    void initializeTableMenu() override;
    void initializeFormattingToolBar() override;
    void initializeIconToolBar() override;

private:
    void connectEditor();
    void connectDocumentRoads();
    template <class Request>
    void audit(int majorOpcode, uint size);

    AbstractTextEditor* m_editor;
    kvis::data::Document m_document;
    QStringList m_steps;
};

#endif
