/*
 * Routes the print dialog, the print preview and the printer list through a replaceable chooser.
 * current() returns the unowned chooser installed by setCurrent, or else a static default that
 * calls exec and lists the system's printers.
 */
#include "printchooser.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

namespace {

const PrintChooser* Installed = nullptr;

} // namespace

PrintChooser::PrintChooser() = default;

PrintChooser::~PrintChooser() = default;

int PrintChooser::execPrintDialog(QPrintDialog& dialog) const
{
    return dialog.exec();
}

int PrintChooser::execPrintPreview(QPrintPreviewDialog& dialog) const
{
    return dialog.exec();
}

QStringList PrintChooser::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

const PrintChooser& PrintChooser::current()
{
    static const PrintChooser dialogs;
    return Installed ? *Installed : dialogs;
}

void PrintChooser::setCurrent(const PrintChooser* chooser)
{
    Installed = chooser;
}
