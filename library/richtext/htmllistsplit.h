#ifndef QUILLON_RICHTEXT_HTMLLISTSPLIT_H
#define QUILLON_RICHTEXT_HTMLLISTSPLIT_H

#include <QString>

#include <libxml/tree.h>

class QTextDocument;


// Lists longer than the toolkit imports cheaply, written as several whose
// later items show their numbers as text.
namespace htmllistsplit {

extern const char* const ListsSplitProperty;

QString NoMarkerWritten(QString html);
bool SplitLongLists(xmlDoc* document);
bool NumberContinuedItems(QTextDocument& document, bool forWriting);

} // namespace htmllistsplit

#endif
