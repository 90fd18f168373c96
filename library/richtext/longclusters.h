#ifndef QUILLON_RICHTEXT_LONGCLUSTERS_H
#define QUILLON_RICHTEXT_LONGCLUSTERS_H

#include <QString>

#include <libxml/tree.h>

#include "textclusters.h"

// Clusters of text past what the toolkit shapes cheaply (TextClusters),
// broken in the parser's tree or in plain text.
namespace longclusters {

// Breaks the clusters of the text node past the limits, the count going on
// from the text before it. True when the text changed.
bool BreakLongClusters(xmlNode* text, TextClusters& clusters);

// Plain text of its own (a paste) with its clusters within the limits.
QString Bounded(const QString& text);

} // namespace longclusters

#endif
