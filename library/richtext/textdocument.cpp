/*
 * Gives each document a shared default font and sends every resource load through
 * RichTextResources::resolve instead of the toolkit's own loader.
 */
#include "textdocument.h"

#include <QFont>
#include <QUrl>
#include <QVariant>

#include "richtextresources.h"

namespace {

// Built once; every document gets its own copy.
const QFont& DefaultFont()
{
    static const QFont font(QStringLiteral("DejaVu Sans"), 10);
    return font;
}

} // namespace

TextDocument::TextDocument(QObject* parent)
    : QTextDocument(parent)
{
    setDefaultFont(DefaultFont());
}

TextDocument::~TextDocument() = default;

// The resource type is ignored; only the name decides.
QVariant TextDocument::loadResource(int, const QUrl& name)
{
    return RichTextResources::resolve(this, name);
}
