/*
 * Builds a read-only plain-text viewer: a caption, the text wrapped at the widget's width, and a
 * single OK button, stacked vertically in a window at least 640 by 480 pixels. The text is set
 * once here, and OK closes the dialog as accepted.
 */
#include "textdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>

#include "mouseselectionguard.h"

namespace {

const int MINIMUM_WIDTH = 640;
const int MINIMUM_HEIGHT = 480;

} // namespace

TextDialog::TextDialog(QWidget* parent, const QString& title, const QString& label,
                       const QString& text)
    : QDialog(parent),
      m_label(new QLabel(label, this)),
      m_textEdit(new QTextEdit(this)),
      m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok, this))
{
    m_textEdit->setReadOnly(true);
    // Never taken as rich text: a licence may well contain '<' and '&'.
    m_textEdit->setAcceptRichText(false);
    // The alignment goes into the document's default text option, so it holds for every paragraph
    // that setPlainText creates below.
    QTextOption option = m_textEdit->document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    m_textEdit->document()->setDefaultTextOption(option);
    m_textEdit->setLineWrapMode(QTextEdit::WidgetWidth);
    m_textEdit->setPlainText(text);
    MouseSelectionGuard::install(m_textEdit);

    setMinimumSize(MINIMUM_WIDTH, MINIMUM_HEIGHT);
    setWindowTitle(title);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_textEdit);
    layout->addWidget(m_buttonBox);

    // Only accepted needs a connection, since the box holds nothing but OK.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

TextDialog::~TextDialog() = default;
