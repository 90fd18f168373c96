/*
 * Estimates row widths from per-character advances in the bold list font, so a uniform-size list
 * can be as wide as its widest row without laying out each text. fit() sums the advances of at
 * most MAX_SHOWN_CHARACTERS characters, plus an ellipsis, and raises m_widest. sizeHint() swaps
 * the measured row's own text width for m_widest. clear(), run on a model reset, drops m_widest
 * back to zero.
 */
#include "uniformrowdelegate.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QListView>
#include <QString>

#include "plaintooltip.h"

UniformRowDelegate::UniformRowDelegate(QListView* list) : QStyledItemDelegate(list)
{
    m_font = list->font();
    m_font.setBold(true);
    const QFontMetrics metrics(m_font);
    // ASCII advances are measured once here; fit() reads them from the table without creating any
    // font metrics.
    for (int c = 0; c < 128; ++c)
        m_ascii[c] = metrics.horizontalAdvance(QChar(c));
    list->setItemDelegate(this);
    list->setUniformItemSizes(true);
    // Only a model already set on the list at this point has its resets connected to clear().
    if (QAbstractItemModel* model = list->model())
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &UniformRowDelegate::clear);
}

int UniformRowDelegate::advance(char32_t character)
{
    if (character < 128)
        return m_ascii[character];
    // Other characters are measured on first use and kept, since the font never changes
    // afterwards.
    auto found = m_others.constFind(character);
    if (found == m_others.constEnd())
        found = m_others.insert(character, QFontMetrics(m_font).horizontalAdvance(QString::fromUcs4(&character, 1)));
    return found.value();
}

void UniformRowDelegate::widen(int width)
{
    // The view measures its first row again at its next layout, which a new
    // row always brings; a list that renames a row lays itself out again.
    m_widest = std::max(m_widest, width);
}

void UniformRowDelegate::fit(std::string_view utf8)
{
    int width = 0;
    int characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++characters) {
        // Text longer than the cap ends with an ellipsis, as Shortened shows it.
        if (characters == MAX_SHOWN_CHARACTERS) {
            width += advance(char32_t(0x2026));
            break;
        }
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            width += m_ascii[lead];
            ++i;
            continue;
        }
        // A character of several bytes: decode it; a broken sequence counts
        // as the replacement character, as the text shows it.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // For example, the lead byte 0xC3 gives a length of 2 and the bits 3; the next byte 0xA9
        // then makes (3 << 6) | 0x29 = 0xE9.
        char32_t character = length == 4 ? lead & 0x07u : length == 3 ? lead & 0x0Fu : lead & 0x1Fu;
        bool broken = length == 1 || i + length > utf8.size();
        for (int k = 1; !broken && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            broken = (next & 0xC0u) != 0x80u;
            character = (character << 6) | (next & 0x3Fu);
        }
        width += advance(broken ? char32_t(0xFFFD) : character);
        i += broken ? 1 : length;
    }
    widen(width);
}

void UniformRowDelegate::fit(const QString& text)
{
    int width = 0;
    for (const char32_t character : plaintooltip::Shortened(text, MAX_SHOWN_CHARACTERS).toUcs4())
        width += advance(character);
    widen(width);
}

void UniformRowDelegate::clear()
{
    m_widest = 0;
}

QSize UniformRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem row(option);
    initStyleOption(&row, index);
    // The measured row's own text replaced by the widest one.
    const int own = QFontMetrics(row.font).horizontalAdvance(row.text);
    // For example, a default width of 120 with its own text 100 wide leaves 20 of padding; with
    // m_widest at 300 the hint becomes 320. max keeps the default width when it is the larger.
    size.setWidth(std::max(size.width(), size.width() - own + m_widest));
    return size;
}

void UniformRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = plaintooltip::Shortened(option->text, MAX_SHOWN_CHARACTERS);
}
