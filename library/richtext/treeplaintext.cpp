#include "treeplaintext.h"

#include <string>

#include <QList>
#include <QStringView>

#include "htmltree.h"

using htmltree::TextLines;

namespace treeplaintext {

// The text as paragraphs, a line each.
QString PlainParagraphs(const QString& text)
{
    QString html;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        html += QStringLiteral("<p>") + line.toString().toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

QString PlainText(xmlDoc* document)
{
    QString text;
    for (xmlNode* node = document->children; node != nullptr; node = node->next) {
        for (const std::string& line : TextLines(node)) {
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        }
    }
    return PlainParagraphs(text);
}

} // namespace treeplaintext
