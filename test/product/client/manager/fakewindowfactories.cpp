/*
 * Test factories that build the fake windows from fakewindows.h and write a "<kind> <id> create"
 * journal line for each. Windows tied to a record take that record's id, and the others take a
 * per-kind serial counted from live windows. The remaining methods find the fake view with
 * qobject_cast and then do one of three things: call it, emit its signal so its own slot logs the
 * call, or read its stored id. Any other widget is ignored or yields no id.
 */
#include "fakewindowfactories.h"

#include "fakewindows.h"

namespace managertest {

namespace {

// The new window registers itself in its constructor, which runs after this count, hence the +1:
// with two live console windows the next one gets 3. Deleted windows drop out of the count, so
// after FakeWindow::DeleteAll numbering starts again at 1.
int NextSerial(const QString& kind)
{
    return static_cast<int>(FakeWindow::Existing(kind).size()) + 1;
}

// Logs after construction, so kind() and id() already hold the window's values. It returns the
// same pointer so a call can wrap a new-expression.
template <class Window>
Window* Made(Window* window)
{
    Journal().append(QStringLiteral("%1 %2 create").arg(window->kind()).arg(window->id()));
    return window;
}

// Only the console factory passes a parent; the other plain kinds are made without one.
AbstractViewWindow* MakePlain(const QString& kind, QWidget* parent = nullptr)
{
    return Made(new FakeWindow(kind, NextSerial(kind), parent));
}

} // namespace

AbstractViewWindow* FakeConsoleFactory::create(QWidget* parent) const
{
    return MakePlain(QStringLiteral("console"), parent);
}

AbstractViewWindow* FakeUserGroupBrowserFactory::create() const
{
    return MakePlain(QStringLiteral("usergroupbrowser"));
}

AbstractViewWindow* FakeDocumentKeysFactory::create() const
{
    return MakePlain(QStringLiteral("documentkeys"));
}

AbstractViewWindow* FakeFolderKeysFactory::create() const
{
    return MakePlain(QStringLiteral("folderkeys"));
}

AbstractViewWindow* FakeDocumentBrowserFactory::create() const
{
    return Made(new FakeDocumentBrowserView(NextSerial(QStringLiteral("documentbrowser"))));
}

void FakeDocumentBrowserFactory::addFolderKeyShortcutItem(AbstractViewWindow* browser,
                                                          const kvis::data::FolderKey& key) const
{
    // Emitting the view's signal runs noteShortcut through the connection made in the view's
    // constructor, which logs a "shortcut <folder id>" line. A browser that is not the fake is
    // left untouched.
    if (auto* fake = qobject_cast<FakeDocumentBrowserView*>(browser))
        emit fake->addFolderKeyShortcutItem(key);
}

void FakeDocumentBrowserFactory::openFolderKey(AbstractViewWindow* browser,
                                               const kvis::data::FolderKey& key) const
{
    // Called directly rather than through a signal; the view logs "opens <folder id>".
    if (auto* fake = qobject_cast<FakeDocumentBrowserView*>(browser))
        fake->openFolderKey(key);
}

AbstractViewWindow* FakeDocumentEditorFactory::create(const kvis::data::Document& document) const
{
    return Made(new FakeDocumentEditorView(document));
}

std::optional<int> FakeDocumentEditorFactory::documentId(const QWidget* widget) const
{
    // The const is dropped only to cast to the non-const view type; the widget is just read.
    auto* editor = qobject_cast<FakeDocumentEditorView*>(const_cast<QWidget*>(widget));
    if (editor == nullptr)
        return std::nullopt;
    return editor->getDocument()->document_id();
}

AbstractViewWindow* FakeDocumentKeyringFactory::create(int documentId,
                                                       const QString& documentName) const
{
    return Made(new FakeDocumentKeyringView(documentId, documentName));
}

void FakeDocumentKeyringFactory::addDocumentKey(AbstractViewWindow* keyring,
                                                const kvis::data::DocumentKey& key) const
{
    // The emit reaches the keyring's noteKey, which records the key user's last name and logs it.
    if (auto* fake = qobject_cast<FakeDocumentKeyringView*>(keyring))
        emit fake->addDocumentKey(key);
}

std::optional<int> FakeDocumentKeyringFactory::documentId(const QWidget* widget) const
{
    auto* keyring = qobject_cast<const FakeDocumentKeyringView*>(widget);
    if (keyring == nullptr)
        return std::nullopt;
    return keyring->getDocumentId();
}

AbstractViewWindow* FakeFolderKeyringFactory::create(int folderId,
                                                     const QString& folderName) const
{
    return Made(new FakeFolderKeyringView(folderId, folderName));
}

void FakeFolderKeyringFactory::addFolderKey(AbstractViewWindow* keyring,
                                            const kvis::data::FolderKey& key) const
{
    if (auto* fake = qobject_cast<FakeFolderKeyringView*>(keyring))
        emit fake->addFolderKey(key);
}

std::optional<int> FakeFolderKeyringFactory::folderId(const QWidget* widget) const
{
    auto* keyring = qobject_cast<const FakeFolderKeyringView*>(widget);
    if (keyring == nullptr)
        return std::nullopt;
    return keyring->getFolderId();
}

AbstractViewWindow* FakeMessageBrowserFactory::create() const
{
    return Made(new FakeMessageBrowserView(NextSerial(QStringLiteral("messagebrowser"))));
}

bool FakeMessageBrowserFactory::handleOpenMessage(QWidget* widget,
                                                  const kvis::data::Message& message) const
{
    // False for any widget other than the fake browser, true once the message has been handed to
    // it.
    auto* browser = qobject_cast<FakeMessageBrowserView*>(widget);
    if (browser == nullptr)
        return false;
    browser->handleOpenMessage(message);
    return true;
}

AbstractViewWindow* FakeMessageEditorFactory::create(const kvis::data::Message& message) const
{
    return Made(new FakeMessageView(QStringLiteral("messageeditor"), message));
}

std::optional<int> FakeMessageEditorFactory::messageId(const QWidget* widget) const
{
    auto* view = qobject_cast<const FakeMessageView*>(widget);
    // Editor and reader share FakeMessageView, so the kind check keeps a reader's id from being
    // reported here.
    if (view == nullptr || view->kind() != QStringLiteral("messageeditor"))
        return std::nullopt;
    return view->getMessage().message_id();
}

AbstractViewWindow* FakeMessageReaderFactory::create(const kvis::data::Message& message) const
{
    return Made(new FakeMessageView(QStringLiteral("messagereader"), message));
}

std::optional<int> FakeMessageReaderFactory::messageId(const QWidget* widget) const
{
    auto* view = qobject_cast<const FakeMessageView*>(widget);
    // Mirrors the editor factory: a messageeditor view yields no id here.
    if (view == nullptr || view->kind() != QStringLiteral("messagereader"))
        return std::nullopt;
    return view->getMessage().message_id();
}

// Construction is all in the members: each override is initialised from its factory member.
InstalledFakeFactories::InstalledFakeFactories() = default;

} // namespace managertest
