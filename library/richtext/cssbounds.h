#ifndef QUILLON_RICHTEXT_CSSBOUNDS_H
#define QUILLON_RICHTEXT_CSSBOUNDS_H

#include <functional>
#include <string>

// Bounds the style sheets of received HTML: only the properties that the
// toolkit's rich text supports are kept, each length clamped where layout
// stays cheap, and a style sheet keeps a bounded number of rules and
// selectors. Names, strings and addresses (font names, `url(...)`) are never
// rewritten, but a declaration that names a picture outside the picture
// folders is dropped. Text within the bounds is left as it is.
class CssBounds
{
public:
    // In pixels; other units count as their size in pixels.
    static constexpr double MAX_FONT_SIZE = 128;
    static constexpr double MAX_MARGIN = 400;
    static constexpr double MAX_SPACING = 100;
    static constexpr double MAX_LINE_HEIGHT = 400;
    static constexpr double MAX_SIZE = 4096;
    static constexpr double MAX_INDENT_LEVEL = 10;
    // Every element is matched against every rule of a sheet.
    static constexpr int MAX_RULES = 64;
    static constexpr int MAX_SELECTORS = 128;
    static constexpr int MAX_SELECTOR_LENGTH = 256;

    // The declarations of a style attribute, bounded; false when they were
    // within the bounds (bounded is then left alone).
    static bool boundDeclarations(const std::string& declarations, std::string& bounded);
    // The same, where `keep` (given the lower-case name and the value of
    // each allowed declaration) may drop declarations besides.
    using Keep = std::function<bool(const std::string& name, const std::string& value)>;
    static bool boundDeclarations(const std::string& declarations, std::string& bounded, const Keep& keep);
    // The same for the text of a style element.
    static bool boundSheet(const std::string& sheet, std::string& bounded);

    // The end of the number that starts at begin: digits, a fraction, an
    // exponent.
    static const char* numberEnd(const char* begin, const char* end);
};

#endif
