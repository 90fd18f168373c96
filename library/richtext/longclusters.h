#ifndef QUILLON_RICHTEXT_LONGCLUSTERS_H
#define QUILLON_RICHTEXT_LONGCLUSTERS_H

#include <libxml/tree.h>

#include "textclusters.h"


// Clusters of text longer than the toolkit shapes cheaply, broken in the
// parser's tree.
namespace longclusters {

bool BreakLongClusters(xmlNode* text, TextClusters& clusters);

} // namespace longclusters

#endif
