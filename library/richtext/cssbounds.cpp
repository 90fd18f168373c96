/*
 * Bounds CSS before the toolkit reads it. Control characters are erased. Declarations of unlisted
 * properties, or of pictures outside the picture folders, are dropped. Lengths past a per-property
 * bound are clamped. boundSheet drops at-rules, stray text and rules past the count limits, and
 * passes each kept rule's body to boundDeclarations. The scanners skip strings and comments and
 * track bracket depth, so separators inside them never split anything. Each entry point writes
 * `bounded` only when it returns true.
 */
#include "cssbounds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// Vertical tab is not among these, so IsControl counts it as a control character and it is erased.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Bytes of 0x80 and above count as letters, so a UTF-8 name or unit is scanned whole.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && !IsSpace(c)) || u == 0x7f;
}

std::string Trimmed(const char* begin, const char* end)
{
    while (begin < end && IsSpace(*begin))
        ++begin;
    while (end > begin && IsSpace(end[-1]))
        --end;
    return std::string(begin, end);
}

// ASCII only, so the length never changes and offsets found in a lowered copy hold in the
// original.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// Past the string that starts at p (a quote), or end.
const char* SkipString(const char* p, const char* end)
{
    // A backslash skips the next character, so an escaped quote does not end the string; an
    // unterminated string runs to end.
    const char quote = *p++;
    while (p < end && *p != quote) {
        if (*p == '\\' && p + 1 < end)
            ++p;
        ++p;
    }
    return p < end ? p + 1 : end;
}

// Past the comment that starts at p ("/*"), or end.
const char* SkipComment(const char* p, const char* end)
{
    for (p += 2; p + 1 < end; ++p) {
        if (p[0] == '*' && p[1] == '/')
            return p + 2;
    }
    return end;
}

// The first of the stops at nesting level 0 outside strings and comments.
const char* FindOutside(const char* p, const char* end, const char* stops)
{
    // One depth counts all three bracket kinds without matching them, and stray closers at depth 0
    // are ignored. Stops are checked before the depth changes, so searching "{ a } }" for "}"
    // passes the inner pair and returns the last brace.
    int depth = 0;
    while (p < end) {
        if (*p == '"' || *p == '\'') {
            p = SkipString(p, end);
            continue;
        }
        if (*p == '/' && p + 1 < end && p[1] == '*') {
            p = SkipComment(p, end);
            continue;
        }
        if (depth == 0 && std::strchr(stops, *p) != nullptr)
            return p;
        if (*p == '(' || *p == '{' || *p == '[')
            ++depth;
        else if ((*p == ')' || *p == '}' || *p == ']') && depth > 0)
            --depth;
        ++p;
    }
    return end;
}

// How the numbers of a property are bounded.
struct Bound
{
    double pixels = 0; // 0: not bounded
    double percent = 0;
    // Set for the font shorthand, where a bare number such as a weight of 700 is no length.
    bool unitsOnly = false; // numbers without a unit are no lengths there
};

// Matched exactly against the lowercased name; a declaration with no colon has an empty name and
// is dropped too.
const char* const Allowed[] = {
    "background", "background-color", "background-image", "border", "border-bottom", "border-bottom-color",
    "border-bottom-style", "border-bottom-width", "border-collapse", "border-color", "border-left",
    "border-left-color", "border-left-style", "border-left-width", "border-right", "border-right-color",
    "border-right-style", "border-right-width", "border-style", "border-top", "border-top-color",
    "border-top-style", "border-top-width", "border-width", "color", "content", "float", "font", "font-family",
    "font-kerning", "font-size", "font-style", "font-variant", "font-weight", "height", "letter-spacing",
    "line-height", "list-style", "list-style-type", "margin", "margin-bottom", "margin-left", "margin-right",
    "margin-top", "padding", "padding-bottom", "padding-left", "padding-right", "padding-top",
    "page-break-after", "page-break-before", "text-align", "text-decoration", "text-indent", "text-transform",
    "vertical-align", "white-space", "width", "word-spacing", "-qt-block-indent", "-qt-line-height-type",
    "-qt-list-indent", "-qt-list-number-prefix", "-qt-list-number-suffix", "-qt-paragraph-type",
    "-qt-table-type", "-qt-user-state",
};

bool IsAllowed(const std::string& name)
{
    return std::any_of(std::begin(Allowed), std::end(Allowed),
                       [&name](const char* each) { return name == each; });
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The prefix tests make every margin, padding and border longhand share its family's bound.
// font-size is tested before font, which differs from it only in unitsOnly. Anything else gets the
// zero bound and is not clamped.
Bound BoundOf(const std::string& name)
{
    if (name == "font-size")
        return {CssBounds::MAX_FONT_SIZE, 400, false};
    if (name == "font")
        return {CssBounds::MAX_FONT_SIZE, 400, true};
    if (StartsWith(name, "margin") || StartsWith(name, "padding") || name == "text-indent")
        return {CssBounds::MAX_MARGIN, 100, false};
    if (StartsWith(name, "border") || name == "word-spacing" || name == "letter-spacing")
        return {CssBounds::MAX_SPACING, 400, false};
    if (name == "line-height")
        return {CssBounds::MAX_LINE_HEIGHT, 400, false};
    if (name == "width" || name == "height")
        return {CssBounds::MAX_SIZE, 100, false};
    // Indent levels have no unit, so PixelsPer gives 1 and the level itself is compared with
    // MAX_INDENT_LEVEL.
    if (name == "-qt-block-indent" || name == "-qt-list-indent")
        return {CssBounds::MAX_INDENT_LEVEL, CssBounds::MAX_INDENT_LEVEL, false};
    return {};
}


// Pixels per unit; percentages are bounded on their own.
double PixelsPer(const std::string& unit)
{
    // Absolute units at 96 pixels per inch, em and ex at 16 and 8; px and any unknown unit count
    // 1. A bound of 96 pixels allows 1in or 72pt.
    if (unit == "pt")
        return 4.0 / 3.0;
    if (unit == "pc")
        return 16;
    if (unit == "in")
        return 96;
    if (unit == "cm")
        return 96 / 2.54;
    if (unit == "mm")
        return 96 / 25.4;
    if (unit == "em")
        return 16;
    if (unit == "ex")
        return 8;
    return 1;
}

std::string NumberText(double value)
{
    // Both branches floor, so the written limit never exceeds the bound: 37.5 gives "37", 0.456
    // gives "0.45".
    if (value >= 1)
        return std::to_string(static_cast<long long>(std::floor(value)));
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), std::floor(value * 100) / 100);
    return std::string(text, result.ptr);
}

// The value with every length beyond the bound clamped; false when none was
// (or when the value cannot be read safely: then it is dropped).
bool BoundValue(const Bound& bound, const std::string& value, std::string& bounded, bool& drop)
{
    drop = false;
    if (bound.pixels == 0)
        return false;
    // An escape or a comment can hide the digits of a number from this scan.
    if (value.find('\\') != std::string::npos || value.find("/*") != std::string::npos) {
        drop = true;
        return true;
    }
    const char* begin = value.data();
    const char* end = begin + value.size();
    const char* copied = begin;
    std::string out;
    bool changed = false;
    const char* p = begin;
    while (p < end) {
        if (*p == '"' || *p == '\'') {
            p = SkipString(p, end);
            continue;
        }
        if (IsLetter(*p) || *p == '#' || (*p == '-' && p + 1 < end && IsLetter(p[1]))) {
            // An identifier or a colour, digits included; a function's
            // arguments (an address, a colour) are no lengths.
            while (p < end && (IsLetter(*p) || IsDigit(*p) || *p == '-' || *p == '#'))
                ++p;
            // The scan resumes at the closing parenthesis, so the digits of rgb(255,0,0) or
            // url(a1.png) are never clamped.
            if (p < end && *p == '(')
                p = FindOutside(p + 1, end, ")");
            continue;
        }
        // A sign is stepped over, not read: in "-500px" the '-' is copied and only 500 is judged,
        // so a negative length is bounded by its size.
        if (!(IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1])))) {
            ++p;
            continue;
        }
        const char* numberEnd = CssBounds::numberEnd(p, end);
        const char* unitEnd = numberEnd;
        while (unitEnd < end && (IsLetter(*unitEnd) || *unitEnd == '%'))
            ++unitEnd;
        const std::string unit = Lower(std::string(numberEnd, unitEnd));
        double number = 0;
        // A number out of a double's range, such as 1e400, is taken as infinite and so always
        // clamped.
        if (std::from_chars(p, numberEnd, number).ec == std::errc::result_out_of_range)
            number = HUGE_VAL;
        const bool percent = unit == "%";
        if (!(bound.unitsOnly && unit.empty())) {
            // The limit is converted into the written unit, and the unit is kept. A pixel bound of
            // 96 makes "3in" into "1in"; "200%" against a percent bound of 100 becomes "100%".
            const double limit = percent ? bound.percent : bound.pixels / PixelsPer(unit);
            if (number > limit) {
                out.append(copied, p);
                out += NumberText(limit);
                copied = numberEnd;
                changed = true;
            }
        }
        p = unitEnd;
    }
    if (changed) {
        out.append(copied, end);
        bounded = std::move(out);
    }
    return changed;
}

// Whether the value names a picture outside the picture folders. The
// toolkit's style parser looks up every address of a declaration as a file
// while it parses, and "pictures:" is a search path, so such a name would be
// looked up wherever it leads; an escape can hide the address from this scan.
bool LeavesThePictures(const std::string& value)
{
    // An escape in a value that also opens a parenthesis could spell an address this scan cannot
    // see, so the value is dropped.
    if (value.find('\\') != std::string::npos && value.find('(') != std::string::npos)
        return true;
    const std::string lower = Lower(value);
    for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 4)) {
        const char* p = value.data() + at + 4;
        const char* end = value.data() + value.size();
        while (p < end && IsSpace(*p))
            ++p;
        // A quoted address ends at its own quote, an unquoted one at ')'. Lower kept the length,
        // so `at` indexes `value` as well.
        const char quote = p < end && (*p == '"' || *p == '\'') ? *p++ : ')';
        const char* stop = std::find(p, end, quote);
        const std::string address = Trimmed(p, stop);
        if (Lower(address).rfind("pictures:", 0) != 0)
            continue;
        const std::string name = address.substr(9);
        // An empty name, a slash, backslash, NUL or ".." after the nine-character prefix is
        // refused: url(pictures:../a.png) is, url('pictures:a.png') is not. Other addresses are
        // not judged here.
        if (name.empty() || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos
            || name.find("..") != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

bool CssBounds::boundDeclarations(const std::string& original, std::string& bounded)
{
    return boundDeclarations(original, bounded, Keep());
}

bool CssBounds::boundDeclarations(const std::string& original, std::string& bounded, const Keep& keep)
{
    // Control characters that a serializer drops could join two numbers.
    std::string declarations = original;
    declarations.erase(std::remove_if(declarations.begin(), declarations.end(), IsControl), declarations.end());
    bool changed = declarations.size() != original.size();
    std::string out;
    const char* p = declarations.data();
    const char* end = p + declarations.size();
    while (p < end) {
        // A ';' inside a string, comment or bracket does not end a declaration, so url("a;b")
        // stays whole.
        const char* stop = FindOutside(p, end, ";");
        const std::string declaration = Trimmed(p, stop);
        p = stop < end ? stop + 1 : end;
        // Empty declarations, from ";;" or a trailing ';', are skipped without counting as a
        // change, so on their own they leave the original standing.
        if (declaration.empty())
            continue;
        const std::size_t colon = declaration.find(':');
        // Lowercased for the checks; only a clamped declaration is rebuilt with this name, and
        // others are copied as written.
        const std::string name = colon == std::string::npos
            ? std::string()
            : Lower(Trimmed(declaration.data(), declaration.data() + colon));
        if (!IsAllowed(name)) {
            changed = true;
            continue;
        }
        const std::string value = Trimmed(declaration.data() + colon + 1, declaration.data() + declaration.size());
        // Keep sees the lowered name and the trimmed value; false drops the declaration.
        if (LeavesThePictures(value) || (keep && !keep(name, value))) {
            changed = true;
            continue;
        }
        std::string boundedValue;
        bool drop = false;
        if (BoundValue(BoundOf(name), value, boundedValue, drop)) {
            changed = true;
            if (drop)
                continue;
            out += name + ':' + boundedValue + ';';
            continue;
        }
        out += declaration + ';';
    }
    if (changed)
        bounded = std::move(out);
    return changed;
}

bool CssBounds::boundSheet(const std::string& original, std::string& bounded)
{
    std::string sheet = original;
    sheet.erase(std::remove_if(sheet.begin(), sheet.end(), IsControl), sheet.end());
    bool changed = sheet.size() != original.size();
    std::string out;
    int rules = 0;
    int selectors = 0;
    const char* p = sheet.data();
    const char* end = p + sheet.size();
    while (p < end) {
        // Between rules: space, comments and the old hiding marks.
        if (IsSpace(*p)) {
            ++p;
            continue;
        }
        if (*p == '/' && p + 1 < end && p[1] == '*') {
            p = SkipComment(p, end);
            continue;
        }
        if (end - p >= 4 && std::strncmp(p, "<!--", 4) == 0) {
            p += 4;
            continue;
        }
        if (end - p >= 3 && std::strncmp(p, "-->", 3) == 0) {
            p += 3;
            continue;
        }
        const char* open = FindOutside(p, end, "{;");
        // An at-rule's block is skipped to its closing brace, nested rules included, so "@media x
        // { p { a:b } }" goes whole; "@import url(a.css);" ends at its ';'.
        if (*p == '@' || open == end || *open == ';') {
            // At-rules and stray text: the toolkit reads none of them.
            changed = true;
            if (open < end && *open == '{')
                open = FindOutside(open + 1, end, "}");
            p = open < end ? open + 1 : end;
            continue;
        }
        const std::string selector = Trimmed(p, open);
        const char* close = FindOutside(open + 1, end, "}");
        const std::string declarations(open + 1, close);
        p = close < end ? close + 1 : end;
        const int count = static_cast<int>(std::count(selector.begin(), selector.end(), ',')) + 1;
        // A rule over a limit is dropped and scanning goes on. Every comma counts as a selector,
        // even inside :not(a, b), and the length limit grows with that count.
        if (rules + 1 > MAX_RULES || selectors + count > MAX_SELECTORS || selector.size() > MAX_SELECTOR_LENGTH * static_cast<std::size_t>(count)) {
            changed = true;
            continue;
        }
        ++rules;
        selectors += count;
        std::string boundedDeclarations;
        if (boundDeclarations(declarations, boundedDeclarations))
            changed = true;
        else
            boundedDeclarations = Trimmed(declarations.data(), declarations.data() + declarations.size());
        // Each kept rule is rebuilt on its own line; the text is used only if something changed.
        out += selector + " { " + boundedDeclarations + " }\n";
    }
    if (changed)
        bounded = std::move(out);
    return changed;
}

const char* CssBounds::numberEnd(const char* begin, const char* end)
{
    const char* p = begin;
    while (p < end && IsDigit(*p))
        ++p;
    // A fraction needs a digit after the dot: "5." stops before the dot, while ".5" is read whole.
    if (p + 1 < end && *p == '.' && IsDigit(p[1])) {
        ++p;
        while (p < end && IsDigit(*p))
            ++p;
    }
    // An exponent needs digits after the e and optional sign, so "1em" stops before the e and
    // keeps em as its unit, while "2e3px" reads as 2000 px.
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && IsDigit(*q)) {
            while (q < end && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    return p;
}
