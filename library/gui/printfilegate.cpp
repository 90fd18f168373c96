#include "printfilegate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QString>
#include <QToolBar>

#include "printchooser.h"

namespace {

// The preview's print, through the print chooser and the gate.
void PrintFrom(QPrintPreviewDialog& preview, const PrintFileGate& gate)
{
    QPrinter* printer = preview.printer();
    QPrintDialog dialog(printer, &preview);
    gate.restrict(dialog);
    if (PrintChooser::current().execPrintDialog(dialog) != QDialog::Accepted || gate.refuses(*printer))
        return;
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>())
        pages->print();
    preview.accept();
}

} // namespace

void PrintFileGate::setAction(QAction* exportToPdfFileAction)
{
    m_action = exportToPdfFileAction;
}

bool PrintFileGate::allowsFiles() const
{
    // No action, or one that went with its window, allows nothing.
    return m_action && m_action->isEnabled();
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
    // when its Print is triggered: that Print runs the pane's own instead.
    // The toolkit's Print is known by the name the toolkit gives it, wherever
    // it stands; everything it was connected to is let go.
    // A copy: the pane may go while its preview runs.
    const PrintFileGate gate = *this;
    // The toolkit's own context and text, not the program's catalogue: the
    // name the toolkit shows in whatever language its own catalogue gives.
    const char* const toolkitContext = "QPrintPreviewDialog";
    const char* const toolkitPrint = "Print";
    const QString name = QCoreApplication::translate(toolkitContext, toolkitPrint);
    bool found = false;
    for (QAction* each : preview.findChildren<QAction*>()) {
        if (each->text() != name)
            continue;
        found = true;
        QObject::disconnect(each, &QAction::triggered, nullptr, nullptr);
        QObject::connect(each, &QAction::triggered, &preview, [gate, &preview] { PrintFrom(preview, gate); });
    }
    if (found)
        return;
    // A toolkit whose Print goes by another name: its tool bars, with that
    // Print somewhere on them, go out of reach, and a bar with the pane's own
    // Print takes their place.
    for (QToolBar* each : preview.findChildren<QToolBar*>()) {
        each->hide();
        each->setEnabled(false);
    }
    auto* bar = new QToolBar(&preview);
    QAction* print = bar->addAction(name);
    QObject::connect(print, &QAction::triggered, &preview, [gate, &preview] { PrintFrom(preview, gate); });
    if (auto* box = qobject_cast<QBoxLayout*>(preview.layout()))
        box->insertWidget(0, bar);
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
