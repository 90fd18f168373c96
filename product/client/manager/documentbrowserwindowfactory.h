#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTBROWSERWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTBROWSERWINDOWFACTORY_H

#include "folderkey3.pb.h"

class AbstractViewWindow;

// How the document-browser manager makes and drives the document browser
// windows; see ConsoleWindowFactory.
class DocumentBrowserWindowFactory
{
public:
    DocumentBrowserWindowFactory() = default;
    virtual ~DocumentBrowserWindowFactory();

    // A new, empty top-level browser without a parent, or nullptr when none
    // can be made.
    virtual AbstractViewWindow* create() const;
    // Puts a shortcut to the key into the side pane of a browser made by
    // create().
    virtual void addFolderKeyShortcutItem(AbstractViewWindow* browser,
                                          const kvis::data::FolderKey& key) const;
    // Lets a browser made by create() open the key's folder: the key's
    // conditions and passcode are tested first, possibly with a modal dialog.
    virtual void openFolderKey(AbstractViewWindow* browser, const kvis::data::FolderKey& key) const;

    // The factory in use: the one installed last, or the program's own.
    static const DocumentBrowserWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const DocumentBrowserWindowFactory* factory);
};

#endif
