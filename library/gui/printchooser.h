#ifndef QUILLON_GUI_PRINTCHOOSER_H
#define QUILLON_GUI_PRINTCHOOSER_H

#include <QStringList>

class QPrintDialog;
class QPrintPreviewDialog;

// Runs the print dialog and the print preview that a pane has set up. The
// panes reach them only through the installed chooser, so that a test can
// answer in their place (choose a PDF file as the printer, print from the
// preview, or cancel) without a dialog waiting for a person.
class PrintChooser
{
public:
    PrintChooser();
    virtual ~PrintChooser();
    PrintChooser(const PrintChooser&) = delete;
    PrintChooser& operator=(const PrintChooser&) = delete;

    // Runs the dialog modally; its result (QDialog::Accepted when the user
    // chose to print).
    virtual int execPrintDialog(QPrintDialog& dialog) const;
    // Runs the preview modally; QDialog::Accepted only when the user printed
    // from it.
    virtual int execPrintPreview(QPrintPreviewDialog& dialog) const;
    // The names of the printers the print dialog offers.
    virtual QStringList printerNames() const;

    // The installed chooser; the dialogs themselves unless one was installed.
    static const PrintChooser& current();
    // Installs `chooser` (not owned); nullptr restores the dialogs.
    static void setCurrent(const PrintChooser* chooser);
};

#endif
