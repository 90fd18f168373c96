/*
 * Builds a find dialog bound to one text edit. The constructor creates the widgets and remembers
 * the edit's cursor, and the destructor clears highlights and puts that cursor back. Find steps
 * one match at a time from a private search cursor, in the chosen direction. Find all and
 * subclasses visit every forward match from the document's start through walkForward. The
 * constructor neither wires signals nor lays out widgets: a subclass calls connectSignals and
 * builds its rows with makeRow and layOut.
 */
#include "searchdialog.h"

#include <QBrush>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QVBoxLayout>

#include "linguist.h"

namespace {

// A lightly bordered box holding two widgets side by side, owned by the parent.
QGroupBox* OptionBox(QWidget* parent, QWidget* first, QWidget* second)
{
    auto* box = new QGroupBox(parent);
    box->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid lightGray; }"));
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

QFrame* Line(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

} // namespace

// The saved cursor keeps the caret and selection as they were when the dialog opened.
SearchDialog::SearchDialog(QTextEdit& textEdit, QWidget* parent)
    : QDialog(parent),
      m_findWhatLabel(new QLabel(tr("FindWhat"), this)),
      m_textEdit(textEdit),
      m_savedCursor(textEdit.textCursor()),
      m_searchCursor(textEdit.document()),
      m_findWhatLineEdit(new QLineEdit(this)),
      m_searchForwardRadioButton(new QRadioButton(tr("SearchForward"), this)),
      m_searchBackwardRadioButton(new QRadioButton(tr("SearchBackward"), this)),
      m_caseSensitiveRadioButton(new QRadioButton(tr("CaseSensitive"), this)),
      m_caseInsensitiveRadioButton(new QRadioButton(tr("CaseInsensitive"), this)),
      m_matchWholeWordsCheckBox(new QCheckBox(tr("MatchOnlyCompleteWords"), this)),
      m_findPushButton(new QPushButton(Linguist::tr("Find"), this)),
      m_findAllPushButton(new QPushButton(Linguist::tr("FindAll"), this)),
      m_closePushButton(new QPushButton(Linguist::tr("Close"), this))
{
    // The search starts at the caret, without the selection.
    m_searchCursor.setPosition(textEdit.textCursor().position());
    m_findWhatLabel->setBuddy(m_findWhatLineEdit);
    m_findWhatLineEdit->setObjectName(QStringLiteral("findWhatLineEdit"));
    m_searchForwardRadioButton->setObjectName(QStringLiteral("searchForwardRadioButton"));
    m_searchBackwardRadioButton->setObjectName(QStringLiteral("searchBackwardRadioButton"));
    m_caseSensitiveRadioButton->setObjectName(QStringLiteral("caseSensitiveRadioButton"));
    m_caseInsensitiveRadioButton->setObjectName(QStringLiteral("caseInsensitiveRadioButton"));
    m_matchWholeWordsCheckBox->setObjectName(QStringLiteral("matchWholeWordsCheckBox"));
    m_findPushButton->setObjectName(QStringLiteral("findPushButton"));
    m_findAllPushButton->setObjectName(QStringLiteral("findAllPushButton"));
    m_closePushButton->setObjectName(QStringLiteral("closePushButton"));
    m_searchForwardRadioButton->setChecked(true);
    m_caseInsensitiveRadioButton->setChecked(true);
    // Only find waits for text. Find all stays enabled, which is why findAll checks for an empty
    // field itself.
    m_findPushButton->setEnabled(false);
    // Return in the text field must not press a button by default.
    m_findPushButton->setAutoDefault(false);
    m_findAllPushButton->setAutoDefault(false);
    m_closePushButton->setAutoDefault(false);
}

SearchDialog::~SearchDialog()
{
    // Clears every extra selection of the edit, not only those findAll set.
    m_textEdit.setExtraSelections(QList<QTextEdit::ExtraSelection>());
    // Puts back the caret and selection saved when the dialog opened.
    m_textEdit.setTextCursor(m_savedCursor);
}

QTextDocument::FindFlags SearchDialog::getFindFlags() const
{
    // The defaults add no flags: forward, case-insensitive, any part of a word.
    QTextDocument::FindFlags flags;
    if (m_searchBackwardRadioButton->isChecked())
        flags |= QTextDocument::FindBackward;
    if (m_caseSensitiveRadioButton->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_matchWholeWordsCheckBox->isChecked())
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

void SearchDialog::textChanged(const QString& text)
{
    // For example, clearing the field disables both direction buttons and find until a character
    // is typed again.
    const bool enabled = !text.isEmpty();
    m_searchForwardRadioButton->setEnabled(enabled);
    m_searchBackwardRadioButton->setEnabled(enabled);
    m_findPushButton->setEnabled(enabled);
}

void SearchDialog::find()
{
    const QString text = m_findWhatLineEdit->text();
    if (text.isEmpty())
        return;
    // Searches from the search cursor in the chosen direction, with no wrap-around, so past the
    // last match nothing changes.
    const QTextCursor found = m_textEdit.document()->find(text, m_searchCursor, getFindFlags());
    if (found.isNull())
        return;
    // Keeping the selected match as the start makes the next find move past it instead of finding
    // it again.
    m_searchCursor = found;
    m_textEdit.setTextCursor(found);
    m_textEdit.ensureCursorVisible();
}

void SearchDialog::findAll()
{
    if (m_findWhatLineEdit->text().isEmpty())
        return;
    QList<QTextEdit::ExtraSelection> highlights;
    // Each match gets a light gray background. The edit's caret ends on the last match.
    walkForward([&highlights](QTextCursor& match) {
        QTextEdit::ExtraSelection highlight;
        highlight.cursor = match;
        highlight.format.setBackground(QBrush(Qt::lightGray));
        highlights.append(highlight);
    });
    // Replaces all highlights at once. With no match the empty list clears the old ones.
    m_textEdit.setExtraSelections(highlights);
}

void SearchDialog::walkForward(const std::function<void(QTextCursor& match)>& onMatch)
{
    const QString text = m_findWhatLineEdit->text();
    // The walk always starts at the document's beginning, wherever the caret is.
    QTextCursor running(m_textEdit.document());
    m_textEdit.setTextCursor(running);
    // The backward flag is dropped so the walk always runs from start to end.
    const QTextDocument::FindFlags flags = getFindFlags() & ~QTextDocument::FindBackward;
    for (;;) {
        const QTextCursor found = m_textEdit.document()->find(text, running, flags);
        if (found.isNull())
            break;
        // Set before the callback, so an edit the callback makes through the cursor decides where
        // the next search begins.
        running = found;
        // The caret follows each match as the walk goes.
        m_textEdit.setTextCursor(found);
        m_textEdit.ensureCursorVisible();
        onMatch(running);
    }
}

// Not called by the constructor: a subclass must call it once, or the buttons do nothing.
void SearchDialog::connectSignals()
{
    connect(m_findWhatLineEdit, &QLineEdit::textChanged, this, &SearchDialog::textChanged);
    connect(m_findPushButton, &QPushButton::clicked, this, &SearchDialog::find);
    connect(m_findAllPushButton, &QPushButton::clicked, this, &SearchDialog::findAll);
    connect(m_closePushButton, &QPushButton::clicked, this, &SearchDialog::close);
}

// Puts the given rows in a boxed frame above the direction and case options, the whole-word box, a
// rule and a centred Close button. The frame takes the rows layout, and the dialog takes the outer
// layout, so this is called once.
void SearchDialog::layOut(QLayout* framed)
{
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setLayout(framed);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_closePushButton);
    closeRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(OptionBox(this, m_searchForwardRadioButton, m_searchBackwardRadioButton));
    layout->addWidget(OptionBox(this, m_caseInsensitiveRadioButton, m_caseSensitiveRadioButton));
    layout->addWidget(m_matchWholeWordsCheckBox);
    layout->addWidget(Line(this));
    layout->addLayout(closeRow);
}

// Label over field on the left, the two buttons stacked on the right. The returned layout has no
// parent until the caller adds it.
QLayout* SearchDialog::makeRow(QLabel* label, QLineEdit* edit, QPushButton* upper,
                               QPushButton* lower)
{
    auto* left = new QVBoxLayout;
    left->addWidget(label);
    left->addWidget(edit);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(upper);
    right->addWidget(lower);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addLayout(right);
    return row;
}
