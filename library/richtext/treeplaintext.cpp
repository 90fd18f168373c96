#include "treeplaintext.h"

#include <string>

#include <QList>
#include <QStringView>

#include "richtextbudgets.h"
#include "htmltree.h"

using htmltree::TextLines;

namespace treeplaintext {

// The text as paragraphs, a line each; past the block budget the lines go
// on in the last paragraph, each after a line break, where the layout's
// bounds split it as any long paragraph.
QString PlainParagraphs(const QString& text)
{
    QString html;
    int paragraphs = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (paragraphs == RichTextBudgets::MAX_BLOCKS)
            html += QStringLiteral("<br>");
        else
            html += QStringLiteral("<p>");
        html += line.toString().toHtmlEscaped();
        if (paragraphs < RichTextBudgets::MAX_BLOCKS && ++paragraphs < RichTextBudgets::MAX_BLOCKS)
            html += QStringLiteral("</p>");
    }
    if (paragraphs == RichTextBudgets::MAX_BLOCKS)
        html += QStringLiteral("</p>");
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
