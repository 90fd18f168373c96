#include "plaintooltip.h"

#include <QTextDocument>

namespace plaintooltip {

QString From(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Line breaks and runs of spaces as written, long lines still wrapped.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace plaintooltip
