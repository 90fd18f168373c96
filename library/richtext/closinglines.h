#ifndef QUILLON_RICHTEXT_CLOSINGLINES_H
#define QUILLON_RICHTEXT_CLOSINGLINES_H

#include <QString>


// The line that ends a body shown in part, and what the editors say of
// bodies they show for reading.
namespace closinglines {

// `html` ending with `line` in a paragraph of its own, in italics.
QString WithClosingLine(const QString& html, const QString& line);

} // namespace closinglines

#endif
