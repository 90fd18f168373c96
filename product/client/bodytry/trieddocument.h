#ifndef QUILLON_CLIENT_BODYTRY_TRIEDDOCUMENT_H
#define QUILLON_CLIENT_BODYTRY_TRIEDDOCUMENT_H

#include "textdocument.h"

// The program's document for a body being tried: it reads no file and no
// picture, each of which takes the size its markup gives it.
class TriedDocument : public TextDocument
{
    Q_OBJECT

public:
    explicit TriedDocument(QObject* parent = nullptr);
    ~TriedDocument() override;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

#endif
