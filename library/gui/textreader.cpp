/*
 * Makes the reading pane signal right clicks instead of opening its built-in menu.
 */
#include "textreader.h"

TextReader::TextReader(QWidget* parent)
    : AbstractTextReader(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
}

TextReader::~TextReader() = default;
