#ifndef QUILLON_GUI_ASIDEPRINT_H
#define QUILLON_GUI_ASIDEPRINT_H

#include <functional>

#include <QObject>
#include <QPointer>
#include <QTextDocument>

class QPrinter;

// Prints a copy of a pane's document on a thread of its own. The toolkit
// lays a printed document out again at page size and its PDF writer costs
// about a millisecond a page, so a long body would hold the window thread
// for seconds; meanwhile the window thread goes on drawing and answering
// timers and the network, and the user's input waits until the print is
// done. The copy itself is made there as well: the toolkit's import of a
// document (a list of many items, a long block) costs more than its length,
// and the window thread only hands over the HTML it is read from
// (printbounded).
//
// The copy is a child of this document, which stands in for the pane's
// document as its parent: every picture the copy needs is asked of the
// pane's document on the window thread, through the same policy as on
// screen, and comes back as an image (pixmaps belong to the window thread).
// A picture the pane's document no longer has (the pane went) is the empty
// picture; nothing is ever read from a file here.
class AsidePrint : public QTextDocument
{
    Q_OBJECT

public:
    explicit AsidePrint(const QTextDocument& source);
    ~AsidePrint() override;

    // Runs `prepare` on `copy` (a child of this), then prints `copy` into
    // `printer`, both on the print thread; returns when the print is done.
    // Call it on the window thread, once.
    void run(QTextDocument& copy, QPrinter& printer, const std::function<void(QTextDocument&)>& prepare);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QPointer<QTextDocument> m_source;
    // Stays on the window thread (it has no parent): the pictures are asked
    // of the pane's document through it.
    QObject m_windowSide;
};

#endif
