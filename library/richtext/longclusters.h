#ifndef QUILLON_RICHTEXT_LONGCLUSTERS_H
#define QUILLON_RICHTEXT_LONGCLUSTERS_H

#include <libxml/tree.h>

#include "textclusters.h"

// Clusters of text past what the toolkit shapes cheaply (TextClusters),
// broken in the parser's tree.
namespace longclusters {

// Breaks the clusters of the text node past the limits, the count going on
// from the text before it. True when the text changed.
bool BreakLongClusters(xmlNode* text, TextClusters& clusters);

} // namespace longclusters

#endif
