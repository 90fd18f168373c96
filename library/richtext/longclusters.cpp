#include "longclusters.h"

#include <cstddef>
#include <string>

namespace longclusters {

// Breaks each cluster of the text longer than TextClusters allows
// (TextClusters::breakBefore), the clusters' count going on from the text
// before it in its block: the toolkit shapes a cluster as a whole, at a cost
// that grows faster than its length. Every character stays. True when the
// text changed.
bool BreakLongClusters(xmlNode* text, TextClusters& clusters)
{
    const auto* const content = reinterpret_cast<const unsigned char*>(text->content);
    if (content == nullptr)
        return false;
    std::string broken;
    bool changed = false;
    for (const unsigned char* p = content; *p != 0;) {
        const unsigned char lead = *p;
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
        char32_t code = length == 1 ? lead : lead & (0x7f >> length);
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xc0) != 0x80) {
                length = i;
                break;
            }
            code = (code << 6) | (p[i] & 0x3f);
        }
        if (!clusters.add(code)) {
            if (!changed)
                broken.assign(reinterpret_cast<const char*>(content), static_cast<std::size_t>(p - content));
            changed = true;
            const char32_t separator = TextClusters::breakBefore(code);
            broken += separator == 0x25cc ? "\xE2\x97\x8C" : "\xE2\x80\x8B";
            clusters.addBase();
            clusters.add(code);
        }
        if (changed)
            broken.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
        p += length;
    }
    if (changed) {
        xmlNodeSetContent(text, nullptr);
        xmlNodeAddContent(text, reinterpret_cast<const xmlChar*>(broken.c_str()));
    }
    return changed;
}

} // namespace longclusters
