#ifndef QUILLON_RICHTEXT_FONTCOVERAGE_H
#define QUILLON_RICHTEXT_FONTCOVERAGE_H

class QTextDocument;

// The characters that some installed font draws. For a character that the
// font of its text lacks, the toolkit asks every fallback font in turn, for
// each character anew: a body of characters that no font draws costs
// microseconds a character to lay out, seconds for a large one, and ends as
// the missing-glyph box of the text's own font all the same.
//
// The coverage is the union of the character sets of every font fontconfig
// lists, the toolkit's application fonts among them (its font database adds
// them to fontconfig's application set); it is read once, the first time a
// character beyond Latin-1 asks for it, and read again when the toolkit's
// fonts change. Where the toolkit knows a family that fontconfig does not
// list, every character counts as drawn.
class FontCoverage
{
public:
    // Whether some installed font draws the character.
    static bool covers(char32_t character);

    // Marks each run of characters of the document that no installed font
    // draws as text of its own font alone (QFont::NoFontMerging): the
    // toolkit then draws that font's missing-glyph box at once, as it does
    // after asking every fallback font. Two runs in text of one format are
    // one mark when that font draws every character between them (which the
    // mark leaves as they were), and a block takes a bounded number of
    // marks. The mark is no property of the HTML the document writes; it
    // leaves no step to undo nor a modification. True when it marked any.
    static bool markUndrawn(QTextDocument& document);
};

#endif
