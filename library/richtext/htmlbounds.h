#ifndef QUILLON_GUI_HTMLBOUNDS_H
#define QUILLON_GUI_HTMLBOUNDS_H

#include <functional>
#include <string>

#include <QString>

class QTextDocument;

// Bounds HTML received from the server or another user before the toolkit
// lays it out, so that no body, whatever its shape, holds the window for long.
// A body as the program's own editor writes it, within every budget, is
// proved so by one linear pre-scan (HtmlPrescan) and returned unchanged. Any
// other is rebuilt: the elements, attributes and style properties that the
// toolkit's rich text supports are kept, each value clamped where layout stays
// cheap (CssBounds); tables nested too deep or beyond the layout budget and
// elements nested too deep become their text; long lists are split (their
// later items numbered as text); style sheets, links and tables' grids are
// counted within their budgets; every such body is written out as libxml2
// read it, so that the toolkit lays out
// what was bounded and counted, never markup that it reads otherwise. Then the
// toolkit's own reading is bounded (LayoutBounds): long blocks are split
// (except for an editor), sizes clamped, and the laid-out height kept within
// its budget. A body larger than the editors would write, or taller than the
// budget, is shown in part, with a line at its end that says so.
class HtmlBounds
{
public:
    static constexpr int MAX_TABLE_DEPTH = 4;
    // The toolkit's table layout time grows with the tables' content, about
    // doubling with each level of nesting, and with the number of tables.
    // The budget counts each character and, as 64 characters, each text run,
    // and as 128 each cell of its grid (as many rows as are written or spans
    // reach, each as wide as the widest row), doubled for each table around
    // it; two million is about half a second of layout.
    static constexpr long long MAX_TABLE_COST = 2000000;
    static constexpr int MAX_TABLES = 1000;
    static constexpr int MAX_ELEMENT_DEPTH = 128;
    static constexpr int MAX_PIXELS = 4096;
    static constexpr int MAX_PERCENT = 100;
    static constexpr int MAX_SPACING = 100;
    static constexpr int MAX_SPAN = 100;
    // What the editors write at most, in bytes of UTF-8.
    static constexpr long long MAX_BYTES = 1048576;
    // The toolkit lays out a block as a whole: its cost grows faster than
    // its length and its number of format changes.
    static constexpr int MAX_BLOCK_CHARACTERS = 8192;
    // Every anchor (an `id`, or an `a` element's `name`) gives the text its
    // own format, and the toolkit's look-up among formats grows with them.
    static constexpr int MAX_ANCHORS = 256;
    static constexpr int MAX_BLOCK_RUNS = 256;
    // Each link costs the toolkit's import about 10 µs, mostly in the heap:
    // the links past the budget keep their text, without the link.
    static constexpr int MAX_HYPERLINKS = 8192;
    // The toolkit's import of a picture looks over the whole block before
    // it, so the pictures of one block cost the square of their number, and
    // each costs the text before it. The budget counts for each picture the
    // characters before it in its block and, as PICTURE_WEIGHT characters
    // each, the pictures before it; four million is about 50 ms of import.
    // Floating pictures are laid out against one another: their number is
    // bounded as well. A body past either budget is shown up to the picture
    // that passes it.
    static constexpr long long MAX_PICTURE_COST = 4000000;
    static constexpr int PICTURE_WEIGHT = 8;
    static constexpr int MAX_PICTURES = 1000;
    // The laid-out height of a body, estimated at a narrow pane's width; the
    // toolkit's layout stops working at about eight million pixels.
    static constexpr double MAX_HEIGHT = 3000000;
    // Margins and indents of one block together.
    static constexpr double MAX_INDENT = 1000;
    static constexpr double ESTIMATE_WIDTH = 400;
    // The toolkit marks every item of a list for layout again as each is
    // added: a list's import grows with the square of its items (about 13 ns
    // times the square on a quiet machine, 0.2 s for 4 000 items). A list
    // stays whole within MAX_LIST_ITEMS items while the squares of the lists
    // kept whole stay within MAX_LIST_COST; any other is written as lists of
    // LIST_PART_ITEMS items one after another, whose items after the first
    // part show their numbers as text (the toolkit here ignores `start`).
    static constexpr int MAX_LIST_ITEMS = 1024;
    static constexpr long long MAX_LIST_COST = 4LL * 1024 * 1024;
    static constexpr int LIST_PART_ITEMS = 64;
    // Each block costs the toolkit about a kilobyte and its layout: a body
    // of more is shown up to the block that passes the budget. The editors
    // write fewer than eight thousand blocks in their limit.
    static constexpr int MAX_BLOCKS = 16384;
    // The toolkit matches every element of a body against every selector of
    // its style sheets, about 0.2 µs a pair: the rules past the budget of
    // selectors times elements are dropped (what they would set is not shown).
    static constexpr long long MAX_STYLE_COST = 500000;
    // Each distinct font family is looked up among the system's fonts: the
    // families past the budget are dropped, and their text takes the font
    // around it.
    static constexpr int MAX_FONT_FAMILIES = 64;

    // maxBytes: where a body is cut; a pane that shows several bodies
    // together (a chain) may allow more than one body's limit.
    static QString apply(const QString& html, long long maxBytes = MAX_BYTES);
    // For an editor, where what is shown is what is saved: the same bounds
    // except that no block is split, which would put paragraph breaks into
    // the user's text (a long run without a blank still wraps anywhere).
    // `whole` is false when the body is shown in part: saved, it would
    // replace the body with its beginning and the closing line; or when its
    // lists were split (see keepsStructure).
    static QString applyForEditing(const QString& html, bool& whole);

    // The same bounds for a pane, with the toolkit reading a body once:
    // `read` has the pane read the HTML it is given into `document`, its own
    // document, where the bounds then judge and bound what it read (the
    // string roads above read it once more, in a probe, to judge it). With
    // `editing`, as applyForEditing. True when the body is shown whole.
    static bool load(const QString& html, QTextDocument& document, const std::function<void(const QString&)>& read,
                     bool editing);

    // The parser's half of the bounds alone: the HTML the toolkit is given
    // to read of a body the pre-scan does not pass, before its reading is
    // judged. `whole` is false when the body is cut.
    static QString rebuild(const QString& html, bool& whole);

    // For checks: whether the pre-scan's verdict and the full bounds agree,
    // that is, the toolkit reads a body the pre-scan passes as it reads
    // what the full bounds make of it.
    static bool cheapPathAgrees(const QString& html);

    // After `load`: false when the bounds wrote the body's structure
    // otherwise than it was (a long list as several lists whose later items
    // show their numbers as text), so that a save would not keep it. An
    // editor opens such a body for reading, with
    // restructuredNotEditableText() as the reason.
    static bool keepsStructure(const QTextDocument& document);
    static QString restructuredNotEditableText();

    // The line at the end of a body shown in part.
    static QString partialBodyLine();
    // Ends `document` with that line in a paragraph of its own, in italics.
    static void appendPartialBodyLine(QTextDocument& document);
    // What an editor's window says of a body shown in part.
    static QString partialBodyNotEditableText();

    // A sizing attribute's value kept as it is by the bounds.
    static bool attributeWithinBounds(const std::string& lowerName, const std::string& value);

    // The estimates the height budget is counted in.
    static double estimatedTextWidth(double characters, double fontPixels);
    static double estimatedBlockHeight(double fontPixels, double textWidth, double indent);
};

#endif
