/*
 * Builds a named catalogue of markup and text constructs, each a function from a repeat count to a
 * body of HTML-like text. Small builders turn a prefix, a repeated unit and a suffix into such a
 * function: they repeat a fixed unit, call a unit function with each index, or nest an opening and
 * closing pair count deep. Tables of elements, declarations, spaces, texts, joined characters and
 * selectors feed the units, and a unit cycles through its table by taking the index modulo the
 * table's length. Make assembles the list once, all() keeps it for the whole run, and countWithin
 * finds the largest count whose UTF-8 body fits a byte budget.
 */
#include "growthconstructs.h"

#include <iterator>

#include <QByteArray>

namespace {

using Construct = GrowthConstructs::Construct;

// Every caller passes a narrow literal, including ones spelled with escapes, so this relies on the
// compiler storing narrow literals as UTF-8; another execution character set would yield other
// characters.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

QString N(int i)
{
    return QString::number(i);
}

// prefix, then unit(0) … unit(count - 1), then suffix.
std::function<QString(int)> Repeated(const QString& prefix, std::function<QString(int)> unit, const QString& suffix)
{
    // The pieces are captured by value, so the returned function stays usable after its arguments
    // are gone, and a count of 0 or less yields prefix and suffix alone. Example: prefix "<p>",
    // unit i → "<a>" + i and suffix "</p>" at count 3 give "<p><a>0<a>1<a>2</p>".
    return [prefix, unit, suffix](int count) {
        QString body = prefix;
        for (int i = 0; i < count; ++i)
            body += unit(i);
        return body + suffix;
    };
}

// Same shape with one fixed unit, so every repetition is identical: prefix "<p>", unit "x<br>",
// suffix "</p>" and count 2 give "<p>x<br>x<br></p>". Calls that pass a lambda as the unit resolve
// to the std::function overload instead.
std::function<QString(int)> Repeated(const QString& prefix, const QString& unit, const QString& suffix)
{
    return [prefix, unit, suffix](int count) { return prefix + unit.repeated(count) + suffix; };
}

// `open` count times, the middle, then `close` as often: a nest as deep as
// the count.
std::function<QString(int)> Nested(const QString& open, const QString& middle, const QString& close)
{
    // For count 3 with "<span>", "b" and "</span>" the body is three spans, each inside the last,
    // around one b; count 0 gives the middle alone. The result is well nested only when close is
    // the end tag of open.
    return [open, middle, close](int count) { return open.repeated(count) + middle + close.repeated(count); };
}

// Every element the toolkit reads, and some it does not.
const char* const Elements[] = {
    "a",     "address", "b",     "big",     "blockquote", "body",     "br",    "center",   "cite",     "code",
    "dd",    "dfn",     "div",   "dl",      "dt",         "em",       "font",  "h1",       "h2",       "h3",
    "h4",    "h5",      "h6",    "head",    "hr",         "html",     "i",     "img",      "kbd",      "meta",
    "li",    "nobr",    "ol",    "p",       "pre",        "qt",       "s",     "samp",     "small",    "span",
    "strong", "sub",    "sup",   "table",   "tbody",      "td",       "tfoot", "th",       "thead",    "title",
    "tr",    "tt",      "u",     "ul",      "var",        "style",    "script", "caption", "colgroup", "col",
    "textarea", "svg",  "math",  "template", "frameset"};

// Every style property the toolkit reads, with a value at or past its clamp.
const char* const Declarations[] = {
    "font-size:10000px", "margin:10000px", "margin-top:1e6px", "margin-bottom:99999pt", "margin-left:10000em",
    "margin-right:100%", "padding:10000px", "padding-left:1e6pt", "padding-top:10000cm", "text-indent:10000px",
    "line-height:10000%", "width:10000px", "height:10000px", "border-width:10000px", "-qt-block-indent:2147483647",
    "-qt-list-indent:10000", "letter-spacing:10000px", "word-spacing:10000px", "border-spacing:10000px",
    "-qt-paragraph-type:empty", "font-weight:900", "border:10000px solid red", "font:italic bold 100px serif",
    "white-space:nowrap", "white-space:pre", "white-space:pre-wrap", "white-space:pre-line", "page-break-before:always",
    "page-break-after:always", "float:left", "float:right", "vertical-align:super", "text-align:justify",
    "font-family:serif", "font-family:'20231225'", "background-image:url(pictures:20231225.png)",
    "background-image:url(/etc/passwd)", "color:#ff0000", "background-color:red", "list-style-type:decimal",
    "border-style:solid", "border-collapse:collapse", "text-decoration:underline", "font-style:italic",
    "font-variant:small-caps", "font-kerning:none", "text-transform:uppercase", "content:\"x\"",
    "list-style:upper-roman", "border-color:#00ff00", "border-left:9999px double red", "border-top-style:dotted",
    "border-bottom-color:blue", "border-right-width:10000px", "-qt-line-height-type:fixed",
    "-qt-line-height-type:proportional", "-qt-list-number-prefix:\"a b c\"", "-qt-list-number-suffix:\"a b c\"",
    "-qt-table-type:frame", "-qt-user-state:2147483647", "background:#ff8800 url(pictures:plan.png)", "direction:rtl"};

// Every kind of space words may be joined by, most of them no line break.
const char* const Spaces[][2] = {
    {"spaces", " "},
    {"no-break spaces", "\u00A0"},
    {"&nbsp;", "&nbsp;"},
    {"&#160;", "&#160;"},
    {"narrow no-break spaces", "\u202F"},
    {"word joiners", "\u2060"},
    {"zero-width no-break spaces", "\uFEFF"},
    {"figure spaces", "\u2007"},
    {"non-breaking hyphens", "\u2011"},
    {"zero-width spaces", "\u200B"},
    {"tabs", "\t"},
    {"line feeds", "\n"},
    {"nothing", ""},
};

// A word of each kind of text: scripts that shape, that need a dictionary to
// break or that no font draws; directions mixed, nested and left open;
// marks; joiners; emoji; private use of every plane.
const char* const Texts[][2] = {
    {"Latin", "budget"},
    {"Arabic", "ميزانية"},
    {"Hebrew", "תקציב"},
    {"Devanagari", "बजट"},
    {"Devanagari conjuncts", "\u0915\u094D\u0937\u093F"},
    {"Thai", "งบประ"},
    {"Chinese", "预算"},
    {"Hangul syllables", "예산"},
    {"Hangul conjoining letters", "\u1100\u1161\u11A8"},
    {"mathematical letters", "\U0001D41B\U0001D42E"},
    {"mixed directions", "b ما"},
    {"overrides closed", "\u202Eb\u202C"},
    {"overrides left open", "\u202Eb"},
    {"isolates left open", "\u2067b"},
    {"isolates closed", "\u2066b\u2069"},
    {"embeddings nested", "\u202Bb\u202Ac\u202C\u202C"},
    {"isolates nested", "\u2068b\u2067c\u2069"},
    {"right-to-left marks", "\u200F"},
    {"Arabic letter marks", "\u061C"},
    {"marks on letters", "b\u0301\u0302\u0303"},
    {"a mark alone", "\u0301"},
    {"ten marks on one letter", "e\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301\u0301"},
    {"Arabic vowel marks", "\u0628\u064E\u0651\u064F\u064B"},
    {"joiners at the end", "b\u200D"},
    {"soft hyphens", "bu\u00AD"},
    {"line separators", "b\u2028"},
    {"paragraph separators", "b\u2029"},
    {"emoji", "\U0001F4B0\U0001F44D"},
    {"emoji with skin tones", "\U0001F44D\U0001F3FD"},
    {"joined emoji families", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
    {"flags", "\U0001F1EB\U0001F1F7"},
    {"tag sequences", "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"},
    {"emoji presentation selectors", "\u2764\uFE0F"},
    {"no-break spaces between letters", "b\u00A0\u202Fc"},
    {"private use", "\uE000\uE001"},
    {"private use of the last planes", "\U000F0000\U0010FFFD"},
};

// What may join a base letter: marks of every kind, joiners and what
// follows them, selectors, tags, controls, spaces that are no break.
const char* const Joined[][2] = {
    {"combining acutes", "\u0301"},
    {"Arabic fathas", "\u064E"},
    {"musical marks", "\U0001D167"},
    {"joined emoji", "\u200D\U0001F600"},
    {"Hangul vowels", "\u1161"},
    {"variation selectors", "\uFE0F"},
    {"enclosing circles", "\u20DD"},
    {"tags", "\U000E0067"},
    {"embeddings", "\u202B"},
    {"isolates", "\u2067"},
    {"no-break spaces", "\u00A0"},
    {"private use", "\uE000"},
    {"acutes as references", "&#769;"},
};

// Paired with Joined in the 31 and 4 000 paragraphs. "a space" puts the joined characters after a
// space, and "nothing" makes them open the paragraph with no base at all.
const char* const Bases[][2] = {
    {"a letter", "e"},
    {"an Arabic letter", "\u0628"},
    {"an emoji", "\U0001F600"},
    {"a Hangul letter", "\u1100"},
    {"a space", " "},
    {"nothing", ""},
};

// Constructs a body may leave open, each repeated.
const char* const OpenConstructs[] = {"<!--", "<!-- x --", "<!---->", "<![CDATA[", "<?xml version=\"1.0\"",
                                      "</", "<style>", "<script>", "<title>", "<textarea>", "<!DOCTYPE html",
                                      "<p style=\"", "<img src=\"", "&#", "&nbsp", "<table><body>"};

// Make appends the repetition index to each selector, so "#c" at index 3 becomes "#c3", which
// matches the id that the same step gives its paragraph. The last entry lacks its closing bracket
// here and gets it there.
const char* const Selectors[] = {".c", "p.c", "span.c", "#c", "p .c", "p > span.c", "*.c", "a.c",
                                 "td.c", "li.c", "p.c:first-child", "[class=c"};

// Attribute texts placed inside an <ol> start tag, one list per entry in turn: every type letter,
// a prefix style, the largest int as a start, a disc style and a right-to-left list.
const char* const ListStyles[] = {"type=\"1\"", "type=\"a\"", "type=\"A\"", "type=\"i\"", "type=\"I\"",
                                  "style=\"list-style-type:upper-roman;-qt-list-number-prefix:'('\"",
                                  "start=\"2147483647\"", "style=\"list-style-type:disc\"", "dir=\"rtl\""};

// Builds every construct in a fixed order. The first block is one initialiser list, and the pushes
// after it add the families built from the tables and from loops over a few elements, declarations
// and lengths.
std::vector<Construct> Make()
{
    // Most units sit inside one paragraph, so these two are the usual prefix and suffix. A
    // construct given {} for both produces bare repetitions, and each of those repetitions carries
    // its own markup.
    const QString p = QStringLiteral("<p>");
    const QString endP = QStringLiteral("</p>");
    std::vector<Construct> all = {
        // Markup.
        {"<a href> runs", Repeated(p, [](int i) { return QStringLiteral("<a href=\"https://mail.example/") + N(i) + QStringLiteral("\">budget</a> "); }, endP)},
        {"<a href> runs left open", Repeated(p, [](int i) { return QStringLiteral("<a href=\"#b") + N(i) + QStringLiteral("\">budget "); }, endP)},
        {"<a name> anchors", Repeated(p, [](int i) { return QStringLiteral("<a name=\"n") + N(i) + QStringLiteral("\">x</a>"); }, endP)},
        {"ids", Repeated(p, [](int i) { return QStringLiteral("<span id=\"i") + N(i) + QStringLiteral("\">x</span>"); }, endP)},
        {"<a> left open", Repeated(p, [](int i) { return QStringLiteral("<a>") + N(i); }, endP)},
        {"<style> elements apart", Repeated({}, QStringLiteral("<style>p{color:#123456}</style><p>budget</p>"), {})},
        {"entities", Repeated(p, QStringLiteral("&amp;&lt;&gt;&quot;&nbsp;&#233;&#x263A; "), endP)},
        {"comments", Repeated(p, QStringLiteral("<!-- budget --> "), endP)},
        {"comments left open", Repeated(p, QStringLiteral("<!-- budget "), endP)},
        {"face lists", Repeated(p, [](int i) { return QStringLiteral("<font face=\"Family") + N(i) + QStringLiteral(", Serif\">b</font>"); }, endP)},
        {"x<br>", Repeated(p, QStringLiteral("x<br>"), endP)},
        {"<li> items of one list", Repeated(QStringLiteral("<ol>"), QStringLiteral("<li>budget</li>"), QStringLiteral("</ol>"))},
        {"<li> items left open", Repeated(QStringLiteral("<ul>"), QStringLiteral("<li>budget"), QStringLiteral("</ul>"))},
        {"lists of 1 024 items one after another", Repeated({}, QStringLiteral("<ol>") + QStringLiteral("<li>x</li>").repeated(1024) + QStringLiteral("</ol>"), {})},
        {"items in lists nested five deep", Repeated(QStringLiteral("<ul><li><ol><li><ul><li><ol><li><ul>"), QStringLiteral("<li>x</li>"), QStringLiteral("</ul></ol></ul></ol></ul>"))},
        {"definition lists", Repeated(QStringLiteral("<dl>"), QStringLiteral("<dt>b</dt><dd>x</dd>"), QStringLiteral("</dl>"))},
        {"spans in one paragraph", Repeated(p, QStringLiteral("<span style=\"color:#123456\">b</span>"), endP)},
        {"spans left open", Repeated(p, QStringLiteral("<span>b"), endP)},
        {"spans in spans", Nested(QStringLiteral("<span style=\"font-weight:600\">"), QStringLiteral("b"), QStringLiteral("</span>"))},
        {"spans of distinct formats", Repeated(p, [](int i) { return QStringLiteral("<span style=\"color:#") + QString::number(i % 0xffffff, 16).rightJustified(6, QLatin1Char('0')) + QStringLiteral(";font-size:") + N(8 + i % 64) + QStringLiteral("px\">x</span>"); }, endP)},
        {"cells in one row", Repeated(QStringLiteral("<table><tr>"), QStringLiteral("<td>b</td>"), QStringLiteral("</tr></table>"))},
        {"rows of one table", Repeated(QStringLiteral("<table>"), QStringLiteral("<tr><td>b</td><td>c</td><td>d</td></tr>"), QStringLiteral("</table>"))},
        {"rows of spanning cells", Repeated(QStringLiteral("<table border=\"1\">"), QStringLiteral("<tr><td colspan=\"100\" rowspan=\"100\">b</td><td>c</td></tr>"), QStringLiteral("</table>"))},
        {"rows of cells left open", Repeated(QStringLiteral("<table>"), QStringLiteral("<tr><td>b<td>c"), QStringLiteral("</table>"))},
        {"narrow rows under a wide first row", Repeated(QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(100) + QStringLiteral("</tr>"), QStringLiteral("<tr><td>b</td></tr>"), QStringLiteral("</table>"))},
        {"tables", Repeated({}, QStringLiteral("<table><tr><td>b</td></tr></table>"), {})},
        {"tables nested in cells", Nested(QStringLiteral("<table><tr><td>"), QStringLiteral("b"), QStringLiteral("</td></tr></table>"))},
        {"pictures in one paragraph", Repeated(p, QStringLiteral("<img src=\"pictures:a.png\">"), endP)},
        {"pictures of distinct names", Repeated(p, [](int i) { return QStringLiteral("<img src=\"pictures:p") + N(i) + QStringLiteral(".png\" width=\"4096\" height=\"4096\">"); }, endP)},
        {"pictures named by path", Repeated(p, QStringLiteral("<img src=\"/etc/passwd\">"), endP)},
        {"data: pictures", Repeated(p, QStringLiteral("<img src=\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='4096' height='4096'/%3E\">"), endP)},
        {"background pictures", Repeated({}, QStringLiteral("<p style=\"background-image:url(pictures:plan.png)\">x</p>"), {})},
        {"paragraphs", Repeated({}, QStringLiteral("<p>The travel budget is under review this quarter.</p>"), {})},
        {"paragraphs of distinct classes", Repeated(QStringLiteral("<style>.c1{color:red}</style>"), [](int i) { return QStringLiteral("<p class=\"c") + N(i) + QStringLiteral("\">x</p>"); }, {})},
        {"items of distinct values", Repeated(QStringLiteral("<ol>"), [](int i) { return QStringLiteral("<li value=\"") + N(i) + QStringLiteral("\">x</li>"); }, QStringLiteral("</ol>"))},
        {"lists of distinct starts", Repeated({}, [](int i) { return QStringLiteral("<ol start=\"") + N(i) + QStringLiteral("\"><li>x</li></ol>"); }, {})},
        {"links to distinct places", Repeated(p, [](int i) { return QStringLiteral("<a href=\"#") + N(i) + QStringLiteral("\">x</a>"); }, endP)},
        {"paragraphs of distinct families", Repeated({}, [](int i) { return QStringLiteral("<p style=\"font-family:Family") + N(i) + QStringLiteral("\">x</p>"); }, {})},
        {"spans of distinct families", Repeated(p, [](int i) { return QStringLiteral("<span style=\"font-family:Family") + N(i) + QStringLiteral("\">x</span>"); }, endP)},
        {"fonts of distinct faces", Repeated(p, [](int i) { return QStringLiteral("<font face=\"Family") + N(i) + QStringLiteral("\">x</font>"); }, endP)},
        // Lists inside one attribute value.
        {"families in one face", Repeated(QStringLiteral("<p><font face=\""), [](int i) { return QStringLiteral("Family") + N(i) + QStringLiteral(","); }, QStringLiteral("\">b</font></p>"))},
        {"families in one font-family", Repeated(QStringLiteral("<p style=\"font-family:"), [](int i) { return QStringLiteral("Family") + N(i) + QStringLiteral(","); }, QStringLiteral("\">b</p>"))},
        {"quoted families in one font-family", Repeated(QStringLiteral("<p style=\"font-family:"), [](int i) { return QStringLiteral("'Family ") + N(i) + QStringLiteral("',"); }, QStringLiteral("\">b</p>"))},
        {"families in one font shorthand", Repeated(QStringLiteral("<p style=\"font:12px "), [](int i) { return QStringLiteral("Family") + N(i) + QStringLiteral(","); }, QStringLiteral("serif\">b</p>"))},
        {"families in one rule of a sheet", Repeated(QStringLiteral("<style>p{font-family:"), [](int i) { return QStringLiteral("Family") + N(i) + QStringLiteral(","); }, QStringLiteral("serif}</style><p>b</p>"))},
        {"one family again in one font-family", Repeated(QStringLiteral("<p style=\"font-family:"), QStringLiteral("Serif,"), QStringLiteral("\">b</p>"))},
        {"declarations in one style", Repeated(QStringLiteral("<p style=\""), QStringLiteral("color:#123456;"), QStringLiteral("\">b</p>"))},
        {"every declaration in turn in one style", Repeated(QStringLiteral("<p style=\""), [](int i) { return QString::fromUtf8(Declarations[i % std::size(Declarations)]) + QStringLiteral(";"); }, QStringLiteral("\">b</p>"))},
        {"declarations in one rule of a sheet", Repeated(QStringLiteral("<style>p{"), QStringLiteral("color:#123456;"), QStringLiteral("}</style><p>b</p>"))},
        {"classes in one class", Repeated(QStringLiteral("<style>.c1{color:#123456}</style><p class=\""), [](int i) { return QStringLiteral("c") + N(i) + QStringLiteral(" "); }, QStringLiteral("\">b</p>"))},
        {"one class again in one class", Repeated(QStringLiteral("<style>.c1{color:#123456}</style><p class=\""), QStringLiteral("c1 "), QStringLiteral("\">b</p>"))},
        {"selectors in one rule", Repeated(QStringLiteral("<style>"), [](int i) { return QStringLiteral(".c") + N(i) + QStringLiteral(","); }, QStringLiteral("p{color:#123456}</style><p class=\"c1\">b</p>"))},
        {"descendants in one selector", Repeated(QStringLiteral("<style>"), QStringLiteral("p "), QStringLiteral("span{color:#123456}</style><p><span>b</span></p>"))},
        {"rules in one sheet", Repeated(QStringLiteral("<style>"), [](int i) { return QStringLiteral(".c") + N(i) + QStringLiteral("{color:#123456}"); }, QStringLiteral("</style><p class=\"c1\">b</p>"))},
        {"attributes on one element", Repeated(QStringLiteral("<p"), [](int i) { return QStringLiteral(" title=\"b") + N(i) + QStringLiteral("\""); }, QStringLiteral(">b</p>"))},
        {"one attribute again on one element", Repeated(QStringLiteral("<p"), QStringLiteral(" style=\"color:red\""), QStringLiteral(">b</p>"))},
        // Text.
        {"text Latin", Repeated(p, QStringLiteral("budget "), endP)},
        {"text Arabic", Repeated(p, U("ميزانية "), endP)},
        {"text Chinese", Repeated(p, U("预算"), endP)},
        {"every kind of text in turn", Repeated(p, [](int i) { return U(Texts[i % std::size(Texts)][1]) + QStringLiteral(" "); }, endP)},
        {"marks on one letter", Repeated(QStringLiteral("<p>b"), U("\u0301"), endP)},
        {"marks on one letter, paragraphs of 4 000", Repeated({}, QStringLiteral("<p>b") + U("\u0301").repeated(3999) + endP, {})},
        {"Arabic marks on one letter, paragraphs of 4 000", Repeated({}, QStringLiteral("<p>") + U("\u0628") + U("\u064E").repeated(3999) + endP, {})},
        {"marks on letters", Repeated(p, U("b\u0301\u0302\u0303 "), endP)},
        {"marks, 30 on each letter", Repeated(p, QStringLiteral("b") + U("\u0301").repeated(30) + QStringLiteral(" "), endP)},
        {"marks, 30 on each letter, preformatted",
         Repeated(QStringLiteral("<pre>"), QStringLiteral("b") + U("\u0301").repeated(30) + QStringLiteral("\n"), QStringLiteral("</pre>"))},
        {"Thai vowels under tone marks", Repeated(p, U("\u0E01\u0E35\u0E48 "), endP)},
        {"embeddings left open", Repeated(p, U("\u202Bb"), endP)},
        {"isolates left open", Repeated(p, U("\u2067b"), endP)},
        {"joined emoji", Repeated(QStringLiteral("<p>") + U("\U0001F600"), U("\u200D\U0001F600"), endP)},
        {"emoji with skin tones", Repeated(p, U("\U0001F44D\U0001F3FD "), endP)},
        {"no-break spaces", Repeated(p, U("b\u00A0"), endP)},
        {"private use", Repeated(p, U("\uE000"), endP)},
        {"<b>x</b>y, paragraphs of 400", Repeated({}, p + QStringLiteral("<b>x</b>yyyyy").repeated(64) + endP, {})},
        {"<b>x</b>y in one paragraph", Repeated(p, QStringLiteral("<b>x</b>y"), endP)},
        {"a long word", Repeated(p, QStringLiteral("a"), endP)},
        {"preformatted lines and tabs", Repeated(QStringLiteral("<pre>"), QStringLiteral("\tb  c\n"), QStringLiteral("</pre>"))},
    };
    // Every element in turn: side by side, nested, left open; and the
    // elements whose nests the bounds count, each nested and left open.
    all.push_back({"every element in turn side by side", Repeated(p, [](int i) {
                       // The index wraps over the 65 Elements, so at count 70 the last five units
                       // restart at "a", "address", "b", "big", "blockquote".
                       const QString name = QString::fromLatin1(Elements[i % std::size(Elements)]);
                       return QStringLiteral("<") + name + QStringLiteral(">x</") + name + QStringLiteral(">");
                   }, endP)});
    // Built directly rather than with Nested because the element changes at each depth. Opening
    // tags are appended and closing tags prepended, so count 2 gives
    // "<a><address>x</address></a>".
    all.push_back({"every element in turn nested", [](int count) {
                       QString opened;
                       QString closed;
                       for (int i = 0; i < count; ++i) {
                           const QString name = QString::fromLatin1(Elements[i % std::size(Elements)]);
                           opened += QStringLiteral("<") + name + QStringLiteral(">");
                           closed.prepend(QStringLiteral("</") + name + QStringLiteral(">"));
                       }
                       return opened + QStringLiteral("x") + closed;
                   }});
    // No end tag is ever written, so each unit leaves one more element open: count 2 gives "<a>x
    // <address>x ".
    all.push_back({"every element in turn left open", Repeated({}, [](int i) {
                       return QStringLiteral("<") + QString::fromLatin1(Elements[i % std::size(Elements)]) + QStringLiteral(">x ");
                   }, {})});
    // One construct per element, named "<name> nested", each wrapping x count deep in that single
    // element.
    for (const char* element : {"blockquote", "div", "ol", "ul", "font", "pre", "h1", "a"}) {
        const QString name = QString::fromLatin1(element);
        const QString open = QStringLiteral("<") + name + QStringLiteral(">");
        all.push_back({"<" + std::string(element) + "> nested", Nested(open, QStringLiteral("x"), QStringLiteral("</") + name + QStringLiteral(">"))});
    }
    // Each of these repeats its start tag with no end tag at all, so count 3 of p gives "<p>x <p>x
    // <p>x ".
    for (const char* element : {"p", "li", "td", "font", "b"}) {
        const QString open = QStringLiteral("<") + QString::fromLatin1(element) + QStringLiteral(">");
        all.push_back({"<" + std::string(element) + "> left open", Repeated({}, open + QStringLiteral("x "), {})});
    }
    // Every style property in turn, on paragraphs and on spans; those that
    // name something (families, pictures) or change how text breaks, each
    // on paragraphs of their own.
    all.push_back({"paragraphs styled with every declaration in turn", Repeated({}, [](int i) {
                       // Each paragraph carries one declaration, cycling through Declarations, so
                       // every value appears on its own paragraph once per pass over the table.
                       return QStringLiteral("<p style=\"") + QString::fromUtf8(Declarations[i % std::size(Declarations)])
                           + QStringLiteral("\">x y</p>");
                   }, {})});
    // The same cycle on spans inside one paragraph, so the declarations apply to runs within a
    // single block rather than to whole blocks.
    all.push_back({"spans styled with every declaration in turn", Repeated(p, [](int i) {
                       return QStringLiteral("<span style=\"") + QString::fromUtf8(Declarations[i % std::size(Declarations)])
                           + QStringLiteral("\">x</span> ");
                   }, endP)});
    // Each chosen declaration is repeated on every paragraph of its own construct instead of
    // appearing once per cycle; each construct is named after its declaration text.
    for (const char* declaration : {"font-family:'20231225'", "background-image:url(pictures:20231225.png)", "white-space:pre",
                                    "page-break-before:always", "float:left", "list-style:upper-roman", "font-size:10000px"}) {
        all.push_back({"paragraphs styled " + std::string(declaration),
                       Repeated({}, QStringLiteral("<p style=\"") + QString::fromUtf8(declaration) + QStringLiteral("\">x y</p>"), {})});
    }
    // Words joined by every kind of space in turn.
    all.push_back({"words joined by every kind of space in turn", Repeated(p, [](int i) {
                       // Spaces has 13 entries, so the separator repeats every 13 words. The
                       // "nothing" entry yields "wordword", and the entity rows stay as entity
                       // text for the parser to expand.
                       return QStringLiteral("word") + U(Spaces[i % std::size(Spaces)][1]);
                   }, endP)});
    all.push_back({"paragraphs of every kind of text in turn", Repeated({}, [](int i) {
                       return QStringLiteral("<p>") + U(Texts[i % std::size(Texts)][1]) + QStringLiteral("</p>");
                   }, {})});
    // Texts rows 27 to 32 are the six emoji rows, from "emoji" through "emoji presentation
    // selectors". Inserting or removing a Texts row above them shifts which texts this picks.
    all.push_back({"emoji sequences", Repeated(p, [](int i) { return U(Texts[27 + i % 6][1]); }, endP)});
    // Unlike the Texts row of the same name, this unit ends without the closing isolate character,
    // so each repetition opens two isolates and closes none.
    all.push_back({"isolates nested", Repeated(p, U("\u2068b\u2067c"), endP)});
    // Every kind of joined character: in turn on one base; a kind to a
    // paragraph of one base and 4 000 of it, and of 31 (one past what a
    // cluster may hold), each base in turn.
    all.push_back({"every kind of joined character in turn on one letter", Repeated(QStringLiteral("<p>e"), [](int i) {
                       // Every joined kind follows the one before on a single e, so the cluster on
                       // that one letter grows with count and cycles through all 13 kinds.
                       return U(Joined[i % std::size(Joined)][1]);
                   }, endP)});
    // Each paragraph gets 31 or 4 000 joined characters. Base i % 6 and kind i % 13 advance
    // together, and because 6 and 13 share no factor, every base meets every kind within 78
    // paragraphs.
    for (const int length : {31, 4000}) {
        all.push_back({"paragraphs of one base and " + std::to_string(length) + " joined characters, every kind in turn",
                       Repeated({}, [length](int i) {
                           return QStringLiteral("<p>") + U(Bases[i % std::size(Bases)][1])
                               + U(Joined[i % std::size(Joined)][1]).repeated(length) + QStringLiteral("</p>");
                       }, {})});
    }
    // Constructs left open, again and again.
    for (const char* construct : OpenConstructs)
        all.push_back({std::string(construct) + " again and again", Repeated(p, QString::fromUtf8(construct) + QStringLiteral("w "), {})});
    // Processing instructions closed, each in a paragraph of its own and
    // side by side in one, which the toolkit reads as elements left open;
    // and CDATA sections, closed, with markup in them.
    all.push_back({"closed processing instructions, a paragraph each", Repeated({}, QStringLiteral("<p><?pi x=\"1\"?>z"), {})});
    // Unlike the construct before it, these instructions share one paragraph that is closed at the
    // end, so they pile up inside a single block.
    all.push_back({"closed processing instructions in one paragraph", Repeated(p, QStringLiteral("<?pi x=\"1\"?>z "), endP)});
    // Each section wraps a b element between x and y and is followed by plain text, so every
    // repetition puts markup inside a section with text after it.
    all.push_back({"CDATA sections", Repeated(p, QStringLiteral("<![CDATA[x<b>y</b>]]>z "), endP)});
    // End tags that close nothing and <body> tags inside the body, each
    // deeper than the one before.
    all.push_back({"end tags of nothing ever deeper", Repeated({}, QStringLiteral("<div></i>w "), {})});
    // Each unit opens a b that is never closed and then writes a body start tag, so at count n
    // there are n open b elements around the last body tag. The construct before it likewise
    // leaves one more div open with each unit.
    all.push_back({"<body> tags ever deeper", Repeated({}, QStringLiteral("<b><body>w "), {})});
    // Style sheets of every kind of selector in turn, and the paragraphs
    // they style.
    all.push_back({"rules of every kind of selector and their paragraphs", [](int count) {
                       // The sheet and the paragraphs are built in one pass so that each selector
                       // and the paragraph it should match share the index i. Selectors has 12
                       // entries, so the kind of selector repeats every 12 rules.
                       QString sheet = QStringLiteral("<style>");
                       QString paragraphs;
                       for (int i = 0; i < count; ++i) {
                           const QString selector = QString::fromUtf8(Selectors[i % std::size(Selectors)]);
                           // Only the attribute selector needs a closing bracket after the index:
                           // at i = 11 it becomes "[class=c11]", while every other selector simply
                           // ends with the index.
                           sheet += selector + N(i) + (selector.startsWith(QLatin1Char('[')) ? QStringLiteral("]") : QString())
                               + QStringLiteral("{color:#123456}");
                           paragraphs += QStringLiteral("<p class=\"c") + N(i) + QStringLiteral("\" id=\"c") + N(i)
                               + QStringLiteral("\"><span class=\"c") + N(i) + QStringLiteral("\">w</span></p>");
                       }
                       return sheet + QStringLiteral("</style>") + paragraphs;
                   }});
    // Numbered lists past the length a list is kept whole, of every style in
    // turn, and one of Arabic items.
    all.push_back({"long lists of every style in turn", Repeated({}, [](int i) {
                       // ListStyles has 9 entries, so every ninth list repeats a style. Each list
                       // holds 1 100 items whatever the count; the count sets only how many lists
                       // there are.
                       return QStringLiteral("<ol ") + QString::fromUtf8(ListStyles[i % std::size(ListStyles)]) + QStringLiteral(">")
                           + QStringLiteral("<li>x</li>").repeated(1100) + QStringLiteral("</ol>");
                   }, {})});
    all.push_back({"items of one list of Arabic text", Repeated(QStringLiteral("<ol>"), U("<li>ميزانية</li>"), QStringLiteral("</ol>"))});
    // Called only from the static initialiser in all(), so the whole list is built once per
    // process.
    return all;
}

} // namespace

// Searches first by doubling and then by fixed steps. Each probe builds the full body and measures
// its size, so the result relies on that size never shrinking as count grows.
int GrowthConstructs::Construct::countWithin(long long bytes) const
{
    // Bytes are counted in UTF-8, not in QString characters. Each Arabic letter takes two bytes
    // and each emoji four, so text constructs fit fewer repetitions than ASCII ones in the same
    // budget.
    const auto size = [this](int count) { return static_cast<long long>(body(count).toUtf8().size()); };
    // Count 1 is returned even when its body alone exceeds bytes, so callers always get a count of
    // at least 1.
    int count = 1;
    // Doubles while the doubled count still fits, ending at the largest fitting power of two (or
    // 1). Example: "<p>" + n × "x<br>" + "</p>" is 7 + 5n bytes; with bytes 1 000, counts 2, 4 …
    // 128 fit (647) and 256 (1 287) does not, so count is 128.
    while (size(count * 2) <= bytes)
        count *= 2;
    // Then on in steps of an eighth.
    for (int step = count / 8; step > 0 && size(count + step) <= bytes;)
        count += step;
    return count;
}

const std::vector<GrowthConstructs::Construct>& GrowthConstructs::all()
{
    // Built on the first call only. A function-local static is initialised once even when first
    // calls run concurrently, and every later call returns the same list.
    static const std::vector<Construct> constructs = Make();
    return constructs;
}
