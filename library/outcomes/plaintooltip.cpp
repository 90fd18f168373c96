#include "plaintooltip.h"

#include <QTextDocument>

namespace plaintooltip {

QString Shortened(const QString& text, int maxCharacters)
{
    if (text.size() <= maxCharacters)
        return text;
    qsizetype kept = maxCharacters;
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.first(kept) + QChar(0x2026);
}

QString From(const QString& text)
{
    const QString shown = Shortened(text, MAX_TIP_CHARACTERS);
    // A long plain line would make a tip as wide as the line: it wraps.
    if (!Qt::mightBeRichText(shown) && shown.size() == text.size())
        return text;
    // Line breaks and runs of spaces as written, long lines still wrapped.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + shown.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace plaintooltip
