#include "spellcheckerdialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include "dictionaryentry.h"
#include "linguist.h"
#include "spellchecker.h"

namespace {

SpellChecker* Checker()
{
    return ACE_Singleton<SpellChecker, ACE_Null_Mutex>::instance();
}

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The length of the code point at `i` of `text` when it is a letter, or a
// mark after one; 0 otherwise.
int LetterAt(const QString& text, int i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        const char32_t code = QChar::surrogateToUcs4(c, text.at(i + 1));
        return QChar::isLetter(code) || (i > 0 && QChar::isMark(code)) ? 2 : 0;
    }
    return c.isLetter() || (i > 0 && c.isMark()) ? 1 : 0;
}

// How many characters at the start of `run` make a word: letters, with the
// marks that go with them.
int LetterCount(const QString& run)
{
    int n = 0;
    while (n < run.size()) {
        const int letter = LetterAt(run, n);
        if (letter == 0)
            break;
        n += letter;
    }
    return n;
}

// Where the first letter of `run` is; its size when it holds none.
int FirstLetter(const QString& run)
{
    for (int i = 0; i < run.size(); ++i) {
        if (run.at(i).isLetter() || (run.at(i).isHighSurrogate() && LetterAt(run, i) == 2))
            return i;
    }
    return int(run.size());
}

} // namespace

SpellCheckerDialog::SpellCheckerDialog(QTextEdit& textEdit, QWidget* parent)
    : QDialog(parent),
      m_textEdit(textEdit),
      m_cursor(textEdit.document()),
      m_suggestionsListWidget(new QListWidget(this)),
      m_wordLabel(new QLabel(this)),
      m_ignorePushButton(new QPushButton(Linguist::tr("Ignore"), this)),
      m_ignoreAllPushButton(new QPushButton(Linguist::tr("IgnoreAll"), this)),
      m_changePushButton(new QPushButton(Linguist::tr("Change"), this)),
      m_changeAllPushButton(new QPushButton(Linguist::tr("ChangeAll"), this)),
      m_addToDictionaryPushButton(new QPushButton(tr("AddToDictionary"), this)),
      m_closePushButton(new QPushButton(Linguist::tr("Close"), this))
{
    setWindowTitle(tr("SpellCheckerDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/spellcheck.png")));
    m_wordLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; }"));
    // The word is shown as it stands in the text, never as markup.
    m_wordLabel->setTextFormat(Qt::PlainText);
    m_suggestionsListWidget->setObjectName(QStringLiteral("suggestionsListWidget"));
    m_wordLabel->setObjectName(QStringLiteral("wordLabel"));
    m_ignorePushButton->setObjectName(QStringLiteral("ignorePushButton"));
    m_ignoreAllPushButton->setObjectName(QStringLiteral("ignoreAllPushButton"));
    m_changePushButton->setObjectName(QStringLiteral("changePushButton"));
    m_changeAllPushButton->setObjectName(QStringLiteral("changeAllPushButton"));
    m_addToDictionaryPushButton->setObjectName(QStringLiteral("addToDictionaryPushButton"));
    m_closePushButton->setObjectName(QStringLiteral("closePushButton"));
    for (QPushButton* button : {m_ignorePushButton, m_ignoreAllPushButton, m_changePushButton,
                                m_changeAllPushButton, m_addToDictionaryPushButton, m_closePushButton})
        button->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ignorePushButton);
    buttons->addWidget(m_ignoreAllPushButton);
    buttons->addWidget(m_changePushButton);
    buttons->addWidget(m_changeAllPushButton);
    buttons->addStretch();
    buttons->addWidget(m_addToDictionaryPushButton);
    buttons->addStretch();
    buttons->addWidget(m_closePushButton);
    auto* row = new QHBoxLayout;
    row->addWidget(m_suggestionsListWidget);
    row->addStretch();
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_wordLabel);
    layout->addLayout(row);

    connect(m_ignorePushButton, &QPushButton::clicked, this, &SpellCheckerDialog::ignore);
    connect(m_ignoreAllPushButton, &QPushButton::clicked, this, &SpellCheckerDialog::ignoreAll);
    connect(m_changePushButton, &QPushButton::clicked, this, &SpellCheckerDialog::change);
    connect(m_changeAllPushButton, &QPushButton::clicked, this, &SpellCheckerDialog::changeAll);
    connect(m_addToDictionaryPushButton, &QPushButton::clicked, this,
            &SpellCheckerDialog::addToDictionary);
    connect(m_closePushButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_suggestionsListWidget, &QListWidget::currentRowChanged, this,
            &SpellCheckerDialog::updateChangeButtons);

    // The walk starts at the plain cursor at the start, so that the first
    // word is checked like any other, a document of one word included.
    checkSpelling();
}

SpellCheckerDialog::~SpellCheckerDialog()
{
    if (Hunspell* hunspell = Checker()->getSpellChecker()) {
        for (const QString& word : m_ignoreAll)
            hunspell->add(Utf8(word));
    }
}

void SpellCheckerDialog::ignore()
{
    nextWord();
    checkSpelling();
}

void SpellCheckerDialog::ignoreAll()
{
    m_ignoreAll.insert(m_wordLabel->text());
    nextWord();
    checkSpelling();
}

void SpellCheckerDialog::change()
{
    const QListWidgetItem* suggestion = m_suggestionsListWidget->currentItem();
    if (suggestion == nullptr)
        return;
    m_cursor.insertText(suggestion->text());
    nextWord();
    checkSpelling();
}

void SpellCheckerDialog::changeAll()
{
    const QListWidgetItem* suggestion = m_suggestionsListWidget->currentItem();
    if (suggestion == nullptr)
        return;
    m_changeAll.insert(m_wordLabel->text(), suggestion->text());
    change();
}

void SpellCheckerDialog::addToDictionary()
{
    Checker()->addDictionaryEntry(
        DictionaryEntry(Utf8(m_wordLabel->text()), std::string(), std::string(), DictionaryEntry::Private));
    ignoreAll();
}

void SpellCheckerDialog::checkSpelling()
{
    m_suggestionsListWidget->clear();
    for (QPushButton* button : {m_ignorePushButton, m_ignoreAllPushButton, m_changePushButton,
                                m_changeAllPushButton, m_addToDictionaryPushButton})
        button->setEnabled(false);
    // The widget shows the word examined last: nothing is painted while the
    // loop runs, so selecting each word in the widget on the way would only
    // cost a layout per word.
    bool examined = false;
    for (;;) {
        if (m_cursor.atEnd()) {
            if (examined)
                showInWidget();
            m_wordLabel->setText(tr("SpellCheckComplete"));
            return;
        }
        m_cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        examined = true;
        // The toolkit's word runs on over a picture (an object character),
        // digits and the like, which a change of the word would replace with
        // it: the word checked ends at the first of them.
        const QString run = m_cursor.selectedText();
        const int from = m_cursor.anchor();
        const int letters = LetterCount(run);
        if (letters == 0) {
            const int skip = FirstLetter(run);
            m_cursor.setPosition(from + skip);
            if (m_cursor.position() <= from && !m_cursor.movePosition(QTextCursor::NextCharacter))
                m_cursor.movePosition(QTextCursor::End);
            continue;
        }
        m_cursor.setPosition(from + letters, QTextCursor::KeepAnchor);
        m_lastExamined = m_cursor;
        const QString word = m_cursor.selectedText();
        if (word.size() == 1 || accepted(word) || m_ignoreAll.contains(word)) {
            m_wordLabel->clear();
            nextWord();
            continue;
        }
        const auto mapped = m_changeAll.constFind(word);
        if (mapped != m_changeAll.constEnd()) {
            m_cursor.insertText(mapped.value());
            m_lastExamined = m_cursor;
            nextWord();
            continue;
        }
        showInWidget();
        m_wordLabel->setText(word);
        if (Hunspell* hunspell = Checker()->getSpellChecker()) {
            for (const std::string& suggestion : hunspell->suggest(Utf8(word)))
                m_suggestionsListWidget->addItem(QString::fromUtf8(suggestion.c_str()));
        }
        m_ignorePushButton->setEnabled(true);
        m_ignoreAllPushButton->setEnabled(true);
        m_addToDictionaryPushButton->setEnabled(true);
        if (m_suggestionsListWidget->count() > 0)
            m_suggestionsListWidget->setCurrentRow(0);
        updateChangeButtons();
        return;
    }
}

void SpellCheckerDialog::showInWidget()
{
    m_textEdit.setTextCursor(m_lastExamined);
    m_textEdit.ensureCursorVisible();
}

void SpellCheckerDialog::nextWord()
{
    // The walk goes on right after the word examined: the toolkit's next
    // word would jump past a word that follows it with no blank between
    // (after a picture or a digit), which the toolkit counts as the same
    // word. The walk itself steps over whatever is not a letter; blanks,
    // the most of it, at once.
    int at = std::max(m_cursor.position(), m_cursor.anchor());
    const QTextDocument* document = m_cursor.document();
    while (document->characterAt(at).isSpace())
        ++at;
    m_cursor.setPosition(at);
}

bool SpellCheckerDialog::accepted(const QString& word) const
{
    if (word.isEmpty())
        return true;
    Hunspell* hunspell = Checker()->getSpellChecker();
    return hunspell == nullptr || hunspell->spell(Utf8(word));
}

void SpellCheckerDialog::updateChangeButtons()
{
    const bool suggestion = m_suggestionsListWidget->currentItem() != nullptr;
    m_changePushButton->setEnabled(suggestion);
    m_changeAllPushButton->setEnabled(suggestion);
}
