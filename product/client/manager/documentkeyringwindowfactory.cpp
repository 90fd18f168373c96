/*
 * Makes, fills and recognises document keyring windows. create() builds a parentless
 * DocumentKeyringView for one document id and name, addDocumentKey() emits the view's signal to
 * append a key, and documentId() reports the id the view was made for. Both of these later methods
 * act only on DocumentKeyringViews. An installed factory, if any, replaces the static default.
 */
#include "documentkeyringwindowfactory.h"

#include "abstractviewwindow.h"
#include "documentkeyringview.h"

namespace {

const DocumentKeyringWindowFactory* g_installed = nullptr;

} // namespace

DocumentKeyringWindowFactory::~DocumentKeyringWindowFactory() = default;

AbstractViewWindow* DocumentKeyringWindowFactory::create(int documentId, const QString& documentName) const
{
    return new DocumentKeyringView(documentId, documentName, nullptr);
}

void DocumentKeyringWindowFactory::addDocumentKey(AbstractViewWindow* keyring,
                                                  const kvis::data::DocumentKey& key) const
{
    if (auto* view = qobject_cast<DocumentKeyringView*>(keyring))
        emit view->addDocumentKey(key);
}

std::optional<int> DocumentKeyringWindowFactory::documentId(const QWidget* widget) const
{
    if (const auto* view = qobject_cast<const DocumentKeyringView*>(widget))
        return view->getDocumentId();
    // Windows of any other kind, and nullptr, give no id.
    return std::nullopt;
}

const DocumentKeyringWindowFactory& DocumentKeyringWindowFactory::current()
{
    static const DocumentKeyringWindowFactory program;
    return g_installed != nullptr ? *g_installed : program;
}

void DocumentKeyringWindowFactory::install(const DocumentKeyringWindowFactory* factory)
{
    g_installed = factory;
}
