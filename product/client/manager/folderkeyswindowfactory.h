#ifndef QUILLON_CLIENT_MANAGER_FOLDERKEYSWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_FOLDERKEYSWINDOWFACTORY_H

class AbstractViewWindow;

// How the managers make the windows that list the folder keys given to the user; see ConsoleWindowFactory.
class FolderKeysWindowFactory
{
public:
    FolderKeysWindowFactory() = default;
    virtual ~FolderKeysWindowFactory();

    // A new top-level window without a parent, or nullptr when none can be
    // made.
    virtual AbstractViewWindow* create() const;

    // The factory in use: the one installed last, or the program's own.
    static const FolderKeysWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const FolderKeysWindowFactory* factory);
};

#endif
