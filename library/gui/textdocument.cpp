#include "textdocument.h"

#include <QFont>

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
