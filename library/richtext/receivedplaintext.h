#ifndef QUILLON_RICHTEXT_RECEIVEDPLAINTEXT_H
#define QUILLON_RICHTEXT_RECEIVEDPLAINTEXT_H

#include <QString>

#include "richtextbudgets.h"

// The words of a received HTML body as plain text, read by a parser whose
// cost grows with the bytes alone: what a pane shows of a body whose own
// read could not be shown to be cheap. One line per block (a preformatted
// block keeps its own lines, blanks and tabs); a line longer
// than a pane lays out cheaply goes on over several, and the text ends
// within the bytes and the lines a body may have.
class ReceivedPlainText
{
public:
    // `whole` is false when text was left out at the end. `maxLines`: where
    // the lines are cut (each a block of rich text where it is inserted as
    // it stands).
    static QString of(const QString& html, bool& whole, long long maxLines = RichTextBudgets::MAX_BLOCKS);
    // What a pane shows of a body whose try failed: its text cut at the
    // bytes of a body, not at the blocks of rich text, in blocks as below.
    static QString forPane(const QString& html, bool& whole);
    // The text of `of` laid out as plain text: its lines one after another
    // in blocks of at most the characters of a block, each line after a
    // line separator, so that a long log costs as few blocks as its bytes.
    static QString inBlocks(const QString& text);
};

#endif
