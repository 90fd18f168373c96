#ifndef QUILLON_RICHTEXT_SHALLOWHTMLPARSE_H
#define QUILLON_RICHTEXT_SHALLOWHTMLPARSE_H

#include <QByteArray>

#include <libxml/HTMLparser.h>

// libxml2's reading of HTML, stopped where more than
// RichTextBudgets::MAX_PARSED_DEPTH elements are open. Its parser looks
// through all the elements open for each end tag that closes none of them
// and for each <body> tag met inside the body: over a body nested ever
// deeper its work would grow with the square of the body's size.
class ShallowHtmlParse
{
public:
    // `bytes` read as UTF-8 with the parser's `options`; what was read up to
    // the stop is kept, and `stopped` says that the read stopped there. Null
    // when the parser could not be made.
    static htmlDocPtr read(const QByteArray& bytes, int options, bool& stopped);
};

#endif
