#ifndef QUILLON_RICHTEXT_TEXTEDITBODYPANE_H
#define QUILLON_RICHTEXT_TEXTEDITBODYPANE_H

#include "receivedbodypane.h"

class QTextEdit;
class TryNotice;

// A text edit as the pane a received body is shown in: its document, its
// own reading of HTML and plain text, its wrap mode, vertical scroll bar and
// viewport width, and the notice over its viewport while a body is tried
// (TryNotice). The window's reading panes and the program that tries
// bodies are both such an edit, so that a body is laid out alike in both.
class TextEditBodyPane : public ReceivedBodyPane
{
public:
    explicit TextEditBodyPane(QTextEdit& edit);

    QTextDocument* bodyDocument() const override;
    void readBodyHtml(const QString& html) override;
    void readBodyPlainText(const QString& text) override;
    void setBodyWrapMode(QTextOption::WrapMode mode) override;
    Qt::ScrollBarPolicy bodyScrollBarPolicy() const override;
    void setBodyScrollBarPolicy(Qt::ScrollBarPolicy policy) override;
    int bodyWidth() const override;
    void setTryNoticeShown(bool shown) override;

private:
    QTextEdit& m_edit;
    // Made when first shown; a child of the viewport.
    TryNotice* m_notice = nullptr;
};

#endif
