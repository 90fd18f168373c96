/*
 * A replaceable chooser for the document search dialogs. The default runs the folder or folder-key
 * search dialog modally and copies the chosen records into a vector. current() returns the chooser
 * installed with setCurrent, or a function-local default when none is installed.
 */
#include "documentsearchchooser.h"

#include <QDialog>

#include "folderdocumentsearchdialog.h"
#include "folderkeydocumentsearchdialog.h"

namespace {

// Not owned; nullptr means the default chooser is used.
const DocumentSearchChooser* g_current = nullptr;

} // namespace

DocumentSearchChooser::DocumentSearchChooser() = default;

DocumentSearchChooser::~DocumentSearchChooser() = default;

std::vector<kvis::data::Document> DocumentSearchChooser::searchFolder(const kvis::data::Folder& folder,
                                                                      QWidget* parent) const
{
    FolderDocumentSearchDialog dialog(folder, parent);
    // Any result other than Accepted, such as closing or cancelling the dialog, yields an empty
    // vector.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const kvis::data::Documents chosen = dialog.selectedDocuments();
    // Copies the repeated field into a vector, keeping the dialog's order.
    return {chosen.document().begin(), chosen.document().end()};
}

std::vector<kvis::data::DocumentKey> DocumentSearchChooser::searchFolderKey(const kvis::data::FolderKey& folderKey,
                                                                            QWidget* parent) const
{
    FolderKeyDocumentSearchDialog dialog(folderKey, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const kvis::data::DocumentKeys chosen = dialog.selectedDocumentKeys();
    return {chosen.document_key().begin(), chosen.document_key().end()};
}

const DocumentSearchChooser& DocumentSearchChooser::current()
{
    // Created on the first call and kept for the rest of the program.
    static const DocumentSearchChooser program;
    return g_current != nullptr ? *g_current : program;
}

void DocumentSearchChooser::setCurrent(const DocumentSearchChooser* chooser)
{
    g_current = chooser;
}
