#ifndef QUILLON_RICHTEXT_SHALLOWHTMLPARSE_H
#define QUILLON_RICHTEXT_SHALLOWHTMLPARSE_H

#include <QByteArray>

#include <libxml/HTMLparser.h>

// libxml2's reading of HTML, stopped where more than
// RichTextBudgets::MAX_PARSED_DEPTH elements are open. Its parser looks
// through all the elements open for each end tag that closes none of them
// and for each <body> tag met inside the body: over a body nested ever
// deeper its work would grow with the square of the body's size. What lies
// past the stop is not lost: its text, a line for each block, goes on in the
// element open deepest. CDATA sections are read as the text they hold,
// which the parser would otherwise show with their markup.
class ShallowHtmlParse
{
public:
    // `bytes` read as UTF-8 with the parser's `options`; `stopped` says that
    // the read stopped for the depth, and what followed was kept as its
    // text alone. Null when the parser could not be made.
    static htmlDocPtr read(const QByteArray& bytes, int options, bool& stopped);
};

#endif
