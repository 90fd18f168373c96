#ifndef QUILLON_GUI_TEXTREADER_H
#define QUILLON_GUI_TEXTREADER_H

#include "abstracttextreader.h"

class QWidget;

// The pane for reading. A right click asks the owning window for its own
// menu (customContextMenuRequested); the window also tells the pane, with
// setClipboardActions, which of its actions govern copying.
class TextReader : public AbstractTextReader
{
    Q_OBJECT

public:
    explicit TextReader(QWidget* parent = nullptr);
    ~TextReader() override;
};

#endif
