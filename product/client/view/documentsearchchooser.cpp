#include "documentsearchchooser.h"

namespace {

const DocumentSearchChooser* g_current = nullptr;

} // namespace

DocumentSearchChooser::DocumentSearchChooser() = default;

DocumentSearchChooser::~DocumentSearchChooser() = default;

// The search dialogs are not part of the program yet: nothing is chosen.
std::vector<kvis::data::Document> DocumentSearchChooser::searchFolder(const kvis::data::Folder&, QWidget*) const
{
    return {};
}

std::vector<kvis::data::DocumentKey> DocumentSearchChooser::searchFolderKey(const kvis::data::FolderKey&,
                                                                            QWidget*) const
{
    return {};
}

const DocumentSearchChooser& DocumentSearchChooser::current()
{
    static const DocumentSearchChooser program;
    return g_current != nullptr ? *g_current : program;
}

void DocumentSearchChooser::setCurrent(const DocumentSearchChooser* chooser)
{
    g_current = chooser;
}
