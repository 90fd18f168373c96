#ifndef QUILLON_RICHTEXT_TRYNOTICE_H
#define QUILLON_RICHTEXT_TRYNOTICE_H

#include <QLabel>
#include <QPointer>

class QTextDocument;
class QTextEdit;

// What a pane says while its body is tried, shown over the pane's viewport
// in a panel of its own and never in the pane's document: no body, whatever
// its text, can pass for it, and no text of the pane can be taken for it.
// It stands only while the pane shows the document being tried (a window
// may show another in the pane meanwhile).
class TryNotice : public QLabel
{
    Q_OBJECT

public:
    explicit TryNotice(QTextEdit& edit);

    // Shows `text` while the pane shows `document`.
    void showFor(QTextDocument* document, const QString& text);
    void end();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QTextEdit& m_edit;
    QPointer<QTextDocument> m_document;
};

#endif
