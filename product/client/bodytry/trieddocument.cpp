#include "trieddocument.h"

#include <QUrl>
#include <QVariant>

TriedDocument::TriedDocument(QObject* parent)
    : TextDocument(parent)
{
}

TriedDocument::~TriedDocument() = default;

QVariant TriedDocument::loadResource(int, const QUrl&)
{
    return QVariant();
}
