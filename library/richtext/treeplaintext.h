#ifndef QUILLON_RICHTEXT_TREEPLAINTEXT_H
#define QUILLON_RICHTEXT_TREEPLAINTEXT_H

#include <QString>

#include <libxml/tree.h>


// A body as paragraphs of its text alone, where its markup cannot be shown
// within the bounds.
namespace treeplaintext {

QString PlainParagraphs(const QString& text);
QString PlainText(xmlDoc* document);

} // namespace treeplaintext

#endif
