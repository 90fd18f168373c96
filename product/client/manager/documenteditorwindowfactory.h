#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTEDITORWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTEDITORWINDOWFACTORY_H

#include <optional>

#include "document3.pb.h"

class AbstractViewWindow;
class QWidget;

// How the document-editor manager makes and recognises the document editor
// windows; see ConsoleWindowFactory.
class DocumentEditorWindowFactory
{
public:
    DocumentEditorWindowFactory() = default;
    virtual ~DocumentEditorWindowFactory();

    // A new top-level editor without a parent over its own copy of the
    // document, or nullptr when none can be made.
    virtual AbstractViewWindow* create(const kvis::data::Document& document) const;
    // The document_id of the editor's copy of its document (0 when absent);
    // nothing when the widget is not a document editor.
    virtual std::optional<int> documentId(const QWidget* widget) const;

    // The factory in use: the one installed last, or the program's own.
    static const DocumentEditorWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const DocumentEditorWindowFactory* factory);
};

#endif
