#ifndef QUILLON_RICHTEXT_HTMLTREEBOUNDS_H
#define QUILLON_RICHTEXT_HTMLTREEBOUNDS_H

#include <libxml/tree.h>


// The parser's tree bounded in place, element by element, within every
// budget that grows faster than a body's bytes.
namespace htmltreebounds {

// `flattened`: elements (tables past their budget, nests too deep) became
// their text. `clustersBroken`: a break was written into the text
// (TextClusters).
bool BoundTree(xmlDoc* document, bool& cut, bool& flattened, bool splitRuns, bool& clustersBroken);

} // namespace htmltreebounds

#endif
