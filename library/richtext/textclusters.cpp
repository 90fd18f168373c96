/*
 * Breaks grapheme clusters that grow too long, or that would overrun a running budget of stacked
 * joins, by putting a dotted circle or a zero-width space before the unit that would join. walk()
 * serves both bound(), which writes the broken text, and within(), which stops at the first break
 * it would need. One object may be fed a block in several calls: m_context and m_joined carry the
 * cluster that goes on from one call to the next. endBlock() drops them between blocks, but
 * m_stacked keeps counting across blocks.
 */
#include "textclusters.h"

#include <algorithm>

#include <QChar>
#include <QTextBoundaryFinder>

namespace {

// Text is looked at in pieces of about this many units, with the cluster
// that goes on before each.
constexpr qsizetype PieceUnits = 4096;

// A unit that neither joins what stands before it nor has anything joined
// to it: below the combining marks, other than a carriage return (which a
// line feed joins).
bool Alone(char16_t unit)
{
    // For example, 'a' is alone, while U+0301 and '\r' (which "\r\n" joins) are not.
    return unit < 0x300 && unit != u'\r';
}

bool IsMark(char32_t c)
{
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

void Append(QString& text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    } else {
        text += QChar(static_cast<char16_t>(c));
    }
}

} // namespace

TextClusters::TextClusters(long long budget)
    : m_budget(budget)
{
}

char32_t TextClusters::breakBefore(char32_t c)
{
    // A mark after the dotted circle joins it and shows as a mark; anything else starts afresh
    // after an invisible zero-width space.
    return c >= 0x300 && IsMark(c) ? char32_t(0x25cc) : char32_t(0x200b);
}

void TextClusters::endBlock()
{
    m_joined = 0;
    m_context.clear();
}

bool TextClusters::bound(QStringView text, QString& out)
{
    return walk(text, &out);
}

QString TextClusters::bounded(const QString& text)
{
    TextClusters clusters;
    QString broken;
    // bound() writes into `broken` even when nothing breaks, so the copy is taken only when it
    // reports a break.
    return clusters.bound(text, broken) ? broken : text;
}

bool TextClusters::within(QStringView text)
{
    // walk() with no output returns at the first break it would need.
    return !walk(text, nullptr);
}

bool TextClusters::walk(QStringView text, QString* out)
{
    bool broken = false;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = std::min(text.size(), start + PieceUnits);
        // Never between the halves of a pair.
        if (end < text.size() && QChar::isLowSurrogate(text[end].unicode()))
            ++end;
        const QStringView piece = text.sliced(start, end - start);
        start = end;
        // A piece of lone units after a lone context needs no boundary search.
        bool plain = m_context.isEmpty() || Alone(m_context.back().unicode());
        for (qsizetype at = 0; plain && at < piece.size(); ++at)
            plain = Alone(piece[at].unicode());
        if (plain) {
            // Every character starts a cluster of its own.
            m_joined = 0;
            m_context = piece.last(1).toString();
            if (out != nullptr)
                out->append(piece);
            continue;
        }
        // The context goes before the piece so that the finder sees how the ongoing cluster
        // started.
        m_buffer = m_context;
        const qsizetype from = m_buffer.size();
        m_buffer.append(piece);
        m_attributes.resize(static_cast<std::size_t>(m_buffer.size()) + 1);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_buffer.constData(), m_buffer.size(),
                                   m_attributes.data(), static_cast<qsizetype>(m_attributes.size()));
        // The context begins with the ongoing cluster, so it starts at 0 in the buffer.
        qsizetype first = from > 0 ? 0 : -1; // of the cluster that goes on, in m_buffer
        char32_t firstBreak = 0;             // or the break that starts it
        qsizetype last = from - 1;
        if (last > 0 && m_buffer[last].isLowSurrogate() && m_buffer[last - 1].isHighSurrogate())
            --last;
        for (qsizetype at = from; at < m_buffer.size();) {
            const QChar unit = m_buffer[at];
            const qsizetype width =
                unit.isHighSurrogate() && at + 1 < m_buffer.size() && m_buffer[at + 1].isLowSurrogate() ? 2 : 1;
            const char32_t c = width == 2 ? QChar::surrogateToUcs4(unit, m_buffer[at + 1]) : unit.unicode();
            finder.setPosition(at);
            if (finder.isAtBoundary()) {
                m_joined = 0;
                first = at;
                firstBreak = 0;
            } else {
                const int joined = m_joined + 1;
                // The first join of a cluster is limited only by MAX_JOINED; each later join also
                // spends one unit of m_budget.
                if (joined > MAX_JOINED || (joined > 1 && m_stacked >= m_budget)) {
                    broken = true;
                    if (out == nullptr)
                        return true;
                    const char32_t separator = breakBefore(c);
                    Append(*out, separator);
                    // A mark put after the dotted circle has already joined it once.
                    m_joined = separator == 0x25cc ? 1 : 0;
                    first = at;
                    firstBreak = separator == 0x25cc ? separator : 0;
                } else {
                    m_joined = joined;
                    m_stacked += joined > 1 ? 1 : 0;
                }
            }
            if (out != nullptr)
                out->append(m_buffer.constData() + at, width);
            last = at;
            at += width;
        }
        // The cluster that goes on, as the next piece finds it before it.
        QString context;
        if (firstBreak != 0)
            Append(context, firstBreak);
        // One code point at `at`: two units when it is a high surrogate.
        const auto codeAt = [this](qsizetype at) {
            const QChar unit = m_buffer[at];
            return unit.isHighSurrogate() && at + 1 < m_buffer.size() ? QStringView(m_buffer).sliced(at, 2)
                                                                       : QStringView(m_buffer).sliced(at, 1);
        };
        if (first >= 0)
            context += codeAt(first);
        if (last > first)
            context += codeAt(last);
        // The next piece sees only the cluster's first and last code points, which is enough to
        // find where the cluster ends.
        m_context = context;
    }
    return broken;
}
