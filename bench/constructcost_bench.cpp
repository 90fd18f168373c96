// The cost of every construct that received HTML may keep, as its count
// doubles up to the byte bound: each element, attribute and style property
// the bounds let through, the kinds of text (scripts, directions, marks),
// and the pairs whose costs multiply (spans × spans, items × nesting, height
// × count, families × spans, cells × spans). Each body starts with a
// paragraph the pane must show, then repeats the construct's unit; it goes
// through the reading pane's loading of received HTML
// (TextReader::setReceivedHtml), is laid out whole and painted at its top
// and its end, as the message windows show it.
//
// Rows are BM_ConstructCost/<construct>/<count>, from 1/256 of the count at
// the byte bound (HtmlBounds::MAX_BYTES) to that count. Counters:
// "bytes" (UTF-8 of the body), "thread_cpu_ms" (the window thread's CPU
// time), "wall_ms", "cpu_ratio" (thread time over the yardstick's: a bare
// QTextDocument::setHtml of 1 MiB of ordinary paragraphs, measured in the
// same run), "peak_heap_mib" (the heap's peak growth while the body loads,
// sampled every millisecond), "growth" (log2 of the thread time over that of
// half the count: 1 is linear, 2 quadratic). A construct passes its budget
// when the window thread takes more than a second or 20× the yardstick, or
// the heap grows by more than 256 MiB: its row stops with an error that
// gives the figures, and its larger counts are not run. A body that still
// loads after a minute ends the program with its figures (the toolkit's
// layout of some bodies never ends).
//
// bench/constructcost.sh runs the survey to its end, past such bodies;
// bench/constructcost_table.py turns its output into the table of
// docs/performance.md.
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QString>

#include <benchmark/benchmark.h>

#include "benchapplication.h"
#include "htmlbounds.h"
#include "receivedpane.h"

namespace {

// A row is over its budget when any one of these three is passed after its single load: more than
// this many milliseconds of window-thread CPU time, more than this multiple of the yardstick's
// thread time, or more heap growth than this many MiB.
constexpr double BUDGET_MS = 1000;
constexpr double BUDGET_RATIO = 20;
constexpr double BUDGET_HEAP_MIB = 256;
// Seconds of loading after which the Watcher thread ends the whole program instead of waiting. It
// checks about once per millisecond, so the exit comes shortly after the limit.
constexpr double RUNAWAY_SECONDS = 60;

// A body: what comes before the units, the i-th unit, what closes them.
struct Construct
{
    // The key of PreviousThreadMs and Over and part of the registered row name. Two constructs
    // with one name would share a previous time and an over-budget mark.
    std::string name;
    QString prefix;
    // Called with 0 to count-1 by Body and with 0 to 63 by CountAtBound. Units whose text depends
    // on the index must accept any of these.
    std::function<QString(qsizetype)> unit;
    QString suffix;
};

// Decodes a UTF-8 literal, so the non-Latin text and the table's values below reach the body as
// characters rather than as bytes.
QString Fixed(const char* text)
{
    return QString::fromUtf8(text);
}

// A unit that ignores its index and gives the captured string on every call.
std::function<QString(qsizetype)> Same(const QString& unit)
{
    return [unit](qsizetype) { return unit; };
}

// A construct's unit repeated in one paragraph.
Construct InParagraph(std::string name, const QString& unit)
{
    // The units stand side by side inside the single paragraph that prefix and suffix open and
    // close.
    return {std::move(name), QStringLiteral("<p>"), Same(unit), QStringLiteral("</p>")};
}

// Nothing around the units. Each unit is a whole block of its own, following the opening paragraph
// that Body writes.
Construct Repeated(std::string name, const QString& unit)
{
    return {std::move(name), QString(), Same(unit), QString()};
}

// Every unit is a row of the one table that prefix and suffix open and close.
Construct Rows(std::string name, const QString& row)
{
    return {std::move(name), QStringLiteral("<table>"), Same(row), QStringLiteral("</table>")};
}

QString Number(qsizetype i)
{
    return QString::number(i);
}

// The value each style property is tried with: where the bounds clamp it,
// or the value that costs the most.
QString StyleValue(const std::string& name)
{
    // Explicit values, looked up first. Every other name falls through the tests below by the
    // order they come in.
    static const std::map<std::string, const char*> Values = {
        {"background", "#ff8800 url(pictures:a.png)"},
        {"background-color", "#ff8800"},
        {"background-image", "url(pictures:a.png)"},
        {"border-collapse", "collapse"},
        {"color", "#123456"},
        {"content", "\"x\""},
        {"float", "left"},
        {"font", "bold italic 10000px serif"},
        {"font-family", "serif"},
        {"font-kerning", "none"},
        {"font-size", "10000px"},
        {"font-style", "italic"},
        {"font-variant", "small-caps"},
        {"font-weight", "900"},
        {"height", "100000px"},
        {"letter-spacing", "10000px"},
        {"line-height", "100000px"},
        {"list-style", "upper-roman"},
        {"list-style-type", "upper-roman"},
        {"page-break-after", "always"},
        {"page-break-before", "always"},
        {"text-align", "justify"},
        {"text-decoration", "underline overline line-through"},
        {"text-transform", "uppercase"},
        {"vertical-align", "super"},
        {"white-space", "pre"},
        {"width", "100000px"},
        {"word-spacing", "10000px"},
        {"-qt-block-indent", "100000"},
        {"-qt-line-height-type", "fixed"},
        {"-qt-list-indent", "100000"},
        {"-qt-list-number-prefix", "\"the budget of the quarter \""},
        {"-qt-list-number-suffix", "\" of the budget of the quarter\""},
        {"-qt-paragraph-type", "empty"},
        {"-qt-table-type", "frame"},
        {"-qt-user-state", "2147483647"},
    };
    const auto found = Values.find(name);
    if (found != Values.end())
        return Fixed(found->second);
    // Any other name holding "color", such as "border-top-color" or "border-color", gets a colour
    // before the border tests can match it.
    if (name.find("color") != std::string::npos)
        return QStringLiteral("#ff8800");
    // Names with "style", such as "border-left-style", are tested before the border shorthand.
    // Otherwise they too would start with "border", hold no "width", and get the shorthand.
    if (name.find("style") != std::string::npos)
        return QStringLiteral("double");
    // Border names that start with "border" and are not widths, such as "border" and
    // "border-bottom", get a whole shorthand. "border-collapse" never reaches this line, because
    // the table above holds it.
    if (name.rfind("border", 0) == 0 && name.find("width") == std::string::npos)
        return QStringLiteral("10000px double #ff8800");
    // Everything left gets 100000px: the border widths, the margins, the paddings and text-indent.
    return QStringLiteral("100000px");
}

// Properties tried on spans inside one paragraph. The prefix tests take in every font-* and
// background-* name and "text-decoration".
bool IsCharacterProperty(const std::string& name)
{
    return name.rfind("font", 0) == 0 || name == "color" || name == "letter-spacing" || name == "word-spacing"
        || name.rfind("text-decoration", 0) == 0 || name == "text-transform" || name == "vertical-align"
        || name.rfind("background", 0) == 0;
}

// Properties tried on table cells. "width" and "height" are tested here, so their rows use cells
// rather than paragraphs.
bool IsCellProperty(const std::string& name)
{
    return name.rfind("border", 0) == 0 || name.rfind("padding", 0) == 0 || name == "-qt-table-type"
        || name == "width" || name == "height";
}

bool IsListProperty(const std::string& name)
{
    return name.rfind("list-style", 0) == 0 || name.rfind("-qt-list", 0) == 0;
}

std::vector<Construct> Constructs()
{
    // Built again on each call. Registered calls it once while static objects are set up, and each
    // registered row keeps its own copy of its construct.
    std::vector<Construct> all;

    // Elements, closed and left open.
    for (const char* block : {"p", "div", "blockquote", "address", "center", "pre", "h1", "h2", "h3", "h4", "h5",
                              "h6", "dl", "dt", "dd", "ul", "ol", "li", "table", "tr", "td", "th", "thead",
                              "tbody", "tfoot", "qt", "body", "html"}) {
        // The tag names are ASCII, so Latin-1 decoding gives them unchanged.
        const QString name = QString::fromLatin1(block);
        // For "p", for example, the row name is "<p>" and the unit is "<p>budget</p>".
        all.push_back(Repeated(std::string("<") + block + ">",
                               QLatin1Char('<') + name + QStringLiteral(">budget</") + name + QLatin1Char('>')));
        // The same tag repeated and never closed. The parser, not the body, decides where each one
        // ends.
        all.push_back(Repeated(std::string("<") + block + "> unclosed", QLatin1Char('<') + name + QStringLiteral(">budget")));
    }
    // The trailing underscore is there because "inline" is a C++ keyword.
    for (const char* inline_ : {"a", "b", "big", "cite", "code", "dfn", "em", "font", "i", "kbd", "nobr", "s",
                                "samp", "small", "span", "strong", "sub", "sup", "tt", "u", "var"}) {
        const QString name = QString::fromLatin1(inline_);
        // Inline units end in a space, so neighbouring units form separate words in the one
        // paragraph.
        all.push_back(InParagraph(std::string("<") + inline_ + ">",
                                  QLatin1Char('<') + name + QStringLiteral(">budget</") + name + QStringLiteral("> ")));
        all.push_back(InParagraph(std::string("<") + inline_ + "> unclosed", QLatin1Char('<') + name + QStringLiteral(">budget ")));
    }
    all.push_back({"<li> items of one list", QStringLiteral("<ul>"), Same(QStringLiteral("<li>budget</li>")), QStringLiteral("</ul>")});
    // An ordered list whose items and list are never closed: the suffix is empty.
    all.push_back({"<li> items of one list, left open", QStringLiteral("<ol>"), Same(QStringLiteral("<li>budget")), QString()});
    all.push_back(InParagraph("<br>", QStringLiteral("budget<br>")));
    all.push_back(Repeated("<hr>", QStringLiteral("<hr>")));
    all.push_back(InParagraph("<img> in one paragraph", QStringLiteral("<img src=\"pictures:a.png\" width=\"16\" height=\"16\">")));
    all.push_back(Repeated("<img> a paragraph each", QStringLiteral("<p><img src=\"pictures:a.png\" width=\"16\" height=\"16\"></p>")));
    all.push_back(Repeated("<meta>", QStringLiteral("<meta name=\"budget\" content=\"quarter\">")));
    all.push_back(Repeated("<title>", QStringLiteral("<title>budget</title>")));
    all.push_back(Repeated("<head>", QStringLiteral("<head><title>budget</title></head>")));
    all.push_back(Repeated("<style> sheets", QStringLiteral("<style>p{color:#123456}</style><p>budget</p>")));
    // One sheet holding count rules, with a single paragraph that uses only the first class, c1.
    all.push_back({"<style> rules of one sheet", QStringLiteral("<style>"),
                   [](qsizetype i) { return QStringLiteral(".c") + Number(i) + QStringLiteral("{color:#123456}"); },
                   QStringLiteral("</style><p class=\"c1\">budget</p>")});
    // Each unit closes the sheet still open, adds a sheet with its own rule, writes a paragraph of
    // that class and opens a new sheet. The next unit or the suffix closes it, so the tags always
    // balance. Tracing count 1: prefix "<style>p{...}", then "</style><style>.c0{...}</style><p
    // class=\"c0\">x</p><style>", then suffix "</style>".
    all.push_back({"<style> rules used", QStringLiteral("<style>p{margin-left:4px}"),
                   [](qsizetype i) { return QStringLiteral("</style><style>.c") + Number(i) + QStringLiteral("{color:#123}</style><p class=\"c") + Number(i) + QStringLiteral("\">x</p><style>"); },
                   QStringLiteral("</style>")});

    // Attributes.
    all.push_back(Repeated("align", QStringLiteral("<p align=\"justify\">budget</p>")));
    all.push_back(Repeated("dir", QStringLiteral("<p dir=\"rtl\">budget</p>")));
    all.push_back(InParagraph("alt, title", QStringLiteral("<img src=\"pictures:a.png\" alt=\"budget\" title=\"quarter\">")));
    all.push_back(Rows("background", QStringLiteral("<tr><td background=\"pictures:a.png\">budget</td></tr>")));
    all.push_back(Rows("bgcolor", QStringLiteral("<tr><td bgcolor=\"#ff8800\">budget</td></tr>")));
    // Each of the three table attributes at 2147483647, the largest 32-bit signed integer, on a
    // one-cell table per unit.
    for (const char* spacing : {"border", "cellpadding", "cellspacing"})
        all.push_back(Repeated(spacing, QStringLiteral("<table ") + QString::fromLatin1(spacing)
                                            + QStringLiteral("=\"2147483647\"><tr><td>budget</td></tr></table>")));
    all.push_back(Repeated("charset, content", QStringLiteral("<meta charset=\"utf-8\" content=\"budget\">")));
    // Every paragraph has a different class, and no sheet defines any of them.
    all.push_back({"class distinct", QString(),
                   [](qsizetype i) { return QStringLiteral("<p class=\"c") + Number(i) + QStringLiteral("\">budget</p>"); }, QString()});
    all.push_back(InParagraph("color", QStringLiteral("<font color=\"#123456\">budget</font> ")));
    all.push_back(Rows("colspan", QStringLiteral("<tr><td colspan=\"2147483647\">budget</td></tr>")));
    all.push_back(Rows("rowspan", QStringLiteral("<tr><td rowspan=\"2147483647\">budget</td></tr>")));
    all.push_back({"face distinct", QStringLiteral("<p>"),
                   [](qsizetype i) { return QStringLiteral("<font face=\"Family") + Number(i) + QStringLiteral("\">budget</font> "); },
                   QStringLiteral("</p>")});
    all.push_back(InParagraph("height, width of pictures", QStringLiteral("<img src=\"pictures:a.png\" width=\"2147483647\" height=\"2147483647\">")));
    all.push_back(Rows("height, width of cells", QStringLiteral("<tr><td width=\"2147483647\" height=\"2147483647\">budget</td></tr>")));
    all.push_back({"href distinct", QStringLiteral("<p>"),
                   [](qsizetype i) { return QStringLiteral("<a href=\"https://mail.example/") + Number(i) + QStringLiteral("\">budget</a> "); },
                   QStringLiteral("</p>")});
    all.push_back({"id distinct", QStringLiteral("<p>"),
                   [](qsizetype i) { return QStringLiteral("<span id=\"i") + Number(i) + QStringLiteral("\">budget</span> "); },
                   QStringLiteral("</p>")});
    all.push_back({"name distinct", QStringLiteral("<p>"),
                   [](qsizetype i) { return QStringLiteral("<a name=\"n") + Number(i) + QStringLiteral("\">budget</a> "); },
                   QStringLiteral("</p>")});
    all.push_back(Rows("nowrap", QStringLiteral("<tr><td nowrap>budget of the quarter</td></tr>")));
    all.push_back(InParagraph("size", QStringLiteral("<font size=\"2147483647\">budget</font> ")));
    all.push_back(InParagraph("src of data", QStringLiteral("<img src=\"data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///ywAAAAAAQABAAACAUwAOw==\">")));
    all.push_back(Repeated("start", QStringLiteral("<ol start=\"2147483647\"><li>budget</li></ol>")));
    all.push_back({"type", QStringLiteral("<ol type=\"I\">"), Same(QStringLiteral("<li>budget</li>")), QStringLiteral("</ol>")});
    // Item values count down from 2147483647. Unit 0 has the largest 32-bit signed value, and each
    // later item is one less.
    all.push_back({"value", QStringLiteral("<ol>"),
                   [](qsizetype i) { return QStringLiteral("<li value=\"") + Number(2147483647 - i) + QStringLiteral("\">budget</li>"); },
                   QStringLiteral("</ol>")});
    all.push_back(Rows("valign", QStringLiteral("<tr><td valign=\"bottom\">budget</td></tr>")));

    // Style properties.
    for (const char* property :
         {"background", "background-color", "background-image", "border", "border-bottom", "border-bottom-color",
          "border-bottom-style", "border-bottom-width", "border-collapse", "border-color", "border-left",
          "border-left-color", "border-left-style", "border-left-width", "border-right", "border-right-color",
          "border-right-style", "border-right-width", "border-style", "border-top", "border-top-color",
          "border-top-style", "border-top-width", "border-width", "color", "content", "float", "font",
          "font-family", "font-kerning", "font-size", "font-style", "font-variant", "font-weight", "height",
          "letter-spacing", "line-height", "list-style", "list-style-type", "margin", "margin-bottom",
          "margin-left", "margin-right", "margin-top", "padding", "padding-bottom", "padding-left",
          "padding-right", "padding-top", "page-break-after", "page-break-before", "text-align",
          "text-decoration", "text-indent", "text-transform", "vertical-align", "white-space", "width",
          "word-spacing", "-qt-block-indent", "-qt-line-height-type", "-qt-list-indent",
          "-qt-list-number-prefix", "-qt-list-number-suffix", "-qt-paragraph-type", "-qt-table-type",
          "-qt-user-state"}) {
        const std::string name = std::string("style ") + property;
        // For example "border-left-style" becomes "border-left-style:double", following the
        // fall-through in StyleValue.
        QString declaration = QString::fromLatin1(property) + QLatin1Char(':') + StyleValue(property);
        if (std::string(property) == "-qt-line-height-type")
            declaration += QStringLiteral(";line-height:100000px");
        const QString style = QStringLiteral(" style=\"") + declaration + QStringLiteral("\"");
        // The character test comes first. The background properties therefore go on spans, the
        // border, padding, width, height and -qt-table-type properties on cells, list properties
        // on one-item lists, and the rest, such as margins, float and text-align, on paragraphs of
        // their own.
        if (IsCharacterProperty(property))
            all.push_back(InParagraph(name, QStringLiteral("<span") + style + QStringLiteral(">budget</span> ")));
        else if (IsCellProperty(property))
            all.push_back(Rows(name, QStringLiteral("<tr><td") + style + QStringLiteral(">budget</td></tr>")));
        else if (IsListProperty(property))
            all.push_back(Repeated(name, QStringLiteral("<ul") + style + QStringLiteral("><li>budget</li></ul>")));
        else
            all.push_back(Repeated(name, QStringLiteral("<p") + style + QStringLiteral(">budget</p>")));
    }
    // Line height in the other kinds of units: percent, a bare number, points and em, each at a
    // large value.
    for (const char* lineHeight : {"100000%", "100000", "100000pt", "10000em"})
        all.push_back(Repeated(std::string("style line-height ") + lineHeight,
                               QStringLiteral("<p style=\"line-height:") + QString::fromLatin1(lineHeight)
                                   + QStringLiteral("\">budget</p>")));
    // The remaining line-height types, each with the same 100000px line height.
    for (const char* type : {"proportional", "minimum", "lineDistance"})
        all.push_back(Repeated(std::string("style -qt-line-height-type ") + type,
                               QStringLiteral("<p style=\"-qt-line-height-type:") + QString::fromLatin1(type)
                                   + QStringLiteral(";line-height:100000px\">budget</p>")));
    all.push_back(Repeated("style white-space nowrap", QStringLiteral("<p style=\"white-space:nowrap\">the budget of the quarter</p>")));

    // Kinds of text, in one paragraph.
    all.push_back(InParagraph("text Latin", QStringLiteral("budget ")));
    all.push_back(InParagraph("text Arabic", Fixed("ميزانية ")));
    all.push_back(InParagraph("text Hebrew", Fixed("תקציב ")));
    all.push_back(InParagraph("text Devanagari", Fixed("बजट ")));
    all.push_back(InParagraph("text Thai, no blanks", Fixed("งบประมาณ")));
    all.push_back(InParagraph("text Chinese, no blanks", Fixed("预算")));
    all.push_back(InParagraph("text Hangul", Fixed("예산 ")));
    all.push_back(InParagraph("text emoji", Fixed("💰👍🏽 ")));
    all.push_back(InParagraph("text astral letters", Fixed("𝐛𝐮𝐝𝐠𝐞𝐭 ")));
    // Private-use code points, repeated.
    all.push_back(InParagraph("text undrawn", Fixed("\uE000\uE001\uE002 ")));
    all.push_back(InParagraph("directions mixed", Fixed("budget ميزانية ")));
    // Right-to-left overrides, each closed by a pop directional formatting character.
    all.push_back(InParagraph("directions overrides closed", Fixed("\u202Ebudget\u202C ")));
    // Overrides opened and never popped, so the open overrides pile up with the count.
    all.push_back(InParagraph("directions overrides open", Fixed("\u202Eb\u202Db ")));
    all.push_back(InParagraph("directions isolates open", Fixed("\u2067b\u2066b ")));
    all.push_back(InParagraph("marks on letters", Fixed("b\u0301\u0302\u0303 ")));
    // The prefix holds one base letter, and every unit adds one more combining mark on it. The
    // count is the number of marks stacked on that single letter.
    all.push_back({"marks on one letter", QStringLiteral("<p>b"), Same(Fixed("\u0301")), QStringLiteral("</p>")});
    all.push_back(InParagraph("joiners", Fixed("b\u200D")));
    all.push_back(InParagraph("soft hyphens", Fixed("bu\u00AD")));
    all.push_back(InParagraph("line separators", Fixed("budget\u2028")));
    all.push_back(InParagraph("tabs", QStringLiteral("budget\t")));
    all.push_back(InParagraph("one word", QStringLiteral("b")));
    all.push_back(InParagraph("no-break spaces", Fixed("b\u00A0")));
    all.push_back(InParagraph("private use", Fixed("\uE000")));
    all.push_back(InParagraph("directions embeddings closed", Fixed("\u202Bb\u202C ")));
    all.push_back(InParagraph("directions isolates closed", Fixed("\u2067b\u2069 ")));
    // The prefix holds one emoji, and each unit adds a zero-width joiner and another emoji. The
    // whole body is one ever longer joined sequence.
    all.push_back({"joined emoji, one sequence", QStringLiteral("<p>") + Fixed("\U0001F600"), Same(Fixed("\u200D\U0001F600")), QStringLiteral("</p>")});
    all.push_back(InParagraph("joined emoji, families", Fixed("\U0001F468\u200D\U0001F469\u200D\U0001F467 ")));
    all.push_back(InParagraph("flags", Fixed("\U0001F1EB\U0001F1F7 ")));
    // Each unit is a letter with 30 combining acute accents and a space.
    all.push_back(InParagraph("marks, 30 on each letter", QStringLiteral("b") + Fixed("\u0301").repeated(30) + QLatin1Char(' ')));
    // Clusters of two joined characters and more, of each script that
    // stacks them: past the body's budget each goes on a cluster of its own.
    all.push_back(InParagraph("stacked, Arabic vowel marks", Fixed("\u0628\u064E\u0651\u0652 ")));
    all.push_back(InParagraph("stacked, Devanagari vowel sign and nasal mark", Fixed("\u0915\u0947\u0902 ")));
    all.push_back(InParagraph("stacked, Thai vowel and tone mark", Fixed("\u0E01\u0E35\u0E48 ")));
    all.push_back(InParagraph("stacked, emoji families of four", Fixed("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466 ")));
    all.push_back(InParagraph("stacked, conjoining Hangul letters", Fixed("\u1100\u1161\u11A8 ")));

    // Text by paragraphs, each within what the pre-scan passes.
    const auto paragraphs = [&all](std::string name, const QString& text) {
        all.push_back(Repeated(std::move(name), QStringLiteral("<p>") + text + QStringLiteral("</p>")));
    };
    // "b" and 3999 combining marks make 4000 UTF-16 code units in each paragraph.
    paragraphs("marks on one letter, paragraphs of 4 000", QStringLiteral("b") + Fixed("\u0301").repeated(3999));
    paragraphs("Arabic marks on one letter, paragraphs of 4 000", Fixed("\u0628") + Fixed("\u064E").repeated(3999));
    // 13 groups of one letter and 30 marks, that is 13 × 31 = 403 code units per paragraph.
    paragraphs("marks, 30 on each letter, paragraphs of 400", (QStringLiteral("b") + Fixed("\u0301").repeated(30)).repeated(13));
    // The first emoji is two code units and each joined emoji three, so 2 + 130 × 3 = 392 code
    // units.
    paragraphs("joined emoji, paragraphs of 400", Fixed("\U0001F600") + Fixed("\u200D\U0001F600").repeated(130));
    paragraphs("text Arabic, paragraphs of 400", Fixed("ميزانية ").repeated(50));
    paragraphs("text Devanagari, paragraphs of 400", Fixed("बजट ").repeated(100));
    paragraphs("text Thai, paragraphs of 400", Fixed("งบประมาณ").repeated(50));
    paragraphs("directions isolates open, paragraphs of 400", Fixed("\u2067b\u2066b").repeated(100));
    paragraphs("emoji, paragraphs of 400", Fixed("💰👍🏽 ").repeated(80));
    paragraphs("no-break spaces, paragraphs of 400", Fixed("b\u00A0").repeated(200));
    paragraphs("<b>x</b>y, paragraphs of 400", QStringLiteral("<b>x</b>yyyyy").repeated(64));

    // Pairs whose costs multiply.
    all.push_back(InParagraph("spans × spans, 64 deep",
                              QStringLiteral("<span style=\"font-size:9pt\">").repeated(64) + QStringLiteral("b")
                                  + QStringLiteral("</span>").repeated(64)));
    all.push_back({"spans × spans, distinct formats", QStringLiteral("<p>"),
                   [](qsizetype i) {
                       // The colour is i modulo 0xffffff, written as six hexadecimal digits, and
                       // the size is 8 to 57 px. For i = 255 this gives "#0000ff" and 8 + 5 = 13
                       // px.
                       return QStringLiteral("<span style=\"color:#") + QString::number(i % 0xffffff, 16).rightJustified(6, QLatin1Char('0'))
                           + QStringLiteral(";font-size:") + Number(8 + i % 50) + QStringLiteral("px\">b</span>");
                   },
                   QStringLiteral("</p>")});
    // The prefix opens eight lists, each with an open item. The units are items of the innermost
    // list, and the suffix closes all eight.
    all.push_back({"items × nesting, 8 deep", QStringLiteral("<ul><li>b").repeated(8),
                   Same(QStringLiteral("<li>budget</li>")), QStringLiteral("</li></ul>").repeated(8)});
    // Every unit opens another list and item without closing them, so the nesting depth equals the
    // count.
    all.push_back(Repeated("items × nesting, open lists", QStringLiteral("<ul><li>b")));
    // Each unit is its own 64-deep nest of lists, closed before the next unit begins.
    all.push_back({"items, each list 64 deep", QString(),
                   Same(QStringLiteral("<ul><li>").repeated(64) + QStringLiteral("b") + QStringLiteral("</li></ul>").repeated(64)),
                   QString()});
    // Every paragraph holds a picture 2147483647 pixels high.
    all.push_back(Repeated("height × count, pictures", QStringLiteral("<p><img src=\"pictures:a.png\" width=\"16\" height=\"2147483647\"></p>")));
    all.push_back(Repeated("height × count, font size", QStringLiteral("<p style=\"font-size:10000px\">b</p>")));
    all.push_back(Repeated("height × count, line height and margins",
                           QStringLiteral("<p style=\"line-height:100000px;margin-top:100000px;margin-bottom:100000px\">b</p>")));
    all.push_back({"families × spans", QStringLiteral("<p>"),
                   [](qsizetype i) { return QStringLiteral("<span style=\"font-family:Family") + Number(i) + QStringLiteral("\">b</span>"); },
                   QStringLiteral("</p>")});
    all.push_back({"families × paragraphs", QString(),
                   [](qsizetype i) { return QStringLiteral("<p style=\"font-family:Family") + Number(i) + QStringLiteral("\">b</p>"); },
                   QString()});
    // Each row has one cell spanning 2147483647 columns and 2147483647 rows.
    all.push_back(Rows("cells × spans, both ways", QStringLiteral("<tr><td colspan=\"2147483647\" rowspan=\"2147483647\">b</td></tr>")));
    // One row of count cells, each spanning 2147483647 rows.
    all.push_back({"cells × spans, wide table", QStringLiteral("<table><tr>"),
                   Same(QStringLiteral("<td rowspan=\"2147483647\">b</td>")), QStringLiteral("</tr></table>")});
    // The first row has 100 cells, and every unit adds a row of one cell.
    all.push_back({"cells × rows, one row of many cells then rows", QStringLiteral("<table><tr>") + QStringLiteral("<td>b</td>").repeated(100) + QStringLiteral("</tr>"),
                   Same(QStringLiteral("<tr><td>b</td></tr>")), QStringLiteral("</table>")});
    all.push_back(Repeated("tables × nesting, 4 deep",
                           QStringLiteral("<table><tr><td>").repeated(4) + QStringLiteral("b") + QStringLiteral("</td></tr></table>").repeated(4)));
    // Links that are never closed, one per unit, all with the same target.
    all.push_back(InParagraph("anchors × text, open", QStringLiteral("<a href=\"#b\">budget ")));
    all.push_back({"links distinct × text, open", QStringLiteral("<p>"),
                   [](qsizetype i) { return QStringLiteral("<a href=\"#b") + Number(i) + QStringLiteral("\">budget "); },
                   QStringLiteral("</p>")});
    // Each unit is a whole ordered list of 1024 items.
    all.push_back(Repeated("lists of 1024 items, one after another",
                           QStringLiteral("<ol>") + QStringLiteral("<li>budget</li>").repeated(1024) + QStringLiteral("</ol>")));
    all.push_back(Repeated("<style> sheets of four selectors",
                           QStringLiteral("<style>p,li,div,span{color:#123456}</style><p>budget</p>")));
    return all;
}

double Utf8Bytes(const QString& text)
{
    // The size compared with HtmlBounds::MAX_BYTES, so counts are sized by UTF-8 bytes and not by
    // UTF-16 code units.
    return static_cast<double>(text.toUtf8().size());
}

QString Body(const Construct& construct, qsizetype count)
{
    // The opening paragraph comes before the prefix, so every body, count 0 included, starts with
    // the text the pane must show.
    QString body = QStringLiteral("<p>") + bench::ReceivedStart() + QStringLiteral("</p>") + construct.prefix;
    for (qsizetype i = 0; i < count; ++i)
        body += construct.unit(i);
    return body + construct.suffix;
}

// The largest count whose body stays within the byte bound.
qsizetype CountAtBound(const Construct& construct)
{
    // The body with no units: the opening paragraph, prefix and suffix. This part does not grow
    // with the count.
    const double fixed = Utf8Bytes(Body(construct, 0));
    double sample = 0;
    for (qsizetype i = 0; i < 64; ++i)
        sample += Utf8Bytes(construct.unit(i));
    // At least one byte, so the division below cannot be by zero.
    const double each = std::max(1.0, sample / 64);
    // For example, with 1 000 000 bytes left after the fixed part and units of 20 bytes, the
    // estimate is 50 000. When the fixed part alone passes the bound, the result is zero or less,
    // and Registered gives that construct no rows.
    qsizetype count = static_cast<qsizetype>((static_cast<double>(HtmlBounds::MAX_BYTES) - fixed) / each);
    // Each step builds the whole body and drops the count by 1 %, at least by one, until the body
    // fits. The loop stops at count 1, fitting or not.
    while (count > 1 && Utf8Bytes(Body(construct, count)) > static_cast<double>(HtmlBounds::MAX_BYTES))
        count -= std::max<qsizetype>(1, count / 100);
    return count;
}

// Samples the heap while a body loads, and ends the program when a body
// loads for longer than any budget could allow.
class Watcher
{
public:
    Watcher(std::string row, double heapBefore) : m_row(std::move(row)), m_heapBefore(heapBefore)
    {
        // The thread starts in the constructor body, after every member is initialized. watch()
        // therefore never sees members that are not yet made.
        m_thread = std::thread([this] { watch(); });
    }

    ~Watcher()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    double peakGrowthMiB()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // A fresh sample is taken here in case the thread has not sampled yet, since m_peak starts
        // at 0. The result is below zero when the heap ended smaller than before.
        return std::max(m_peak, bench::HeapMiB()) - m_heapBefore;
    }

private:
    void watch()
    {
        const auto start = std::chrono::steady_clock::now();
        // The lock is held while sampling and is released only inside wait_for. peakGrowthMiB and
        // the destructor therefore wait at most one sample.
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done) {
            m_peak = std::max(m_peak, bench::HeapMiB());
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(RUNAWAY_SECONDS)) {
                std::fprintf(stderr, "%s: still loading after %.0f s, heap grown by %.1f MiB: over its budget\n",
                             m_row.c_str(), RUNAWAY_SECONDS, m_peak - m_heapBefore);
                // Every stream is flushed by hand, because std::_Exit runs no exit handlers and
                // flushes no streams. The message and the benchmark output written so far would
                // otherwise be lost.
                std::fflush(nullptr);
                std::_Exit(3);
            }
            // The thread wakes after one millisecond or on the destructor's notification. A
            // spurious wake only takes one more sample.
            m_wake.wait_for(lock, std::chrono::milliseconds(1));
        }
    }

    std::string m_row;
    double m_heapBefore;
    double m_peak = 0;
    bool m_done = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};

// Thread time at the previous count, and the constructs that passed their
// budget, by construct.
std::map<std::string, double>& PreviousThreadMs()
{
    // These maps live for the whole run. Rows of a construct are registered smallest count first,
    // so when they run in that order the stored time is that of the count one halving below.
    static std::map<std::string, double> times;
    return times;
}

std::map<std::string, std::string>& Over()
{
    // Construct name to the message of its failing row. Once an entry exists, every later row of
    // that construct is skipped with it.
    static std::map<std::string, std::string> over;
    return over;
}

void MeasureConstruct(benchmark::State& state, const Construct& construct, qsizetype count)
{
    // The application must exist before the pane, a widget, is made.
    bench::EnsureApplication();
    const bench::Times& yardstick = bench::Yardstick();
    // A construct already over its budget is not loaded again at larger counts.
    const auto over = Over().find(construct.name);
    if (over != Over().end()) {
        state.SkipWithError(("not run: " + over->second).c_str());
        return;
    }
    // The body is built once, outside the timed loop.
    const QString body = Body(construct, count);
    const std::string row = construct.name + "/" + std::to_string(count);
    double threadMs = 0;
    double wallMs = 0;
    double peakMiB = 0;
    bool shown = true;
    // Iterations(1) at registration makes this loop run once, so the figures are those of a single
    // load.
    for (auto _ : state) {
        // Making the pane and the heap sample before the load are left out of the benchmark's own
        // timing.
        state.PauseTiming();
        auto pane = std::make_unique<bench::ReceivedPane>();
        const double heapBefore = bench::HeapMiB();
        state.ResumeTiming();
        {
            // The watcher lives only around the load. Its thread is joined before the pane is
            // checked and destroyed, so the peak covers just the loading and showing.
            Watcher watcher(row, heapBefore);
            const auto start = std::chrono::steady_clock::now();
            // This is CPU time of the calling window thread alone, so the watcher's sampling is
            // not counted in it.
            const double threadStart = bench::ThreadCpuMs();
            pane->show(body);
            threadMs = bench::ThreadCpuMs() - threadStart;
            wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            peakMiB = watcher.peakGrowthMiB();
        }
        state.PauseTiming();
        // The check and the pane's destruction are both untimed. The result is used after the
        // loop, once the counters are set.
        shown = pane->showsStart();
        pane.reset();
        state.ResumeTiming();
    }
    // The ratio to the yardstick's thread time, compared with BUDGET_RATIO.
    const double ratio = threadMs / yardstick.threadMs;
    const auto previous = PreviousThreadMs().find(construct.name);
    // log2 of the time over that of the previous count. For 40 ms after 10 ms the growth is log2 4
    // = 2, which is quadratic for a doubled count. It is 0 for the first row or when the previous
    // time was zero.
    const double growth = previous != PreviousThreadMs().end() && previous->second > 0
        ? std::log2(threadMs / previous->second)
        : 0;
    // The time is stored even for rows that fail, so the next count's growth compares against it.
    PreviousThreadMs()[construct.name] = threadMs;
    state.counters["count"] = static_cast<double>(count);
    state.counters["bytes"] = Utf8Bytes(body);
    state.counters["thread_cpu_ms"] = threadMs;
    state.counters["wall_ms"] = wallMs;
    state.counters["yardstick_cpu_ms"] = yardstick.threadMs;
    state.counters["cpu_ratio"] = ratio;
    state.counters["peak_heap_mib"] = peakMiB;
    state.counters["growth"] = growth;
    // A body whose start is not shown fails its row but sets no mark in Over, so the larger counts
    // still run.
    if (!shown) {
        state.SkipWithError("the pane does not show the start of the body");
        return;
    }
    // Passing any one budget marks the construct in Over, so its larger counts are skipped with
    // the same figures.
    if (threadMs > BUDGET_MS || ratio > BUDGET_RATIO || peakMiB > BUDGET_HEAP_MIB) {
        char figures[256];
        // A message longer than the 255 characters of the buffer is cut short by snprintf.
        std::snprintf(figures, sizeof(figures),
                      "over its budget at %lld units, %.0f bytes: %.0f ms of window thread (%.1f× the yardstick), "
                      "heap peak +%.1f MiB",
                      static_cast<long long>(count), Utf8Bytes(body), threadMs, ratio, peakMiB);
        Over()[construct.name] = figures;
        state.SkipWithError(figures);
    }
}

// Every construct, from 1/256 of its count at the byte bound to that count.
const bool Registered = [] {
    // This runs while static objects are set up, before the benchmarks start. Every construct's
    // bodies are built here to find its count at the bound.
    for (const Construct& construct : Constructs()) {
        const qsizetype atBound = CountAtBound(construct);
        std::vector<qsizetype> counts;
        // Halving from the count at the bound, keeping at most nine counts, each inserted at the
        // front so the rows ascend. For 1000 this gives 3, 7, 15, 31, 62, 125, 250, 500, 1000.
        for (qsizetype count = atBound; count >= 1 && counts.size() < 9; count /= 2)
            counts.insert(counts.begin(), count);
        for (const qsizetype count : counts) {
            // The construct is captured by copy, because the vector from Constructs() is gone once
            // this loop ends.
            benchmark::RegisterBenchmark(("BM_ConstructCost/" + construct.name + "/" + std::to_string(count)).c_str(),
                                         [construct, count](benchmark::State& state) {
                                             MeasureConstruct(state, construct, count);
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    // The value is never read. Initializing it is what registers the rows.
    return true;
}();

} // namespace
