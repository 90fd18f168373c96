#ifndef QUILLON_RICHTEXT_TEXTCLUSTERS_H
#define QUILLON_RICHTEXT_TEXTCLUSTERS_H

#include <vector>

#include <QString>
#include <QStringView>

#include "richtextbudgets.h"

// A cluster (a letter and its marks, emoji joined into one, a syllable of
// conjoining Hangul letters) is shaped and measured as a whole. Its first
// joined character costs the toolkit about what a letter does; each one
// after it is placed against those before it (a mark on a mark), at several
// times that, and a long cluster at a cost that grows faster than its
// length. Clusters are found by the toolkit's own grapheme boundaries, over
// a body's text in order, so that they are counted across the whole body:
// no cluster keeps more than the stream-safe form's 30 joined characters,
// and past the body's budget of characters joined after the first
// (MAX_JOINED_CHARACTERS) none keeps more than one. A character past either
// limit starts a cluster of its own (breakBefore); every character stays.
class TextClusters
{
public:
    static constexpr int MAX_JOINED = 30;

    explicit TextClusters(long long budget = RichTextBudgets::MAX_JOINED_CHARACTERS);

    // Appends `text`, which goes on after the text given before it in its
    // block, to `out`, with a break before each character past the limits.
    // True when a break was written.
    bool bound(QStringView text, QString& out);
    // The same, counting alone: false once a character would need a break.
    bool within(QStringView text);
    // A block ends: the next text starts a cluster.
    void endBlock();
    // Plain text of its own (a paste) with its clusters within the limits.
    static QString bounded(const QString& text);

    // The characters joined to a cluster after its first joined one, so far.
    long long stacked() const { return m_stacked; }

    // What goes before `c` so that it starts a cluster: a mark takes a
    // dotted circle, the base the toolkit draws a mark on that has none (a
    // mark after an invisible break is shaped against every font in turn,
    // at many times the cost); any other character an invisible break.
    static char32_t breakBefore(char32_t c);

private:
    bool walk(QStringView text, QString* out);

    long long m_budget;
    long long m_stacked = 0;
    // Joined characters of the cluster that goes on, and its first and last
    // characters, all the boundary finder needs to tell whether the next
    // text joins it.
    int m_joined = 0;
    QString m_context;
    QString m_buffer;
    std::vector<unsigned char> m_attributes;
};

#endif
