#ifndef QUILLON_TEST_FUZZ_RICHTEXTGRAMMAR_H
#define QUILLON_TEST_FUZZ_RICHTEXTGRAMMAR_H

#include <cstddef>
#include <string>

#include "fuzzinput.h"

// Builds body HTML from fuzz bytes, piece by piece, so that a few bytes make
// the shapes that are costly or dangerous at size: words joined by each kind
// of space that is no line break (no-break spaces as characters and as
// entities, narrow and zero-width ones), paragraphs and spans styled with
// every length property at and around its clamp, style sheets of many rules
// and the paragraphs that use them, nests of every element the toolkit reads,
// pictures in "data:" URLs of every format the toolkit can decode (SVG that
// names files, a FIFO and devices among them; XBM, XPM, PBM, TGA, ICO, and
// PNG, GIF and BMP that declare 4096×4096), "pictures:" names, comments and
// other constructs left open, ordinary text up to and over the size limits,
// and raw bytes from the input.
//
// Each piece is a kind byte and its parameters; counts come from a table
// that reaches tens of thousands, and the body stops growing at MAX_BODY
// bytes. With every construct, the pieces also take in every kind of text
// (scripts, directions, marks), every attribute and style property the
// toolkit reads, elements that each name something of their own (font
// families, anchors, classes), table rows of spanning cells, one construct
// nested in and repeated inside another, so that their sizes multiply, and
// the shapes the bounds count apart (style sheets one before each paragraph,
// a wide first row above many narrow ones, links left open, numbered lists
// of every style past the length a list is kept whole, lists at that length
// one after another).
namespace fuzz::richtextgrammar {

constexpr std::size_t MAX_BODY = 24 * 1024 * 1024;

enum class Pieces
{
    // The pieces bodies were first made of (inputs stay what they were).
    First,
    EveryConstruct,
    // Every construct, and text whose cost is its own: clusters of many
    // characters, directions nested, spaces that are no break.
    EveryText,
};

std::string build(FuzzInput& input, Pieces pieces);

// A whole picture at the pixel limit that decodes (a PNG), for the pieces
// that use one; none until it is set.
void setWholePicture(const std::string& png);

} // namespace fuzz::richtextgrammar

#endif
