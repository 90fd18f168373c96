#ifndef QUILLON_RICHTEXT_UTF8LENGTH_H
#define QUILLON_RICHTEXT_UTF8LENGTH_H

#include <QChar>
#include <QStringView>

// Sizes of text as it is stored and sent (UTF-8), counted on the string
// itself without converting it.
namespace utf8length {

// Bytes of one character that starts at `at`; `units` tells how many
// UTF-16 code units it takes (a pair counts 4 bytes, a lone half 3).
inline int CharacterBytes(QStringView text, qsizetype at, int& units)
{
    const char16_t c = text[at].unicode();
    units = 1;
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && QChar::isLowSurrogate(text[at + 1].unicode())) {
        units = 2;
        return 4;
    }
    return c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
}

// The text's size in bytes of UTF-8.
inline long long Of(QStringView text)
{
    long long bytes = 0;
    int units = 1;
    for (qsizetype at = 0; at < text.size(); at += units)
        bytes += CharacterBytes(text, at, units);
    return bytes;
}

// How many code units of the text fit in `bytes` of UTF-8, never half of a
// character.
inline qsizetype UnitsWithin(QStringView text, long long bytes)
{
    long long used = 0;
    int units = 1;
    for (qsizetype at = 0; at < text.size(); at += units) {
        used += CharacterBytes(text, at, units);
        if (used > bytes)
            return at;
    }
    return text.size();
}

} // namespace utf8length

#endif
