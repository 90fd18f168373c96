/*
 * Turns a stream of input bytes into one rich-text body. build reads a byte to choose a piece.
 * Each piece generator reads more bytes to pick words, styles, elements, attributes, counts and
 * pictures, and appends markup to the shared body string. This repeats until the input is empty or
 * the body reaches MAX_BODY. The Pieces argument sets two process-wide flags at the start of every
 * build: EveryConstruct and EveryText widen the tables that PickMore and Script choose from, and
 * raise the number of piece kinds. The bytes are read strictly in program order, so changing the
 * order of reads changes what a given input builds.
 */
#include "richtextgrammar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::FuzzInput;

// Chooses by one byte modulo N, so when N does not divide 256 the low indices are a little more
// likely: with N = 10, indices 0 to 5 each take 26 byte values and 6 to 9 take 25.
template <std::size_t N>
const char* Pick(FuzzInput& input, const char* const (&choices)[N])
{
    return choices[input.byte() % N];
}

// Whether the body takes every construct (Pieces::EveryConstruct); the
// first pieces read their bytes as they always did.
bool& EveryConstruct()
{
    // One flag for the whole process, shared by every build; only build writes it, at the start of
    // each call, so helpers read the value of the build in progress.
    static bool every = false;
    return every;
}

// Whether the body takes the text pieces as well (Pieces::EveryText).
bool& EveryText()
{
    // Written by build together with EveryConstruct; only Script reads it.
    static bool every = false;
    return every;
}

// One of `choices` or, with every construct, of `choices` and `more`.
template <std::size_t N, std::size_t M>
const char* PickMore(FuzzInput& input, const char* const (&choices)[N], const char* const (&more)[M])
{
    // One byte spans both tables when the flag is set: with N = 21 and M = 20, byte 30 gives 30 %
    // 41 = 30, which is more[9]; without the flag the same byte gives 30 % 21 = 9, which is
    // choices[9].
    const std::size_t which = input.byte() % (EveryConstruct() ? N + M : N);
    return which < N ? choices[which] : more[which - N];
}

std::size_t Count(FuzzInput& input)
{
    // Twenty counts from 1 to 50000, around powers of two and round numbers; byte 45 gives 45 % 20
    // = 5, which is 16. Callers multiply or reduce these, and Repeat trims what would pass
    // MAX_BODY.
    static const std::size_t counts[] = {1,   2,    3,    5,    8,     16,    40,    64,    100,   128,
                                         129, 256,  850,  1000, 1024,  4096,  4097,  10000, 40000, 50000};
    return counts[input.byte() % (sizeof counts / sizeof counts[0])];
}

// The numbers at, below and above the clamps a body may meet, and the extremes.
std::string Number(FuzzInput& input)
{
    // Values are kept as text, so forms such as "1e6", "0.5" and "-10000" reach the body
    // unchanged.
    static const char* const numbers[] = {"0",     "1",    "7",     "99",         "100",  "101",   "255",
                                          "1000",  "4096", "9999",  "10000",      "10001", "32767", "65535",
                                          "1e6",   "2147483647", "2147483648", "1e300", "-1",   "-10000",
                                          "0.5",   "20231225"};
    const std::uint8_t which = input.byte();
    // The same byte both selects and decides: the 16 values from 240 to 255 read an int32 from the
    // input and print it in decimal instead of using the table; the rest index the 22 entries, so
    // byte 23 gives "1".
    if (which >= 240)
        return std::to_string(input.int32());
    return numbers[which % (sizeof numbers / sizeof numbers[0])];
}

std::string Length(FuzzInput& input)
{
    // The empty unit leaves a bare number, so one call may give "1e6em", "-1%" or just "4096".
    static const char* const units[] = {"px", "pt", "em", "ex", "%", "cm", "mm", "in", "pc", ""};
    // Held in a local so that the number's bytes are read before the unit's byte; the operands of
    // + carry no order of evaluation.
    const std::string number = Number(input);
    return number + Pick(input, units);
}

// Every kind of space a body may join words with; most are no line break.
const char* Space(FuzzInput& input)
{
    static const char* const spaces[] = {
        " ",
        "\xC2\xA0",     // U+00A0 no-break space
        "&nbsp;",
        "&#160;",
        "&#xA0;",
        "\xE2\x80\xAF", // U+202F narrow no-break space
        "&#8239;",
        "\xE2\x81\xA0", // U+2060 word joiner
        "\xEF\xBB\xBF", // U+FEFF zero-width no-break space
        "\xE2\x80\x87", // U+2007 figure space
        "\xE2\x80\x91", // U+2011 non-breaking hyphen
        "\xE2\x80\x8B", // U+200B zero-width space, a break
        "\t",
        "\n",
        "",
        "-",
    };
    // The last two entries join words with nothing or with a hyphen, so a run of Words may form
    // one long unbroken token.
    return Pick(input, spaces);
}

const char* Word(FuzzInput& input)
{
    static const char* const words[] = {"x", "word", "budget", "w0z", "\xE3\x81\x82", "\xD8\xA7\xD8\xA8", "Quarterly",
                                        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
    // Eight words, including a multibyte pair and one long run of a single letter with no break
    // inside it.
    return Pick(input, words);
}

std::string Style(FuzzInput& input)
{
    // Each name here gets a number and a unit from Length, whatever its property normally takes,
    // so font-weight, border or -qt-paragraph-type may get values like "-1pt".
    static const char* const lengths[] = {
        "font-size", "margin", "margin-top", "margin-bottom", "margin-left", "margin-right", "padding",
        "padding-left", "padding-top", "text-indent", "line-height", "width", "height", "border-width",
        "-qt-block-indent", "-qt-list-indent", "letter-spacing", "word-spacing", "border-spacing",
        "-qt-paragraph-type", "font-weight", "border", "font"};
    static const char* const keywords[] = {
        "white-space:nowrap", "white-space:pre", "white-space:pre-wrap", "page-break-before:always",
        "page-break-after:always", "float:left", "float:right", "vertical-align:super", "text-align:justify",
        "font-family:serif", "font-family:'20231225'", "background-image:url(pictures:20231225.png)",
        "background-image:url(/etc/passwd)", "background-image:url(pictures:big.png)", "color:#ff0000",
        "background-color:red", "list-style-type:decimal", "border-style:solid", "border-collapse:collapse",
        "text-decoration:underline", "font-style:italic"};
    // Every other property, in the grammar of every construct.
    static const char* const moreKeywords[] = {
        "font-variant:small-caps", "font-kerning:none",
        "text-transform:uppercase", "content:\"x\"", "list-style:upper-roman", "border-color:#00ff00",
        "border-left:9999px double red", "border-top-style:dotted", "border-bottom-color:blue",
        "border-right-width:10000px", "-qt-line-height-type:fixed", "-qt-line-height-type:minimum",
        "-qt-line-height-type:lineDistance", "-qt-line-height-type:proportional", "-qt-list-number-prefix:\"a b c\"",
        "-qt-list-number-suffix:\"a b c\"", "-qt-table-type:frame", "-qt-user-state:2147483647",
        "background:#ff8800 url(pictures:plan.png)", "white-space:pre-line"};
    std::string style;
    // From one to three declarations, each ending in ';', for example "float:left;margin:100px;".
    const int properties = 1 + input.byte() % 3;
    for (int i = 0; i < properties; ++i) {
        // One byte in four takes a whole keyword declaration; the other three build name:length.
        if (input.byte() % 4 == 0) {
            style += PickMore(input, keywords, moreKeywords);
        } else {
            style += Pick(input, lengths);
            style += ':';
            style += Length(input);
        }
        style += ';';
    }
    return style;
}

const char* Element(FuzzInput& input)
{
    // Mixes tags that take content, empty ones such as br, hr and img, and document-level ones
    // such as html, head and body; Nest and Product open and close whichever tag is chosen, with
    // no regard to where it may stand.
    static const char* const elements[] = {
        "a",   "address", "b",   "big", "blockquote", "body",  "br",    "center", "cite",  "code", "dd",
        "dfn", "div",     "dl",  "dt",  "em",         "font",  "h1",    "h2",     "h3",    "h4",   "h5",
        "h6",  "head",    "hr",  "html", "i",         "img",   "kbd",   "meta",   "li",    "nobr", "ol",
        "p",   "pre",     "qt",  "s",   "samp",       "small", "span",  "strong", "sub",   "sup",  "table",
        "tbody", "td",    "tfoot", "th", "thead",     "title", "tr",    "tt",     "u",     "ul",   "var",
        "style", "script", "caption", "colgroup", "col", "textarea", "svg", "math", "template", "frameset"};
    return Pick(input, elements);
}

std::string Attributes(FuzzInput& input)
{
    // Each of these is given a quoted Number, so a span or size may be negative, fractional or far
    // past any 32-bit value.
    static const char* const sized[] = {"width", "height", "border", "cellpadding", "cellspacing", "colspan",
                                        "rowspan", "size", "start", "value"};
    // Each entry is a name, the opening quote and the start of a value; the caller adds the
    // closing quote. So "face=\"" gives an empty value, and "href=\"pictures:" gives a bare
    // scheme.
    static const char* const named[] = {
        "style=\"",        "class=\"c",           "align=\"center", "valign=\"top",     "bgcolor=\"#00ff00",
        "background=\"",   "face=\"",             "color=\"#0000ff", "dir=\"rtl",       "type=\"a",
        "href=\"pictures:", "src=\"pictures:plan.png", "src=\"/etc/passwd", "src=\"data:image/svg+xml,",
        "name=\"a"};
    static const char* const moreNamed[] = {
        "id=\"a",             "alt=\"x",        "title=\"x",       "charset=\"utf-8",
        "content=\"x",    "nowrap=\"",          "type=\"I",       "face=\"Family"};
    std::string attributes;
    // Zero to two attributes, each led by a space, so a tag built from this may have no attributes
    // at all.
    const int count = input.byte() % 3;
    for (int i = 0; i < count; ++i) {
        attributes += ' ';
        if (input.byte() % 2 == 0) {
            attributes += Pick(input, sized);
            attributes += "=\"" + Number(input) + '"';
        } else {
            const std::string name = PickMore(input, named, moreNamed);
            attributes += name;
            // Only the bare style entry gets declarations, as in ` style="margin:0px;"`; every
            // other name is closed as it stands.
            if (name == "style=\"")
                attributes += Style(input);
            attributes += '"';
        }
    }
    return attributes;
}

// Standard Base64 with '=' padding, used for data URLs. A trailing single byte "M" gives v =
// 0x4D0000, then indices 19 and 16, which is "TQ==". Two trailing bytes "Ma" give "TWE=".
std::string Base64(const std::string& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Testing i + 2 < size rather than i < size - 2 avoids unsigned wrap when fewer than two bytes
    // are given.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8
            | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        out += alphabet[v >> 6 & 63];
        out += alphabet[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[v >> 18 & 63];
        out += alphabet[v >> 12 & 63];
        // The third character exists only when two bytes remain; the fourth is always padding in
        // this branch.
        out += i + 1 < bytes.size() ? alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Percent(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Letters, digits and / . : = and space pass through, so the result may hold a literal
        // space. Every other byte, '%' included, becomes an uppercase %XX: 0x89 gives "%89" and
        // '+' gives "%2B".
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '/' || u == '.'
            || u == ':' || u == '=' || u == ' ') {
            out += c;
        } else {
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 15];
        }
    }
    return out;
}

// Writes the low `bytes` bytes of value, least significant first: Little(4096, 2) is 0x00 then
// 0x10. Callers here pass 2, 3 or 4.
std::string Little(unsigned value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xff);
    return out;
}

// The same bytes, most significant first: Big(13, 4) is three zero bytes then 0x0D.
std::string Big(unsigned value, int bytes)
{
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>(value >> (8 * i) & 0xff);
    return out;
}

// What an SVG picture may name: files of the recipient, devices, a FIFO.
const char* SvgTarget(FuzzInput& input)
{
    // Fixed strings only: local paths, devices, the FIFO and picture names also used by
    // PictureSource, a loopback URL and a fragment reference to the document itself.
    static const char* const targets[] = {"/etc/passwd", "file:///etc/hostname", "/dev/zero", "/dev/urandom",
                                          "/proc/self/cwd/bait.png", "/proc/self/cwd/bait.fifo", "bait.png",
                                          "bait.fifo", "pictures:plan.png", "pictures:fifo.png", "/root/.bashrc",
                                          "~/.ssh/id_rsa", "http://127.0.0.1:9/x.png", "#self"};
    return Pick(input, targets);
}

std::string& WholePicture()
{
    // Holds what setWholePicture last stored; it stays the same across builds until it is set
    // again.
    static std::string bytes;
    return bytes;
}

// A picture's bytes in the format the input chooses, declaring its limit
// (4096×4096) where the format has a size.
std::string PictureBytes(FuzzInput& input, std::string& type)
{
    constexpr unsigned side = 4096;
    // Seventeen choices, cases 0 to 16, with the default taking 15. Each sets `type` to the
    // subtype that PictureSource places after "image/".
    switch (input.byte() % 17) {
    case 16:
        type = "png";
        // Returns the stored picture's bytes as they are, under the png subtype.
        return WholePicture();
    case 0:
        type = "svg+xml";
        return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
                           " width=\"4096\" height=\"4096\"><image xlink:href=\"")
            + SvgTarget(input) + "\" width=\"4096\" height=\"4096\"/></svg>";
    case 1: {
        type = "svg+xml";
        // Three targets, read in separate statements so their bytes are taken in this order: an
        // external entity that the text uses, a use reference and a style-sheet import.
        const std::string entity = SvgTarget(input);
        const std::string used = SvgTarget(input);
        const std::string imported = SvgTarget(input);
        return "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY e SYSTEM \"" + entity
            + "\">]><svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
              "<text>&e;</text><use xlink:href=\""
            + used + "#a\"/><style>@import url(" + imported + ");</style></svg>";
    }
    case 2:
        type = "x-xbitmap";
        return "#define a_width 4096\n#define a_height 4096\nstatic char a_bits[] = {0x00,0xff,};\n";
    case 3:
        type = "x-xpixmap";
        return "/* XPM */\nstatic char *a[] = {\"4096 4096 1 1\",\"a c #ff0000\",\"a\"};\n";
    case 4:
        type = "x-portable-bitmap";
        // The header declares 4096 rows of 512 bytes each, but only 16 bytes of pixel data follow.
        return "P4\n4096 4096\n" + std::string(16, '\xff');
    case 5:
        type = "x-portable-graymap";
        return "P5\n4096 4096\n255\n" + std::string(16, '\x80');
    case 6:
        type = "x-portable-pixmap";
        return "P3\n4096 4096\n255\n1 2 3 4 5 6\n";
    case 7:
        type = "x-tga";
        // A 12-byte header, then the width and height as two-byte little-endian 4096, then 12
        // bytes of pixel data.
        return std::string("\0\0\2\0\0\0\0\0\0\0\0\0", 12) + Little(side, 2) + Little(side, 2) + "\x18\x20"
            + std::string(12, '\x40');
    case 8: {
        type = "vnd.microsoft.icon";
        // One entry of a 256×256 bitmap whose header says 4096 wide.
        const std::string header = Little(40, 4) + Little(side, 4) + Little(2 * side, 4) + Little(1, 2)
            + Little(32, 2) + std::string(24, '\0');
        // A six-byte directory header and one 16-byte entry put the image at offset 22. The size
        // field is 40 + 64 = 104: the 40-byte header built above plus the 64 bytes that follow it.
        return Little(0, 2) + Little(1, 2) + Little(1, 2) + std::string("\0\0\0\0", 4) + Little(1, 2)
            + Little(32, 2) + Little(static_cast<unsigned>(header.size() + 64), 4) + Little(22, 4) + header
            + std::string(64, '\x10');
    }
    case 9:
        type = "png";
        // The signature, then a 13-byte IHDR chunk declaring 4096 by 4096 with a zero checksum
        // field, then an IEND chunk. No image data chunk comes between them.
        return std::string("\x89PNG\r\n\x1a\n", 8) + Big(13, 4) + "IHDR" + Big(side, 4) + Big(side, 4)
            + std::string("\x08\x06\0\0\0", 5) + Big(0, 4) + Big(0, 4) + "IEND" + Big(0xae426082, 4);
    case 10:
        type = "gif";
        // A 4096 by 4096 logical screen with a two-entry color table, an image descriptor of the
        // same size at the origin, and a two-byte data block before the trailer.
        return std::string("GIF89a") + Little(side, 2) + Little(side, 2) + std::string("\x80\0\0", 3)
            + std::string("\0\0\0\xff\xff\xff", 6) + "," + Little(0, 4) + Little(side, 2) + Little(side, 2)
            + std::string("\0\2\2\x4c\x01\0;", 7);
    case 11:
        type = "bmp";
        // The file size field is 14 + 40 + 48 = 102: the 14-byte file header, the 40-byte info
        // header and 48 pixel bytes, with the data at offset 54. The header still declares 4096 by
        // 4096 at 24 bits.
        return "BM" + Little(54 + 48, 4) + Little(0, 4) + Little(54, 4) + Little(40, 4) + Little(side, 4)
            + Little(side, 4) + Little(1, 2) + Little(24, 2) + std::string(24, '\0') + std::string(48, '\x7f');
    case 12:
        type = "jpeg";
        return std::string("\xff\xd8\xff\xc0\0\x11\x08", 7) + Big(side, 2) + Big(side, 2)
            + std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01\xff\xd9", 12);
    case 13:
        type = "x-ms-bmp";
        return std::string("\0\0", 2) + "\x80\x20" + "\x80\x20" + std::string(8, '\0');
    case 14:
        type = "tiff";
        // A little-endian header pointing to a directory at offset 8 with two entries, tags 256
        // and 257 (image width and length), each one 4-byte value of 4096. A zero next-directory
        // offset ends it.
        return std::string("II*\0\x08\0\0\0", 8) + Little(2, 2) + Little(256, 2) + Little(4, 2) + Little(1, 4)
            + Little(side, 4) + Little(257, 2) + Little(4, 2) + Little(1, 4) + Little(side, 4) + Little(0, 4);
    default:
        type = "webp";
        // The RIFF size 30 covers "WEBP", the VP8X chunk header and size, its 10-byte payload and
        // 8 trailing zero bytes. VP8X stores each side minus one, so 4095 declares 4096.
        return "RIFF" + Little(30, 4) + "WEBPVP8X" + Little(10, 4) + std::string(4, '\0') + Little(side - 1, 3)
            + Little(side - 1, 3) + std::string(8, '\0');
    }
}

std::string PictureSource(FuzzInput& input)
{
    static const char* const names[] = {"pictures:plan.png", "pictures:big.png",   "pictures:fifo.png",
                                        "pictures:../bait.png", "/etc/passwd",      "file:///etc/hostname",
                                        "/proc/self/cwd/bait.png", "bait.fifo",     ":/no/such.png",
                                        "/dev/zero",            "pictures:20231225.png"};
    // kind % 4 selects the form: 0 takes a named source from the list, 1 a percent-encoded data
    // URL, and 2 or 3 a Base64 data URL.
    const std::uint8_t kind = input.byte();
    if (kind % 4 == 0)
        return Pick(input, names);
    std::string type;
    const std::string bytes = PictureBytes(input, type);
    // The named type need not be the format of the bytes: the toolkit reads
    // the bytes.
    if (input.byte() % 4 == 0)
        type = "png";
    // The type override byte is read after the picture's own bytes and before the URL is formed.
    if (kind % 4 == 1)
        return "data:image/" + type + "," + Percent(bytes);
    return "data:image/" + type + ";base64," + Base64(bytes);
}

// Appends `piece` `count` times, within the body's bound.
void Repeat(std::string& body, const std::string& piece, std::size_t count)
{
    // An empty piece returns here, before it can become a divisor.
    if (piece.empty())
        return;
    // Room is zero rather than a wrapped value once the body is already at or past MAX_BODY.
    const std::size_t room = body.size() < fuzz::richtextgrammar::MAX_BODY ? fuzz::richtextgrammar::MAX_BODY - body.size() : 0;
    // Only whole pieces are appended: with 100 bytes of room, a 30-byte piece and count 5, fits is
    // 3 and three copies go in.
    const std::size_t fits = room / piece.size();
    count = count < fits ? count : fits;
    body.reserve(body.size() + piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        body += piece;
}

void Words(FuzzInput& input, std::string& body)
{
    const std::string space = Space(input);
    const std::string word = Word(input);
    // Up to 50000 × 20 = 1000000 repetitions are asked for; Repeat keeps whatever fits. Each word,
    // the last included, is followed by the space.
    const std::size_t count = Count(input) * (1 + input.byte() % 20);
    body += "<p>";
    Repeat(body, word + space, count);
    body += "</p>";
}

void StyledParagraphs(FuzzInput& input, std::string& body)
{
    // One style and one pair of words are shared by every paragraph, so the copies are identical.
    const std::string style = Style(input);
    const std::string first = Word(input);
    const std::string second = Word(input);
    const std::string paragraph = "<p style=\"" + style + "\">" + first + " " + second + "</p>";
    Repeat(body, paragraph, Count(input));
}

void StyleSheet(FuzzInput& input, std::string& body)
{
    static const char* const selectors[] = {".c", "p.c", "span.c", "#c", "p .c", "p > span.c", "*.c", "a.c",
                                            "td.c", "li.c", "p.c:first-child", "[class=c"};
    // Rules and paragraphs take separate counts, so a paragraph may name a class whose rule was
    // never written. Count is never below 1, so i % rules never divides by zero.
    const std::size_t rules = Count(input);
    const std::size_t paragraphs = Count(input);
    const std::string selector = Pick(input, selectors);
    const std::string style = Style(input);
    const std::string word = Word(input);
    std::string sheet = "<style>";
    // The bound counts the sheet being built together with the body, so a large rule count stops
    // early near MAX_BODY.
    for (std::size_t i = 0; i < rules && body.size() + sheet.size() < fuzz::richtextgrammar::MAX_BODY; ++i) {
        // Each rule gets its own number: ".c" gives ".c0", ".c1" and so on. "[class=c" gets its
        // closing bracket below, as in "[class=c3]".
        sheet += selector + std::to_string(i);
        if (selector[0] == '[')
            sheet += ']';
        sheet += '{' + style + '}';
    }
    body += sheet + "</style>";
    // The classes cycle through the rule numbers: with 3 rules and 5 paragraphs they are c0, c1,
    // c2, c0, c1. The id takes the same number, so "#c" selectors match too.
    for (std::size_t i = 0; i < paragraphs && body.size() < fuzz::richtextgrammar::MAX_BODY; ++i)
        body += "<p class=\"c" + std::to_string(i % rules) + "\" id=\"c" + std::to_string(i % rules) + "\"><span class=\"c"
            + std::to_string(i % rules) + "\">" + word + "</span></p>";
}

void Nest(FuzzInput& input, std::string& body)
{
    const std::string element = Element(input);
    const std::string attributes = Attributes(input);
    const std::size_t depth = Count(input);
    // An open nest leaves `depth` tags unclosed for the pieces that follow.
    const bool closed = input.byte() % 2 == 0;
    // The openers and closers are trimmed by Repeat separately, so near MAX_BODY fewer closers
    // than openers may be written.
    Repeat(body, "<" + element + attributes + ">", depth);
    body += Word(input);
    if (closed)
        Repeat(body, "</" + element + ">", depth);
}

void Pictures(FuzzInput& input, std::string& body)
{
    const std::string source = PictureSource(input);
    std::string size;
    // The width and height bytes are read only when this byte is even; both are Numbers, so they
    // may be negative or huge.
    if (input.byte() % 2 == 0) {
        const std::string width = Number(input);
        const std::string height = Number(input);
        size = " width=\"" + width + "\" height=\"" + height + "\"";
    }
    const std::size_t count = Count(input);
    // shape % 3 == 0 makes background images. Otherwise values from 0xF8 up make styled images
    // inside paragraphs: only 248, 250, 251, 253 and 254, since 249, 252 and 255 are divisible by
    // 3. Every other value makes bare img tags. Style's bytes are read only in the styled branch.
    const std::uint8_t shape = input.byte();
    if (shape % 3 == 0)
        Repeat(body, "<p style=\"background-image:url(" + source + ")\">x</p>", count);
    else if (shape >= 0xf8)
        Repeat(body, "<p><img src=\"" + source + "\"" + size + " style=\"" + Style(input) + "\">x</p>", count);
    else
        Repeat(body, "<img src=\"" + source + "\"" + size + ">", count);
}

void OpenConstruct(FuzzInput& input, std::string& body)
{
    static const char* const constructs[] = {"<!--", "<!-- x --", "<!---->", "<![CDATA[", "<?xml version=\"1.0\"",
                                             "</", "<style>", "<script>", "<title>", "<textarea>", "<!DOCTYPE html",
                                             "<p style=\"", "<img src=\"", "&#", "&nbsp", "<table><body>"};
    // The construct is appended with nothing to end it, so whatever the next piece writes falls
    // inside the open comment, tag, attribute or entity.
    body += Pick(input, constructs);
}

void Spans(FuzzInput& input, std::string& body)
{
    const std::string style = Style(input);
    const std::string word = Word(input);
    const std::string space = Space(input);
    const std::string span = "<span style=\"" + style + "\">" + word + "</span>" + space;
    body += "<p>";
    // Count × (1 to 4) spans, each followed by the chosen space, all in one paragraph.
    Repeat(body, span, Count(input) * (1 + input.byte() % 4));
    body += "</p>";
}

// Ordinary text up to one of the sizes that matter: the editors' 1 MiB, the
// 16 Mi characters bodies were once cut at, and over them.
void Filler(FuzzInput& input, std::string& body)
{
    // Targets of 64 KiB, just under and just over 1 MiB, just over 16 MiB, and 20 MiB; Repeat
    // still caps the body at MAX_BODY.
    static const std::size_t sizes[] = {64 * 1024, 1024 * 1024 - 64, 1024 * 1024 + 64, 16 * 1024 * 1024 + 64,
                                        20 * 1024 * 1024};
    const std::size_t size = sizes[input.byte() % (sizeof sizes / sizeof sizes[0])];
    const std::string paragraph = "<p>The travel budget is under review this quarter.</p>";
    // The count brings the body to the target or just past it. With an empty body and 65536 bytes,
    // the 54-byte paragraph gives 65536 / 54 + 1 = 1214 copies, or 65556 bytes. A body already
    // past the target still gets one copy.
    Repeat(body, paragraph, (size > body.size() ? size - body.size() : 0) / paragraph.size() + 1);
}

void Table(FuzzInput& input, std::string& body)
{
    // The modulo keeps tables within 200 rows and 50 columns: a count of 256 gives 57 rows and
    // 40000 gives 1, and 1000 gives 1 column and 64 gives 15.
    const std::size_t rows = Count(input) % 200 + 1;
    const std::size_t columns = Count(input) % 50 + 1;
    const std::string attributes = Attributes(input);
    const std::string style = Style(input);
    const std::string word = Word(input);
    const std::string cell = "<td" + attributes + " style=\"" + style + "\">" + word + "</td>";
    std::string row = "<tr>";
    // The row is bounded by its own length, not the body's, so one row is whole before rows are
    // repeated into the body.
    Repeat(row, cell, columns);
    row += "</tr>";
    // The table's attributes are read after every byte of the cell's, and are independent of them.
    body += "<table" + Attributes(input) + ">";
    Repeat(body, row, rows);
    body += "</table>";
}


// A word of each kind of text: scripts that shape, that need a dictionary to
// break or that no font draws, directions mixed and their controls left
// open, marks on letters and on one letter, joiners and breaks.
const char* Script(FuzzInput& input)
{
    static const char* const texts[] = {
        "budget", "\xD9\x85\xD9\x8A\xD8\xB2\xD8\xA7\xD9\x86\xD9\x8A\xD8\xA9", "\xD7\xAA\xD7\xA7\xD7\xA6\xD7\x99\xD7\x91",
        "\xE0\xA4\xAC\xE0\xA4\x9C\xE0\xA4\x9F", "\xE0\xB8\x87\xE0\xB8\x9A\xE0\xB8\x9B\xE0\xB8\xA3\xE0\xB8\xB0",
        "\xE9\xA2\x84\xE7\xAE\x97", "\xEC\x98\x88\xEC\x82\xB0", "\xF0\x9F\x92\xB0\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
        "\xF0\x9D\x90\x9B\xF0\x9D\x90\xAE", "\xEE\x80\x80\xEE\x80\x81", "b \xD9\x85\xD9\x8A",
        "\xE2\x80\xAE" "b\xE2\x80\xAC", "\xE2\x80\xAE" "b", "\xE2\x81\xA7" "b", "\xE2\x81\xA6" "b\xE2\x81\xA9",
        "b\xCC\x81\xCC\x82\xCC\x83", "\xCC\x81", "b\xE2\x80\x8D", "bu\xC2\xAD", "b\xE2\x80\xA8", "b\xE2\x80\xA9",
        "\xE2\x80\x8F", "\xD8\x9C"};
    // With the text pieces: marks up to and past what one cluster may hold,
    // joined emoji, flags, tags, Hangul's conjoining letters, selectors,
    // nested directions, no-break spaces and private use of every plane.
    static const char* const moreTexts[] = {
        "e\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81\xCC\x81",
        "\xD8\xA8\xD9\x8E\xD9\x91\xD9\x8F\xD9\x8B",
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
        "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
        "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xB3\xF3\xA0\x81\xA3\xF3\xA0\x81\xB4\xF3\xA0\x81\xBF",
        "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8",
        "\xE2\x9D\xA4\xEF\xB8\x8F",
        "\xE2\x80\xAB" "b\xE2\x80\xAA" "c\xE2\x80\xAC\xE2\x80\xAC",
        "\xE2\x81\xA8" "b\xE2\x81\xA7" "c\xE2\x81\xA9",
        "b\xC2\xA0\xE2\x80\xAF" "c",
        "\xF3\xB0\x80\x80\xF4\x8F\xBF\xBD",
        "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xBF",
    };
    // With the text pieces, one byte chooses from both tables together, as in PickMore.
    if (EveryText())
        return PickMore(input, texts, moreTexts);
    return Pick(input, texts);
}

// Many words of one kind of text in one paragraph.
void Text(FuzzInput& input, std::string& body)
{
    const std::string word = Script(input);
    const std::string space = Space(input);
    // Up to 50000 × 50000 repetitions are asked for, which Repeat trims to what fits. The two
    // count bytes may be read in either order; the product is the same either way.
    const std::size_t count = Count(input) * Count(input);
    // The paragraph's attributes are read after the word, the space and both counts.
    body += "<p" + Attributes(input) + ">";
    Repeat(body, word + space, count);
    body += "</p>";
}

// One element with its attributes, repeated, inside a nest of another,
// itself repeated: the sizes multiply (spans in spans, items in nested
// lists, tall paragraphs in their thousands).
void Product(FuzzInput& input, std::string& body)
{
    const std::string outer = Element(input);
    const std::string outerAttributes = Attributes(input);
    const std::string inner = Element(input);
    const std::string innerAttributes = Attributes(input);
    const std::size_t depth = Count(input);
    const std::size_t count = Count(input);
    const std::size_t times = Count(input);
    const bool innerClosed = input.byte() % 2 == 0;
    const bool outerClosed = input.byte() % 2 == 0;
    // A unit is one inner element, opened and maybe closed, holding one word of text.
    std::string unit = "<" + inner + innerAttributes + ">" + Script(input);
    if (innerClosed)
        unit += "</" + inner + ">";
    // The nest is built apart from the body, bounded by MAX_BODY on its own. If it is larger than
    // the room left in the body, Repeat appends none of it, although its bytes were read.
    std::string piece;
    Repeat(piece, "<" + outer + outerAttributes + ">", depth);
    Repeat(piece, unit, count);
    if (outerClosed)
        Repeat(piece, "</" + outer + ">", depth);
    Repeat(body, piece, times);
}

// Elements that each name something of their own: font families, anchors,
// classes, formats, numbers.
void Distinct(FuzzInput& input, std::string& body)
{
    static const char* const shapes[] = {
        "<span style=\"font-family:Family%\">x</span>", "<font face=\"Family%\">x</font>",
        "<p style=\"font-family:Family%\">x</p>",        "<span id=\"i%\">x</span>",
        "<a name=\"n%\">x</a>",                          "<a href=\"#%\">x</a>",
        "<p class=\"c%\">x</p>",                         "<span style=\"color:#%;font-size:%px\">x</span>",
        "<li value=\"%\">x</li>",                        "<ol start=\"%\"><li>x</li></ol>",
        "<a>%"};
    // Each '%' in the shape becomes the element's index, every '%' in one element the same: for
    // 12, the color shape gives "color:#12;font-size:12px". "<a>%" leaves each anchor open.
    const std::string shape = Pick(input, shapes);
    const std::size_t count = Count(input) * (1 + input.byte() % 8);
    body += "<p>";
    // The bound is checked before each element, so the last one may pass MAX_BODY, as may the
    // closing tag.
    for (std::size_t i = 0; i < count && body.size() < fuzz::richtextgrammar::MAX_BODY; ++i) {
        const std::string number = std::to_string(i);
        for (const char c : shape) {
            if (c == '%')
                body += number;
            else
                body += c;
        }
    }
    body += "</p>";
}

// Rows of one table, each of a few cells with their attributes (spans,
// sizes), as many rows as the counts reach.
void Rows(FuzzInput& input, std::string& body)
{
    const std::size_t rows = Count(input) * (1 + input.byte() % 4);
    // One to eight cells a row; each cell's closing tag is left out when the byte is odd.
    const std::size_t cells = 1 + input.byte() % 8;
    const std::string attributes = Attributes(input);
    const std::string word = Script(input);
    // Every cell has the same attributes and text; the table's own attributes are read after
    // these.
    std::string cell = "<td" + attributes + ">" + word;
    if (input.byte() % 2 == 0)
        cell += "</td>";
    std::string row = "<tr>";
    Repeat(row, cell, cells);
    row += "</tr>";
    body += "<table" + Attributes(input) + ">";
    Repeat(body, row, rows);
    body += "</table>";
}

// Shapes whose cost the bounds count apart, at sizes that multiply: style
// sheets one before each paragraph, a wide first row and many narrow ones,
// links left open each to its own place, numbered lists of every style past
// the length a list is kept whole, and lists at that length one after
// another.
void Counted(FuzzInput& input, std::string& body)
{
    // Each read in its own statement: the bytes are read in one order.
    const std::size_t first = Count(input);
    // count is the product of two counts, up to 2500000000 repetitions, and Repeat trims it. first
    // alone is kept for the default case.
    const std::size_t count = first * Count(input);
    // Five shapes. Case 0 puts a one-rule sheet before each paragraph. Case 1 writes one wide row
    // and then count one-cell rows. Case 2 writes open links. Case 3 writes one long numbered
    // list. The default writes many lists of 1024 items.
    switch (input.byte() % 5) {
    case 0: {
        const std::string style = Style(input);
        const std::string word = Script(input);
        // Each copy holds its own style element, so the number of sheets equals the number of
        // paragraphs.
        Repeat(body, "<style>p{" + style + "}</style><p>" + word + "</p>", count);
        break;
    }
    case 1: {
        const std::string tableAttributes = Attributes(input);
        const std::string cellAttributes = Attributes(input);
        const std::size_t cells = Count(input);
        const std::string word = Script(input);
        body += "<table" + tableAttributes + "><tr>";
        // The first row has `cells` cells, up to 50000, with the given attributes; every later row
        // has exactly one cell.
        Repeat(body, "<td" + cellAttributes + ">x</td>", cells);
        body += "</tr>";
        Repeat(body, "<tr><td>" + word + "</td></tr>", count);
        body += "</table>";
        break;
    }
    case 2: {
        const std::string word = Script(input);
        body += "<p>";
        // No link is closed, and each href names its own number, as in "#0", "#1" and so on; the
        // bound is checked before each link.
        for (std::size_t i = 0; i < count && body.size() < fuzz::richtextgrammar::MAX_BODY; ++i)
            body += "<a href=\"#" + std::to_string(i) + "\">" + word + " ";
        body += "</p>";
        break;
    }
    case 3: {
        // List types and a prefix in a style, a start at the largest 32-bit signed value, and a
        // bullet style on a numbered list.
        static const char* const styles[] = {"type=\"1\"", "type=\"a\"", "type=\"A\"", "type=\"i\"", "type=\"I\"",
                                             "style=\"list-style-type:upper-roman;-qt-list-number-prefix:'('\"",
                                             "start=\"2147483647\"", "style=\"list-style-type:disc\""};
        const std::string style = Pick(input, styles);
        const std::string word = Script(input);
        body += "<ol " + style + ">";
        Repeat(body, "<li>" + word + "</li>", count);
        body += "</ol>";
        break;
    }
    default: {
        std::string list = "<ol" + Attributes(input) + ">";
        // Every list holds 1024 items whatever the input, and first copies of it are appended.
        Repeat(list, "<li>x</li>", 1024);
        Repeat(body, list + "</ol>", first);
        break;
    }
    }
}

// Text whose cost is its own: a cluster of many characters (marks on one
// letter, joined emoji, conjoining letters), directions nested or left open,
// spaces that are no break; in one paragraph or in many paragraphs each of a
// length the pre-scan passes.
void TextPieces(FuzzInput& input, std::string& body)
{
    static const char* const bases[] = {"e", "\xD8\xA8", "\xF0\x9F\x98\x80", "\xE1\x84\x80", " ", ""};
    static const char* const joined[] = {
        "\xCC\x81",             // U+0301 combining acute
        "\xD9\x8E",             // U+064E Arabic fatha
        "\xF0\x9D\x85\xA7",     // U+1D167 musical combining mark
        "\xE2\x80\x8D\xF0\x9F\x98\x80", // a joiner and an emoji
        "\xE1\x85\xA1",         // U+1161 Hangul vowel
        "\xEF\xB8\x8F",         // U+FE0F variation selector
        "\xE2\x83\x9D",         // U+20DD enclosing circle
        "\xF3\xA0\x81\xA7",     // a tag
        "\xE2\x80\xAB",         // U+202B embedding, left open
        "\xE2\x81\xA7",         // U+2067 isolate, left open
        "\xC2\xA0",             // U+00A0
        "\xEE\x80\x80",         // U+E000 private use
        "&#769;",
    };
    // The number of marks after one base: just under and over 32, small and middle sizes, and just
    // under, at and over 4096.
    static const std::size_t lengths[] = {29, 30, 31, 32, 64, 400, 4095, 4096, 4097};
    const std::string base = Pick(input, bases);
    const std::string mark = Pick(input, joined);
    const std::size_t length = lengths[input.byte() % (sizeof lengths / sizeof lengths[0])];
    const std::size_t paragraphs = Count(input);
    const bool closed = input.byte() % 2 == 0;
    // The base may be a space or nothing, so the marks may follow no letter at all.
    std::string paragraph = "<p>" + base;
    Repeat(paragraph, mark, length);
    // Unclosed paragraphs run into one another when repeated.
    if (closed)
        paragraph += "</p>";
    Repeat(body, paragraph, paragraphs);
}

} // namespace

namespace fuzz::richtextgrammar {

void setWholePicture(const std::string& png)
{
    // Stores a copy of the given bytes for case 16 of PictureBytes in every later build.
    WholePicture() = png;
}

std::string build(FuzzInput& input, Pieces pieces)
{
    std::string body;
    // Every value other than First enables the wider tables; EveryText enables both flags.
    EveryConstruct() = pieces != Pieces::First;
    EveryText() = pieces == Pieces::EveryText;
    // Eleven kinds reach cases 0 to 10, fifteen reach 0 to 14 and sixteen reach 0 to 15. Byte 23
    // gives StyledParagraphs with 11 kinds, Table with 15 and Filler with 16.
    const int kinds = EveryText() ? 16 : EveryConstruct() ? 15 : 11;
    // The bound is checked only between pieces, so the last piece may leave the body past
    // MAX_BODY.
    while (!input.empty() && body.size() < MAX_BODY) {
        switch (input.byte() % kinds) {
        case 0:
            Words(input, body);
            break;
        case 1:
            StyledParagraphs(input, body);
            break;
        case 2:
            StyleSheet(input, body);
            break;
        case 3:
            Nest(input, body);
            break;
        case 4:
            Pictures(input, body);
            break;
        case 5:
            OpenConstruct(input, body);
            break;
        case 6:
            Spans(input, body);
            break;
        case 7:
            Filler(input, body);
            break;
        case 8:
            Table(input, body);
            break;
        case 11:
            Text(input, body);
            break;
        case 12:
            Product(input, body);
            break;
        case 13:
            Distinct(input, body);
            break;
        case 14:
            Rows(input, body);
            break;
        case 15:
            TextPieces(input, body);
            break;
        case 9:
            // Without the wider grammar, kind 9 appends input text, as kind 10 always does.
            if (EveryConstruct()) {
                Counted(input, body);
                break;
            }
            // Appends input.text() directly, with no escaping, so its markup mixes with the
            // generated markup.
            body += input.text();
            break;
        default:
            body += input.text();
            break;
        }
    }
    return body;
}

} // namespace fuzz::richtextgrammar
