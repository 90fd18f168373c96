#ifndef QUILLON_RICHTEXT_LAYOUTBOUNDS_H
#define QUILLON_RICHTEXT_LAYOUTBOUNDS_H

class QTextDocument;

// Bounds what the toolkit read of a received body before it is laid out, on
// the toolkit's own formats (style sheets, inheritance and units resolved):
// font sizes, spacing, margins and indents clamped, picture sizes clamped,
// blocks longer than the layout handles cheaply split at a line break
// opportunity (unless the text is to be edited and saved again), and the
// blocks beyond the height budget removed.
class LayoutBounds
{
public:
    // True when the document was changed; cut tells whether blocks at its
    // end were removed. Without splitBlocks, long blocks stay whole.
    static bool apply(QTextDocument& document, bool& cut, bool splitBlocks = true);

    // Whether a block of the document is longer, or of more format runs, than
    // the layout handles cheaply.
    static bool holdsLongBlocks(const QTextDocument& document);
    // Splits such blocks only: for a copy laid out again at page size.
    static void splitLongBlocks(QTextDocument& document);
};

#endif
