/*
 * Adds a closing line to a body's HTML as an escaped, italic paragraph of its own.
 */
#include "closinglines.h"

namespace closinglines {

QString WithClosingLine(const QString& html, const QString& closing)
{
    const QString line = QStringLiteral("<p><i>") + closing.toHtmlEscaped() + QStringLiteral("</i></p>");
    // The last match, in any case, so the line lands inside the final body element.
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    if (end < 0)
        return html + line;
    return QString(html).insert(end, line);
}

} // namespace closinglines
