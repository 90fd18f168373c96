#ifndef QUILLON_RICHTEXT_RICHTEXTBUDGETS_H
#define QUILLON_RICHTEXT_RICHTEXTBUDGETS_H

#include <string>

// The budgets within which received HTML is laid out, shared by the pre-scan
// that proves a body within them and the bounds that keep any other within
// them (HtmlBounds, which bears them under its own name too).
class RichTextBudgets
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
    // How deep the parser reads a body's elements at most (ShallowHtmlParse):
    // beyond MAX_ELEMENT_DEPTH they become text anyway.
    static constexpr int MAX_PARSED_DEPTH = 4 * MAX_ELEMENT_DEPTH;
    static constexpr int MAX_PIXELS = 4096;
    static constexpr int MAX_PERCENT = 100;
    static constexpr int MAX_SPACING = 100;
    static constexpr int MAX_SPAN = 100;
    // What the editors write at most, in bytes of UTF-8.
    static constexpr long long MAX_BYTES = 1048576;
    // The toolkit lays out a block as a whole: its cost grows faster than
    // its length and its number of format changes.
    static constexpr int MAX_BLOCK_CHARACTERS = 8192;
    // The toolkit shapes a cluster's first joined character (a mark on its
    // letter) at about a letter's cost, and places each further one against
    // those before it (a mark on a mark) at several times that: about 2 µs
    // each where the bare read of a mebibyte takes 180 ms, so that a body of
    // letters under 30 marks each held the window a second. A body keeps
    // this many such characters in their clusters (TextClusters); past them,
    // each goes on in a cluster of its own, a mark after a dotted circle.
    static constexpr long long MAX_JOINED_CHARACTERS = 65536;
    // Every anchor (an `id`, or an `a` element's `name`) gives the text its
    // own format, and the toolkit's look-up among formats grows with them.
    static constexpr int MAX_ANCHORS = 256;
    // The toolkit's layout of a block grows with the square of its format
    // runs (50 000 runs in one block: about 2 s; the same runs in blocks of
    // 256: 70 ms, as much a run as in blocks of 64), and its import of one
    // block grows faster than its runs past some ten thousands. The bounds
    // write a block of more runs as several, before the toolkit reads it.
    static constexpr int MAX_BLOCK_RUNS = 256;
    // The toolkit's import of each format run costs about 4 µs wherever it
    // stands: past this many in a body, the elements that only format their
    // text give way to it (the text keeps the format around it).
    static constexpr long long MAX_RUNS = 65536;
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

    // The estimates the height budget is counted in.
    static double estimatedTextWidth(double characters, double fontPixels);
    static double estimatedBlockHeight(double fontPixels, double textWidth, double indent);
};

#endif
