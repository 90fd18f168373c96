#ifndef QUILLON_CLIENT_MANAGER_DOCUMENTKEYRINGWINDOWFACTORY_H
#define QUILLON_CLIENT_MANAGER_DOCUMENTKEYRINGWINDOWFACTORY_H

#include <optional>

#include <QString>

#include "documentkey3.pb.h"

class AbstractViewWindow;
class QWidget;

// How the document keyring manager makes, fills and recognises the keyring
// windows of one document each; see ConsoleWindowFactory.
class DocumentKeyringWindowFactory
{
public:
    DocumentKeyringWindowFactory() = default;
    virtual ~DocumentKeyringWindowFactory();

    // A new, empty top-level keyring without a parent for the document, or
    // nullptr when none can be made.
    virtual AbstractViewWindow* create(int documentId, const QString& documentName) const;
    // Adds one key entry to a keyring made by create(), after those added
    // before.
    virtual void addDocumentKey(AbstractViewWindow* keyring, const kvis::data::DocumentKey& key) const;
    // The document id the keyring was made for; nothing when the widget is not
    // a document keyring.
    virtual std::optional<int> documentId(const QWidget* widget) const;

    // The factory in use: the one installed last, or the program's own.
    static const DocumentKeyringWindowFactory& current();
    // Puts a factory in use (not owned); nullptr restores the program's own.
    static void install(const DocumentKeyringWindowFactory* factory);
};

#endif
