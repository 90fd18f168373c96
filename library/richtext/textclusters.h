#ifndef QUILLON_GUI_TEXTCLUSTERS_H
#define QUILLON_GUI_TEXTCLUSTERS_H

#include <QChar>

// A cluster is shaped and measured as a whole, at a cost that grows faster
// than its length: a letter under thousands of marks holds the layout for
// seconds where the same characters as words take milliseconds. Text keeps
// to the stream-safe form's limit of 30 characters joined to a base.
class TextClusters
{
public:
    static constexpr int MAX_JOINED = 30;

    // False once a cluster is longer than the limit.
    bool add(char32_t c)
    {
        const Hangul hangul = HangulOf(c);
        const bool joined = m_afterJoiner || Joins(c)
            || (hangul == Hangul::Leading ? m_hangul == Hangul::Leading
                                          : hangul != Hangul::None && hangul != Hangul::Syllable && m_hangul != Hangul::None);
        m_afterJoiner = c == 0x200d;
        m_hangul = hangul;
        m_joined = joined ? m_joined + 1 : 0;
        return m_joined <= MAX_JOINED;
    }
    // What goes before `c` when it would pass the limit, so that it starts
    // a cluster of its own: a mark takes a dotted circle, the base the
    // toolkit draws a mark on that has none (a mark after an invisible break
    // is shaped against every font in turn, at many times the cost); any
    // other character an invisible break.
    static char32_t breakBefore(char32_t c)
    {
        return IsMark(c) ? char32_t(0x25cc) : char32_t(0x200b);
    }

    // Printable ASCII, which starts a cluster of its own.
    void addBase()
    {
        m_joined = 0;
        m_afterJoiner = false;
        m_hangul = Hangul::None;
    }

private:
    // Hangul's conjoining letters join one another into a syllable:
    // leading consonants one another, vowels and trailing consonants
    // whatever Hangul stands before them.
    enum class Hangul
    {
        None,
        Leading,
        Other,
        Syllable,
    };

    static Hangul HangulOf(char32_t c)
    {
        if ((c >= 0x1100 && c <= 0x115f) || (c >= 0xa960 && c <= 0xa97f))
            return Hangul::Leading;
        if ((c >= 0x1160 && c <= 0x11ff) || (c >= 0xd7b0 && c <= 0xd7ff))
            return Hangul::Other;
        if (c >= 0xac00 && c <= 0xd7a3)
            return Hangul::Syllable;
        return Hangul::None;
    }

    static bool IsMark(char32_t c)
    {
        if (c < 0x300)
            return false;
        if (QChar::combiningClass(c) != 0)
            return true;
        switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return false;
        }
    }

    static bool Joins(char32_t c)
    {
        if (IsMark(c))
            return true;
        // Joiners, skin tones and the tags of flags, which join what comes
        // before them.
        return c == 0x200c || c == 0x200d || (c >= 0x1f3fb && c <= 0x1f3ff) || (c >= 0xe0020 && c <= 0xe007f);
    }

    int m_joined = 0;
    bool m_afterJoiner = false;
    Hangul m_hangul = Hangul::None;
};

#endif
