/*
 * Extends the search dialog with a replace row. The constructor adds a label, a field and two
 * buttons, lays out both rows through the base's makeRow and layOut, and wires the base's find
 * signals before its own replace signals. Replace rewrites the current selection once. Replace all
 * walks every forward match from the document's start through walkForward.
 */
#include "replacedialog.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

ReplaceDialog::ReplaceDialog(QTextEdit& textEdit, QWidget* parent)
    : SearchDialog(textEdit, parent),
      m_replaceWithLabel(new QLabel(tr("ReplaceWith"), this)),
      m_replacePushButton(new QPushButton(tr("Replace"), this)),
      m_replaceAllPushButton(new QPushButton(tr("ReplaceAll"), this)),
      m_replaceWithLineEdit(new QLineEdit(this))
{
    m_replaceWithLabel->setBuddy(m_replaceWithLineEdit);
    m_replaceWithLineEdit->setObjectName(QStringLiteral("replaceWithLineEdit"));
    m_replacePushButton->setObjectName(QStringLiteral("replacePushButton"));
    m_replaceAllPushButton->setObjectName(QStringLiteral("replaceAllPushButton"));
    // Kept off like the base dialog's buttons, so Return in either field presses neither replace
    // button.
    m_replacePushButton->setAutoDefault(false);
    m_replaceAllPushButton->setAutoDefault(false);
    // Called from the constructor, so this class's version runs even if a subclass overrides it.
    initializeLayout();
    connectSignals();
    connect(m_replacePushButton, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(m_replaceAllPushButton, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
}

ReplaceDialog::~ReplaceDialog() = default;

void ReplaceDialog::initializeLayout()
{
    setWindowTitle(tr("ReplaceDialogWindowTitle"));
    setWindowIcon(QIcon(QStringLiteral(":icons/32x32/find_replace.png")));
    setMinimumWidth(320);
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* framed = new QVBoxLayout;
    framed->addLayout(makeRow(m_findWhatLabel, m_findWhatLineEdit, m_findPushButton,
                              m_findAllPushButton));
    framed->addWidget(line);
    framed->addLayout(makeRow(m_replaceWithLabel, m_replaceWithLineEdit, m_replacePushButton,
                              m_replaceAllPushButton));
    layOut(framed);
}

void ReplaceDialog::replace()
{
    // An empty find field makes replace do nothing, even when text is selected.
    if (m_findWhatLineEdit->text().isEmpty())
        return;
    // The selection is replaced as it stands, match or not.
    QTextCursor cursor = m_textEdit.textCursor();
    if (cursor.hasSelection())
        cursor.insertText(m_replaceWithLineEdit->text());
}

void ReplaceDialog::replaceAll()
{
    // As with replace, an empty find field stops the walk before anything is changed.
    if (m_findWhatLineEdit->text().isEmpty())
        return;
    // Read once before the walk, so every match gets the same text.
    const QString replacement = m_replaceWithLineEdit->text();
    // The running cursor ends behind each replacement, so a replacement
    // that holds the search text is not searched again.
    walkForward([&replacement](QTextCursor& match) { match.insertText(replacement); });
}
