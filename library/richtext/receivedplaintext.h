#ifndef QUILLON_GUI_RECEIVEDPLAINTEXT_H
#define QUILLON_GUI_RECEIVEDPLAINTEXT_H

#include <QString>

// The words of a received HTML body as plain text, read by a parser whose
// cost grows with the bytes alone: what a pane shows of a body whose own
// read could not be shown to be cheap. One line per block (a preformatted
// block keeps its own lines, blanks and tabs); a line longer
// than a pane lays out cheaply goes on over several, and the text ends
// within the bytes and the lines a body may have.
class ReceivedPlainText
{
public:
    // `whole` is false when text was left out at the end.
    static QString of(const QString& html, bool& whole);
};

#endif
