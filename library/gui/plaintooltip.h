#ifndef QUILLON_GUI_PLAINTOOLTIP_H
#define QUILLON_GUI_PLAINTOOLTIP_H

#include <QString>

// Tool tips that show what users wrote: the names, descriptions, subjects and
// titles of records. The toolkit shows a tool tip as rich text when it looks
// like markup, and rich text loads the pictures it names (any file); these
// show the text as it was written.
namespace plaintooltip {

// The tool tip text that shows `text` literally: `text` itself when the
// toolkit would take it as plain, otherwise `text` escaped.
QString From(const QString& text);

} // namespace plaintooltip

#endif
