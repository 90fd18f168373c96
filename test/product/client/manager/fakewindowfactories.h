/*
 * Declares a fake for each window factory interface included here, with their behaviour in
 * fakewindowfactories.cpp, plus a holder that installs all of them at once. A test constructs
 * InstalledFakeFactories, drives the code that asks these interfaces for windows, and then reads
 * the shared journal to see what was created, shown, closed or filled.
 */
#ifndef QUILLON_TEST_CLIENT_MANAGER_FAKEWINDOWFACTORIES_H
#define QUILLON_TEST_CLIENT_MANAGER_FAKEWINDOWFACTORIES_H

#include <optional>

#include <QString>

#include "consolewindowfactory.h"
#include "documentbrowserwindowfactory.h"
#include "documenteditorwindowfactory.h"
#include "documentkeyringwindowfactory.h"
#include "documentkeyswindowfactory.h"
#include "folderkeyringwindowfactory.h"
#include "folderkeyswindowfactory.h"
#include "messagebrowserwindowfactory.h"
#include "messageeditorwindowfactory.h"
#include "messagereaderwindowfactory.h"
#include "scopedoverride.h"
#include "usergroupbrowserwindowfactory.h"

namespace managertest {

// Factories that make the fake windows and note "<kind> <id> create". Windows
// without an id of their own are numbered from 1 per kind.
class FakeConsoleFactory : public ConsoleWindowFactory
{
public:
    // The only create here that takes a parent; the fake hands it on to the window.
    AbstractViewWindow* create(QWidget* parent) const override;
};

class FakeUserGroupBrowserFactory : public UserGroupBrowserWindowFactory
{
public:
    AbstractViewWindow* create() const override;
};

class FakeDocumentKeysFactory : public DocumentKeysWindowFactory
{
public:
    AbstractViewWindow* create() const override;
};

class FakeFolderKeysFactory : public FolderKeysWindowFactory
{
public:
    AbstractViewWindow* create() const override;
};

class FakeDocumentBrowserFactory : public DocumentBrowserWindowFactory
{
public:
    // Numbered per kind from the live browsers, as documentbrowser 1, 2 and so on.
    AbstractViewWindow* create() const override;
    // Both act only when the browser is a FakeDocumentBrowserView; other windows are ignored.
    void addFolderKeyShortcutItem(AbstractViewWindow* browser,
                                  const kvis::data::FolderKey& key) const override;
    void openFolderKey(AbstractViewWindow* browser, const kvis::data::FolderKey& key) const override;
};

class FakeDocumentEditorFactory : public DocumentEditorWindowFactory
{
public:
    AbstractViewWindow* create(const kvis::data::Document& document) const override;
    // Empty when the widget is not a fake document editor.
    std::optional<int> documentId(const QWidget* widget) const override;
};

class FakeDocumentKeyringFactory : public DocumentKeyringWindowFactory
{
public:
    // Uses documentId as the window id and keeps documentName on the view.
    AbstractViewWindow* create(int documentId, const QString& documentName) const override;
    // Emits the view's addDocumentKey signal, whose connected slot records the key.
    void addDocumentKey(AbstractViewWindow* keyring,
                        const kvis::data::DocumentKey& key) const override;
    std::optional<int> documentId(const QWidget* widget) const override;
};

class FakeFolderKeyringFactory : public FolderKeyringWindowFactory
{
public:
    // Same pattern as the document keyring, keyed by folderId.
    AbstractViewWindow* create(int folderId, const QString& folderName) const override;
    void addFolderKey(AbstractViewWindow* keyring, const kvis::data::FolderKey& key) const override;
    std::optional<int> folderId(const QWidget* widget) const override;
};

class FakeMessageBrowserFactory : public MessageBrowserWindowFactory
{
public:
    AbstractViewWindow* create() const override;
    // Returns false when the widget is not a fake message browser, true after the browser has
    // logged the message.
    bool handleOpenMessage(QWidget* widget, const kvis::data::Message& message) const override;
};

class FakeMessageEditorFactory : public MessageEditorWindowFactory
{
public:
    // Editor and reader both build FakeMessageView and are told apart only by kind.
    AbstractViewWindow* create(const kvis::data::Message& message) const override;
    std::optional<int> messageId(const QWidget* widget) const override;
};

class FakeMessageReaderFactory : public MessageReaderWindowFactory
{
public:
    AbstractViewWindow* create(const kvis::data::Message& message) const override;
    std::optional<int> messageId(const QWidget* widget) const override;
};

// Puts every fake factory in use for its lifetime and restores the ones in use
// before afterwards.
class InstalledFakeFactories
{
public:
    InstalledFakeFactories();
    // Copying is deleted; each override is initialised from a member of this same object.
    InstalledFakeFactories(const InstalledFakeFactories&) = delete;
    InstalledFakeFactories& operator=(const InstalledFakeFactories&) = delete;

private:
    // Factories are declared before the overrides. They therefore exist before any override is
    // built from them, and they are destroyed only after every override is gone, in reverse
    // declaration order.
    FakeConsoleFactory m_console;
    FakeUserGroupBrowserFactory m_userGroupBrowser;
    FakeDocumentKeysFactory m_documentKeys;
    FakeFolderKeysFactory m_folderKeys;
    FakeDocumentBrowserFactory m_documentBrowser;
    FakeDocumentEditorFactory m_documentEditor;
    FakeDocumentKeyringFactory m_documentKeyring;
    FakeFolderKeyringFactory m_folderKeyring;
    FakeMessageBrowserFactory m_messageBrowser;
    FakeMessageEditorFactory m_messageEditor;
    FakeMessageReaderFactory m_messageReader;
    // Each override's type is the interface the fake replaces, and its initialiser is the matching
    // factory member above.
    testing_support::ScopedOverride<ConsoleWindowFactory> m_consoleInUse{m_console};
    testing_support::ScopedOverride<UserGroupBrowserWindowFactory> m_userGroupBrowserInUse{m_userGroupBrowser};
    testing_support::ScopedOverride<DocumentKeysWindowFactory> m_documentKeysInUse{m_documentKeys};
    testing_support::ScopedOverride<FolderKeysWindowFactory> m_folderKeysInUse{m_folderKeys};
    testing_support::ScopedOverride<DocumentBrowserWindowFactory> m_documentBrowserInUse{m_documentBrowser};
    testing_support::ScopedOverride<DocumentEditorWindowFactory> m_documentEditorInUse{m_documentEditor};
    testing_support::ScopedOverride<DocumentKeyringWindowFactory> m_documentKeyringInUse{m_documentKeyring};
    testing_support::ScopedOverride<FolderKeyringWindowFactory> m_folderKeyringInUse{m_folderKeyring};
    testing_support::ScopedOverride<MessageBrowserWindowFactory> m_messageBrowserInUse{m_messageBrowser};
    testing_support::ScopedOverride<MessageEditorWindowFactory> m_messageEditorInUse{m_messageEditor};
    testing_support::ScopedOverride<MessageReaderWindowFactory> m_messageReaderInUse{m_messageReader};
};

} // namespace managertest

#endif
