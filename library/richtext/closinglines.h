#ifndef QUILLON_RICHTEXT_CLOSINGLINES_H
#define QUILLON_RICHTEXT_CLOSINGLINES_H

#include <QString>


// The line that ends a body shown in part, and what the editors say of
// bodies they show for reading.
namespace closinglines {

QString WithPartialBodyLine(const QString& html);

} // namespace closinglines

#endif
