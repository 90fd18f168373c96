#include "documentkeyringwindowfactory.h"

#include "abstractviewwindow.h"

namespace {

const DocumentKeyringWindowFactory* g_installed = nullptr;

} // namespace

DocumentKeyringWindowFactory::~DocumentKeyringWindowFactory() = default;

AbstractViewWindow* DocumentKeyringWindowFactory::create(int, const QString&) const
{
    return nullptr;
}

void DocumentKeyringWindowFactory::addDocumentKey(AbstractViewWindow*, const kvis::data::DocumentKey&) const
{
}

std::optional<int> DocumentKeyringWindowFactory::documentId(const QWidget*) const
{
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
