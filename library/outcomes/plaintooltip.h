#ifndef QUILLON_GUI_PLAINTOOLTIP_H
#define QUILLON_GUI_PLAINTOOLTIP_H

#include <QString>

// Tool tips that show what users wrote: the names, descriptions, subjects and
// titles of records. The toolkit shows a tool tip as rich text when it looks
// like markup, and rich text loads the pictures it names (any file); these
// show the text as it was written.
//
// What users wrote may be a mebibyte long, and the toolkit lays a tip or a
// row out whole before it cuts it to the screen: a tip or a row shows the
// beginning of a long text and an ellipsis; the record keeps the whole text.
namespace plaintooltip {

// The longest text a tip shows, in UTF-16 code units.
constexpr int MAX_TIP_CHARACTERS = 1024;

// `text` itself when it has at most `maxCharacters`, else its beginning
// (never half of a character) followed by an ellipsis.
QString Shortened(const QString& text, int maxCharacters);

// The tool tip text that shows `text` literally: `text` itself when the
// toolkit would take it as plain, otherwise `text` escaped; a long text
// shortened and wrapped.
QString From(const QString& text);

} // namespace plaintooltip

#endif
