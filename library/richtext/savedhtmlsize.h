#ifndef QUILLON_RICHTEXT_SAVEDHTMLSIZE_H
#define QUILLON_RICHTEXT_SAVEDHTMLSIZE_H

class QTextDocument;

// The size in bytes of UTF-8 of the HTML that a save writes of a document
// (the toolkit's export), judged without the export where bounds suffice:
// the export of a long document costs about half of its reading. The least
// is its characters and the tags of its blocks; the most also allows each
// block, format run and table cell the longest markup its formats can
// write. The export is made only between the two.
class SavedHtmlSize
{
public:
    // What least() counts for each block that holds text, besides its
    // characters: its tags with their margins, at the least.
    static constexpr long long BLOCK_LEAST = 64;

    static long long least(const QTextDocument& document);
    static long long most(const QTextDocument& document);
    // The export's own size.
    static long long exact(const QTextDocument& document);
    // Whether the document saves within `limit` bytes.
    static bool within(const QTextDocument& document, long long limit);
    // The exports made by exact(), for checks that count them.
    static long long exportsMade();
};

#endif
