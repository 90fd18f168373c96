#ifndef QUILLON_GUI_TEXTDOCUMENT_H
#define QUILLON_GUI_TEXTDOCUMENT_H

#include <QTextDocument>

class QObject;

// A rich-text document in the system's standard font, DejaVu Sans at
// 10 points. Windows give it to their panes, and the formatting tool bar reads
// its default font to preset the font and size boxes.
class TextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit TextDocument(QObject* parent = nullptr);
    ~TextDocument() override;
};

#endif
