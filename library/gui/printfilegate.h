#ifndef QUILLON_GUI_PRINTFILEGATE_H
#define QUILLON_GUI_PRINTFILEGATE_H

#include <QPointer>

class QAction;
class QPrintDialog;
class QPrintPreviewDialog;
class QPrinter;

// Whether a pane's print may go to a file. A PDF written by the print dialog
// is an export under another name: only while the window's action that
// governs exports to PDF files is enabled do the print dialog and the
// preview's print offer a file; otherwise a printer that writes one prints
// nothing. The gate fails closed: a pane whose window named no action, or
// whose action went, prints no file, and the preview keeps no print of the
// toolkit's own within reach. test/library/gui/printfilegate_test.cpp holds
// it to that.
class PrintFileGate
{
public:
    void setAction(QAction* exportToPdfFileAction);
    bool allowsFiles() const;

    // Whether there is anything to print on: a printer, or a file when files
    // are allowed.
    bool anyOutput() const;

    // Takes the file output out of `dialog` when files are not allowed.
    void restrict(QPrintDialog& dialog) const;
    // The same for the print dialog that the preview's Print opens: the
    // preview prints through the print chooser, on a file only when allowed.
    void restrict(QPrintPreviewDialog& preview) const;

    // Whether printing on `printer` now would write a file that is not
    // allowed.
    bool refuses(const QPrinter& printer) const;

private:
    QPointer<QAction> m_action;
};

#endif
