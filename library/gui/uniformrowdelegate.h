#ifndef QUILLON_GUI_UNIFORMROWDELEGATE_H
#define QUILLON_GUI_UNIFORMROWDELEGATE_H

#include <string_view>

#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

class QListView;

// The delegate of a list whose rows all have one height. Such a list lets
// the view measure its first row only (uniform item sizes), so that a
// listing of a hundred thousand rows is not a text layout per row; but the
// view then makes every row as wide as the first, and a longer name further
// down would be cut. The list therefore tells the delegate each row's text
// as it adds it, and the delegate makes the one measured row as wide as the
// widest of them. A text's width is bounded from above by the sum of its
// characters' advances in the bold face of the list's font, which needs no
// text layout, so the rows are never narrower than their texts.
//
// A row shows at most MAX_SHOWN_CHARACTERS of its text and an ellipsis: the
// toolkit lays a row's text out whole to draw and cut it, and a name may be
// a mebibyte long. The row's data keeps the whole text.
class UniformRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int MAX_SHOWN_CHARACTERS = 256;

    // Installs itself in `list` and switches uniform item sizes on.
    explicit UniformRowDelegate(QListView* list);

    // Makes room for a row with this text (UTF-8, or as a string), from the
    // list's next layout on.
    void fit(std::string_view utf8);
    void fit(const QString& text);
    // Forgets the texts; done when the list is emptied.
    void clear();
    // The widest text fitted so far, in pixels (an upper bound).
    int widestText() const { return m_widest; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int advance(char32_t character);
    void widen(int width);

    QFont m_font;
    int m_ascii[128];
    QHash<char32_t, int> m_others;
    int m_widest = 0;
};

#endif
