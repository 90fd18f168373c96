#ifndef QUILLON_RICHTEXT_TEXTDOCUMENT_H
#define QUILLON_RICHTEXT_TEXTDOCUMENT_H

#include <QTextDocument>

class QObject;

// A rich-text document in the system's standard font, DejaVu Sans at
// 10 points. Windows give it to their panes, and the formatting tool bar reads
// its default font to preset the font and size boxes. It loads only what
// RichTextResources allows.
class TextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TextDocument(QObject* parent = nullptr);
    ~TextDocument() override;

protected:
    // Never the toolkit's own loading, which reads any file the HTML names.
    QVariant loadResource(int type, const QUrl& name) override;
};

#endif
