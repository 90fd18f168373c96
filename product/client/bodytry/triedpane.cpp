#include "triedpane.h"

#include "trieddocument.h"

TriedPane::TriedPane(QWidget* parent)
    : QTextEdit(parent),
      m_loader(*this, this)
{
    setDocument(new TriedDocument(this));
}

TriedPane::~TriedPane() = default;

void TriedPane::showBody(const QString& html, bool editing)
{
    setReadOnly(!editing);
    m_loader.show(html, editing);
}

ReceivedBodyLoader::NotEditable TriedPane::notEditable() const
{
    return m_loader.notEditable();
}

QTextDocument* TriedPane::bodyDocument() const
{
    return document();
}

void TriedPane::readBodyHtml(const QString& html)
{
    setHtml(html);
}

void TriedPane::readBodyPlainText(const QString& text)
{
    setPlainText(text);
}

void TriedPane::setBodyWrapMode(QTextOption::WrapMode mode)
{
    setWordWrapMode(mode);
}

Qt::ScrollBarPolicy TriedPane::bodyScrollBarPolicy() const
{
    return verticalScrollBarPolicy();
}

void TriedPane::setBodyScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    setVerticalScrollBarPolicy(policy);
}

int TriedPane::bodyWidth() const
{
    return viewport()->width();
}
