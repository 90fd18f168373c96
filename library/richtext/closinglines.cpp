#include "closinglines.h"

#include <QCoreApplication>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "htmlbounds.h"

namespace closinglines {

QString WithClosingLine(const QString& html, const QString& closing)
{
    const QString line = QStringLiteral("<p><i>") + closing.toHtmlEscaped() + QStringLiteral("</i></p>");
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"), -1, Qt::CaseInsensitive);
    if (end < 0)
        return html + line;
    return QString(html).insert(end, line);
}

} // namespace closinglines

QString HtmlBounds::restructuredNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyNotEditableListsSplit");
}

QString HtmlBounds::partialBodyLine()
{
    return QCoreApplication::translate("HtmlBounds", "BodyShownInPart");
}

QString HtmlBounds::nestedTooDeepLine()
{
    return QCoreApplication::translate("HtmlBounds", "BodyNestedTooDeep");
}

void HtmlBounds::appendPartialBodyLine(QTextDocument& document)
{
    appendClosingLine(document, partialBodyLine());
}

void HtmlBounds::appendClosingLine(QTextDocument& document, const QString& line)
{
    // As the closing line's paragraph in a body's HTML would read.
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat paragraph;
    paragraph.setTopMargin(12);
    paragraph.setBottomMargin(12);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    if (!document.isEmpty())
        cursor.insertBlock(paragraph, QTextCharFormat());
    else
        cursor.setBlockFormat(paragraph);
    cursor.insertText(line, italic);
}

QString HtmlBounds::nestedTooDeepNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyNestedTooDeepNotEditable");
}

QString HtmlBounds::partialBodyNotEditableText()
{
    return QCoreApplication::translate("HtmlBounds", "BodyShownInPartNotEditable");
}
