#include "printfilegate.h"

#include <QAction>
#include <QDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QString>
#include <QToolBar>

#include "printchooser.h"

PrintFileGate::PrintFileGate()
    : m_governed(false)
{
}

void PrintFileGate::setAction(QAction* exportToPdfFileAction)
{
    m_governed = true;
    m_action = exportToPdfFileAction;
}

bool PrintFileGate::allowsFiles() const
{
    // An action that went with its window allows nothing.
    return !m_governed || (m_action && m_action->isEnabled());
}

bool PrintFileGate::anyOutput() const
{
    return allowsFiles() || !PrintChooser::current().printerNames().isEmpty();
}

void PrintFileGate::restrict(QPrintDialog& dialog) const
{
    if (!allowsFiles())
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
}

void PrintFileGate::restrict(QPrintPreviewDialog& preview) const
{
    // The preview makes its own print dialog, with the file output in it,
    // when its Print is triggered: that Print runs one of the pane's own
    // instead, through the print chooser, as the toolkit's does on this
    // system.
    // The toolkit's Print is the last action of the preview's tool bar.
    const auto* bar = preview.findChild<QToolBar*>();
    QAction* action = nullptr;
    if (bar != nullptr) {
        for (QAction* each : bar->actions()) {
            if (!each->isSeparator())
                action = each;
        }
    }
    if (action != nullptr) {
        QObject::disconnect(action, SIGNAL(triggered(bool)), &preview, nullptr);
        // A copy: the pane may go while its preview runs.
        const PrintFileGate gate = *this;
        QObject::connect(action, &QAction::triggered, &preview, [gate, &preview] {
            QPrinter* printer = preview.printer();
            QPrintDialog dialog(printer, &preview);
            gate.restrict(dialog);
            if (PrintChooser::current().execPrintDialog(dialog) != QDialog::Accepted || gate.refuses(*printer))
                return;
            if (auto* pages = preview.findChild<QPrintPreviewWidget*>())
                pages->print();
            preview.accept();
        });
    }
}

bool PrintFileGate::refuses(const QPrinter& printer) const
{
    if (allowsFiles())
        return false;
    // A printer of the system prints in its native format (the system's own
    // engine may well make a PDF on its way to the printer): only the PDF
    // format, or a file name, writes a file here.
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}
