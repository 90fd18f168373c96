/*
 * Decides in one forward pass whether HTML text is "ordinary": built only from a fixed table of
 * elements and attributes, written so that the parsers read it alike, and with estimated costs
 * (bytes, blocks, runs, height, tables, pictures, lists, style matching, clusters) within halves
 * or quarters of the RichTextBudgets limits. Scanner::run moves a cursor through the text and
 * hands each step to text() or tag(). tag() goes on to startTag, endTag, comment or doctype, and
 * startTag reads attributes, inline style and raw text. Open elements sit on the m_open stack,
 * whose entries carry inherited font size and indent. The counters are shared by every step and
 * checked after each one, and the first failure ends the scan with false.
 */
#include "htmlprescan.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "cssbounds.h"
#include "fontfamilybudget.h"
#include "htmlattributes.h"
#include "htmltablegrid.h"
#include "richtextbudgets.h"
#include "textclusters.h"

namespace {

// Bit flags that are combined for each element. Inline is zero, so a test such as `kind & Block`
// treats an inline element as having none of them.
enum Kind : unsigned
{
    Inline = 0,
    Block = 1, // starts and ends a block of text
    Void = 2, // no end tag
    Flow = 4, // may hold blocks
    TableRow = 8,
    Cell = 16,
    TableBox = 32,
    List = 64,
    ListItem = 128,
    Head = 256,
    RawText = 512,
    Indents = 1024, // the toolkit indents what it holds
};

// One row of the table of known elements. A nonzero fontPixels only ever raises the inherited
// size, because startTag takes the larger of it and the parent's size.
struct Element
{
    const char* name;
    unsigned kind;
    double fontPixels; // 0: the inherited size
};

// What the program's own editor writes, and the plainest of the rest.
const Element Elements[] = {
    {"html", Flow, 0},
    {"head", Head, 0},
    {"meta", Void, 0},
    {"title", RawText, 0},
    {"style", RawText, 0},
    {"body", Block | Flow, 0},
    {"p", Block, 0},
    {"div", Block | Flow, 0},
    {"blockquote", Block | Flow | Indents, 0},
    {"center", Block | Flow, 0},
    {"h1", Block, 32},
    {"h2", Block, 24},
    {"h3", Block, 19},
    {"h4", Block, 16},
    {"h5", Block, 16},
    {"h6", Block, 16},
    {"hr", Block | Void, 0},
    {"br", Void, 0},
    {"img", Void, 0},
    {"ul", Block | List | Indents, 0},
    {"ol", Block | List | Indents, 0},
    {"li", Block | Flow | ListItem, 0},
    {"table", Block | TableBox, 0},
    {"tbody", TableBox, 0},
    {"thead", TableBox, 0},
    {"tfoot", TableBox, 0},
    {"tr", Block | TableRow, 0},
    {"td", Block | Flow | Cell, 0},
    {"th", Block | Flow | Cell, 0},
    {"span", Inline, 0},
    {"a", Inline, 0},
    {"b", Inline, 0},
    {"strong", Inline, 0},
    {"i", Inline, 0},
    {"em", Inline, 0},
    {"u", Inline, 0},
    {"s", Inline, 0},
    {"sub", Inline, 0},
    {"sup", Inline, 0},
    {"code", Inline, 0},
    {"tt", Inline, 0},
    {"small", Inline, 0},
    {"big", Inline, 24},
};

// The only attribute names accepted. AttributeAllowed rejects any other, and that fails the whole
// scan.
const char* const Attributes[] = {
    "align", "alt", "bgcolor", "border", "cellpadding", "cellspacing", "charset", "class", "colspan", "content",
    "dir", "height", "href", "name", "rowspan", "src", "start", "style", "title", "type", "valign", "value",
    "width",
};

// Pixels assumed for text whose size the scan does not know: more than the
// toolkit's default.
constexpr double DefaultFontPixels = 16;

// One entry of the stack of open elements. fontPixels and indent are worked out when the start tag
// is read and are inherited by children. items counts the ListItem children of a list.
struct Open
{
    const Element* element;
    double fontPixels;
    double indent;
    int items = 0; // of a list
};

// Holds the state of a single pass. run pushes a root entry with a null element, and that entry
// stays at the bottom of m_open for the whole scan.
class Scanner
{
public:
    explicit Scanner(QStringView html) : m_html(html), m_at(0), m_end(html.size()) {}

    bool run();
    bool beyondLatin1() const { return m_beyondLatin1; }

private:
    bool tag();
    bool startTag();
    bool endTag();
    bool comment();
    bool doctype();
    bool text();
    bool rawText(const Element& element);
    bool attributes(const Element& element, double& fontPixels, double& indent, double& height, bool& closed);
    bool style(const std::string& declarations, double& fontPixels, double& indent, double& height);
    void endBlock();
    bool budgetsKept() const;

    QStringView m_html;
    // The index of the next unread UTF-16 unit; m_end is the length of the text.
    qsizetype m_at;
    qsizetype m_end;
    std::vector<Open> m_open;
    // The UTF-8 byte length of the text as written, compared with MAX_BYTES.
    long long m_bytes = 0;
    // The units of the current tag's attribute values. startTag subtracts them because
    // PlainCharacter has already counted their bytes.
    qsizetype m_valueUnits = 0;
    int m_anchors = 0;
    int m_links = 0;
    // The block being read.
    long long m_blockCharacters = 0;
    // Inline elements opened since the current block began.
    int m_blockRuns = 0;
    // Of the whole body: the bounds count up to twice as many text nodes.
    long long m_runs = 0;
    // For the pictures' cost: every character of the block, spaces and
    // references as written included, and the pictures so far.
    long long m_blockSpan = 0;
    // Pictures so far in the current block. Each new picture costs the block's span plus
    // PICTURE_WEIGHT times this count.
    long long m_blockPictures = 0;
    long long m_pictureCost = 0;
    int m_pictures = 0;
    double m_blockFont = 0;
    double m_blockWidth = 0;
    double m_blockIndent = 0;
    // The estimated height of everything so far: the blocks closed by endBlock, picture heights,
    // and the margins and paddings from style.
    double m_height = 0;
    // Tables, as the bounds count them.
    int m_tableDepth = 0;
    int m_tables = 0;
    long long m_tableCost = 0;
    // The grid cells of the cell being read: its spans multiplied.
    // The spans of the cell being read, and the shape of each open table:
    // the toolkit's grid is as wide as its widest row in every row.
    long long m_colSpan = 1;
    long long m_rowSpan = 1;
    struct TableShape
    {
        HtmlTableGrid grid;
        // How many grid cells have been charged already, so each cell adds only the cells the grid
        // gained.
        long long counted = 0; // of its cells
    };
    std::vector<TableShape> m_shapes;
    int m_blocks = 0;
    // Every element is matched against every selector of the style sheets.
    long long m_elements = 0;
    // Sheets and selectors. Their product with m_elements is checked against half of
    // MAX_STYLE_COST.
    long long m_selectors = 0;
    // The sum of the squares of the lists' numbers of items.
    long long m_listCost = 0;
    FontFamilyBudget m_families{RichTextBudgets::MAX_FONT_FAMILIES / 2};
    bool m_beyondLatin1 = false;
    // The clusters the toolkit shapes, counted over the whole body within
    // half the bounds' budget; the text of each run as they need it.
    TextClusters m_clusters{RichTextBudgets::MAX_JOINED_CHARACTERS / 2};
    // The characters of the current text run, rebuilt in each call to text and passed to
    // m_clusters.
    QString m_clustered;
};

// The HTML space characters. A vertical tab is not one of them.
bool IsAsciiSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Only lowercase letters, digits and '-'. An uppercase name therefore ends at once, and the check
// after it fails; "<P>" is rejected in tag() already.
bool IsNameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
}

// A linear search that matches case exactly.
const Element* Find(std::string_view name)
{
    for (const Element& element : Elements) {
        if (name == element.name)
            return &element;
    }
    return nullptr;
}

bool Named(const Element* element, const char* name)
{
    return element != nullptr && std::strcmp(element->name, name) == 0;
}

bool AttributeAllowed(const std::string& name)
{
    return std::any_of(std::begin(Attributes), std::end(Attributes),
                       [&name](const char* each) { return name == each; });
}

// Two to the power of the depth, capped at MAX_TABLE_DEPTH. Depth 3 gives a weight of 8.
double TableWeight(int depth)
{
    return std::ldexp(1.0, std::min(depth, RichTextBudgets::MAX_TABLE_DEPTH));
}

// Where the reference that starts with the '&' at `at` ends (at its ';'),
// when it is one that each parser reads the same way; -1 otherwise (a bare
// '&' is read as itself by one parser and as an error by the other).
qsizetype ReferenceEnd(QStringView html, qsizetype at)
{
    // Numeric references take at most seven digits and must name a character that is not a
    // control, DEL, surrogate or out of range. Named references are only amp, lt, gt, quot and
    // nbsp. Example: in "a&#65;b" with at = 1, the digits run from 3 to 5, html[5] is ';', the
    // code is 65, and 5 is returned.
    const qsizetype end = html.size();
    qsizetype p = at + 1;
    if (p < end && html[p] == u'#') {
        ++p;
        const bool hex = p < end && (html[p] == u'x' || html[p] == u'X');
        p += hex ? 1 : 0;
        const qsizetype digits = p;
        while (p < end && p - digits < 7
               && (html[p].isDigit() || (hex && QStringLiteral("abcdefABCDEF").contains(html[p]))))
            ++p;
        if (p == digits || p >= end || html[p] != u';')
            return -1;
        bool ok = false;
        const uint code = html.sliced(digits, p - digits).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code < 0x20 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code == 0x7f)
            return -1;
        return p;
    }
    const qsizetype name = p;
    while (p < end && p - name < 8 && html[p].isLetter())
        ++p;
    const QStringView entity = html.sliced(name, p - name);
    if (p >= end || html[p] != u';'
        || !(entity == u"amp" || entity == u"lt" || entity == u"gt" || entity == u"quot" || entity == u"nbsp"))
        return -1;
    return p;
}

// The character of a reference that ReferenceEnd accepts, '&' to ';'.
char32_t ReferencedCharacter(QStringView reference)
{
    // The digits exclude "&#" or "&#x" and the final ';'. For "&#x41;" (size 6) the slice is (3,
    // 2), which reads "41" as 0x41. The other named references yield '&', which is printable ASCII
    // like each character they name.
    if (reference.size() > 2 && reference[1] == u'#') {
        const bool hex = reference[2] == u'x' || reference[2] == u'X';
        const QStringView digits = reference.sliced(hex ? 3 : 2, reference.size() - (hex ? 4 : 3));
        return digits.toUInt(nullptr, hex ? 16 : 10);
    }
    return reference == u"&nbsp;" ? 0xa0 : u'&';
}

// A character the parsers read alike; control characters, a zero and
// unpaired surrogates are not.
bool PlainCharacter(QStringView text, qsizetype at, long long& bytes, qsizetype& width)
{
    // Sets width to 2 for a valid surrogate pair (4 bytes) and to 1 otherwise. For example, 'é'
    // (0xe9) adds 2 bytes. The noncharacters U+FFFE and U+FFFF are rejected.
    const char16_t c = text[at].unicode();
    width = 1;
    if (c < 0x20)
        return c == u'\t' || c == u'\n' || c == u'\r';
    if (c == 0x7f || c == 0xfffe || c == 0xffff)
        return false;
    if (QChar::isHighSurrogate(c)) {
        if (at + 1 >= text.size() || !QChar::isLowSurrogate(text[at + 1].unicode()))
            return false;
        width = 2;
        bytes += 4;
        return true;
    }
    if (QChar::isLowSurrogate(c))
        return false;
    bytes += c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
    return true;
}

// The end of the run of printable ASCII other than '<' and '&' that starts at
// `from`; `printed` is set when the run holds more than spaces.
qsizetype PrintableRun(const char16_t* units, qsizetype from, qsizetype end, bool& printed)
{
    // The SSE2 path tests eight units at a time and stops at the first group holding any unit that
    // is not plain. The scalar loop then finds the exact end of the run.
    qsizetype at = from;
#ifdef __SSE2__
    const __m128i blank = _mm_set1_epi16(0x20);
    const __m128i width = _mm_set1_epi16(0x7e - 0x20);
    const __m128i open = _mm_set1_epi16(u'<');
    const __m128i reference = _mm_set1_epi16(u'&');
    const __m128i zero = _mm_setzero_si128();
    while (end - at >= 8) {
        const __m128i unit = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
        // Zero where 0x20 <= unit <= 0x7e, in unsigned arithmetic.
        const __m128i outside = _mm_subs_epu16(_mm_sub_epi16(unit, blank), width);
        const __m128i stop = _mm_or_si128(_mm_cmpeq_epi16(unit, open), _mm_cmpeq_epi16(unit, reference));
        const __m128i plain = _mm_andnot_si128(stop, _mm_cmpeq_epi16(outside, zero));
        // The mask has one bit per byte, so 0xffff means all eight lanes are plain.
        if (_mm_movemask_epi8(plain) != 0xffff)
            break;
        // printed is set unless all eight units are spaces.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(unit, blank)) != 0xffff)
            printed = true;
        at += 8;
    }
#endif
    for (; at < end; ++at) {
        const char16_t unit = units[at];
        if (unit < 0x20 || unit > 0x7e || unit == u'<' || unit == u'&')
            break;
        if (unit != u' ')
            printed = true;
    }
    return at;
}

bool Scanner::run()
{
    // The root stands for the toolkit's default size at an indent of zero.
    m_open.push_back({nullptr, DefaultFontPixels, 0});
    while (m_at < m_end) {
        if (m_html[m_at] == u'<') {
            if (!tag())
                return false;
        } else if (!text()) {
            return false;
        }
        // Checked after each tag or text run, so an oversized document stops early.
        if (!budgetsKept())
            return false;
    }
    // Counts the height of the last block. run succeeds only if every element was closed, leaving
    // just the root.
    endBlock();
    return m_open.size() == 1 && budgetsKept();
}

bool Scanner::budgetsKept() const
{
    // Most limits are halves or quarters of the toolkit's budgets. Element depth uses a strict
    // less-than.
    return m_bytes <= RichTextBudgets::MAX_BYTES && m_blockCharacters <= RichTextBudgets::MAX_BLOCK_CHARACTERS / 2
        && m_blockRuns <= RichTextBudgets::MAX_BLOCK_RUNS / 4 && m_runs <= RichTextBudgets::MAX_RUNS / 4
        && m_height <= RichTextBudgets::MAX_HEIGHT / 2
        && m_tables <= RichTextBudgets::MAX_TABLES && m_tableCost <= RichTextBudgets::MAX_TABLE_COST / 2
        && static_cast<int>(m_open.size()) < RichTextBudgets::MAX_ELEMENT_DEPTH / 2
        && m_anchors <= RichTextBudgets::MAX_ANCHORS && m_links <= RichTextBudgets::MAX_HYPERLINKS / 2 && m_pictures <= RichTextBudgets::MAX_PICTURES / 2
        && m_pictureCost <= RichTextBudgets::MAX_PICTURE_COST / 2 && m_blocks <= RichTextBudgets::MAX_BLOCKS / 2
        && m_selectors * m_elements <= RichTextBudgets::MAX_STYLE_COST / 2;
}

void Scanner::endBlock()
{
    // The span and the picture count reset at every block boundary. Height is added only if the
    // block had text or inline runs, with its font no smaller than the default.
    m_blockSpan = 0;
    m_blockPictures = 0;
    if (m_blockCharacters == 0 && m_blockRuns == 0)
        return;
    m_height += RichTextBudgets::estimatedBlockHeight(std::max(m_blockFont, DefaultFontPixels), m_blockWidth, m_blockIndent);
    m_blockCharacters = 0;
    m_blockRuns = 0;
    m_blockFont = 0;
    m_blockWidth = 0;
}

bool Scanner::text()
{
    const Open& open = m_open.back();
    // Text directly in the root is treated as text in flow content.
    const unsigned kind = open.element != nullptr ? open.element->kind : Flow;
    qsizetype characters = 0;
    bool onlySpace = true;
    const char16_t* const units = m_html.utf16();
    m_clustered.clear();
    while (m_at < m_end && m_html[m_at] != u'<') {
        // Most of a body is printable ASCII: a run of it needs no look at
        // each character beyond its range, one byte each.
        bool printed = false;
        const qsizetype run = PrintableRun(units, m_at, m_end, printed);
        if (run > m_at) {
            // Printable ASCII joins no character of its own run: its first
            // and last stand for it among the clusters.
            m_clustered += m_html[m_at];
            // One or two characters stand for a whole ASCII run. A run of 100 letters adds its
            // first and last letter.
            if (run - m_at > 1)
                m_clustered += m_html[run - 1];
            // Each printable ASCII unit is one UTF-8 byte.
            m_bytes += run - m_at;
            characters += run - m_at;
            onlySpace = onlySpace && !printed;
            m_at = run;
            continue;
        }
        const QChar c = m_html[m_at];
        if (c == u'&') {
            const qsizetype p = ReferenceEnd(m_html, m_at);
            if (p < 0)
                return false;
            // Any numeric reference counts as beyond Latin-1, even "&#65;".
            m_beyondLatin1 = m_beyondLatin1 || m_html[m_at + 1] == u'#';
            const char32_t referenced = ReferencedCharacter(m_html.sliced(m_at, p + 1 - m_at));
            if (QChar::requiresSurrogates(referenced)) {
                m_clustered += QChar(QChar::highSurrogate(referenced));
                m_clustered += QChar(QChar::lowSurrogate(referenced));
            } else {
                m_clustered += QChar(static_cast<char16_t>(referenced));
            }
            // Bytes and characters count the reference as written, so "&amp;" counts five.
            m_bytes += p + 1 - m_at;
            characters += p + 1 - m_at;
            onlySpace = false;
            m_at = p + 1;
            continue;
        }
        qsizetype width = 1;
        if (!PlainCharacter(m_html, m_at, m_bytes, width))
            return false;
        m_clustered += m_html.sliced(m_at, width);
        // Any unit from 0x80 upward outside 0xa0..0xff counts, which includes C1 controls and
        // surrogate units.
        m_beyondLatin1 = m_beyondLatin1 || (c.unicode() >= 0x80 && !(c.unicode() >= 0xa0 && c.unicode() <= 0xff));
        onlySpace = onlySpace && IsAsciiSpace(c);
        characters += width;
        m_at += width;
    }
    if (!m_clusters.within(m_clustered))
        return false;
    // Text where the markup allows none is placed differently by each parser.
    if (!onlySpace && (kind & (TableBox | TableRow | List | Head)) != 0)
        return false;
    // Table text costs its length plus 64, times the depth weight. For example, 10 characters at
    // depth 2 cost 74 × 4 = 296.
    if (m_tableDepth > 0)
        m_tableCost += static_cast<long long>((characters + 64) * TableWeight(m_tableDepth));
    m_blockSpan += characters;
    // Whitespace-only text adds to the picture span but not to the block's characters, font or
    // width.
    if (onlySpace)
        return true;
    m_blockCharacters += characters;
    m_blockFont = std::max(m_blockFont, open.fontPixels);
    // The indent of the latest text is the one used for the block's height.
    m_blockIndent = open.indent;
    m_blockWidth += RichTextBudgets::estimatedTextWidth(static_cast<double>(characters), open.fontPixels);
    return true;
}

bool Scanner::tag()
{
    // A '<' that ends the input fails. A start tag must begin with a lowercase letter, so "< ",
    // "<?" and "<P" fail too.
    if (m_at + 1 >= m_end)
        return false;
    const QChar next = m_html[m_at + 1];
    if (next == u'/')
        return endTag();
    if (next == u'!') {
        if (m_html.sliced(m_at).startsWith(u"<!--"))
            return comment();
        return doctype();
    }
    if (next >= u'a' && next <= u'z')
        return startTag();
    return false;
}

bool Scanner::comment()
{
    // The search starts after "<!--", so "<!-->" cannot close on its own dashes.
    const qsizetype close = m_html.indexOf(u"-->", m_at + 4);
    if (close < 0)
        return false;
    const QStringView inside = m_html.sliced(m_at + 4, close - m_at - 4);
    // Rejects the comment forms that the HTML standard handles in special ways: "--" inside, an
    // opening ">" or "->", and a trailing '-'.
    if (inside.contains(u"--") || inside.startsWith(u'>') || inside.startsWith(u"->") || inside.endsWith(u'-'))
        return false;
    // Counts and checks every character, the delimiters included.
    for (qsizetype at = m_at; at < close + 3;) {
        qsizetype width = 1;
        if (!PlainCharacter(m_html, at, m_bytes, width))
            return false;
        at += width;
    }
    m_at = close + 3;
    return true;
}

bool Scanner::doctype()
{
    // Only before everything else, as the editor writes it.
    if (!m_html.first(m_at).trimmed().isEmpty() || !m_html.sliced(m_at).startsWith(u"<!DOCTYPE HTML PUBLIC \""))
        return false;
    // The declaration ends at the first '>' and must hold no '<'.
    const qsizetype close = m_html.indexOf(u'>', m_at);
    if (close < 0 || m_html.sliced(m_at + 2, close - m_at - 2).contains(u'<'))
        return false;
    m_bytes += close + 1 - m_at;
    m_at = close + 1;
    return true;
}

// A name stops after 16 characters. A longer name leaves a name character next, and each caller's
// following check then fails.
std::string Name(QStringView html, qsizetype& at)
{
    std::string name;
    while (at < html.size() && IsNameChar(html[at]) && name.size() < 16)
        name += static_cast<char>(html[at++].unicode());
    return name;
}

bool Scanner::startTag()
{
    qsizetype p = m_at + 1;
    const std::string nameText = Name(m_html, p);
    const std::string_view name(nameText);
    const Element* element = Find(name);
    // The name must end at a space, '>' or '/', so "<p2>" is not read as "p".
    if (element == nullptr || p >= m_end || !(IsAsciiSpace(m_html[p]) || m_html[p] == u'>' || m_html[p] == u'/'))
        return false;
    const Open& parent = m_open.back();
    const unsigned parentKind = parent.element != nullptr ? parent.element->kind : Flow;
    const unsigned kind = element->kind;
    // Each element where the parsers keep it as it stands.
    const bool placed = ((kind & TableRow) != 0) ? (parentKind & TableBox) != 0
        : ((kind & Cell) != 0)                    ? (parentKind & TableRow) != 0
        : ((kind & ListItem) != 0)                ? (parentKind & List) != 0
        : ((kind & TableBox) != 0 && (kind & Block) == 0) ? Named(parent.element, "table")
        : name == "html"                          ? parent.element == nullptr
        : name == "head" || name == "body"        ? Named(parent.element, "html")
        : name == "meta" || name == "title"       ? (parentKind & Head) != 0
        : name == "style"                         ? (parentKind & (Head | Flow)) != 0
        : (parentKind & (TableBox | TableRow | List | Head)) != 0 ? false
        : ((kind & Block) != 0)                   ? (parentKind & Flow) != 0
                                                  : true;
    // html may hold only head and body.
    if (!placed || (Named(parent.element, "html") && name != "head" && name != "body"))
        return false;
    // A link inside a link is closed early by one parser and not the other.
    if (name == "a" && std::any_of(m_open.begin(), m_open.end(), [](const Open& open) {
            return Named(open.element, "a");
        }))
        return false;
    // A longer list, or lists past the budget of their items' squares, are
    // written as several by the bounds.
    if ((kind & ListItem) != 0) {
        // The count is kept on the parent list, which is still the top of the stack. Adding 2n−1
        // for the nth item makes each list cost n²; three items give 1+3+5=9.
        const long long items = ++m_open.back().items;
        m_listCost += 2 * items - 1;
        if (items > RichTextBudgets::MAX_LIST_ITEMS || m_listCost > RichTextBudgets::MAX_LIST_COST)
            return false;
    }
    const qsizetype tagStart = m_at;
    // Every element is counted for the style-matching cost.
    ++m_elements;
    m_at = p;
    // Spans reset before the attributes, which may set them.
    m_colSpan = 1;
    m_rowSpan = 1;
    // Example: h4 (16) inside a 20px parent stays at 20. Block indenting elements add 40 to the
    // parent's indent.
    double fontPixels = element->fontPixels != 0 ? std::max(element->fontPixels, parent.fontPixels) : parent.fontPixels;
    double indent = parent.indent + ((kind & Indents) != 0 ? 40 : 0);
    double height = 0;
    bool closed = false;
    if (!attributes(*element, fontPixels, indent, height, closed))
        return false;
    // The values were counted as they were read.
    m_bytes += m_at - tagStart - m_valueUnits;
    m_height += height;
    if (indent > RichTextBudgets::MAX_INDENT / 2)
        return false;
    // A block start closes the previous block's height estimate. Inline elements other than meta
    // count as runs.
    if ((kind & Block) != 0) {
        endBlock();
        ++m_blocks;
    }
    else if (!Named(element, "meta")) {
        ++m_blockRuns;
        ++m_runs;
    }
    if (name == "img") {
        // Example: a third picture after a span of 100 costs 100 + PICTURE_WEIGHT × 2.
        m_pictureCost += m_blockSpan + RichTextBudgets::PICTURE_WEIGHT * m_blockPictures;
        ++m_blockPictures;
        ++m_pictures;
    }
    if ((kind & TableBox) != 0 && (kind & Block) != 0) {
        ++m_tables;
        // The shape is pushed before the depth check, so endTag's pop stays matched whenever the
        // scan goes on.
        m_shapes.emplace_back();
        if (++m_tableDepth > RichTextBudgets::MAX_TABLE_DEPTH)
            return false;
    }
    if ((kind & TableRow) != 0 && !m_shapes.empty())
        m_shapes.back().grid.row();
    if ((kind & Cell) != 0 && !m_shapes.empty()) {
        // Each cell of the grid is counted as the grid grows.
        TableShape& shape = m_shapes.back();
        shape.grid.cell(m_colSpan, m_rowSpan);
        // Charged for however many grid cells the grid gained, at 128 times the depth weight. At
        // depth 1 that is 256 per cell.
        m_tableCost += static_cast<long long>(128 * TableWeight(m_tableDepth)) * (shape.grid.cells() - shape.counted);
        shape.counted = shape.grid.cells();
    }
    // Void elements are not pushed. hr adds one empty line at the default size.
    if ((kind & Void) != 0) {
        if ((kind & Block) != 0)
            m_height += RichTextBudgets::estimatedBlockHeight(DefaultFontPixels, 0, indent);
        return true;
    }
    // A self-closing "/>" on an element that needs an end tag fails.
    if (closed)
        return false;
    m_open.push_back({element, fontPixels, indent});
    if ((kind & RawText) != 0)
        return rawText(*element);
    return true;
}

bool Scanner::rawText(const Element& element)
{
    // The content must close with the exact lowercase end tag, and it may hold no '<' or '&'.
    const QString close = QStringLiteral("</") + QLatin1String(element.name) + QLatin1Char('>');
    const qsizetype end = m_html.indexOf(close, m_at);
    if (end < 0)
        return false;
    const QStringView content = m_html.sliced(m_at, end - m_at);
    if (content.contains(u'<') || content.contains(u'&'))
        return false;
    for (qsizetype at = m_at; at < end;) {
        qsizetype width = 1;
        if (!PlainCharacter(m_html, at, m_bytes, width))
            return false;
        at += width;
    }
    if (Named(&element, "style")) {
        // A small sheet of no sizes: what it sets cannot escape the
        // estimates above.
        const std::string sheet = content.toString().toStdString();
        // Each sheet costs as a selector, and each selector.
        m_selectors += 1 + static_cast<long long>(std::count(sheet.begin(), sheet.end(), ',')
                                                  + std::count(sheet.begin(), sheet.end(), '{'));
        std::string bounded;
        if (content.size() > 1024 || CssBounds::boundSheet(sheet, bounded))
            return false;
        // Any of these substrings anywhere in the sheet, including inside a selector, rejects it.
        if (sheet.find("font") != std::string::npos || sheet.find("margin") != std::string::npos
            || sheet.find("padding") != std::string::npos || sheet.find("indent") != std::string::npos
            || sheet.find("spacing") != std::string::npos || sheet.find("line-height") != std::string::npos)
            return false;
        // Outside escapes, any digit from 3 to 9, or two digits in a row, fails. Only single 0, 1
        // or 2 digits are left, as in "h1". A backslash skips the hex digits that follow it.
        for (std::size_t at = 0; at < sheet.size(); ++at) {
            // Digits of an escape stand for a character, not a size.
            if (sheet[at] == '\\') {
                while (at + 1 < sheet.size() && std::isxdigit(static_cast<unsigned char>(sheet[at + 1])))
                    ++at;
            } else if (sheet[at] >= '3' && sheet[at] <= '9') {
                return false;
            } else if (sheet[at] >= '0' && sheet[at] <= '9' && at + 1 < sheet.size() && sheet[at + 1] >= '0'
                       && sheet[at + 1] <= '9') {
                return false;
            }
        }
    }
    m_at = end;
    return endTag();
}

bool Scanner::attributes(const Element& element, double& fontPixels, double& indent, double& height, bool& closed)
{
    // seen keeps duplicate attribute names out. m_valueUnits starts again for each tag.
    std::vector<std::string> seen;
    m_valueUnits = 0;
    for (;;) {
        const qsizetype start = m_at;
        while (m_at < m_end && IsAsciiSpace(m_html[m_at]))
            ++m_at;
        if (m_at >= m_end)
            return false;
        if (m_html[m_at] == u'>') {
            ++m_at;
            break;
        }
        if (m_html[m_at] == u'/') {
            if (m_at + 1 >= m_end || m_html[m_at + 1] != u'>')
                return false;
            closed = true;
            m_at += 2;
            break;
        }
        // Each attribute must follow whitespace, so `<p class="a"id="b">` fails.
        if (m_at == start)
            return false;
        const std::string name = Name(m_html, m_at);
        if (name.empty() || !AttributeAllowed(name) || std::find(seen.begin(), seen.end(), name) != seen.end())
            return false;
        seen.push_back(name);
        if (name == "name" && Named(&element, "a"))
            ++m_anchors;
        if (name == "href" && Named(&element, "a"))
            ++m_links;
        // Only the form name="value" is accepted, with no spaces around '=' and double quotes
        // only.
        if (m_at + 1 >= m_end || m_html[m_at] != u'=' || m_html[m_at + 1] != u'"')
            return false;
        m_at += 2;
        const qsizetype close = m_html.indexOf(u'"', m_at);
        if (close < 0)
            return false;
        const QStringView raw = m_html.sliced(m_at, close - m_at);
        if (raw.contains(u'<') || raw.contains(u'>'))
            return false;
        for (qsizetype at = m_at; at < close;) {
            qsizetype width = 1;
            if (!PlainCharacter(m_html, at, m_bytes, width))
                return false;
            at += width;
        }
        m_valueUnits += close - m_at;
        m_at = close + 1;
        // Values with references are left to the parsers, but for the
        // texts and addresses the editors write, where each '&' must start
        // a reference that both read alike.
        if (raw.contains(u'&')) {
            if (!(name == "href" || name == "src" || name == "title" || name == "alt" || name == "name"
                  || name == "content"))
                return false;
            // Each '&' must begin a reference that ReferenceEnd accepts within the value.
            for (qsizetype at = raw.indexOf(u'&'); at >= 0; at = raw.indexOf(u'&', at + 1)) {
                if (ReferenceEnd(raw, at) < 0)
                    return false;
            }
        }
        // The value as UTF-8 for the checks that follow.
        const std::string value = raw.toString().toStdString();
        if (name == "style") {
            if (!style(value, fontPixels, indent, height))
                return false;
        } else if (!htmlattributes::WithinBounds(name, value)) {
            return false;
        } else if (name == "colspan" || name == "rowspan") {
            (name == "colspan" ? m_colSpan : m_rowSpan) =
                std::clamp(std::atoll(value.c_str()), 1LL, static_cast<long long>(RichTextBudgets::MAX_SPAN));
        } else if (name == "height" && Named(&element, "img")) {
            // An image's height attribute adds to the estimated height as a number of pixels.
            height += std::atof(value.c_str());
        } else if (name == "type" && value != "text/css" && Named(&element, "style")) {
            return false;
        }
    }
    return true;
}

bool Scanner::style(const std::string& declarations, double& fontPixels, double& indent, double& height)
{
    std::string bounded;
    if (CssBounds::boundDeclarations(declarations, bounded))
        return false;
    // Each declaration as the editor writes it: "name:value;".
    std::size_t at = 0;
    // Splits on ';'. Pieces without ':' are skipped, and leading spaces of a name are dropped.
    while (at < declarations.size()) {
        std::size_t end = declarations.find(';', at);
        if (end == std::string::npos)
            end = declarations.size();
        const std::string declaration = declarations.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = declaration.substr(0, colon);
        name.erase(0, name.find_first_not_of(' '));
        const std::string value = declaration.substr(colon + 1);
        const char* text = value.c_str();
        while (*text == ' ')
            ++text;
        char* unitAt = nullptr;
        // A negative length counts as positive. The unit is whatever follows the number, less
        // trailing spaces.
        const double number = std::fabs(std::strtod(text, &unitAt));
        std::string unit(unitAt);
        unit.erase(unit.find_last_not_of(' ') + 1);
        const bool length = unitAt != text;
        // Example: 12pt becomes 16 pixels.
        const double pixels = unit == "pt" ? number * 4 / 3 : number;
        if (name == "font" || name == "white-space" || name == "line-height" || name == "letter-spacing"
            || name == "word-spacing")
            return false;
        // Each family must fit in half the family budget that m_families shares across the body.
        if (name == "font-family" && !m_families.admit(value))
            return false;
        const bool indentLevel = name == "-qt-block-indent" || name == "-qt-list-indent";
        const bool sized = name == "font-size" || name == "text-indent" || name == "width" || name == "height"
            || name.compare(0, 6, "margin") == 0 || name.compare(0, 7, "padding") == 0 || indentLevel;
        // Properties not listed, and values that do not begin with a number, add nothing.
        if (!sized || !length)
            continue;
        // px or pt are needed, except that indent levels and zero may have no unit.
        if (!(unit == "px" || unit == "pt" || (unit.empty() && (indentLevel || number == 0))))
            return false;
        // Example: -qt-block-indent:2 adds 80, and margin-left:10px adds 20 to the indent. The
        // shorthands margin and padding count toward both indent and height.
        if (name == "font-size")
            fontPixels = pixels;
        else if (indentLevel)
            indent += 40 * number;
        else if (name.find("left") != std::string::npos || name.find("right") != std::string::npos
                 || name == "text-indent" || name == "margin" || name == "padding")
            indent += 2 * pixels;
        if (name.find("top") != std::string::npos || name.find("bottom") != std::string::npos
            || name == "margin" || name == "padding" || name == "height")
            height += 2 * pixels;
    }
    return true;
}

bool Scanner::endTag()
{
    qsizetype p = m_at + 2;
    const std::string name = Name(m_html, p);
    // The name must match the innermost open element exactly, with no space before '>'. The root
    // cannot be closed.
    if (p >= m_end || m_html[p] != u'>' || m_open.size() <= 1 || std::string_view(name) != m_open.back().element->name)
        return false;
    m_bytes += p + 1 - m_at;
    m_at = p + 1;
    const unsigned kind = m_open.back().element->kind;
    m_open.pop_back();
    // Text after a block's end goes on in the toolkit's last block: the
    // next block's start ends it.
    if ((kind & TableBox) != 0 && (kind & Block) != 0) {
        --m_tableDepth;
        m_shapes.pop_back();
    }
    return true;
}

} // namespace

// Each call builds a fresh Scanner.
bool HtmlPrescan::isOrdinary(QStringView html)
{
    return Scanner(html).run();
}

// beyondLatin1 is set even when the text is not ordinary. It then reflects only what was read
// before the scan stopped.
bool HtmlPrescan::isOrdinary(QStringView html, bool& beyondLatin1)
{
    Scanner scanner(html);
    const bool ordinary = scanner.run();
    beyondLatin1 = scanner.beyondLatin1();
    return ordinary;
}
