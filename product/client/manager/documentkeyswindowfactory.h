#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTKEYSWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTKEYSWINDOWFACTORY_H

class AbstractViewWindow;

// How the managers make the windows that list the document keys given to the user; see ConsoleWindowFactory.
class DocumentKeysWindowFactory
{
public:
    DocumentKeysWindowFactory() = default;
    virtual ~DocumentKeysWindowFactory();

    // A new top-level window without a parent, or nullptr when none can be
    // made.
    virtual AbstractViewWindow* create() const;

    // The factory in use: the one installed last, or the program's own.
    static const DocumentKeysWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const DocumentKeysWindowFactory* factory);
};

#endif
