#ifndef QUILLON_GUI_ASIDEPRINT_H
#define QUILLON_GUI_ASIDEPRINT_H

#include <QObject>
#include <QPointer>
#include <QTextDocument>

class QPrinter;

// Prints a copy of a pane's document on a thread of its own. The toolkit
// lays a printed document out again at page size and its PDF writer costs
// about a millisecond a page, so a long body would hold the window thread
// for seconds; meanwhile the window thread goes on drawing and answering
// timers and the network, and the user's input waits until the print is
// done.
//
// The copy is made on the window thread as a child of this document, which
// stands in for the pane's document as its parent: every picture the copy
// needs is asked of the pane's document on the window thread, through the
// same policy as on screen, and comes back as an image (pixmaps belong to
// the window thread). A picture the pane's document no longer has (the pane
// went) is the empty picture; nothing is ever read from a file here.
class AsidePrint : public QTextDocument
{
    Q_OBJECT

public:
    explicit AsidePrint(const QTextDocument& source);
    ~AsidePrint() override;

    // Prints `copy` (a child of this) into `printer`; returns when the print
    // is done. Call it on the window thread, once.
    void run(QTextDocument& copy, QPrinter& printer);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QPointer<QTextDocument> m_source;
    // Stays on the window thread (it has no parent): the pictures are asked
    // of the pane's document through it.
    QObject m_windowSide;
};

#endif
