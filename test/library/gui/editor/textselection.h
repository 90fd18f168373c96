#ifndef QUILLON_TEST_GUI_TEXTSELECTION_H
#define QUILLON_TEST_GUI_TEXTSELECTION_H

#include <QTextCursor>
#include <QTextEdit>

namespace testing_support {

// Selects the text from `from` to `to` in the edit, as a user's drag does.
inline void Select(QTextEdit* edit, int from, int to)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// Puts the caret at `position`, without a selection.
inline void PlaceCaret(QTextEdit* edit, int position)
{
    Select(edit, position, position);
}

} // namespace testing_support

#endif
