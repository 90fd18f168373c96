#ifndef QUILLON_CLIENT_VIEW_DOCUMENTSEARCHCHOOSER_H
#define QUILLON_CLIENT_VIEW_DOCUMENTSEARCHCHOOSER_H

#include <vector>

#include "document3.pb.h"
#include "documentkey3.pb.h"
#include "folder3.pb.h"
#include "folderkey3.pb.h"

class QWidget;

// Runs the document search dialog of a folder or a folder key and hands back
// what the user chose. The browser reaches the search only through the
// installed chooser, so that a test can choose in the user's place.
class DocumentSearchChooser
{
public:
    DocumentSearchChooser();
    virtual ~DocumentSearchChooser();
    DocumentSearchChooser(const DocumentSearchChooser&) = delete;
    DocumentSearchChooser& operator=(const DocumentSearchChooser&) = delete;

    // The documents chosen, in the user's order; none when cancelled.
    virtual std::vector<kvis::data::Document> searchFolder(const kvis::data::Folder& folder,
                                                           QWidget* parent) const;
    virtual std::vector<kvis::data::DocumentKey> searchFolderKey(const kvis::data::FolderKey& folderKey,
                                                                 QWidget* parent) const;

    static const DocumentSearchChooser& current();
    // Installs `chooser` (not owned); nullptr restores the program's own.
    static void setCurrent(const DocumentSearchChooser* chooser);
};

#endif
