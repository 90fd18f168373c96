// The work over received text grows with the text and no faster, counted
// (never timed): each family of a list is looked up once and the reading
// stops at the budget; a cluster of characters shaped together (a letter and
// its marks, joined emoji, conjoining Hangul letters) longer than the
// stream-safe limit keeps a body off the cheap path, and the plain text
// shown of such a body keeps every character in clusters within the limit;
// across a whole body, on every road, the characters stacked on clusters
// reach the toolkit within their budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QString>
#include <QList>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include "fontfamilybudget.h"
#include "htmlbounds.h"
#include "htmlprescan.h"
#include "receivedplaintext.h"
#include "textclusters.h"

namespace {

constexpr int Limit = HtmlBounds::MAX_FONT_FAMILIES;

std::string Families(int count, bool distinct)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i > 0 ? ", '" : "'") + std::string(distinct ? "Family " + std::to_string(i) : "Family") + "'";
    return list;
}

long long ComparisonsFor(const std::string& list)
{
    FontFamilyBudget budget(Limit);
    budget.admit(list);
    return budget.comparisons();
}

TEST(ReceivedTextWork, FamilyListsCostTheirNamesAndStopAtTheBudget)
{
    struct Shape
    {
        const char* name;
        bool distinct;
    };
    for (const Shape shape : {Shape{"distinct names", true}, Shape{"one name again and again", false}}) {
        for (const int count : {1000, 16000, 60000}) {
            const long long once = ComparisonsFor(Families(count, shape.distinct));
            const long long twice = ComparisonsFor(Families(2 * count, shape.distinct));
            EXPECT_LE(static_cast<double>(twice), 2.5 * static_cast<double>(std::max(once, 1LL)))
                << shape.name << " at " << count;
        }
    }
    // Past the budget, the list is read no further than the name that
    // passes it.
    EXPECT_EQ(ComparisonsFor(Families(120000, true)), ComparisonsFor(Families(2 * Limit, true)));
}

// End tags that close nothing and <body> tags inside the body cost the
// parser a look through every element open: it reads a body's elements
// only as deep as the bounds keep them, and the rest as its text, which it
// says.
TEST(ReceivedTextWork, ABodyNestedPastWhatTheParserReadsKeepsItsText)
{
    const int past = HtmlBounds::MAX_PARSED_DEPTH + 10;
    struct Case
    {
        const char* name;
        QString nest;
        bool whole;
    };
    const Case cases[] = {
        {"divisions within the depth read", QStringLiteral("<div>").repeated(300), true},
        {"end tags of nothing, ever deeper", QStringLiteral("<div></i>").repeated(past), false},
        {"<body> tags, ever deeper", QStringLiteral("<b><body>").repeated(past), false},
    };
    for (const Case& each : cases) {
        bool whole = !each.whole;
        const QString rebuilt = HtmlBounds::rebuild(QStringLiteral("<p>before</p>") + each.nest + QStringLiteral("after"), whole);
        EXPECT_EQ(whole, each.whole) << each.name;
        EXPECT_TRUE(rebuilt.contains(QStringLiteral("before"))) << each.name;
        EXPECT_TRUE(rebuilt.contains(QStringLiteral("after"))) << each.name;
    }
}

TEST(ReceivedTextWork, AListPastTheBudgetCountsNoneOfItsNames)
{
    FontFamilyBudget budget(4);
    EXPECT_TRUE(budget.admit("Serif, 'Sans'"));
    EXPECT_TRUE(budget.admit("serif, SANS, \"Sans\""));
    EXPECT_FALSE(budget.admit("Mono, Fixed, Courier"));
    // None of the refused list was kept: two of it still fit.
    EXPECT_TRUE(budget.admit("Mono, Fixed"));
    EXPECT_FALSE(budget.admit("Courier"));
    EXPECT_TRUE(budget.admit(" , mono,,"));
}

QString Repeated(const QString& unit, int count)
{
    return unit.repeated(count);
}

TEST(ReceivedTextWork, ClustersPastTheStreamSafeLimitAreNotOrdinary)
{
    const int most = TextClusters::MAX_JOINED;
    const QString acute = QStringLiteral("\u0301");
    const QString fatha = QStringLiteral("\u064E");
    const QString joinedFace = QStringLiteral("\u200D\U0001F600");
    const QString jamo = QStringLiteral("\u1161");
    struct Case
    {
        const char* name;
        QString body;
        bool ordinary;
    };
    const Case cases[] = {
        {"marks up to the limit", QStringLiteral("<p>e") + Repeated(acute, most) + QStringLiteral("</p>"), true},
        {"one mark more", QStringLiteral("<p>e") + Repeated(acute, most + 1) + QStringLiteral("</p>"), false},
        {"Arabic vowel marks", QStringLiteral("<p>\u0628") + Repeated(fatha, most + 1) + QStringLiteral("</p>"), false},
        {"marks written as references",
         QStringLiteral("<p>e") + Repeated(QStringLiteral("&#769;"), most / 2) + Repeated(QStringLiteral("&#x301;"), most / 2 + 1)
             + QStringLiteral("</p>"),
         false},
        {"marks across inline elements",
         QStringLiteral("<p>e") + Repeated(acute, most) + QStringLiteral("<b>") + acute + QStringLiteral("</b></p>"), false},
        {"marks beyond the basic plane", QStringLiteral("<p>e") + Repeated(QStringLiteral("\U0001D167"), most + 1) + QStringLiteral("</p>"),
         false},
        {"emoji joined in one sequence", QStringLiteral("<p>\U0001F600") + Repeated(joinedFace, most / 2 + 1) + QStringLiteral("</p>"),
         false},
        {"conjoining Hangul letters", QStringLiteral("<p>\u1100") + Repeated(jamo, most + 1) + QStringLiteral("</p>"), false},
        {"marks on many letters",
         QStringLiteral("<p>") + Repeated(QStringLiteral("e") + Repeated(acute, most), 100) + QStringLiteral("</p>"), true},
        {"marks on a letter after a no-break space",
         QStringLiteral("<p>") + Repeated(QStringLiteral("&nbsp;e") + Repeated(acute, most), 100) + QStringLiteral("</p>"), true},
        {"syllables of conjoining Hangul letters",
         QStringLiteral("<p>") + Repeated(QStringLiteral("\u1100\u1161\u11A8"), 400) + QStringLiteral("</p>"), true},
        {"short emoji sequences",
         QStringLiteral("<p>") + Repeated(QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 "), 300) + QStringLiteral("</p>"),
         true},
    };
    for (const Case& each : cases)
        EXPECT_EQ(HtmlPrescan::isOrdinary(each.body), each.ordinary) << each.name;
}

// The most characters in one grapheme cluster of the text, as the
// toolkit's own boundaries find them.
int LongestCluster(const QString& text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int longest = 0;
    qsizetype from = 0;
    for (qsizetype at = clusters.toNextBoundary(); at >= 0; at = clusters.toNextBoundary()) {
        longest = std::max(longest, static_cast<int>(QStringView(text).sliced(from, at - from).toUcs4().size()));
        from = at;
    }
    return longest;
}

TEST(ReceivedTextWork, ThePlainTextKeepsEveryMarkInShortClusters)
{
    const QString marks = QStringLiteral("\u0301\u064E\U0001D167").repeated(1400);
    struct Case
    {
        const char* name;
        QString html;
        QString text;
    };
    const Case cases[] = {
        {"a letter under thousands of marks", QStringLiteral("<p>e") + marks, QStringLiteral("e") + marks},
        {"joined emoji", QStringLiteral("<p>\U0001F600") + QStringLiteral("\u200D\U0001F600").repeated(3000),
         QStringLiteral("\U0001F600") + QStringLiteral("\u200D\U0001F600").repeated(3000)},
        {"marks in a long line", QStringLiteral("<p>") + (QStringLiteral("e") + marks).repeated(3),
         (QStringLiteral("e") + marks).repeated(3)},
    };
    for (const Case& each : cases) {
        bool whole = false;
        const QString text = ReceivedPlainText::of(each.html, whole);
        EXPECT_TRUE(whole) << each.name;
        EXPECT_LE(LongestCluster(text), TextClusters::MAX_JOINED + 1) << each.name;
        QString kept = text;
        kept.remove(QChar(0x200b)).remove(QChar(0x25cc)).remove(QLatin1Char('\n'));
        EXPECT_EQ(kept, each.text) << each.name;
    }
}

// The characters of `text` joined to a cluster after its first joined one,
// by the toolkit's own boundaries, each line a block of its own.
long long Stacked(const QString& text)
{
    long long stacked = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
        qsizetype from = 0;
        for (qsizetype at = clusters.toNextBoundary(); at >= 0; at = clusters.toNextBoundary()) {
            stacked += std::max<qsizetype>(0, QStringView(line).sliced(from, at - from).toUcs4().size() - 2);
            from = at;
        }
    }
    return stacked;
}

// The text with the breaks the bounds may add, and every blank, left out.
QString Kept(QString text)
{
    text.remove(QChar(0x25cc)).remove(QChar(0x200b));
    text.remove(QChar::ParagraphSeparator).remove(QChar::LineSeparator).remove(QChar::Nbsp);
    text.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    return text;
}

// What the toolkit reads of a body on each road a received or pasted body
// takes: the reading pane (a body accepted after its try), an editor, the
// bounds' HTML that a paste and a chain are given, the plain text of a body
// whose try failed, and plain text pasted.
struct Road
{
    const char* name;
    QString (*text)(const QString& html, const QString& plain);
};

QString Loaded(const QString& html, bool editing)
{
    QTextDocument document;
    HtmlBounds::load(html, document, [&document](const QString& read) { document.setHtml(read); }, editing);
    return document.toPlainText();
}

QString ReadHtml(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

const Road Roads[] = {
    {"reading pane", [](const QString& html, const QString&) { return Loaded(html, false); }},
    {"editor", [](const QString& html, const QString&) { return Loaded(html, true); }},
    {"pasted HTML", [](const QString& html, const QString&) {
         bool whole = true;
         return ReadHtml(HtmlBounds::applyForEditing(html, whole));
     }},
    {"chain", [](const QString& html, const QString&) {
         bool whole = true;
         return ReadHtml(HtmlBounds::rebuild(html, whole));
     }},
    {"plain text of a failed try", [](const QString& html, const QString&) {
         bool whole = true;
         return ReceivedPlainText::of(html, whole);
     }},
    {"plain text in a preformatted block", [](const QString&, const QString& plain) {
         bool whole = true;
         return ReceivedPlainText::of(QStringLiteral("<pre>") + plain.toHtmlEscaped() + QStringLiteral("</pre>"), whole);
     }},
    {"pasted plain text", [](const QString&, const QString& plain) { return TextClusters::bounded(plain); }},
};

// Clusters of each kind that joins characters, with the characters stacked
// on each, repeated past the body's budget within the bytes a body may have.
struct Body
{
    const char* name;
    QString cluster;
    int stacked;
    bool marks; // whether what is stacked is marks
};

const Body Bodies[] = {
    {"a letter under 30 marks", QStringLiteral("b") + QStringLiteral("\u0301").repeated(30), 29, true},
    {"Arabic letters under vowel marks", QStringLiteral("\u0628\u064E\u0651\u0652"), 2, true},
    {"Devanagari with a vowel sign and a nasal mark", QStringLiteral("\u0915\u0947\u0902"), 1, true},
    {"emoji families joined", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"), 5, false},
    {"Thai with a vowel and a tone mark", QStringLiteral("\u0E01\u0E35\u0E48"), 1, true},
    {"conjoining Hangul letters", QStringLiteral("\u1100\u1161\u11A8"), 1, false},
};

TEST(ReceivedTextWork, CharactersStackedOnClustersReachTheToolkitWithinTheBodysBudgetOnEveryRoad)
{
    const long long budget = HtmlBounds::MAX_JOINED_CHARACTERS;
    for (const Body& body : Bodies) {
        // Words of three clusters, in paragraphs of about a thousand characters.
        const qsizetype words = std::max<qsizetype>(1, 1000 / (3 * body.cluster.size() + 1));
        const QString paragraph = (body.cluster.repeated(3) + QLatin1Char(' ')).repeated(words);
        const auto html = [&paragraph](qsizetype paragraphs) {
            return (QStringLiteral("<p>") + paragraph + QStringLiteral("</p>")).repeated(paragraphs);
        };
        const qsizetype paragraphs = budget * 5 / 4 / (3 * words * body.stacked) + 1;
        const QString plain = (paragraph + QLatin1Char('\n')).repeated(paragraphs);
        ASSERT_GT(Stacked(plain), budget) << body.name;
        ASSERT_LE(html(paragraphs).toUtf8().size(), HtmlBounds::MAX_BYTES) << body.name;
        // Half the bounds' budget is all the pre-scan lets by as it came.
        EXPECT_FALSE(HtmlPrescan::isOrdinary(html(paragraphs))) << body.name;
        EXPECT_TRUE(HtmlPrescan::isOrdinary(html(paragraphs / 3))) << body.name;
        for (const Road& road : Roads) {
            const QString text = road.text(html(paragraphs), plain);
            EXPECT_LE(Stacked(text), budget) << body.name << ", " << road.name;
            // Every character stays (the toolkit's reading of HTML composes
            // what composes), marks after a dotted circle.
            EXPECT_EQ(Kept(text).normalized(QString::NormalizationForm_C).toStdString(),
                      Kept(plain).normalized(QString::NormalizationForm_C).toStdString())
                << body.name << ", " << road.name;
            EXPECT_EQ(text.contains(QChar(0x25cc)), body.marks) << body.name << ", " << road.name;
        }
    }
}

} // namespace
