/*
 * Adapts a caller-owned QTextEdit, which must outlive the pane, to the ReceivedBodyPane calls by
 * forwarding each call to the edit. It keeps at most one TryNotice over the edit's viewport, made
 * the first time one is shown.
 */
#include "texteditbodypane.h"

#include <QTextEdit>

#include "trynotice.h"

TextEditBodyPane::TextEditBodyPane(QTextEdit& edit)
    : m_edit(edit)
{
}

QTextDocument* TextEditBodyPane::bodyDocument() const
{
    return m_edit.document();
}

void TextEditBodyPane::readBodyHtml(const QString& html)
{
    m_edit.setHtml(html);
}

void TextEditBodyPane::readBodyPlainText(const QString& text)
{
    m_edit.setPlainText(text);
}

void TextEditBodyPane::setBodyWrapMode(QTextOption::WrapMode mode)
{
    m_edit.setWordWrapMode(mode);
}

Qt::ScrollBarPolicy TextEditBodyPane::bodyScrollBarPolicy() const
{
    return m_edit.verticalScrollBarPolicy();
}

void TextEditBodyPane::setBodyScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    m_edit.setVerticalScrollBarPolicy(policy);
}

int TextEditBodyPane::bodyWidth() const
{
    return m_edit.viewport()->width();
}

void TextEditBodyPane::setTryNoticeShown(bool shown)
{
    // Hiding only ends a notice that already exists and never makes one.
    if (!shown) {
        if (m_notice != nullptr)
            m_notice->end();
        return;
    }
    const QString text = tryNotice();
    // An empty tryNotice() text returns without showing, hiding or making a notice.
    if (text.isEmpty())
        return;
    if (m_notice == nullptr)
        m_notice = new TryNotice(m_edit);
    m_notice->showFor(m_edit.document(), text);
}
