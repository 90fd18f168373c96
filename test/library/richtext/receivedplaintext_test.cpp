// The plain text of a received body read by the parser alone: one line per
// block (a preformatted block's own lines, blanks and tabs kept), what the
// toolkit would not show left out, and every bound (bytes,
// lines, the length of a line) kept with the loss said.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "htmlbounds.h"
#include "receivedplaintext.h"

namespace {

struct Case
{
    const char* name;
    QString html;
    QString text;
};

TEST(ReceivedPlainText, ReadsTheWordsOneLinePerBlock)
{
    const Case cases[] = {
        {"paragraphs left open", QStringLiteral("<p>Quarterly <b>figures</b> are in<p>the second half"),
         QStringLiteral("Quarterly figures are in\nthe second half")},
        {"items and rows", QStringLiteral("<ul><li>one<li>two</ul><table><tr><td>a</td><td>b</td></tr></table>"),
         QStringLiteral("one\ntwo\na\nb")},
        {"breaks and blanks", QStringLiteral("<p>a<br>b   \n  c</p>"), QStringLiteral("a\nb c")},
        {"style, script and title left out",
         QStringLiteral("<title>t</title><style>p{color:red}</style><p>shown<script>x()</script></p>"),
         QStringLiteral("shown")},
        {"markup in text is text", QStringLiteral("<p>&lt;b&gt;not bold&lt;/b&gt;"), QStringLiteral("<b>not bold</b>")},
        {"a zero character", QStringLiteral("<p>a") + QChar(0) + QStringLiteral("b"),
         QStringLiteral("a") + QChar::ReplacementCharacter + QStringLiteral("b")},
        {"preformatted lines, indents and tabs",
         QStringLiteral("<p>log:</p><pre>first line\n    indented\n\n\tafter a tab  and two blanks\n  last</pre><p>after"),
         QStringLiteral("log:\nfirst line\n    indented\n\n\tafter a tab  and two blanks\n  last\nafter")},
        {"preformatted after text in the same block",
         QStringLiteral("<div>before<pre>  a\n  b\n</pre>c</div>"), QStringLiteral("before\n  a\n  b\nc")},
        {"nothing", QString(), QString()},
    };
    for (const Case& each : cases) {
        bool whole = false;
        EXPECT_EQ(ReceivedPlainText::of(each.html, whole), each.text) << each.name;
        EXPECT_TRUE(whole) << each.name;
    }
}

TEST(ReceivedPlainText, KeepsWithinItsBoundsAndSaysSo)
{
    bool whole = true;
    // A line longer than a pane lays out cheaply goes on over several.
    const QString run(3 * HtmlBounds::MAX_BLOCK_CHARACTERS, QLatin1Char('w'));
    const QStringList lines = ReceivedPlainText::of(QStringLiteral("<p>") + run, whole).split(QLatin1Char('\n'));
    EXPECT_TRUE(whole);
    EXPECT_EQ(lines.join(QString()), run);
    for (const QString& line : lines)
        EXPECT_LE(line.size(), HtmlBounds::MAX_BLOCK_CHARACTERS);

    // More blocks than a body may have.
    const QString text = ReceivedPlainText::of(QStringLiteral("<p>x").repeated(HtmlBounds::MAX_BLOCKS + 10), whole);
    EXPECT_FALSE(whole);
    EXPECT_LE(text.count(QLatin1Char('\n')) + 1, HtmlBounds::MAX_BLOCKS);

    // More text than a body may hold.
    const QString words = QStringLiteral("word ").repeated(HtmlBounds::MAX_BYTES / 4);
    EXPECT_LE(ReceivedPlainText::of(QStringLiteral("<p>") + words, whole).size(), HtmlBounds::MAX_BYTES);
    EXPECT_FALSE(whole);
}

TEST(ReceivedPlainText, KeepsTheTextOfNestsDeeperThanTheParserReads)
{
    const int most = HtmlBounds::MAX_PARSED_DEPTH;
    struct Nest
    {
        const char* name;
        int depth;
        QString text;
        bool whole;
    };
    const Nest nests[] = {
        {"deeper than the parser's own default", 300, QStringLiteral("before\ndeep"), true},
        {"as deep as the bounds read", most - 10, QStringLiteral("before\ndeep"), true},
        {"deeper", most + 10, QStringLiteral("before\ndeep"), true},
        {"far deeper", 70000, QStringLiteral("before\ndeep"), true},
    };
    for (const Nest& nest : nests) {
        bool whole = !nest.whole;
        const QString html = QStringLiteral("<p>before</p>") + QStringLiteral("<div>").repeated(nest.depth) + QStringLiteral("deep");
        EXPECT_EQ(ReceivedPlainText::of(html, whole), nest.text) << nest.name;
        EXPECT_EQ(whole, nest.whole) << nest.name;
    }
}

} // namespace
