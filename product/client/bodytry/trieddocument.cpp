/*
 * Adds nothing to TextDocument but its own type, built with an optional parent.
 */
#include "trieddocument.h"

TriedDocument::TriedDocument(QObject* parent)
    : TextDocument(parent)
{
}

TriedDocument::~TriedDocument() = default;
