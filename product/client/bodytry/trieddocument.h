#ifndef QUILLON_CLIENT_BODYTRY_TRIEDDOCUMENT_H
#define QUILLON_CLIENT_BODYTRY_TRIEDDOCUMENT_H

#include "textdocument.h"

// The program's document for a body being tried: it resolves the names the
// body holds as the client's window does (RichTextResources), so that the
// try costs what the window's read will cost, and reads no file a body names.
// A name that resolves to nothing is the empty picture, never left to the
// toolkit's own loading.
class TriedDocument : public TextDocument
{
    Q_OBJECT

public:
    explicit TriedDocument(QObject* parent = nullptr);
    ~TriedDocument() override;
};

#endif
