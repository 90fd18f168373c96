#ifndef QUILLON_CLIENT_MANAGER_FOLDERKEYRINGWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_FOLDERKEYRINGWINDOWFACTORY_H

#include <optional>

#include <QString>

#include "folderkey3.pb.h"

class AbstractViewWindow;
class QWidget;

// How the folder keyring manager makes, fills and recognises the keyring
// windows of one folder each; see ConsoleWindowFactory.
class FolderKeyringWindowFactory
{
public:
    FolderKeyringWindowFactory() = default;
    virtual ~FolderKeyringWindowFactory();

    // A new, empty top-level keyring without a parent for the folder, or
    // nullptr when none can be made.
    virtual AbstractViewWindow* create(int folderId, const QString& folderName) const;
    // Adds one key entry to a keyring made by create(), after those added
    // before.
    virtual void addFolderKey(AbstractViewWindow* keyring, const kvis::data::FolderKey& key) const;
    // The folder id the keyring was made for; nothing when the widget is not
    // a folder keyring.
    virtual std::optional<int> folderId(const QWidget* widget) const;

    // The factory in use: the one installed last, or the program's own.
    static const FolderKeyringWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const FolderKeyringWindowFactory* factory);
};

#endif
