#ifndef QUILLON_RICHTEXT_HTMLPRESCAN_H
#define QUILLON_RICHTEXT_HTMLPRESCAN_H

#include <QStringView>

// One linear pass over received HTML that proves it needs no bounding: markup
// as the program's own editor writes it (well-formed, balanced, of the
// elements and attributes the bounds keep, each value within its clamp),
// tables, blocks and the laid-out height well within their budgets. Such a
// body is shown as it came, without the cost of the parses that bound the
// others; anything unusual is left to them.
class HtmlPrescan
{
public:
    static bool isOrdinary(QStringView html);
    // The same; `beyondLatin1` tells whether the text holds a character
    // beyond Latin-1's printable ones or a numeric reference, the only text
    // in which some character may be one that no font draws.
    static bool isOrdinary(QStringView html, bool& beyondLatin1);
};

#endif
