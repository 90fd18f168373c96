#ifndef QUILLON_GUI_PRINTBOUNDED_H
#define QUILLON_GUI_PRINTBOUNDED_H

#include <functional>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QPrinter;
class QTextDocument;
class QTextEdit;

// Prints a pane's document from a copy made and printed aside (AsidePrint),
// so that neither the copy nor the print holds the window thread. The copy
// is read from the HTML the pane's document was read from, kept with the
// document until its content changes (KeepSource), and bounded there as the
// pane's document was; only a document changed
// since (an editor's own typing) is written out on the window thread for it.
namespace printbounded {

// Reads a print copy from the source kept (on the print thread).
using SourceReader = std::function<void(const QString& source, QTextDocument& copy)>;

// Keeps `html`, which `document` was just read from, for the prints of the
// document until its content changes.
void KeepSource(QTextDocument& document, const QString& html);
// The same for a document made of `source` by more than the toolkit's
// reading of HTML (the bounds' work after the read, plain text with a
// closing line): `read` makes the same document of it in a copy.
void KeepSource(QTextDocument& document, const QString& source, const SourceReader& read);

// Prints the pane's document, or the selection alone when the printer asks
// for it. A window that closes while the print runs goes after it; false
// only when the pane went all the same (the program ended): the caller has
// nothing left to report to. `printedSize` gets the size of the selection's
// text when the selection alone was printed.
bool Print(QTextEdit& pane, QPrinter* printer, uint* printedSize = nullptr);

// Prints the pane's document into the bytes of a PDF file, aside; false when
// the PDF could not be made whole or the pane went meanwhile.
bool Pdf(QTextEdit& pane, QByteArray* bytes);

// How many times a print copy was written out on the window thread in this
// process (checks count the work the window thread does).
quint64 WindowThreadCopies();

} // namespace printbounded

#endif
