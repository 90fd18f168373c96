// A body's text as paragraphs, where its markup cannot be shown within the
// bounds: a paragraph a line up to the block budget, and the lines after it
// in the last paragraph, each after a line break; every line kept, escaped.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "htmlbounds.h"
#include "treeplaintext.h"

namespace {

TEST(TreePlainText, ParagraphsStopAtTheBlockBudgetAndKeepEveryLine)
{
    for (const int lines : {1, 3, HtmlBounds::MAX_BLOCKS, HtmlBounds::MAX_BLOCKS + 1, 3 * HtmlBounds::MAX_BLOCKS}) {
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("l%1 <&>").arg(i);
        const QString html = treeplaintext::PlainParagraphs(text.join(QLatin1Char('\n')));
        EXPECT_EQ(html.count(QStringLiteral("<p>")), std::min(lines, HtmlBounds::MAX_BLOCKS)) << lines;
        EXPECT_EQ(html.count(QStringLiteral("<p>")), html.count(QStringLiteral("</p>"))) << lines;
        QString read = html;
        read.replace(QStringLiteral("</p><p>"), QStringLiteral("\n")).replace(QStringLiteral("<br>"), QStringLiteral("\n"));
        read.remove(QStringLiteral("<p>")).remove(QStringLiteral("</p>"));
        read.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        read.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        EXPECT_EQ(read, text.join(QLatin1Char('\n'))) << lines;
    }
}

} // namespace
